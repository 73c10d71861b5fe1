// Owners of firmware events and of a raised task priority.
#pragma once

#include <utility>

#include "platform/uefi/services.h"

// Timers count in units of 100 ns.
inline constexpr uint64_t kTimerMillisecond = 10'000;
inline constexpr uint64_t kTimerSecond = 1000 * kTimerMillisecond;

// Stall counts in microseconds.
inline constexpr size_t kStallMillisecond = 1000;
inline constexpr size_t kStallSecond = 1000 * kStallMillisecond;

// Closes its event when it goes. Each factory gives an empty one when the firmware refuses.
class ScopedEvent {
 public:
  ScopedEvent() = default;
  explicit ScopedEvent(EFI_EVENT event) : event_(event) {}
  ScopedEvent(ScopedEvent&& other) noexcept : event_(other.Release()) {}
  ScopedEvent& operator=(ScopedEvent&& other) noexcept;
  ~ScopedEvent() { CloseEventAndClear(); }

  static ScopedEvent Create(uint32_t type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify,
                            void* context = nullptr);

  // A running timer. With `notify` it calls that at TPL_CALLBACK; without, ask IsSignalled().
  static ScopedEvent CreateTimerEvent(EFI_TIMER_DELAY kind, uint64_t units,
                                      EFI_EVENT_NOTIFY notify = nullptr, void* context = nullptr);

  // These two call `notify` at TPL_CALLBACK.
  static ScopedEvent OnGroup(const EFI_GUID& group, EFI_EVENT_NOTIFY notify,
                             void* context = nullptr);
  static ScopedEvent OnProtocol(const EFI_GUID& protocol, EFI_EVENT_NOTIFY notify,
                                void* context = nullptr, void** registration = nullptr);

  explicit operator bool() const { return event_ != nullptr; }
  EFI_EVENT get() const { return event_; }

  EFI_STATUS SetTimer(EFI_TIMER_DELAY kind, uint64_t units) const;

  // Asking clears the signal.
  bool IsSignalled() const;

  // Closes the event, if there is one, and forgets it.
  void CloseEventAndClear();
  EFI_EVENT Release() { return std::exchange(event_, nullptr); }

 private:
  EFI_EVENT event_ = nullptr;
};

// Signals every event of a group.
EFI_STATUS SignalEventGroup(const EFI_GUID& group);

// Holds off callbacks up to `tpl`, which must not be below the current priority.
class ScopedTpl {
 public:
  explicit ScopedTpl(EFI_TPL tpl) : previous_(gBS->RaiseTPL(tpl)) {}
  ScopedTpl(const ScopedTpl&) = delete;
  ScopedTpl& operator=(const ScopedTpl&) = delete;
  ~ScopedTpl() { gBS->RestoreTPL(previous_); }

  EFI_TPL previous() const { return previous_; }

 private:
  EFI_TPL previous_;
};

inline EFI_TPL CurrentTpl() { return ScopedTpl(TPL_HIGH_LEVEL).previous(); }

// Lets every callback through, whatever the priority was, and returns that priority.
inline EFI_TPL DropToApplicationTpl() {
  const EFI_TPL previous = gBS->RaiseTPL(TPL_HIGH_LEVEL);
  gBS->RestoreTPL(TPL_APPLICATION);
  return previous;
}

// The same for a scope.
class ScopedApplicationTpl {
 public:
  ScopedApplicationTpl() : previous_(DropToApplicationTpl()) {}
  ScopedApplicationTpl(const ScopedApplicationTpl&) = delete;
  ScopedApplicationTpl& operator=(const ScopedApplicationTpl&) = delete;
  ~ScopedApplicationTpl() { gBS->RaiseTPL(previous_); }

 private:
  EFI_TPL previous_;
};
