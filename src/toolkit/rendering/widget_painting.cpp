// The two phases of drawing: widgets render into their surfaces, and those are composited.
#include "SkBitmap.h"
#include "SkCanvas.h"
#include "SkColorFilter.h"
#include "toolkit/core/control.h"
#include "toolkit/core/widget.h"
#include "toolkit/rendering/box_blur.h"
#include "toolkit/rendering/paint_pass.h"
#include "toolkit/rendering/skia_rect.h"
#include "toolkit/rendering/surface.h"
#include "toolkit/rendering/window_manager.h"

namespace {

void BlurBackdrop(PaintPass& pass) {
  if (pass.area == pass.extent) {
    BlurSurface(pass.target.Pixels(), pass.target.GetWidth(), pass.target.GetHeight());
  } else {
    pass.needs_whole_extent = true;
  }
}

}  // namespace

bool CWidget::IsOffScreen() {
  const CWidget* root = GetWindowManager().GetRootWidget();
  const auto lies_outside = [&](Axis axis) {
    return root && (GetAbsEnd(axis) < 0 || GetAbsStart(axis) > root->GetSize(axis));
  };
  if (visible_ && !lies_outside(Axis::kHorizontal) && !lies_outside(Axis::kVertical)) return false;
  // Hidden pages are asked in every frame; their subtrees are walked only the first time.
  if (!surfaces_released_) ReleaseSurfaces();
  return true;
}

void CWidget::ReleaseSurfaces() {
  if (surface_) dirty_ = true;
  surface_.reset();
  snapshot_.reset();
  snapshot_valid_ = false;
  surfaces_released_ = true;
  for (CWidget* child : Children()) child->ReleaseSurfaces();
}

bool CWidget::EnsureSurface() {
  if (!surface_) surface_ = CSurface::Create(width_, height_);
  return surface_ != nullptr;
}

std::span<uint32_t> CWidget::GetSurfacePixels() {
  has_content_ = true;
  if (!EnsureSurface()) return {};
  surface_->ForgetInk();
  surface_->SetOpaque(opaque_);
  return surface_->Pixels();
}

void CWidget::Render() {
  if (IsOffScreen()) return;
  surfaces_released_ = false;
  if (dirty_ && has_content_) RenderSurface();
  for (CWidget* child : Children()) child->Render();
}

bool CWidget::DrawsNothing() const {
  return background_ == kNoColor && !(image_as_background_ && image_) &&
         (!delegate_ || delegate_->PaintsNothing());
}

void CWidget::RenderSurface() {
  // Most containers draw nothing of their own. Such a widget gets no surface: one as large as the
  // screen would be cleared, scanned for ink and dropped again, which made opening pages slow.
  const bool blank = !keep_surface_ && DrawsNothing();
  if (blank) {
    surface_.reset();
  } else {
    if (surface_ && !keep_surface_) surface_->Clear();
    if (!EnsureSurface()) return;
  }
  dirty_ = false;
  if (!blank) PaintSurface();
  GetWindowManager().InvalidateWidget(this);
  ClearSnapshots();
}

void CWidget::PaintSurface() {
  SkCanvas& canvas = surface_->Canvas();
  {
    const SkAutoCanvasRestore restore(&canvas, true);
    canvas.scale(scale_, scale_);
    if (background_ != kNoColor) canvas.drawColor(background_);
    if (image_as_background_ && image_) {
      SkPaint smooth;
      smooth.setFilterQuality(kLow_SkFilterQuality);
      canvas.drawBitmapRect(*image_, SkRect::MakeIWH(width_, height_), &smooth);
    }
    if (delegate_) delegate_->Paint(canvas);
  }

  surface_->FindInk();
  if (opaque_) surface_->SetOpaque(true);
  // Clear colours, for one, leave it blank after all.
  if (surface_->IsBlank() && !keep_surface_) surface_.reset();
}

void CWidget::PaintTo(PaintPass& pass) {
  if (!visible_) return;
  if (blur_backdrop_) BlurBackdrop(pass);
  const PixelRect bounds = GetBounds();
  if (!bounds.Overlaps(pass.extent)) return;
  if (!clip_children_ && rotation_ == 0) return PaintContents(pass);
  if (clip_children_ && !pass.rotated && !bounds.Overlaps(pass.area)) return;

  SkCanvas& canvas = pass.target.Canvas();
  const SkAutoCanvasRestore restore(&canvas, true);
  const PixelRect on_canvas = bounds.Moved(-pass.extent.left, -pass.extent.top);
  if (clip_children_) canvas.clipRect(ToSkRect(on_canvas));
  const bool was_rotated = pass.rotated;
  if (rotation_ != 0) {
    SkMatrix rotation;
    rotation.setRotate(rotation_, on_canvas.left + pivot_.x, on_canvas.top + pivot_.y);
    canvas.concat(rotation);
    pass.rotated = true;
  }
  PaintContents(pass);
  pass.rotated = was_rotated;
}

void CWidget::PaintContents(PaintPass& pass) {
  if (cache_as_snapshot_) {
    if (!snapshot_valid_) RenderSnapshot();
    if (snapshot_) Composite(*snapshot_, pass);
    return;
  }
  // Pages are stacked, and nothing behind an opaque one needs painting.
  const bool may_skip = !pass.rotated && GetEffectiveAlpha() == kOpaqueAlpha;
  CWidget* backmost = may_skip ? FrontmostChildCovering(pass.area) : nullptr;
  if (!backmost && surface_) Composite(*surface_, pass);
  for (CWidget* child : ChildRange{backmost ? backmost : first_child_}) child->PaintTo(pass);
}

CWidget* CWidget::FrontmostChildCovering(const PixelRect& area) const {
  CWidget* child = last_child_;
  while (child && !child->Covers(area)) child = child->previous_;
  return child;
}

bool CWidget::Covers(const PixelRect& area) const {
  if (!visible_ || alpha_ != kOpaqueAlpha || rotation_ != 0 || cache_as_snapshot_) return false;
  if (!GetBounds().Contains(area)) return false;
  if (surface_ && surface_->IsOpaque() && !color_matrix_enabled_) return true;
  return FrontmostChildCovering(area) != nullptr;
}

void CWidget::Composite(const CSurface& surface, PaintPass& pass) const {
  const PixelRect ink = surface.Ink().Moved(absolute_.x, absolute_.y);
  if (!pass.rotated && rotation_ == 0 && !ink.Overlaps(pass.area)) return;

  SkPaint paint;
  paint.setAlpha(GetAlphaBelow(pass.snapshot_owner));
  if (pass.rotated) paint.setFilterQuality(kLow_SkFilterQuality);
  if (color_matrix_enabled_ && color_matrix_) {
    paint.setColorFilter(SkColorFilter::MakeMatrixFilterRowMajor255(color_matrix_->data()));
  }
  const PixelPoint at{absolute_.x - pass.extent.left, absolute_.y - pass.extent.top};
  surface.DrawTo(pass.target.Canvas(), at, &paint);
}

void CWidget::RenderSnapshot() {
  snapshot_.reset();
  snapshot_ = CSurface::Create(width_, height_);
  if (!snapshot_) return;

  if (surface_) surface_->DrawTo(snapshot_->Canvas(), {}, nullptr);
  PaintPass pass{
      .target = *snapshot_, .extent = GetBounds(), .area = GetBounds(), .snapshot_owner = this};
  for (CWidget* child : Children()) child->PaintTo(pass);
  snapshot_valid_ = true;
}
