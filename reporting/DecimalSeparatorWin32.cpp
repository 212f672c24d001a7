/*
 * Passes on the separator from the user's regional settings.
 */
#include "platform/win32/UserDecimalSeparator.h"
#include "reporting/DecimalSeparator.h"

char ReportDecimalSeparator() {
    return UserDecimalSeparator();
}
