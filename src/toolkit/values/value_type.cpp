#include "toolkit/values/value_type.h"

#include "support/text.h"

ValueData MakeTextValue(std::u16string_view text) {
  ValueData data((text.size() + 1) * sizeof(char16_t));
  if (!text.empty()) std::memcpy(data.data(), text.data(), text.size() * sizeof(char16_t));
  return data;
}

std::u16string ReadTextValue(ValueView data) { return Utf16FromBytes(data); }
