#include "simulator/core/firmware_globals.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Defined by firmware_globals.ld.
extern "C" uint64_t firmware_data_begin[], firmware_data_end[];
extern "C" void (*firmware_constructors_begin[])(), (*firmware_constructors_end[])();

extern "C" const char* __asan_default_options() {
  return "detect_leaks=0:allocator_may_return_null=1:handle_abort=1:handle_sigill=1";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

namespace sim {
namespace {

uint64_t* gAsLinked;

struct Destructor {
  void (*run)(void*);
  void* object;
};

// Those of the firmware's statics that have been constructed since the last power-off.
std::vector<Destructor>& FirmwareDestructors() {
  static auto* const destructors = new std::vector<Destructor>;
  return *destructors;
}

bool IsFirmwareData(const void* object) {
  return object >= static_cast<void*>(firmware_data_begin) &&
         object < static_cast<void*>(firmware_data_end);
}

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

void DestroyFirmwareGlobals() {
  std::vector<Destructor>& destructors = FirmwareDestructors();
  while (!destructors.empty()) {
    const Destructor last = destructors.back();
    destructors.pop_back();
    last.run(last.object);
  }
}

void RestoreFirmwareGlobals() { CopyData(firmware_data_begin, gAsLinked); }

void RunFirmwareConstructors() {
  for (auto* next = firmware_constructors_begin; next != firmware_constructors_end; ++next)
    (*next)();
}

}  // namespace sim

// No static is destroyed at exit: each power-on would register the firmware's once more. Those of
// the firmware are destroyed at power-off instead, which frees what they hold.
extern "C" int __wrap___cxa_atexit(void (*run)(void*), void* object, void*) {
  if (sim::IsFirmwareData(object)) sim::FirmwareDestructors().push_back({run, object});
  return 0;
}
