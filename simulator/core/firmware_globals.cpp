#include "simulator/core/firmware_globals.h"

#include <cstddef>
#include <cstdint>

// Defined by firmware_globals.ld.
extern "C" uint64_t firmware_data_begin[], firmware_data_end[];
extern "C" void (*firmware_constructors_begin[])(), (*firmware_constructors_end[])();

extern "C" const char* __asan_default_options() {
  return "detect_leaks=0:allocator_may_return_null=1:handle_abort=1:handle_sigill=1";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

// No static is destroyed at exit: each power-on would register the firmware's once more.
extern "C" int __wrap___cxa_atexit(void (*)(void*), void*, void*) { return 0; }

namespace sim {
namespace {

uint64_t* gAsLinked;

// Passes over the red zones between the variables.
[[gnu::no_sanitize_address]] void CopyData(volatile uint64_t* to, const volatile uint64_t* from) {
  for (std::ptrdiff_t i = 0; i < firmware_data_end - firmware_data_begin; ++i) to[i] = from[i];
}

// Before the tests' own statics, so that pure code can be tested without a firmware.
[[gnu::constructor(200)]] void RememberAndConstruct() {
  gAsLinked = new uint64_t[firmware_data_end - firmware_data_begin];
  CopyData(gAsLinked, firmware_data_begin);
  RunFirmwareConstructors();
}

}  // namespace

void RestoreFirmwareGlobals() { CopyData(firmware_data_begin, gAsLinked); }

void RunFirmwareConstructors() {
  for (auto* next = firmware_constructors_begin; next != firmware_constructors_end; ++next)
    (*next)();
}

}  // namespace sim
