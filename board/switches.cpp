/*
 * Parses the switch variable anew on each query, so what TakeSwitch writes back shows at the next
 * one. Names are compared up to the first equals sign, and a value may contain further ones.
 */
#include "board/switches.h"

#include "platform/variable.h"
#include "support/text.h"

namespace board {
namespace {

std::vector<std::string> ReadWords() {
  uint32_t attributes = 0;
  const auto stored = ReadNvram(kSwitchesVariableName, kBoardVariableGuid, &attributes);
  if (!stored || (attributes & EFI_VARIABLE_RUNTIME_ACCESS) != 0) return {};

  std::vector<std::string> words;
  // The added blank ends the last word too: "a b=1" gives "a" and "b=1".
  const std::string text = AsciiFromBytes(*stored) + ' ';
  for (size_t start = 0, end = 0; start < text.size(); start = end + 1) {
    end = text.find(' ', start);
    words.push_back(text.substr(start, end - start));
  }
  return words;
}

std::string_view NameOf(std::string_view word) { return word.substr(0, word.find('=')); }

}  // namespace

std::optional<std::string> SwitchValue(std::string_view name) {
  for (const std::string& word : ReadWords()) {
    if (NameOf(word) == name) return word == name ? "" : word.substr(name.size() + 1);
  }
  return std::nullopt;
}

std::optional<std::string> TakeSwitch(std::string_view name) {
  std::optional<std::string> value = SwitchValue(name);
  if (!value) return std::nullopt;
  std::string others;
  for (const std::string& word : ReadWords()) {
    // Every word of that name goes, including repeats that SwitchValue, which stops at the first,
    // did not see.
    if (NameOf(word) != name) others += word + ' ';
  }
  WriteNvram(kSwitchesVariableName, kBoardVariableGuid, kStoredBootVariable, ElementBytes(others));
  return value;
}

}  // namespace board
