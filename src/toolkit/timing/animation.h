#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// Maps the linear progress of an animation, from 0 to 1, to the fraction that is shown.
using Easing = double (*)(double);

constexpr double EaseLinear(double t) { return t; }
constexpr double EaseOutQuad(double t) { return t * (2 - t); }
constexpr double EaseInCubic(double t) { return t * t * t; }

// Told how an animation proceeds. Any of these may destroy the animation.
class IAnimationSink {
 public:
  virtual void OnStart(uint32_t /*id*/) {}
  virtual void OnProgress(uint32_t id, double fraction) = 0;
  virtual void OnFinished(uint32_t /*id*/) {}
  virtual void OnRepeat(uint32_t /*id*/) {}
  virtual void OnTrigger(uint32_t /*id*/, size_t /*trigger*/) {}

 protected:
  ~IAnimationSink() = default;
};

// A run from 0 to 1 over a span of time. Progress follows the clock, so a slow turn skips frames.
class CAnimation {
 public:
  static constexpr size_t kTriggerCount = 5;

  CAnimation(IAnimationSink& sink, uint32_t duration_ms, Easing easing, uint32_t id = 0)
      : sink_(sink), duration_ms_(duration_ms), easing_(easing), id_(id) {}
  CAnimation(const CAnimation&) = delete;
  CAnimation& operator=(const CAnimation&) = delete;
  ~CAnimation();

  void SetDuration(uint32_t duration_ms) { duration_ms_ = duration_ms; }
  void SetEasing(Easing easing) { easing_ = easing; }
  void SetDelay(uint32_t delay_ms) { delay_ms_ = delay_ms; }
  void SetLoop(bool loop) { loop_ = loop; }
  void SetReversed(bool reversed) { reversed_ = reversed; }
  // Runs back and forth until it is stopped.
  void SetAutoReverse(bool auto_reverse) { auto_reverse_ = auto_reverse; }
  // Has the sink told, once, when this much of a run has passed.
  void SetTrigger(size_t trigger, uint32_t at_ms) { triggers_[trigger] = at_ms; }

  // Starts from the beginning, also when it is running. It stays stopped when the manager is full.
  void Start();
  // The sink is not told.
  void Stop();
  // Goes on from where it was stopped.
  void Resume();
  bool IsRunning() const { return running_; }
  double GetProgress() const { return progress_; }  // Before easing.

 private:
  friend class CAnimationManager;

  IAnimationSink& sink_;
  uint32_t duration_ms_;
  Easing easing_;
  uint32_t id_;
  uint32_t delay_ms_ = 0;
  uint32_t starts_ = 0;
  uint64_t start_ms_ = 0;
  std::optional<uint64_t> stopped_at_ms_;
  double progress_ = 0;
  std::array<std::optional<uint32_t>, kTriggerCount> triggers_{};
  bool running_ = false;
  bool loop_ = false;
  bool reversed_ = false;
  bool auto_reverse_ = false;
};
