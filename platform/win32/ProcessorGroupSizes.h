#pragma once

#include <vector>

// The active processors of each processor group, in order.
std::vector<int> ActiveGroupSizes();
