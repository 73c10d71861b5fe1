#include "board/switches.h"

#include "platform/variable.h"
#include "support/text.h"

namespace board {

std::optional<std::string> SwitchValue(std::string_view name) {
  uint32_t attributes = 0;
  const auto stored = ReadNvram(kSwitchesVariableName, kBoardVariableGuid, &attributes);
  if (!stored || (attributes & EFI_VARIABLE_RUNTIME_ACCESS) != 0) return std::nullopt;

  const std::string text = AsciiFromBytes(*stored) + ' ';
  for (size_t start = 0, end = 0; start < text.size(); start = end + 1) {
    end = text.find(' ', start);
    const std::string_view word = std::string_view(text).substr(start, end - start);
    const size_t equals = word.find('=');
    if (word.substr(0, equals) != name) continue;
    return std::string(equals == word.npos ? "" : word.substr(equals + 1));
  }
  return std::nullopt;
}

}  // namespace board
