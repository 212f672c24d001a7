#include "platform/DecimalSeparator.h"

// Built without Qt, whose locale data tells the user's separator: the point of the C
// locale.
char UserDecimalSeparator() {
    return '.';
}
