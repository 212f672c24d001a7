#include "reporting/DecimalSeparator.h"

// Built without the window toolkit, whose locale data tells the user's separator: the
// point of the C locale.
char ReportDecimalSeparator() {
    return '.';
}
