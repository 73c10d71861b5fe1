// With the switch "trace_input" the log tells when input has been taken, so that a test need not
// guess how long to wait between two keys. It never tells which key it was.
#pragma once

namespace board {

void StartInputTrace();

void TraceKeyRead();
void TracePointerRead();

// Something other than input happened, after which the log should say again when all is idle.
void TraceActivity();

// Someone looked for a key and found none.
void TraceEmptyKeyboard();

}  // namespace board
