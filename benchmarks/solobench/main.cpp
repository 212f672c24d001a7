#include "Unit1.h"
#include "toolkit/Application.h"

namespace {

const ProgramDescription Program{
    "solobench",
    "Ciag Fibonacciego jednowatkowy: te same piec zadan co w multibench, jedno po\n"
    "drugim w watku okna.",
    "Okno ma piec list wyboru i przycisk \"Do It!\". Czas obliczen i zapisu pokazuje\n"
    "okno komunikatu; kazde zadanie zapisuje swoj wynik w folderze Watki w katalogu\n"
    "domowym (w Windows: C:\\users\\Watki\\).\n"};

}  // namespace

int main(int argc, char** argv) {
    return RunWindowProgram(argc, argv, Form1, Program);
}
