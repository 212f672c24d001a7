/*
 * Hands the program's name and help texts, with the Form1 pointer for its window, to
 * RunWindowProgram, whose result becomes the exit code of the process.
 */
#include "Unit1.h"
#include "toolkit/Application.h"

namespace {

const ProgramDescription Program{
    "multibench",
    "Ciąg Fibonacciego wielowątkowy: trzy wyrazy ciągu Fibonacciego i dwa sortowania\n"
    "tablic liczone w pięciu wątkach puszczonych razem.",
    "Okno ma pięć list wyboru i przycisk \"Do It!\". Czas od puszczenia wątków do końca\n"
    "ostatniego pokazuje okno komunikatu; każde zadanie zapisuje swój wynik w folderze\n"
    "Watki w katalogu domowym (w Windows: C:\\users\\Watki\\).\n"};

}  // namespace

int main(int argc, char** argv) {
    return RunWindowProgram(argc, argv, Form1, Program);
}
