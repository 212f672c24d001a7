#include "ResultFolder.h"

std::string ResultFolder() {
    return "C:\\users\\Watki\\";
}
