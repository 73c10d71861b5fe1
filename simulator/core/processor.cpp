#include "simulator/core/processor.h"

#include "platform/instructions.h"
#include "simulator/core/fatal.h"
#include "simulator/services/events.h"

namespace sim {
namespace {

constexpr Duration kConditionInterval = 10ms;
constexpr Duration kLongestWaitOutside = 10min;
constexpr Duration kTimeStampCost{10};
constexpr Duration kPauseCost = 100us;
constexpr Duration kPortCost = 1us;

constexpr uint16_t kResetControlPort = 0xCF9;
constexpr uint8_t kResetProcessor = 0x04;
constexpr uint8_t kFullReset = 0x08;

}  // namespace

void Processor::Start(std::function<void()> body) {
  if (state() != RunState::kIdle) Fatal("code was started on a machine that is busy or stopped");
  fiber_ = std::make_unique<Fiber>(std::move(body));
}

void Processor::RunFor(Duration duration) {
  return_to_test_at_ = now_ + duration;
  waited_outside_ = {};
  if (state() == RunState::kRunning) fiber_->Resume();
  if (state() == RunState::kIdle) WaitUntil(return_to_test_at_);
}

bool Processor::RunUntil(const std::function<bool()>& condition, Duration limit) {
  const Duration end = now_ + limit;
  while (!condition()) {
    if (stopped() || now_ >= end) return false;
    RunFor(kConditionInterval);
  }
  return true;
}

bool Processor::Run(std::function<void()> body, Duration limit) {
  Start(std::move(body));
  return_to_test_at_ = now_ + limit;
  fiber_->Resume();
  return fiber_->finished();
}

RunState Processor::state() const {
  if (reset_type_) return RunState::kReset;
  if (halted_) return RunState::kHalted;
  return fiber_ && !fiber_->finished() ? RunState::kRunning : RunState::kIdle;
}

void Processor::Wait(Duration duration) {
  if (!on_fiber() && (waited_outside_ += duration) > kLongestWaitOutside) {
    Fatal("code that a test called directly waits for ever; run it under Processor::Start");
  }
  WaitUntil(now_ + duration);
}

void Processor::WaitUntil(Duration end) {
  Events& events = Events::Get();
  do {
    if (on_fiber() && now_ >= return_to_test_at_) fiber_->Yield();
    const Duration stop = on_fiber() ? std::min(end, return_to_test_at_) : end;
    now_ = std::max(now_, std::min(stop, events.NextDeadline()));
    events.FireDueTimers();
  } while (now_ < end);
}

uint64_t Processor::ReadTimeStamp() {
  now_ += kTimeStampCost;
  // A loop that only watches the counter must not keep the test out for ever.
  if (on_fiber() && now_ > return_to_test_at_ + 1ms) Wait({});
  return now_.count();
}

void Processor::Reset(EFI_RESET_TYPE type) {
  reset_type_ = type;
  if (on_fiber()) fiber_->Yield();
}

void Processor::Halt() {
  halted_ = true;
  if (on_fiber()) fiber_->Yield();
}

void Processor::PowerOff() {
  fiber_.reset();
  reset_type_.reset();
  halted_ = false;
}

}  // namespace sim

namespace instructions {

using sim::Processor;

uint64_t Read(HardwareSpace space, uint64_t address, size_t width) {
  Processor& processor = Processor::Get();
  if (space == HardwareSpace::kPort) processor.Wait(sim::kPortCost);
  return processor.registers[{space, address}] & (~0ULL >> (64 - 8 * width));
}

void Write(HardwareSpace space, uint64_t address, size_t, uint64_t value) {
  Processor& processor = Processor::Get();
  processor.registers[{space, address}] = value;
  processor.writes.push_back({space, address, value});
  if (space != HardwareSpace::kPort) return;
  if (address == sim::kResetControlPort && (value & sim::kResetProcessor)) {
    processor.Reset((value & sim::kFullReset) ? EfiResetCold : EfiResetWarm);
  }
  processor.Wait(sim::kPortCost);
}

CpuidResult Cpuid(uint32_t leaf, uint32_t) { return Processor::Get().cpuid[leaf]; }

uint64_t TimeStamp() { return Processor::Get().ReadTimeStamp(); }

void Pause() { Processor::Get().Wait(sim::kPauseCost); }

void Halt() {
  Processor::Get().Halt();
  sim::Fatal("code that a test called directly halts the machine; run it under Processor::Start");
}

}  // namespace instructions
