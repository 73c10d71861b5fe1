// The fields of IFR opcodes. A null opcode, or one that does not carry the field, gives 0.
#pragma once

#include <optional>

#include "setup_core/data/records.h"

// Whether the opcode begins with a question header.
bool IsIfrQuestion(const EFI_IFR_OP_HEADER* opcode);

// Whether it is a string or a password.
bool IsIfrTextQuestion(const EFI_IFR_OP_HEADER* opcode);

// The EFI_IFR_TYPE of a one-of or numeric, which must not be null.
uint8_t GetIfrNumberType(const EFI_IFR_OP_HEADER* opcode);

uint16_t GetIfrPromptId(const EFI_IFR_OP_HEADER* opcode);  // Questions only.
uint16_t GetIfrHelpId(const EFI_IFR_OP_HEADER* opcode);    // Questions and texts.
uint16_t GetIfrTitleId(const EFI_IFR_OP_HEADER* opcode);   // Form sets, forms and subtitles.

// The range of a numeric, or the length limits of a password or string in characters.
uint64_t GetIfrMinimum(const EFI_IFR_OP_HEADER* opcode);
uint64_t GetIfrMaximum(const EFI_IFR_OP_HEADER* opcode);
uint64_t GetIfrStep(const EFI_IFR_OP_HEADER* opcode);

// The bytes that a question occupies in its variable; 0 for an ordered list.
size_t GetIfrStorageWidth(const EFI_IFR_OP_HEADER* opcode);

// Where the control's value lies in its variable. A name/value variable holds one value, at 0.
size_t GetIfrVarOffset(const CONTROL_RECORD& control);

// The value that the innermost suppress-if around `position` compares a question with. `scope` is
// the outermost condition, and must itself be a suppress-if.
std::optional<uint16_t> GetSuppressIfEqValue(const EFI_IFR_OP_HEADER* scope,
                                             const EFI_IFR_OP_HEADER* position);

// An action inside a suppress-if that compares with this value is called back on a timer.
inline constexpr uint16_t kTimedActionKey = 11;
