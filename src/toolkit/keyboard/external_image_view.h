#pragma once

#include <span>

#include "platform/protocols/on_screen_keyboard.h"
#include "toolkit/core/base_control.h"

// The window of the on-screen keyboard: its picture, exactly where the keyboard believes it is,
// inside a frame by which it can be dragged.
class CExternalImageView final : public CBaseControl {
 public:
  explicit CExternalImageView(CWidget* parent);

  // Null while the keyboard is closed.
  void SetKeyboard(ON_SCREEN_KEYBOARD_PROTOCOL* keyboard) { keyboard_ = keyboard; }
  // On the screen, as the keyboard reports it.
  PixelRect GetKeyboardBounds() const;
  bool IsPressed() const { return pressed_; }

  // Fits the window around the keyboard and shows these pixels, or those that it paints when asked.
  void Refresh(std::span<const uint32_t> pixels);
  void Refresh();

  // Exchange a tightly packed buffer with an area given in screen coordinates. What lies outside
  // the keyboard is left out.
  void CopyToKeyboardWindow(const uint32_t* buffer, const PixelRect& area);
  void CopyFromKeyboardWindow(uint32_t* buffer, const PixelRect& area) const;

  CWidget* GetContentWidget() override { return image_; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent&) override {}
  void OnPointerLeave(const PointerEvent&) override {}

 private:
  static constexpr int kInitialTitleHeight = 15;

  // Empty unless the picture has the keyboard's present size.
  std::span<const uint32_t> CurrentPixels() const;
  void KeepOnScreen();

  CWidget* image_;
  ON_SCREEN_KEYBOARD_PROTOCOL* keyboard_ = nullptr;
  int title_height_ = kInitialTitleHeight;
  bool pressed_ = false;
};
