#include "simulator/core/fiber.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

namespace sim {
namespace {

// Unoptimised, sanitized frames are many times the size of the real ones.
constexpr size_t kStackSize = 16 << 20;

Fiber* gResumed;

// swapcontext would do, but the address sanitizer warns of it and wipes the stack's red zones.
[[gnu::no_sanitize_address]] void Switch(ucontext_t* from, const ucontext_t* to) {
  volatile bool returned = false;
  getcontext(from);
  if (returned) return;
  returned = true;
  setcontext(to);
}

}  // namespace

Fiber::Fiber(std::function<void()> body)
    : body_(std::move(body)),
      stack_(mmap(nullptr, kStackSize, PROT_READ | PROT_WRITE,
                  MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0)) {
  mprotect(stack_, 1, PROT_NONE);  // An overflow faults.
  getcontext(&context_);
  context_.uc_stack = {.ss_sp = stack_, .ss_size = kStackSize};
  makecontext(&context_, Enter, 0);
}

Fiber::~Fiber() {
  __asan_unpoison_memory_region(stack_, kStackSize);
  munmap(stack_, kStackSize);
}

void Fiber::Resume() {
  gResumed = this;
  current_ = true;
  void* fake_stack = nullptr;
  __sanitizer_start_switch_fiber(&fake_stack, stack_, kStackSize);
  Switch(&caller_, &context_);
  __sanitizer_finish_switch_fiber(fake_stack, nullptr, nullptr);
  current_ = false;
}

void Fiber::Yield() {
  void* fake_stack = nullptr;
  __sanitizer_start_switch_fiber(&fake_stack, caller_stack_, caller_stack_size_);
  Switch(&context_, &caller_);
  __sanitizer_finish_switch_fiber(fake_stack, &caller_stack_, &caller_stack_size_);
}

void Fiber::Enter() {
  Fiber& self = *gResumed;
  __sanitizer_finish_switch_fiber(nullptr, &self.caller_stack_, &self.caller_stack_size_);
  self.body_();
  self.finished_ = true;
  self.Yield();
}

}  // namespace sim
