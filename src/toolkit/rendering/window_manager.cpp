#include "toolkit/rendering/window_manager.h"

#include <utility>

#include "SkCanvas.h"
#include "platform/heap_places.h"
#include "toolkit/core/widget.h"
#include "toolkit/rendering/paint_pass.h"
#include "toolkit/rendering/screen_blitter.h"
#include "toolkit/rendering/skia_rect.h"
#include "toolkit/rendering/surface.h"

CWindowManager& GetWindowManager() {
  static auto* const manager = [] {
    const ScopedKeptHeap kept_heap;  // Made once, kept for good.
    return new CWindowManager;
  }();
  return *manager;
}

CWindowManager::CWindowManager() = default;

CWindowManager::~CWindowManager() = default;

bool CWindowManager::Attach(CWidget* root) {
  Detach();
  screen_ = CSurface::Create(root->GetWidth(), root->GetHeight());
  if (!screen_) return false;
  root_ = root;
  screen_rect_ = root->GetBounds();
  GetEventLoop().AddNoticeHandler(this, Notice::kRender);
  GetEventLoop().AddNoticeHandler(this, Notice::kPresent);
  GetEventLoop().RaiseNotice(Notice::kRender);
  return true;
}

void CWindowManager::Detach() {
  GetEventLoop().RemoveNoticeHandler(this);
  root_ = cursor_ = tooltip_ = default_key_widget_ = nullptr;
  screen_rect_ = {};
  screen_.reset();
  dirty_.Clear();
}

void CWindowManager::ReleaseScreen() {
  screen_.reset();
  dirty_.Clear();
}

bool CWindowManager::RedrawScreen() {
  if (!root_) return false;
  GetEventLoop().RaiseNotice(Notice::kRender);
  InvalidateRect(screen_rect_);
  return MakeScreen();
}

// A picture given up is made again for the next frame: a box that the setup shows while it is
// away is still drawn, and a redraw that found no memory is done whole once there is some, since
// the whole screen stays dirty until then.
bool CWindowManager::MakeScreen() {
  if (!screen_) screen_ = CSurface::Create(root_->GetWidth(), root_->GetHeight());
  return screen_ != nullptr;
}

std::span<const uint32_t> CWindowManager::GetScreenPixels() const {
  return screen_ ? screen_->Pixels() : std::span<uint32_t>();
}

void CWindowManager::QueueRedraw(CWidget* widget) {
  widget->MarkDirty();
  GetEventLoop().RaiseNotice(Notice::kRender);
}

void CWindowManager::InvalidateWidget(const CWidget* widget) {
  InvalidateRect(widget->GetShownPart(widget->GetPaintBounds()));
}

void CWindowManager::InvalidateRect(const PixelRect& area) {
  if (!area.Overlaps(screen_rect_)) return;
  dirty_.Add(area, screen_rect_);
  GetEventLoop().RaiseNotice(Notice::kPresent);
}

void CWindowManager::OnNotice(Notice notice) {
  if (!root_ || !MakeScreen()) return;
  if (notice == Notice::kRender) root_->Render();
  if (notice == Notice::kPresent) Present();
}

void CWindowManager::Present() {
  const DirtyRegion frame = std::exchange(dirty_, {});
  std::span<const PixelRect> areas = frame.Areas();
  for (const PixelRect& area : frame.Areas()) {
    if (Composite(area)) continue;
    Composite(screen_rect_);
    areas = {&screen_rect_, 1};
    break;
  }
  GetScreenBlitter().BlitRects(areas, screen_->Pixels().data(), screen_->GetWidth());
}

// False when the area cannot be painted apart from the rest of the screen.
bool CWindowManager::Composite(const PixelRect& area) {
  SkCanvas& canvas = screen_->Canvas();
  const SkAutoCanvasRestore restore(&canvas, true);
  canvas.clipRect(ToSkRect(area));
  canvas.clear(kOpaqueBlack);
  PaintPass pass{.target = *screen_, .extent = screen_rect_, .area = area};
  root_->PaintTo(pass);
  return !pass.needs_whole_extent;
}
