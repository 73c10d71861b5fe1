#pragma once

#include <cstdint>

#include "platform/protocols/key_code.h"

// Whether a key's UEFI shift state is the expected one. The valid flag is ignored, and an
// expectation that names both keys of a pair (Shift, Ctrl, Alt, logo) is met by either.
bool MatchKeyShiftState(uint32_t shift_state, uint32_t expected);

// Whether the key has this scan code and character, and a shift state that matches.
bool MatchKey(const KEY_CODE_DATA& key, uint16_t scan_code, char16_t character,
              uint32_t shift_state);

// True for Caps Lock, Num Lock, Scroll Lock and records that only report a shift or toggle state.
bool IsStateOnlyKey(const KEY_CODE_DATA& key);

// Waits a twentieth of a second for a key on the console's key-code protocol, at any task priority
// level, and drops the keys pending behind it. EFI_NOT_READY when none came.
EFI_STATUS ReadKeyWithTimeout(KEY_CODE_DATA& key);
