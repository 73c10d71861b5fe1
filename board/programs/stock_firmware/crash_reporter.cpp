#include "board/programs/stock_firmware/crash_reporter.h"

#include <cstdio>

#include "platform/hardware.h"
#include "platform/protocol.h"

namespace board {
namespace {

// EFI_SYSTEM_CONTEXT_X64, as far as it is needed.
struct ProcessorContext {
  uint64_t error_code;
  uint8_t floating_point_state[512];
  uint64_t debug_registers[6];
  uint64_t cr0, cr1, cr2, cr3, cr4, cr8;
  uint64_t flags;
  uint64_t descriptor_tables[6];
  uint64_t rip;
  uint64_t segments[6];
  uint64_t rdi, rsi, rbp, rsp;
};
static_assert(offsetof(ProcessorContext, rip) == 672);

using ExceptionHandler = void(EFIAPI*)(int64_t vector, const ProcessorContext*);

struct EFI_CPU_ARCH_PROTOCOL {
  static constexpr EFI_GUID kGuid = "26BACCB1-6F42-11D4-BCE7-0080C73C8881"_guid;

  void* CacheAndInterruptServices[5];
  EFI_STATUS(EFIAPI* RegisterInterruptHandler)(EFI_CPU_ARCH_PROTOCOL*, int64_t, ExceptionHandler);
};

struct StackFrame {
  const StackFrame* caller;
  uint64_t return_address;
};

struct Exception {
  int64_t vector;
  const char* name;
};

constexpr Exception kExceptions[] = {
    {0, "division error"}, {3, "breakpoint"},   {6, "abort or invalid instruction"},
    {8, "double fault"},   {12, "stack fault"}, {13, "general protection fault"},
    {14, "page fault"},    {16, "x87 error"},   {19, "SSE error"},
};

constexpr int kDeepestFrame = 24;
constexpr uint64_t kEndOfAddressSpace = uint64_t{1} << 47;
constexpr uint64_t kStackSize = 1024 * 1024;

// Our images keep frame pointers; the firmware's own code may leave anything in the register.
void PrintCallers(const ProcessorContext& context) {
  // A call through a wild pointer has made no frame yet.
  if (context.rip == context.cr2 || context.rip >= kEndOfAddressSpace) {
    std::fprintf(stderr, "  from %#lx\n", *reinterpret_cast<const uint64_t*>(context.rsp));
  }
  uint64_t floor = context.rsp;
  const auto* frame = reinterpret_cast<const StackFrame*>(context.rbp);
  for (int depth = 0; depth < kDeepestFrame; ++depth, frame = frame->caller) {
    const auto address = reinterpret_cast<uintptr_t>(frame);
    if (address < floor || address - context.rsp > kStackSize) return;
    std::fprintf(stderr, "  from %#lx\n", frame->return_address);
    floor = address + sizeof(StackFrame);
  }
}

// Allocates nothing: the heap may be what is broken.
void EFIAPI ReportCrash(int64_t vector, const ProcessorContext* context) {
  for (const Exception& exception : kExceptions) {
    if (exception.vector != vector) continue;
    std::fprintf(stderr, "\nCRASH %s (error code %#lx, CR2 %#lx)\n  at 0x%lx\n", exception.name,
                 context->error_code, context->cr2, context->rip);
  }
  PrintCallers(*context);
  std::fprintf(stderr, "HALTED\n");
  HaltMachine();
}

}  // namespace

void InstallCrashReporter() {
  auto* processor = LocateProtocol<EFI_CPU_ARCH_PROTOCOL>();
  if (!processor) return;
  for (const Exception& exception : kExceptions) {
    processor->RegisterInterruptHandler(processor, exception.vector, ReportCrash);
  }
}

}  // namespace board
