#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "toolkit/core/weak_widget.h"
#include "toolkit/input/event_loop.h"

enum class TimerId : uint32_t {};

// Repeating timers that count in ticks of 100 ms. Each belongs to a widget, which is kept alive
// while it fires; once that widget has been removed the timer is silent. 0 ticks never fire.
class CTimerService final : public ITickHandler {
 public:
  static constexpr uint32_t kTickMilliseconds = 100;
  static constexpr size_t kTimersOfEachKind = 64;

  // Calls the widget's OnTimer. Both return nothing when all timers of the kind are in use.
  std::optional<TimerId> AddWidgetTimer(CWidget* widget, uint32_t ticks, uint64_t value = 0);
  std::optional<TimerId> AddCallback(CWidget* widget, uint32_t ticks,
                                     std::function<void()> callback);
  // Hands the timer to another widget; its countdown goes on.
  void Retarget(TimerId id, CWidget* widget);
  void Cancel(TimerId id);

  void OnTick() override;

 private:
  struct TimerSlot {
    bool active = false;
    WeakWidget widget;
    uint32_t reload = 0;
    uint32_t countdown = 0;
    uint64_t value = 0;
    std::function<void()> callback;
  };

  std::optional<TimerId> Add(size_t first_slot, TimerSlot timer);

  // The widget timers, then the callback timers.
  std::array<TimerSlot, 2 * kTimersOfEachKind> timers_;
};

CTimerService& GetTimerService();
