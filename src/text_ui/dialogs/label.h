#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "text_ui/color_scheme.h"
#include "text_ui/screen/drawing.h"
#include "text_ui/text_object.h"

// An HII string, wrapped and justified inside a rectangle. In the help frame a text that is too
// long scrolls with "k" and "m"; elsewhere it runs on below the rectangle.
class LABEL_OBJECT : public CONTROL_OBJECT {
 public:
  // A label of its own, in the colour scheme's label colours, without a text yet.
  explicit LABEL_OBJECT(const COLOR_SCHEME& colors = GetColorScheme());

  // A subtitle of a form.
  EFI_STATUS Initialize(const CONTROL_RECORD& record) override;

  void SetText(EFI_HII_HANDLE strings, uint16_t string_id);
  // EFI_INVALID_PARAMETER for a value that is no justification.
  EFI_STATUS SetJustify(Justification justification);
  // Lines beyond this many are never drawn.
  void SetMaxLines(size_t lines) { max_lines_ = lines; }

  // The lines that the text takes at the label's width.
  size_t CountLines() const { return WrapText().size(); }

  // EFI_UNSUPPORTED while a condition hides the label, EFI_OUT_OF_RESOURCES without a text.
  EFI_STATUS Draw() override;
  // Succeeds only for a timer action that calls for a refresh: keys go on to the owner.
  EFI_STATUS HandleAction(ACTION_OBJECT& action) override;
  size_t GetControlHeight(const FRAME_DESCRIPTOR& frame) override;

 private:
  std::vector<std::u16string> WrapText() const;

  EFI_HII_HANDLE strings_ = nullptr;
  uint16_t string_id_ = 0;
  Justification justification_ = Justification::kLeft;
  size_t first_line_ = 0;
  size_t max_lines_ = SIZE_MAX;
};
