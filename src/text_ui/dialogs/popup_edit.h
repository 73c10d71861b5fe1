#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "text_ui/dialogs/popup.h"
#include "text_ui/typed_text.h"

// A box for typing a text or a password. The screen under it comes back when it is destroyed.
class POPUP_EDIT_OBJECT : public POPUP_OBJECT {
 public:
  // Gets the text on Enter and nothing on Esc, which also undoes the changes.
  using Callback = std::function<void(std::optional<std::u16string_view> text)>;

  // For a string, password or numeric question: its prompt is the title, its maximum the length.
  EFI_STATUS Initialize(const CONTROL_RECORD& record) override;
  void Initialize(std::optional<std::u16string> title, size_t max_length);

  // For a field of a larger dialog, which draws shown_text() itself and passes the keys on.
  void InitializeAsField(size_t max_length);

  // After Initialize: the text to start from.
  void SetText(std::u16string_view text) { text_.Assign(text); }
  // A masked box shows "*" for each character and takes printable ASCII only.
  void SetMasked(bool masked) { masked_ = masked; }
  void SetCallback(Callback callback) { callback_ = std::move(callback); }

  EFI_STATUS Draw() override;
  // Consumes every key and click.
  EFI_STATUS HandleAction(ACTION_OBJECT& action) override;

  const TypedText& text() const { return text_; }
  std::u16string shown_text() const;

  // The cell after the last character, as of the last Draw.
  size_t cursor_column() const { return cursor_column_; }
  size_t cursor_row() const { return cursor_row_; }

 private:
  size_t InputRows() const;
  KeyAction CommandOf(const ACTION_OBJECT& action) const;
  void BeginChange();
  void Finish(bool accepted);
  void TypeKey(const KEY_CODE_DATA& key);

  Callback callback_;
  TypedText text_;
  TypedText backup_;  // what Esc returns to
  bool masked_ = false;
  bool is_field_ = false;
  size_t cursor_column_ = 0;
  size_t cursor_row_ = 0;
};
