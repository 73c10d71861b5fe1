#include "board/console/input_trace.h"

#include "board/log.h"
#include "board/switches.h"

namespace board {
namespace {

// The first look drains the buffer, and a turn of a loop may pass before the screen is painted.
constexpr int kEmptyLooksUntilIdle = 4;

bool tracing = false;
int empty_looks = 0;

void Trace(std::string_view line) {
  if (tracing) WriteLog(line);
}

}  // namespace

void StartInputTrace() { tracing = SwitchIsOn("trace_input"); }

void TraceKeyRead() {
  Trace("input: key taken\n");
  TraceActivity();
}

void TracePointerRead() {
  Trace("input: pointer taken\n");
  TraceActivity();
}

void TraceActivity() { empty_looks = 0; }

void TraceEmptyKeyboard() {
  if (empty_looks == kEmptyLooksUntilIdle) return;
  // Readers drop what follows a key, so the next one is safe only once they have found none.
  if (++empty_looks == 1) Trace("input: drained\n");
  if (empty_looks == kEmptyLooksUntilIdle) Trace("input: idle\n");
}

}  // namespace board
