#include "Unit1.h"
#include "toolkit/Application.h"

int main(int argc, char** argv) {
    return RunWindowProgram(argc, argv, Form1);
}
