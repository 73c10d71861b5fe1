// Small steps for reading the texts that servers send.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

#include "support/text.h"

inline void SkipAnyOf(std::string_view& text, std::string_view characters) {
  text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
}

// Takes the leading decimal digits. A number too large for 64 bits becomes the largest.
inline std::optional<uint64_t> TakeDecimal(std::string_view& text) {
  if (text.empty() || !IsAsciiDigit(text.front())) return std::nullopt;
  uint64_t value = 0;
  for (; !text.empty() && IsAsciiDigit(text.front()); text.remove_prefix(1)) {
    if (__builtin_mul_overflow(value, 10, &value) ||
        __builtin_add_overflow(value, text.front() - '0', &value))
      value = UINT64_MAX;
  }
  return value;
}

// Takes the text before `delimiter`, and the delimiter; nothing, and no change, without one.
inline std::optional<std::string_view> TakeUntil(std::string_view& text,
                                                 std::string_view delimiter) {
  const size_t end = text.find(delimiter);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view taken = text.substr(0, end);
  text.remove_prefix(end + delimiter.size());
  return taken;
}

inline std::string_view AsText(ConstByteSpan bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
