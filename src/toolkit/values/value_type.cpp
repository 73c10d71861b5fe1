#include "toolkit/values/value_type.h"

ValueData MakeTextValue(std::u16string_view text) {
  ValueData data((text.size() + 1) * sizeof(char16_t));
  if (!text.empty()) std::memcpy(data.data(), text.data(), text.size() * sizeof(char16_t));
  return data;
}

std::u16string ReadTextValue(ValueView data) {
  std::u16string text;
  for (; data.size() >= sizeof(char16_t); data = data.subspan(sizeof(char16_t))) {
    const auto unit = ReadValue<char16_t>(data);
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}
