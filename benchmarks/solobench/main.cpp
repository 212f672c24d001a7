/*
 * Starts the one-threaded program: RunWindowProgram gets its texts and the Form1 pointer for its
 * window, and what it returns is the exit code of the process.
 */
#include "Unit1.h"
#include "toolkit/Application.h"

namespace {

const ProgramDescription Program{
    "solobench",
    "Ciąg Fibonacciego jednowątkowy: te same pięć zadań co w multibench, jedno po\n"
    "drugim w wątku okna.",
    "Okno ma pięć list wyboru i przycisk \"Do It!\". Czas obliczeń i zapisu pokazuje\n"
    "okno komunikatu; każde zadanie zapisuje swój wynik w folderze Watki w katalogu\n"
    "domowym (w Windows: C:\\users\\Watki\\).\n",
    "[--help | --version]", "docs/multibench.md"};

}  // namespace

int main(int argc, char** argv) {
    return RunWindowProgram(argc, argv, Form1, Program);
}
