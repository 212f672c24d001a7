#include "platform/PowerThrottling.h"

#include <windows.h>

void KeepFullSpeed() {
    PROCESS_POWER_THROTTLING_STATE throttling{};
    throttling.Version = PROCESS_POWER_THROTTLING_CURRENT_VERSION;
    throttling.ControlMask = PROCESS_POWER_THROTTLING_EXECUTION_SPEED;
    throttling.StateMask = 0;  // execution speed never throttled
    // Refused by systems that know no throttling: nothing is lost then.
    ::SetProcessInformation(::GetCurrentProcess(), ProcessPowerThrottling, &throttling,
                            sizeof throttling);
}
