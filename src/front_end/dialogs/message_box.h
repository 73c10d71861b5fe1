// Modal message boxes. Each waits for an answer and returns true for the first button, Ok or Yes;
// Esc counts as the second. Afterwards the current page is shown again or, when the box was opened
// over another modal dialog or a question, that one as it was.
#pragma once

#include <cstdint>
#include <string_view>

enum class Buttons : uint8_t { kOk = 1, kOkCancel = 2, kYesNo = 3 };

bool ShowMessageBoxStrings(std::u16string_view title, std::u16string_view text,
                           Buttons buttons = Buttons::kOk);

// With the title, or both texts, from the driver's own strings.
bool ShowMessageBoxText(uint16_t title_id, std::u16string_view text,
                        Buttons buttons = Buttons::kOk);
bool ShowMessageBoxIds(uint16_t title_id, uint16_t text_id, Buttons buttons = Buttons::kOk);
