#include "Unit1.h"
#include "toolkit/Application.h"

namespace {

const ProgramDescription Program{
    "multibench",
    "Ciag Fibonacciego wielowatkowy: trzy wyrazy ciagu Fibonacciego i dwa sortowania\n"
    "tablic liczone w pieciu watkach puszczonych razem.",
    "Okno ma piec list wyboru i przycisk \"Do It!\". Czas od puszczenia watkow do konca\n"
    "ostatniego pokazuje okno komunikatu; kazde zadanie zapisuje swoj wynik w folderze\n"
    "Watki w katalogu domowym (w Windows: C:\\users\\Watki\\).\n"};

}  // namespace

int main(int argc, char** argv) {
    return RunWindowProgram(argc, argv, Form1, Program);
}
