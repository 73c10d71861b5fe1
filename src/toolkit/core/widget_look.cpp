// The properties that decide how a widget looks, and the repainting that a change of them asks for.
#include "SkBitmap.h"
#include "SkMatrix.h"
#include "toolkit/core/widget.h"
#include "toolkit/images/image_cache.h"
#include "toolkit/rendering/skia_rect.h"
#include "toolkit/rendering/window_manager.h"

PixelRect CWidget::GetPaintBounds() const {
  const PixelRect bounds = shadow_ ? GetBounds().Grown(shadow_size_) : GetBounds();
  if (rotation_ == 0) return bounds;

  SkMatrix rotation;
  rotation.setRotate(rotation_, absolute_.x + pivot_.x, absolute_.y + pivot_.y);
  SkRect box = ToSkRect(bounds);
  rotation.mapRect(&box);
  const PixelRect rotated{static_cast<int>(box.left()), static_cast<int>(box.top()),
                          static_cast<int>(box.right()), static_cast<int>(box.bottom())};
  return bounds.Union(rotated.Grown(1));
}

PixelRect CWidget::GetSubtreePaintBounds() const {
  PixelRect area = GetPaintBounds();
  if (clip_children_ || area.IsEmpty()) return area;
  for (const CWidget* child : Children()) {
    if (child->visible_) area = area.Union(child->GetSubtreePaintBounds());
  }
  return area;
}

PixelRect CWidget::GetShownPart(PixelRect area) const {
  if (!visible_) return {};
  for (const CWidget* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
    if (!ancestor->visible_) return {};
    // A rotated ancestor paints its children elsewhere than their bounds say.
    if (ancestor->rotation_ != 0) area = area.Union(ancestor->GetPaintBounds());
    if (ancestor->clip_children_) area = area.Intersection(ancestor->GetBounds());
  }
  return area;
}

void CWidget::Invalidate() {
  GetWindowManager().InvalidateRect(GetShownPart(GetSubtreePaintBounds()));
}

void CWidget::QueueRedraw() { GetWindowManager().QueueRedraw(this); }

void CWidget::MarkDirty() {
  NotifyListeners(WIDGET_NOTIFY_REDRAW);
  dirty_ = true;
}

void CWidget::ClearSnapshots() {
  for (CWidget* widget = this; widget; widget = widget->parent_) widget->ClearSnapshot();
}

void CWidget::ClearAncestorSnapshots() {
  if (parent_) parent_->ClearSnapshots();
}

void CWidget::SetVisible(bool visible) {
  const bool changed = visible != visible_;
  if (changed) {
    visible_ = true;
    Invalidate();
    visible_ = visible;
    ClearAncestorSnapshots();
  }
  QueueRedraw();
  Arrange();
  if (!parent_) return;
  parent_->OnLayoutChanged();
  // The last child of a layout comes and goes without moving any other.
  if (changed && parent_->layout_) parent_->AutoSize();
}

uint8_t CWidget::GetAlphaBelow(const CWidget* ancestor) const {
  int alpha = kOpaqueAlpha;
  for (const CWidget* widget = this; widget && widget != ancestor; widget = widget->parent_) {
    alpha = alpha * widget->alpha_ / kOpaqueAlpha;
  }
  return static_cast<uint8_t>(alpha);
}

void CWidget::SetAlpha(uint8_t alpha) {
  alpha_ = alpha;
  Invalidate();
}

void CWidget::SetBackgroundColor(Argb color) {
  background_ = color;
  has_content_ = true;
  QueueRedraw();
}

void CWidget::SetForegroundColor(Argb color) {
  foreground_ = color;
  has_content_ = true;
  QueueRedraw();
}

void CWidget::SetClipChildren(bool clip) {
  if (clip != clip_children_) {
    clip_children_ = false;
    Invalidate();
  }
  clip_children_ = clip;
  QueueRedraw();
}

void CWidget::SetDrawingFlag(bool& flag, bool value) {
  flag = value;
  if (value) has_content_ = true;
  QueueRedraw();
}

void CWidget::SetRotation(int degrees) {
  Invalidate();
  rotation_ = degrees;
  Invalidate();
  ClearSnapshots();
}

void CWidget::SetPivotX(int x) {
  Invalidate();
  pivot_.x = x;
  Invalidate();
}

void CWidget::SetPivotY(int y) {
  Invalidate();
  pivot_.y = y;
  Invalidate();
}

void CWidget::SetShadow(bool shadow) {
  Invalidate();
  shadow_ = shadow;
  Invalidate();
  ClearAncestorSnapshots();
}

void CWidget::SetShadowSize(int size) {
  Invalidate();
  shadow_size_ = size;
  Invalidate();
  ClearAncestorSnapshots();
}

void CWidget::SetColorMatrix(const ColorMatrix& matrix) {
  color_matrix_ = std::make_unique<ColorMatrix>(matrix);
}

void CWidget::SetScale(float scale) {
  scale_ = scale;
  QueueRedraw();
}

void CWidget::SetUserValue(float value) {
  user_value_ = value;
  QueueRedraw();
}

void CWidget::SetCacheAsSnapshot(bool cache) {
  cache_as_snapshot_ = cache;
  ClearSnapshot();
  Invalidate();
}

int CWidget::GetImageWidth() const { return image_ ? image_->width() : 0; }

int CWidget::GetImageHeight() const { return image_ ? image_->height() : 0; }

void CWidget::SetImage(const EFI_GUID& package, uint16_t id) {
  // Controls set their pictures at every change of look, and some of those fill the screen.
  const SkBitmap* image = GetImageCache().GetPackageImage(package, id);
  if (image != image_) ShowImage(image);
}

void CWidget::SetImageByPath(std::string_view path) {
  ShowImage(GetImageCache().GetImageByPath(path));
}

void CWidget::SetImageFromMemory(std::span<const uint8_t> pixels, const EFI_GUID& key) {
  ShowImage(GetImageCache().GetImageFromMemory(pixels, width_, height_, key));
}

void CWidget::ShowImage(const SkBitmap* image) {
  image_ = image;
  QueueRedraw();
}
