#pragma once

#include <cstddef>

#include "text_ui/browser/controls/edit_field.h"

// A number, typed or stepped with "+" and "-". Any key that leaves the field stores what was typed.
// A stored value that is out of range shows as the default. After PatchRefreshHandlers the control
// draws nothing and only keeps its value fresh.
class NUMERIC_OBJECT : public EDIT_FIELD_OBJECT {
 public:
  using EDIT_FIELD_OBJECT::EDIT_FIELD_OBJECT;

  EFI_STATUS Initialize(const CONTROL_RECORD& record) override;
  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(ACTION_OBJECT& action) override;

 private:
  // Holds any signed or unsigned value, and whatever can be typed, so that none is cut short
  // before its range is checked.
  using Number = __int128;

  enum class Notation { kSigned, kUnsigned, kHexadecimal };

  EFI_STATUS DrawContents() override;

  Number FromStored(uint64_t bits) const;
  bool IsNumericOutOfRange(Number value) const { return value < minimum_ || value > maximum_; }
  bool IsNumericInRange(Number value) const { return !IsNumericOutOfRange(value); }
  Number CurrentValue() const;
  void FormatNumericText(Number value);
  Number ParseText() const;
  bool TakesCharacter(char16_t character) const;

  EFI_STATUS NumericEditAction(KeyAction command, const KEY_CODE_DATA& key);
  EFI_STATUS CommitText();
  EFI_STATUS StepNumericValue(bool up);
  void Store(Number value);

  Notation notation_ = Notation::kHexadecimal;
  size_t storage_width_ = 0;
  Number minimum_ = 0;
  Number maximum_ = 0;
  uint64_t step_ = 0;
};
