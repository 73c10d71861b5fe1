#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "toolkit/core/geometry.h"
#include "toolkit/core/weak_widget.h"
#include "toolkit/input/event_loop.h"
#include "toolkit/rendering/dirty_region.h"

class CSurface;

// Owns the picture of the screen. However many requests a turn makes, the next one renders the
// dirty widgets once, composites the dirty areas once and copies only those to the screen.
class CWindowManager final : public INoticeHandler {
 public:
  CWindowManager();
  ~CWindowManager();

  // Shows this tree, at its present size. False when there is no memory for the screen's pixels.
  bool Attach(CWidget* root);
  void Detach();

  // Gives up the picture of the screen until the next frame, which draws only what it changes.
  void ReleaseScreen();
  // Makes the picture again and draws the whole screen at the next turn. False when there is no
  // memory for it; the tree stays attached, and the next frame that finds memory draws it whole.
  bool RedrawScreen();

  CWidget* GetRootWidget() const { return root_.get(); }
  PixelRect GetScreenRect() const { return screen_rect_; }
  // The last frame as 0xAARRGGBB, in rows without gaps from the top.
  std::span<const uint32_t> GetScreenPixels() const;

  CWidget* GetCursorWidget() const { return cursor_.get(); }
  void SetCursorWidget(CWidget* widget) { cursor_ = widget; }
  CWidget* GetTooltipWidget() const { return tooltip_.get(); }
  void SetTooltipWidget(CWidget* widget) { tooltip_ = widget; }
  // Gets the keys while no widget has the focus.
  CWidget* GetDefaultKeyWidget() const { return default_key_widget_.get(); }
  void SetDefaultKeyWidget(CWidget* widget) { default_key_widget_ = widget; }

  void QueueRedraw(CWidget* widget);
  void InvalidateWidget(const CWidget* widget);
  void InvalidateRect(const PixelRect& area);

  void OnNotice(Notice notice) override;

 private:
  bool MakeScreen();
  void Present();
  bool Composite(const PixelRect& area);

  WeakWidget root_;
  WeakWidget cursor_;
  WeakWidget tooltip_;
  WeakWidget default_key_widget_;
  PixelRect screen_rect_;
  std::unique_ptr<CSurface> screen_;
  DirtyRegion dirty_;
};

CWindowManager& GetWindowManager();
