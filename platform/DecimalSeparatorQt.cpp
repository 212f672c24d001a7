/*
 * Looks up the separator by the numeric locale's name.
 */
#include "platform/DecimalSeparator.h"
#include "platform/qt/DecimalSeparator.h"

char UserDecimalSeparator() {
    return DecimalSeparatorOf(NumericLocaleName());
}
