#pragma once

#include <cstdint>

// Names a node for the attribute tables and for FindNodeById. Each page has its own enumeration of
// them; nodes that look alike may share one.
using NodeId = uint32_t;

inline constexpr NodeId kNoNode = 0;
