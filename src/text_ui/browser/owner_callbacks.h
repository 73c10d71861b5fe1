// What the browser does with the changes that its controls report.
#pragma once

#include <cstddef>
#include <cstdint>

#include "setup_core/data/records.h"
#include "support/bytes.h"
#include "text_ui/typed_text.h"

// Follows a page reference, to its target question if it names one. A page that does not exist is
// not gone to.
void OnGoToPage(const CONTROL_RECORD& reference, uint16_t page_id);

// Shows a top-level page, with a new history.
void OnMenuBarPage(uint16_t page_id);

// Stores a value in the control's variable, in the working cache.
void OnValueChanged(const CONTROL_RECORD& control, size_t offset, ConstByteSpan value);

// Hands a new password to its drive, or stores it: encoded, when it is one of the engine's own.
// Returns the drive's or the store's status.
EFI_STATUS OnPasswordChanged(const CONTROL_RECORD& control, const TypedText& password);

// Notes that setup must end in a reset, if a change of the control calls for one.
void NoteResetIfRequired(const CONTROL_RECORD& control);
