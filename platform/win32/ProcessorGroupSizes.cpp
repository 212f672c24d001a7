/*
 * Asks Windows for each group's active processor count; the index in the result is the group
 * number.
 */
#include "platform/win32/ProcessorGroupSizes.h"

#include <windows.h>

std::vector<int> ActiveGroupSizes() {
    std::vector<int> sizes;
    const WORD groups = ::GetActiveProcessorGroupCount();
    for (WORD group = 0; group < groups; ++group) {
        sizes.push_back(static_cast<int>(::GetActiveProcessorCount(group)));
    }
    return sizes;
}
