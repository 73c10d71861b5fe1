#include "toolkit/input/mouse_cursor.h"

#include "platform/protocols/image_package.h"
#include "toolkit/rendering/window_manager.h"

namespace {

constexpr int kCursorSize = 32;

void ShowShape(CWidget* cursor, CursorShape shape) {
  cursor->SetImage(kToolkitImagePackageGuid, static_cast<uint16_t>(shape));
}

}  // namespace

CMouseCursor::CMouseCursor(CWidget* parent) : CControl(parent) {
  GetWidget()->SetSize(kCursorSize, kCursorSize);
  GetWidget()->SetImageAsBackground(true);
  ShowShape(GetWidget(), CursorShape::kArrow);
}

void SetCursorShape(CursorShape shape) {
  if (CWidget* cursor = GetWindowManager().GetCursorWidget()) ShowShape(cursor, shape);
}
