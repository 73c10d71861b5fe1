#include "setup_core/controls/password_value.h"

#include <algorithm>

#include "platform/build_settings.h"
#include "platform/variables/passwords.h"
#include "setup_core/hooks/hooks.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/variables/variable_cache.h"
#include "support/wide_text.h"

namespace {

std::span<uint8_t> Clip(std::span<uint8_t> value, size_t begin, size_t end) {
  end = std::min(end, value.size());
  return begin < end ? value.subspan(begin, end - begin) : std::span<uint8_t>();
}

}  // namespace

void DefaultEncodePassword(char16_t* text, size_t byte_length) {
  const std::span characters(text, byte_length / sizeof(char16_t));
  if (characters.empty() || characters.front() == u'\0') return;
  UpperCaseString(characters);
  uint16_t mask = 0;
  for (char16_t& character : characters) {
    mask += kPasswordKey;
    character ^= mask;
  }
}

bool IsEnginePasswordQuestion(const CONTROL_RECORD& control) {
  return control.variable_index == kPasswordVariable ||
         control.variable_index == kHddSecurityVariable;
}

std::u16string DuplicateAndEncodePassword(std::u16string_view text, size_t byte_length) {
  std::u16string encoded(byte_length / sizeof(char16_t), u'\0');
  text = text.substr(0, text.find(u'\0'));
  if (text.copy(encoded.data(), encoded.size()) != 0) {
    RaiseEncodePasswordHook(encoded.data(), byte_length);
  }
  return encoded;
}

bool IsPasswordSet(const CONTROL_RECORD& control) {
  char16_t first = u'\0';
  GetVariableValue(control.variable_index, GetIfrVarOffset(control), sizeof(first), &first);
  return first != u'\0';
}

std::span<uint8_t> PasswordBytesOf(uint32_t variable_index, std::span<uint8_t> value) {
  switch (variable_index) {
    case kPasswordVariable:
      return Clip(value, 0, offsetof(PASSWORD_VARIABLE, quiet_boot));
    case kHddSecurityVariable:
      return Clip(value, offsetof(HDD_SECURITY_STATE, user_password), sizeof(HDD_SECURITY_STATE));
    default:
      return {};
  }
}
