#pragma once

// The function keys of setup.

#include <array>
#include <cstdint>

#include "platform/protocols/key_code.h"

// The mark in the flag of the rows of F1, F2 and F5.
inline constexpr uint32_t kMarkedHotKey = 1;

struct HOT_KEY_ENTRY {
  uint16_t scan_code;
  char16_t character;
  uint32_t shift_state;
  void (*handler)();
  // kMarkedHotKey in the rows of F1, F2 and F5, else 0. The table carries it for the hot-key
  // objects; nothing in the dispatch reads it.
  uint32_t flag;

  bool Matches(const KEY_CODE_DATA& key) const;
};

extern const std::array<HOT_KEY_ENTRY, 11> gHotKeyTable;

bool IsHotKey(const KEY_CODE_DATA& key);

// Calls the handler of every row that the key matches.
void DispatchHotKey(KEY_CODE_DATA key);
