#include "toolkit/Application.h"
#include "Unit1.h"

int main(int argc, char** argv) {
    return RunWindowProgram(argc, argv, Form1);
}
