#include "toolkit/keyboard/external_image_view.h"

#include <algorithm>
#include <vector>

#include "SkBitmap.h"
#include "platform/pool.h"
#include "toolkit/host.h"
#include "toolkit/rendering/window_manager.h"

namespace {

constexpr int kBorder = 2;
constexpr int kKeyboardsPerTitle = 5;  // the title bar is a fifth as high as the keyboard
constexpr Argb kFrameColor = 0xfff08040;
constexpr Argb kImageBackground = 0xffefefef;

size_t PixelCount(const PixelRect& area) {
  return area.IsEmpty() ? 0 : static_cast<size_t>(area.Width()) * area.Height();
}

// Each picture lies on the screen at its rectangle; the pixels that they share are copied.
void CopyOverlap(const uint32_t* from, const PixelRect& from_area, uint32_t* to,
                 const PixelRect& to_area) {
  const PixelRect shared = from_area.Intersection(to_area);
  if (shared.IsEmpty()) return;
  const auto offset = [&shared](const PixelRect& area, int y) {
    return static_cast<size_t>(y - area.top) * area.Width() + (shared.left - area.left);
  };
  for (int y = shared.top; y < shared.bottom; ++y) {
    std::copy_n(from + offset(from_area, y), shared.Width(), to + offset(to_area, y));
  }
}

void SetBounds(CWidget* widget, const PixelRect& bounds) {
  const PixelPoint corner{bounds.left, bounds.top};
  if (widget->GetPosition() != corner) widget->SetPosition(corner);
  if (widget->GetWidth() != bounds.Width()) widget->SetWidth(bounds.Width());
  if (widget->GetHeight() != bounds.Height()) widget->SetHeight(bounds.Height());
}

}  // namespace

CExternalImageView::CExternalImageView(CWidget* parent)
    : CBaseControl(parent), image_(Content()->CreateChild()) {
  GetWidget()->SetBackgroundColor(kFrameColor);
  GetWidget()->SetFocusable(true);
  image_->SetBackgroundColor(kImageBackground);
  image_->SetFocusable(true);
  image_->SetPointerTarget(true);
}

PixelRect CExternalImageView::GetKeyboardBounds() const {
  if (!keyboard_) return {};
  uint32_t x = 0, y = 0, width = 0, height = 0;
  keyboard_->GetPosition(keyboard_, 0, &y, &x);
  keyboard_->GetSize(keyboard_, &width, &height);
  return PixelRect::FromSize(x, y, width, height);
}

void CExternalImageView::Refresh(std::span<const uint32_t> pixels) {
  const PixelRect keys = GetKeyboardBounds();
  if (keys.Height() != 0) title_height_ = keys.Height() / kKeyboardsPerTitle;
  SetBounds(GetWidget(), {keys.left - kBorder, keys.top - title_height_, keys.right + kBorder,
                          keys.bottom + kBorder});
  SetBounds(image_, PixelRect::FromSize(kBorder, title_height_, keys.Width(), keys.Height()));
  image_->SetImageAsBackground(true);
  image_->SetImageFromMemory({reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size_bytes()},
                             ON_SCREEN_KEYBOARD_PROTOCOL::kGuid);
}

void CExternalImageView::Refresh() {
  // The keyboard names its own size: a picture that does not fit in memory is left out.
  if (!HasRoomFor(PixelCount(GetKeyboardBounds()), sizeof(uint32_t))) return Refresh({});
  std::vector<uint32_t> buffer(PixelCount(GetKeyboardBounds()));
  auto* painted = reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(buffer.data());
  if (keyboard_) keyboard_->Paint(keyboard_, &painted);
  Refresh({reinterpret_cast<const uint32_t*>(painted), painted ? buffer.size() : 0});
}

std::span<const uint32_t> CExternalImageView::CurrentPixels() const {
  const PixelRect keys = GetKeyboardBounds();
  const SkBitmap* picture = image_->GetImage();
  if (!picture || picture->width() != keys.Width() || picture->height() != keys.Height()) return {};
  return {picture->getAddr32(0, 0), PixelCount(keys)};
}

void CExternalImageView::CopyToKeyboardWindow(const uint32_t* buffer, const PixelRect& area) {
  const PixelRect keys = GetKeyboardBounds();
  if (!HasRoomFor(PixelCount(keys), sizeof(uint32_t))) return Refresh({});
  if (area.Width() == keys.Width() && area.Height() == keys.Height()) {
    return Refresh({buffer, PixelCount(keys)});
  }
  const auto current = CurrentPixels();
  if (current.empty()) toolkit_host::RefreshStatePicture();
  std::vector<uint32_t> pixels(current.begin(), current.end());
  pixels.resize(PixelCount(keys));
  CopyOverlap(buffer, area, pixels.data(), keys);
  Refresh(pixels);
}

void CExternalImageView::CopyFromKeyboardWindow(uint32_t* buffer, const PixelRect& area) const {
  const auto current = CurrentPixels();
  if (!current.empty()) CopyOverlap(current.data(), GetKeyboardBounds(), buffer, area);
}

void CExternalImageView::OnPointerDown(const PointerEvent& event) {
  SetDragToMove(event.target == GetWidget());
  CBaseControl::OnPointerDown(event);
  pressed_ = true;
}

void CExternalImageView::OnPointerUp(const PointerEvent& event) {
  CBaseControl::OnPointerUp(event);
  pressed_ = false;
  SetDragToMove(false);
  KeepOnScreen();
  if (keyboard_) keyboard_->Move(keyboard_, 0, image_->GetAbsY(), image_->GetAbsX());
}

void CExternalImageView::KeepOnScreen() {
  const PixelRect screen = GetWindowManager().GetScreenRect();
  if (screen.IsEmpty()) return;
  const PixelRect window = GetWidget()->GetBounds();
  GetWidget()->SetPosition({std::max(std::min(window.left, screen.right - window.Width()), 0),
                            std::max(std::min(window.top, screen.bottom - window.Height()), 0)});
}
