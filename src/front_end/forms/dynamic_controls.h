#pragma once

#include <vector>

#include "front_end/forms/mirrored_control.h"

// The entries of the list that a dynamic control stands for, as they are now: boot options, rows of
// an order, drives, form sets and so on.
std::vector<Ref<MirroredControl>> ExpandDynamicControl(const MirroredControl& control);
