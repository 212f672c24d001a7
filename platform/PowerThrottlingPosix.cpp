/*
 * Lets programs make the start-up call here too, without effect.
 */
#include "platform/PowerThrottling.h"

void KeepFullSpeed() {}
