/*
 * Hands reports the decimal separator the Win32 platform code returns.
 */
#include "comparebench/DecimalSeparator.h"
#include "platform/win32/UserDecimalSeparator.h"

char ReportDecimalSeparator() {
    return UserDecimalSeparator();
}
