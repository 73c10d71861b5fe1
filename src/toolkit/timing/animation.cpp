#include "toolkit/timing/animation.h"

#include "toolkit/timing/animation_manager.h"
#include "toolkit/timing/clock.h"

CAnimation::~CAnimation() {
  if (starts_ != 0) GetAnimationManager().Remove(this);
}

void CAnimation::Start() {
  ++starts_;
  start_ms_ = NowInMilliseconds();
  stopped_at_ms_.reset();
  running_ = GetAnimationManager().Add(this);
  sink_.OnStart(id_);
}

void CAnimation::Stop() {
  if (!running_) return;
  running_ = false;
  stopped_at_ms_ = NowInMilliseconds();
}

void CAnimation::Resume() {
  if (!stopped_at_ms_ || !GetAnimationManager().Add(this)) return;
  start_ms_ += NowInMilliseconds() - *stopped_at_ms_;
  stopped_at_ms_.reset();
  running_ = true;
}
