#pragma once

#include <sanitizer/common_interface_defs.h>

#include <cstdio>
#include <cstdlib>

namespace sim {

// Ends the test program over a misuse that would hang or corrupt a real firmware.
[[noreturn]] inline void Fatal(const char* reason) {
  std::fprintf(stderr, "simulator: %s\n", reason);
  __sanitizer_print_stack_trace();
  std::abort();
}

}  // namespace sim
