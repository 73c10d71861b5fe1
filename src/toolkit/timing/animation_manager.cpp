#include "toolkit/timing/animation_manager.h"

#include <algorithm>

#include "platform/heap_places.h"
#include "toolkit/timing/animation.h"
#include "toolkit/timing/clock.h"

namespace {

CAnimationManager* CreateManager() {
  const ScopedKeptHeap kept_heap;  // Made once, kept for good.
  auto* manager = new CAnimationManager;
  GetEventLoop().AddNoticeHandler(manager, Notice::kAnimate);
  return manager;
}

}  // namespace

CAnimationManager& GetAnimationManager() {
  static CAnimationManager* const manager = CreateManager();
  return *manager;
}

bool CAnimationManager::Add(CAnimation* animation) {
  auto slot = std::find(slots_.begin(), slots_.end(), animation);
  if (slot == slots_.end()) slot = std::find(slots_.begin(), slots_.end(), nullptr);
  if (slot == slots_.end()) return false;
  *slot = animation;
  GetEventLoop().RaiseNotice(Notice::kAnimate);
  return true;
}

void CAnimationManager::Remove(const CAnimation* animation) {
  const auto slot = std::find(slots_.begin(), slots_.end(), animation);
  if (slot != slots_.end()) *slot = nullptr;
}

void CAnimationManager::OnNotice(Notice) {
  const uint64_t now_ms = NowInMilliseconds();
  for (CAnimation*& slot : slots_) {
    if (slot && slot->IsRunning()) Advance(slot, now_ms);
    if (slot && !slot->IsRunning()) slot = nullptr;
    if (slot) GetEventLoop().RaiseNotice(Notice::kAnimate);
  }
}

void CAnimationManager::Advance(CAnimation* const& slot, uint64_t now_ms) {
  CAnimation& animation = *slot;
  IAnimationSink& sink = animation.sink_;
  const uint32_t id = animation.id_;
  const auto interrupted = [&, starts = animation.starts_] {
    return slot != &animation || animation.starts_ != starts;
  };
  const uint64_t elapsed = now_ms - std::min(now_ms, animation.start_ms_);

  for (size_t i = 0; i < CAnimation::kTriggerCount; ++i) {
    if (!animation.triggers_[i] || *animation.triggers_[i] > elapsed) continue;
    animation.triggers_[i].reset();
    sink.OnTrigger(id, i);
    if (interrupted()) return;
  }

  const uint64_t run_ms = elapsed - std::min<uint64_t>(elapsed, animation.delay_ms_);
  const bool over = elapsed >= animation.delay_ms_ && run_ms >= animation.duration_ms_;
  const double t = over ? 1.0 : static_cast<double>(run_ms) / std::max(animation.duration_ms_, 1u);
  animation.progress_ = animation.reversed_ ? 1.0 - t : t;
  sink.OnProgress(id, animation.easing_(animation.progress_));
  if (!over || interrupted()) return;

  // Settled before the sink hears of the end, so that it can start the next run.
  animation.start_ms_ = now_ms;
  if (!animation.auto_reverse_ && !animation.loop_) animation.running_ = false;
  sink.OnFinished(id);
  if (interrupted() || !animation.auto_reverse_) return;
  animation.reversed_ = !animation.reversed_;
  sink.OnRepeat(id);
}
