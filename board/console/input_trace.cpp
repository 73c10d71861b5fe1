#include "board/console/input_trace.h"

#include "board/log.h"
#include "board/switches.h"

namespace board {
namespace {

// The first look drains the buffer, and a turn of a loop may pass before the screen is painted.
constexpr int kEmptyLooksUntilIdle = 4;

bool tracing = false;
bool key_unreported = false;
int empty_looks = 0;

}  // namespace

void StartInputTrace() { tracing = SwitchIsOn("trace_input"); }

// Readers drop what follows a key, so the next one is safe only once they have found none.
void TraceKeyRead() {
  key_unreported = true;
  empty_looks = 0;
}

void TracePointerRead() {
  if (tracing) WriteLog("input: pointer taken\n");
  empty_looks = 0;
}

void TraceEmptyKeyboard() {
  if (!tracing || empty_looks == kEmptyLooksUntilIdle) return;
  if (key_unreported) WriteLog("input: key taken\n");
  key_unreported = false;
  if (++empty_looks == kEmptyLooksUntilIdle) WriteLog("input: idle\n");
}

}  // namespace board
