#pragma once

#include <ucontext.h>

#include <functional>

namespace sim {

// A second stack for the firmware's code, so that a test can leave it waiting in a loop. Dropping
// an unfinished fiber unwinds nothing, as when the power is cut.
class Fiber {
 public:
  explicit Fiber(std::function<void()> body);
  Fiber(const Fiber&) = delete;
  ~Fiber();

  // From outside: runs the body until it yields or returns.
  void Resume();
  // From inside: returns from Resume.
  void Yield();

  bool is_current() const { return current_; }
  bool finished() const { return finished_; }

 private:
  static void Enter();

  std::function<void()> body_;
  void* stack_;
  ucontext_t context_{};
  ucontext_t caller_{};
  const void* caller_stack_ = nullptr;
  size_t caller_stack_size_ = 0;
  bool current_ = false;
  bool finished_ = false;
};

}  // namespace sim
