#pragma once

namespace board {

// From now on a processor exception writes its call stack to the debug log and halts the machine.
// tests/qemu/harness/crash.py maps the addresses to source lines.
void InstallCrashReporter();

}  // namespace board
