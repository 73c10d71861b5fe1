#include "board/pointer/pointer_queue.h"

#include <algorithm>
#include <cstdlib>

namespace board {
namespace {

// At the normal speed one count of a mouse is about one pixel of 1024.
constexpr int kMouseStep = 11;

// Nobody reads the pointer during POST.
constexpr size_t kQueueLimit = 64;

PointerButtonCode CodeOf(uint8_t buttons) {
  if (buttons & kLeftButton) return PointerButtonCode::kLeft;
  if (buttons & kRightButton) return PointerButtonCode::kRight;
  if (buttons & kMiddleButton) return PointerButtonCode::kMiddle;
  return PointerButtonCode::kNone;
}

int Moved(int position, int counts, int speed) {
  return std::clamp(position + counts * speed * kMouseStep, 0, kTabletExtent - 1);
}

}  // namespace

void PointerQueue::Add(const PointerReport& report, int speed) {
  const State before = newest_;
  const int x = report.absolute ? report.x : Moved(before.x, report.x, speed);
  const int y = report.absolute ? report.y : Moved(before.y, report.y, speed);
  const PointerButtonCode code = CodeOf(report.buttons);

  // The movement goes first, so that a press finds the pointer already over its target.
  const bool nothing_else = code == before.code && report.wheel == 0;
  if (x != before.x || y != before.y || nothing_else) MoveTo(x, y);
  SetCode(code);
  for (int notch = 0; notch < std::abs(report.wheel); ++notch) {
    SetCode(report.wheel > 0 ? PointerButtonCode::kWheelUp : PointerButtonCode::kWheelDown);
    SetCode(code);
  }
  if (queue_.size() > kQueueLimit) queue_.erase(queue_.begin(), queue_.end() - kQueueLimit);
}

bool PointerQueue::Advance() {
  if (queue_.empty()) return false;
  current_ = queue_.front().state;
  queue_.erase(queue_.begin());
  return true;
}

void PointerQueue::Clear() {
  queue_.clear();
  newest_.code = PointerButtonCode::kNone;
  current_ = newest_;
}

void PointerQueue::MoveTo(int x, int y) {
  newest_.x = x;
  newest_.y = y;
  if (!queue_.empty() && queue_.back().is_movement) queue_.pop_back();
  queue_.push_back({newest_, true});
}

void PointerQueue::SetCode(PointerButtonCode code) {
  if (code == newest_.code) return;
  newest_.code = code;
  queue_.push_back({newest_, false});
}

}  // namespace board
