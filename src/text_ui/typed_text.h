#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "support/bytes.h"

// Text that the user types, which may be a password. It lives in one block, zero-padded to its
// maximum length and a terminator so that it can be stored as it is, and wiped before it is freed.
class TypedText {
 public:
  explicit TypedText(size_t max_length = 0, std::u16string_view text = {});
  TypedText(const TypedText&) = default;
  TypedText& operator=(const TypedText& other);
  ~TypedText();

  // Keeps as much of the text as fits.
  void Assign(std::u16string_view text);
  // False when the text is at its maximum length.
  bool Append(char16_t character);
  void RemoveLast();

  std::u16string_view view() const { return characters_.data(); }
  char16_t* data() { return characters_.data(); }
  const char16_t* data() const { return characters_.data(); }
  // The padded text without its terminator: the form in which a variable holds it.
  ByteSpan bytes() { return {reinterpret_cast<uint8_t*>(data()), max_length() * sizeof(char16_t)}; }
  ConstByteSpan bytes() const { return ElementBytes(std::span(data(), max_length())); }
  size_t size() const { return view().size(); }
  bool empty() const { return characters_.front() == 0; }
  size_t max_length() const { return characters_.size() - 1; }

  // Compares the padding too, as an encoded password may have zeros anywhere.
  bool operator==(const TypedText&) const = default;

 private:
  void Wipe();

  std::vector<char16_t> characters_;
};
