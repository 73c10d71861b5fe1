#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/protocols/hardware_model.h"
#include "platform/uefi/services.h"
#include "simulator/core/fiber.h"
#include "simulator/core/thunk.h"

namespace sim {

using Duration = std::chrono::nanoseconds;
using std::chrono_literals::operator""us;
using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;
using std::chrono_literals::operator""min;

enum class RunState {
  kIdle,     // No code is started, or it has returned.
  kRunning,  // The code is waiting for something.
  kReset,    // It asked for a reset or a shutdown.
  kHalted,
};

struct HardwareWrite {
  HardwareSpace space;
  uint64_t address;
  uint64_t value;

  bool operator==(const HardwareWrite&) const = default;
};

// Runs the firmware's code on virtual time. Time passes only where that code waits or polls, and
// only there does control return to the test.
class Processor : public SingleInstance<Processor> {
 public:
  static constexpr Duration kPatience = 120s;

  // `body` does not begin before the next Run….
  void Start(std::function<void()> body);

  // Returns early when the code resets or halts the machine.
  void RunFor(Duration duration);

  // Whether `condition` came true before `limit` had passed or the machine stopped.
  bool RunUntil(const std::function<bool()>& condition, Duration limit = kPatience);

  // Starts `body`; whether it returned within `limit`.
  bool Run(std::function<void()> body, Duration limit = kPatience);

  RunState state() const;
  std::optional<EFI_RESET_TYPE> reset_type() const { return reset_type_; }
  Duration now() const { return now_; }

  // Registers that the board does not model: they read as last written, at first as zero.
  std::map<std::pair<HardwareSpace, uint64_t>, uint64_t> registers;
  std::map<uint32_t, CpuidResult> cpuid;
  std::vector<HardwareWrite> writes;

  // What one fruitless look at the keyboard takes, and so one turn of an idle loop.
  Duration poll_interval = 2ms;

  // The rest is for the simulated services and devices.

  // Lets time pass, with the timers that fall due.
  void Wait(Duration duration);
  uint64_t ReadTimeStamp();

  // These return only to a caller that is not running under Start.
  void Reset(EFI_RESET_TYPE type);
  void Halt();

  void PowerOff();

 private:
  bool on_fiber() const { return fiber_ && fiber_->is_current(); }
  bool stopped() const { return reset_type_ || halted_; }
  void WaitUntil(Duration end);

  std::unique_ptr<Fiber> fiber_;
  Duration now_{};
  Duration return_to_test_at_{};
  Duration waited_outside_{};
  std::optional<EFI_RESET_TYPE> reset_type_;
  bool halted_ = false;
};

}  // namespace sim
