#include "setup_core/variables/config_string.h"

#include <algorithm>

#include "platform/format.h"
#include "support/byte_writer.h"
#include "support/text.h"
#include "support/wide_text.h"

namespace {

constexpr std::u16string_view kLowerCaseDigits = u"0123456789abcdef";
constexpr std::u16string_view kUpperCaseDigits = u"0123456789ABCDEF";
constexpr size_t kDigitsPerCharacter = 4;
constexpr size_t kMaxStoreSize = UINT16_MAX;

void AppendByte(std::u16string& text, uint8_t byte, std::u16string_view digits) {
  text += digits[byte >> 4];
  text += digits[byte & 0xF];
}

void AppendInMemoryOrder(std::u16string& text, ConstByteSpan bytes) {
  for (const uint8_t byte : bytes) AppendByte(text, byte, kLowerCaseDigits);
}

void AppendCharacters(std::u16string& text, ConstByteSpan utf16, std::u16string_view digits) {
  for (size_t i = 0; i + 1 < utf16.size(); i += sizeof(char16_t)) {
    AppendByte(text, utf16[i + 1], digits);
    AppendByte(text, utf16[i], digits);
  }
}

std::u16string_view LeadingDigits(std::u16string_view text) {
  size_t length = 0;
  while (length < text.size() && HexDigitValue(text[length])) ++length;
  return text.substr(0, length);
}

// Takes `key`, its digits and any "&" off the front of `text`. Empty when they are not there.
std::u16string_view TakeField(std::u16string_view& text, std::u16string_view key) {
  if (!text.starts_with(key)) return {};
  const std::u16string_view digits = LeadingDigits(text.substr(key.size()));
  text.remove_prefix(key.size() + digits.size());
  if (text.starts_with(u'&')) text.remove_prefix(1);
  return digits;
}

std::optional<size_t> TakeSize(std::u16string_view& text, std::u16string_view key) {
  const std::u16string_view digits = TakeField(text, key);
  const uint64_t size = ParseWideNumber(digits, NumberBase::kHexadecimal);
  if (digits.empty() || size > kMaxStoreSize) return std::nullopt;
  return size;
}

}  // namespace

std::u16string BuildConfigHeader(const EFI_GUID& guid, std::u16string_view name,
                                 ConstByteSpan device_path) {
  std::u16string header = u"GUID=";
  AppendInMemoryOrder(header, BytesOf(guid));
  header += u"&NAME=";
  AppendCharacters(header, ElementBytes(name), kLowerCaseDigits);
  header += u"&PATH=";
  AppendInMemoryOrder(header, device_path);
  return header;
}

void AppendOffsetWidth(std::u16string& request, size_t offset, size_t width) {
  request += Format(u"&OFFSET=%x&WIDTH=%x", offset, width);
}

std::optional<std::u16string_view> GetConfigBody(std::u16string_view response) {
  for (const std::u16string_view key : {u"GUID=", u"NAME=", u"PATH="}) {
    if (!response.starts_with(key)) return std::nullopt;
    TakeField(response, key);
  }
  return response.substr(0, response.find(u"&GUID="));
}

std::vector<std::u16string_view> SplitConfigs(std::u16string_view response) {
  constexpr std::u16string_view kNext = u"&GUID=";
  std::vector<std::u16string_view> configs;
  while (!response.empty()) {
    const size_t end = response.find(kNext);
    configs.push_back(response.substr(0, end));
    if (end == std::u16string_view::npos) break;
    response.remove_prefix(end + 1);
  }
  return configs;
}

std::optional<ConfigHeaderFields> ParseConfigHeader(std::u16string_view config) {
  const std::u16string_view guid = TakeField(config, u"GUID=");
  const std::u16string_view name = TakeField(config, u"NAME=");
  if (guid.size() != 2 * sizeof(EFI_GUID) || name.size() % kDigitsPerCharacter != 0) {
    return std::nullopt;
  }
  const std::u16string_view path = TakeField(config, u"PATH=");
  ConfigHeaderFields fields;
  for (size_t at = 0; at < guid.size(); at += 2) {
    fields.guid.push_back(ParseWideNumber(guid.substr(at, 2), NumberBase::kHexadecimal));
  }
  for (size_t at = 0; at + 1 < path.size(); at += 2) {
    fields.path.push_back(ParseWideNumber(path.substr(at, 2), NumberBase::kHexadecimal));
  }
  for (size_t at = 0; at < name.size(); at += kDigitsPerCharacter) {
    fields.name += static_cast<char16_t>(
        ParseWideNumber(name.substr(at, kDigitsPerCharacter), NumberBase::kHexadecimal));
  }
  return fields;
}

std::u16string ValueToConfigHex(ConstByteSpan value) {
  std::u16string text;
  for (size_t i = value.size(); i-- > 0;) AppendByte(text, value[i], kUpperCaseDigits);
  return text;
}

std::optional<Bytes> ConfigHexToValue(std::u16string_view text, size_t width) {
  const std::u16string_view digits = LeadingDigits(text);
  if (digits.empty()) return std::nullopt;
  Bytes value(width);
  for (size_t place = 0; place < std::min(digits.size(), 2 * width); ++place) {
    value[place / 2] |= *HexDigitValue(digits[digits.size() - 1 - place]) << (place % 2 * 4);
  }
  return value;
}

std::u16string NamedValueToConfigHex(ConstByteSpan value) {
  if (value.size() <= sizeof(uint64_t)) return ValueToConfigHex(value);
  std::u16string text;
  AppendCharacters(text, value, kUpperCaseDigits);
  return text;
}

std::optional<Bytes> ConfigHexToNamedValue(std::u16string_view text, size_t width) {
  if (width <= sizeof(uint64_t)) return ConfigHexToValue(text, width);
  ByteWriter characters;
  for (std::u16string_view digits = LeadingDigits(text); digits.size() >= kDigitsPerCharacter;
       digits.remove_prefix(kDigitsPerCharacter)) {
    characters.Le16(
        ParseWideNumber(digits.substr(0, kDigitsPerCharacter), NumberBase::kHexadecimal));
  }
  Bytes value = characters.Take();
  value.resize(width);
  return value;
}

std::optional<std::vector<ConfigBlock>> ParseConfigBlocks(std::u16string_view body) {
  std::vector<ConfigBlock> blocks;
  if (body.starts_with(u'&')) body.remove_prefix(1);
  do {
    const std::optional<size_t> offset = TakeSize(body, u"OFFSET=");
    const std::optional<size_t> width = TakeSize(body, u"WIDTH=");
    std::optional<Bytes> value = ConfigHexToValue(TakeField(body, u"VALUE="), width.value_or(0));
    if (!offset || !width || !value) return std::nullopt;
    blocks.push_back({*offset, std::move(*value)});
  } while (body.starts_with(u"OFFSET="));
  return blocks;
}
