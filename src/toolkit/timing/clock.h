#pragma once

#include <cstdint>

// The toolkit's only clock is the processor's time-stamp counter.

// Counts per second. The first call measures it, which takes a few milliseconds.
uint64_t GetTscFrequency();

uint64_t TscToMilliseconds(uint64_t counts);
uint64_t TscToNanoseconds(uint64_t counts);

uint64_t NowInMilliseconds();
