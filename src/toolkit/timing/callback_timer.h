#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "toolkit/timing/timer_service.h"

// A control's repeating timer, cancelled when it goes out of scope.
class CallbackTimer {
 public:
  CallbackTimer() = default;
  CallbackTimer(const CallbackTimer&) = delete;
  CallbackTimer& operator=(const CallbackTimer&) = delete;
  ~CallbackTimer() { Stop(); }

  // Replaces an earlier timer. See CTimerService::AddCallback.
  void Start(CWidget* widget, uint32_t ticks, std::function<void()> callback) {
    Stop();
    id_ = GetTimerService().AddCallback(widget, ticks, std::move(callback));
  }
  void Stop() {
    if (id_) GetTimerService().Cancel(*id_);
    id_.reset();
  }
  bool IsRunning() const { return id_.has_value(); }

 private:
  std::optional<TimerId> id_;
};
