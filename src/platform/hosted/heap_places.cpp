// The host's heap, in the simulator and the fuzzers, has no arenas: every block is the host's.
#include "platform/heap_places.h"

HeapPlace UseHeapPlace(HeapPlace) { return HeapPlace::kPool; }

void RestoreHeapPlace(HeapPlace) {}

void CloseSetupHeapArenas() {}
