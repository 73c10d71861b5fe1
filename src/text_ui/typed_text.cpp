/*
 * Keeps the text in a fixed-size block in which whatever follows the text is zero, so that editing
 * is a matter of writing one character.
 */
#include "text_ui/typed_text.h"

TypedText::TypedText(size_t max_length, std::u16string_view text) : characters_(max_length + 1) {
  Assign(text);
}

TypedText& TypedText::operator=(const TypedText& other) {
  if (this == &other) return *this;
  // Wiped first, because the assignment may free the old block.
  Wipe();
  characters_ = other.characters_;
  return *this;
}

TypedText::~TypedText() { Wipe(); }

void TypedText::Assign(std::u16string_view text) {
  Wipe();
  text.copy(characters_.data(), max_length());
}

bool TypedText::Append(char16_t character) {
  const size_t length = size();
  if (length == max_length()) return false;
  characters_[length] = character;
  return true;
}

void TypedText::RemoveLast() {
  if (!empty()) characters_[size() - 1] = 0;
}

void TypedText::Wipe() { WipeMemory(data(), bytes().size()); }
