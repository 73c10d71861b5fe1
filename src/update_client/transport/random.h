#pragma once

#include <cstdint>

// A value for DNS transaction ids and PPP magic numbers. It comes from the clock, so it tells
// exchanges apart and is no secret.
uint32_t ClockRandom();
