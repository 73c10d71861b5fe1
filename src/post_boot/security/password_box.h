// The box in which POST asks for a password: the machine's or a drive's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/base.h"
#include "text_ui/typed_text.h"

// An external setup UI, when there is one, draws and reads in its place.
class PasswordBox {
 public:
  // Switches to text and draws the box around an entry line of `width` cells. The title is a string
  // of the driver's package, like the messages below.
  PasswordBox(uint16_t title_id, size_t width);

  // Reads up to the text's maximum length, masked, until Enter. EFI_ABORTED after Esc; an external
  // UI may also give EFI_TIMEOUT.
  EFI_STATUS ReadPasswordEntry(TypedText& text) const;

  // Shows a message on the entry line. With `wait` it stays until Enter is pressed.
  void ShowMessage(uint16_t message_id, bool wait) const {
    RedrawPasswordEntry(message_id, row_, wait);
  }

  // Shows a line above the entry line.
  void ShowPrompt(uint16_t message_id) const {
    RedrawPasswordEntry(message_id, row_ - 1, /*wait=*/false);
  }

 private:
  void RedrawPasswordEntry(uint16_t message_id, size_t row, bool wait) const;
  EFI_STATUS EditUntilDone(TypedText& text) const;
  void DrawEntry(const TypedText& text) const;

  size_t width_;
  size_t column_ = 0;
  size_t row_ = 0;
};
