#include "toolkit/controls/busy_spinner.h"

#include "SkCanvas.h"
#include "toolkit/images/image_cache.h"

namespace {

constexpr uint32_t kDefaultStepMs = 50;
constexpr uint32_t kFastStepMs = 33;
constexpr uint32_t kMediumStepMs = 62;
constexpr uint32_t kSlowStepMs = 500;
constexpr int kStepDegrees = 24;
constexpr int kFullTurn = 360;

}  // namespace

CBusySpinner::CBusySpinner(CWidget* parent)
    : CBaseControl(parent), animation_(*this, kDefaultStepMs, EaseLinear) {
  animation_.SetAutoReverse(true);
}

void CBusySpinner::SetStyle(Pace style) {
  switch (style) {
    case Pace::kSixFrames:
    case Pace::kTenFrames:
      cycle_ = style == Pace::kSixFrames ? kSixFrames : kTenFrames;
      frame_ %= cycle_.length;
      [[fallthrough]];
    case Pace::kFast:
    case Pace::kAlsoFast:
      return animation_.SetDuration(kFastStepMs);
    case Pace::kSlow:
      return animation_.SetDuration(kSlowStepMs);
    case Pace::kMedium:
      return animation_.SetDuration(kMediumStepMs);
  }
}

void CBusySpinner::Run(bool start) {
  step_count_ = 0;
  if (start) {
    animation_.Start();
  } else {
    angle_ = 0;
    animation_.Stop();
  }
  GetWidget()->QueueRedraw();
}

void CBusySpinner::SetFixedPicture(uint16_t id) {
  fixed_id_ = id;
  GetWidget()->QueueRedraw();
}

void CBusySpinner::SetAlternativePicture(uint16_t id) {
  alternative_id_ = id;
  GetWidget()->QueueRedraw();
}

uint16_t CBusySpinner::CurrentPictureId() const {
  if (fixed_id_ != 0) return fixed_id_;
  return alternative_id_ != 0 ? alternative_id_ : cycle_.first_id - frame_;
}

void CBusySpinner::OnFinished(uint32_t) {
  const KeepAlive alive(GetWidget());
  ++step_count_;
  if (step_callback_) step_callback_(step_count_);
  angle_ = (angle_ + kStepDegrees) % kFullTurn;
  frame_ = (frame_ + 1) % cycle_.length;
  GetWidget()->QueueRedraw();
}

void CBusySpinner::Paint(SkCanvas& canvas) {
  CBaseControl::Paint(canvas);
  const SkBitmap* picture =
      GetImageCache().GetPackageImage(Style().picture[Look::kNormal].package, CurrentPictureId());
  if (!picture) return;

  const int width = GetWidget()->GetWidth();
  const int height = GetWidget()->GetHeight();
  const SkAutoCanvasRestore restore(&canvas, true);
  if (fixed_id_ != 0 && rotates_) {
    SkMatrix turn;
    turn.setRotate(angle_, width / 2, height / 2);
    canvas.concat(turn);
  }
  SkPaint paint;
  paint.setAntiAlias(true);
  paint.setFilterQuality(kLow_SkFilterQuality);
  canvas.drawBitmapRect(*picture, SkRect::MakeIWH(width, height), &paint);
}
