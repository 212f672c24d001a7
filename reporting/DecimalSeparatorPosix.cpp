/*
 * Joins the environment's locale name to its separator lookup.
 */
#include "reporting/DecimalSeparator.h"
#include "toolkit/qt/DecimalSeparator.h"

char ReportDecimalSeparator() {
    return DecimalSeparatorOf(NumericLocaleName());
}
