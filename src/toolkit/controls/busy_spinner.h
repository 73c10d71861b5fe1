#pragma once

#include <functional>

#include "toolkit/core/base_control.h"

// A picture that turns, or a cycle of frames, for as long as it runs.
class CBusySpinner final : public CBaseControl {
 public:
  // The first two also choose the cycle of frames; the others only set the pace.
  enum class Pace {
    kSixFrames = 0,
    kTenFrames = 1,
    kFast = 2,
    kAlsoFast = 3,
    kSlow = 4,
    kMedium = 5
  };

  explicit CBusySpinner(CWidget* parent);

  void SetStyle(Pace style);
  // Starts or stops it, and counts the steps from 0 again.
  void Run(bool start);
  bool IsRunning() const { return animation_.IsRunning(); }

  // The fixed picture, which is turned, wins over the alternative one, and that over the frames.
  // Id 0 takes a picture away.
  void SetFixedPicture(uint16_t id);
  void SetAlternativePicture(uint16_t id);
  void SetRotates(bool rotates) { rotates_ = rotates; }
  void SetStepCallback(std::function<void(uint64_t step)> callback) {
    step_callback_ = std::move(callback);
  }
  uint16_t CurrentPictureId() const;

  CWidget* GetContentWidget() override { return GetWidget(); }
  void Paint(SkCanvas& canvas) override;
  bool PaintsNothing() const override { return false; }
  void OnProgress(uint32_t, double) override {}
  void OnFinished(uint32_t id) override;

 private:
  // The frames are shown with falling ids.
  struct Cycle {
    uint16_t first_id;
    int length;
  };
  static constexpr Cycle kSixFrames{1844, 6};
  static constexpr Cycle kTenFrames{1854, 10};

  CAnimation animation_;
  std::function<void(uint64_t)> step_callback_;
  Cycle cycle_ = kSixFrames;
  uint64_t step_count_ = 0;
  int frame_ = 0;
  int angle_ = 0;
  uint16_t fixed_id_ = 0;
  uint16_t alternative_id_ = 0;
  bool rotates_ = true;
};
