#include "toolkit/timing/timer_service.h"

#include "platform/heap_places.h"
#include "toolkit/core/widget.h"

namespace {

CTimerService* CreateService() {
  const ScopedKeptHeap kept_heap;  // Made once, kept for good.
  auto* service = new CTimerService;
  GetEventLoop().AddTickHandler(service, CTimerService::kTickMilliseconds);
  return service;
}

}  // namespace

CTimerService& GetTimerService() {
  static CTimerService* const service = CreateService();
  return *service;
}

std::optional<TimerId> CTimerService::AddWidgetTimer(CWidget* widget, uint32_t ticks,
                                                     uint64_t value) {
  return Add(0, {.widget = widget, .reload = ticks, .value = value});
}

std::optional<TimerId> CTimerService::AddCallback(CWidget* widget, uint32_t ticks,
                                                  std::function<void()> callback) {
  return Add(kTimersOfEachKind,
             {.widget = widget, .reload = ticks, .callback = std::move(callback)});
}

std::optional<TimerId> CTimerService::Add(size_t first_slot, TimerSlot timer) {
  timer.active = true;
  timer.countdown = timer.reload;
  for (size_t slot = first_slot; slot < first_slot + kTimersOfEachKind; ++slot) {
    if (timers_[slot].active) continue;
    timers_[slot] = std::move(timer);
    return static_cast<TimerId>(slot);
  }
  return std::nullopt;
}

void CTimerService::Retarget(TimerId id, CWidget* widget) {
  timers_[static_cast<size_t>(id)].widget = widget;
}

void CTimerService::Cancel(TimerId id) { timers_[static_cast<size_t>(id)] = {}; }

void CTimerService::OnTick() {
  for (TimerSlot& timer : timers_) {
    // The countdown rests at 0 while the timer fires, so a dialog that it opens is not disturbed.
    if (timer.countdown == 0 || --timer.countdown != 0) continue;
    if (CWidget* widget = timer.widget.get()) {
      const KeepAlive hold(widget);
      const std::function<void()> callback = timer.callback;
      callback ? callback() : widget->OnTimer(timer.value);
    }
    if (timer.countdown == 0) timer.countdown = timer.reload;
  }
}
