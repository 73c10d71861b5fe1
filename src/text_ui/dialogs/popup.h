#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "text_ui/screen/screen_buffer.h"
#include "text_ui/text_object.h"

// A framed window that centres itself on the screen each time it is drawn.
class POPUP_OBJECT : public CONTROL_OBJECT {
 public:
  // Puts back the screen that was saved, if any.
  ~POPUP_OBJECT() override;

  EFI_STATUS Draw() override;
  EFI_STATUS SetFocus(bool focus) override;

  void SetTitle(std::u16string title) { title_ = std::move(title); }
  void SetFooter(std::u16string footer) { footer_ = std::move(footer); }
  void SetBorder(bool border) { border_ = border; }

  // Takes the pop-up colours of the board's colour scheme.
  void UseSchemeColors();

  // Remembers what the pop-up is about to cover, unless it already has.
  void SaveScreen();

 protected:
  // Draws a title or footer line.
  void DrawPopupTitle(std::u16string_view text, size_t row) const;

  std::optional<std::u16string> title_;
  std::optional<std::u16string> footer_;
  bool border_ = true;
  // The title and the footer get boxes of their own above and below the pop-up.
  bool boxed_layout_ = false;
  // The title is left-aligned and wrapped instead of centred and cut.
  bool wrap_title_ = false;
  SavedScreen saved_screen_;

 private:
  void DrawPlain() const;
  void DrawBoxed() const;
};

// Draws the dialog and feeds it the input of gActionSource, which it provides if need be, until
// `finished` holds. `after_draw` runs when the dialog is on the screen.
void RunDialog(BASE_OBJECT& dialog, const std::function<bool()>& finished,
               const std::function<void()>& after_draw = nullptr);
