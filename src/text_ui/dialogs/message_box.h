#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/protocols/post_service.h"
#include "text_ui/dialogs/label.h"
#include "text_ui/dialogs/popup.h"
#include "text_ui/engine_messages.h"

// A message-box type keeps the text's Justification in its high nibble, above the kPostBox*
// buttons.
inline constexpr unsigned kBoxJustificationShift = 4;

// The widest a box gets, and the most cells that a line of its text takes without being broken.
inline constexpr size_t kMaxMessageBoxWidth = 45;
inline constexpr size_t kMaxMessageBoxLineCells = kMaxMessageBoxWidth - 2;

// A titled, wrapped text with a row of buttons or a progress bar. While setup runs, the screen
// under it comes back when it is destroyed; at other times the box stays on the screen.
class MESSAGE_BOX_OBJECT : public POPUP_OBJECT {
 public:
  // Gets the index of the chosen button. Esc gives kPostBoxSecondButton, whatever the buttons are.
  using Callback = std::function<void(uint8_t button)>;

  ~MESSAGE_BOX_OBJECT() override;

  // Before Initialize, like SetFooter: one of the colour styles of the POST service protocol.
  void SetStyle(uint8_t style) { style_ = style; }

  // Sizes the box for the message.
  using POPUP_OBJECT::Initialize;
  void Initialize(const ENGINE_MESSAGE& message);

  // A kPostBox* value, with the text's Justification above kBoxJustificationShift.
  void SetType(uint8_t type) { type_ = type; }
  // The buttons of kPostBoxCustomButtons, as strings of the driver's own package. Without any the
  // box has an Ok button.
  void SetCustomButtons(std::vector<uint16_t> string_ids) { button_ids_ = std::move(string_ids); }
  void SetPercent(size_t percent) { percent_ = percent; }
  // Shows another string in the box as it is sized.
  void SetText(EFI_HII_HANDLE strings, uint16_t string_id) { label_.SetText(strings, string_id); }
  void SetCallback(Callback callback) { callback_ = std::move(callback); }

  // Also flushes the screen.
  EFI_STATUS Draw() override;
  // Consumes every key, but no click or timer action.
  EFI_STATUS HandleAction(ACTION_OBJECT& action) override;

 private:
  uint8_t Buttons() const;
  size_t ButtonCount() const;
  size_t ButtonRow() const { return row_ + height_ - 2; }
  std::u16string PairedButtonText(size_t index) const;
  bool ButtonsFit() const;
  void DrawButton(size_t index, size_t column, std::u16string_view text) const;
  void DrawButtonPair() const;
  void DrawCustomButtons() const;
  void DrawProgressBar() const;
  void DrawButtonRow() const;
  void DrawFooter() const;

  LABEL_OBJECT label_;
  Callback callback_;
  std::vector<uint16_t> button_ids_;
  size_t text_lines_ = 0;
  size_t percent_ = 0;
  uint8_t type_ = kPostBoxNoButtons;
  uint8_t style_ = 0;
  uint8_t selected_ = kPostBoxFirstButton;
};

// Shows the message and waits for the answer: the index of the button, or 1 for Esc.
uint8_t ShowQueryBox(const ENGINE_MESSAGE& message, uint8_t type);
