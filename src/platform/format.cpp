#include "platform/format.h"

#include <algorithm>
#include <iterator>

#include "platform/uefi/network.h"
#include "support/text.h"

namespace {

// A format may come from outside; its widths must not exhaust the memory.
constexpr size_t kMaximumWidth = 1024;

struct NamedStatus {
  EFI_STATUS status;
  const char* name;
};

// Every status of the standard list, warnings and the network's included.
constexpr NamedStatus kStatusNames[] = {
    {EFI_SUCCESS, "Success"},
    {EFI_WARN_UNKNOWN_GLYPH, "Warning Unknown Glyph"},
    {EFI_WARN_DELETE_FAILURE, "Warning Delete Failure"},
    {EFI_WARN_WRITE_FAILURE, "Warning Write Failure"},
    {EFI_WARN_BUFFER_TOO_SMALL, "Warning Buffer Too Small"},
    {EFI_WARN_STALE_DATA, "Warning Stale Data"},
    {EFI_WARN_FILE_SYSTEM, "Warning File System"},
    {EFI_WARN_RESET_REQUIRED, "Warning Reset Required"},
    {EFI_LOAD_ERROR, "Load Error"},
    {EFI_INVALID_PARAMETER, "Invalid Parameter"},
    {EFI_UNSUPPORTED, "Unsupported"},
    {EFI_BAD_BUFFER_SIZE, "Bad Buffer Size"},
    {EFI_BUFFER_TOO_SMALL, "Buffer Too Small"},
    {EFI_NOT_READY, "Not Ready"},
    {EFI_DEVICE_ERROR, "Device Error"},
    {EFI_WRITE_PROTECTED, "Write Protected"},
    {EFI_OUT_OF_RESOURCES, "Out of Resources"},
    {EFI_VOLUME_CORRUPTED, "Volume Corrupted"},
    {EFI_VOLUME_FULL, "Volume Full"},
    {EFI_NO_MEDIA, "No Media"},
    {EFI_MEDIA_CHANGED, "Media Changed"},
    {EFI_NOT_FOUND, "Not Found"},
    {EFI_ACCESS_DENIED, "Access Denied"},
    {EFI_NO_RESPONSE, "No Response"},
    {EFI_NO_MAPPING, "No Mapping"},
    {EFI_TIMEOUT, "Timeout"},
    {EFI_NOT_STARTED, "Not Started"},
    {EFI_ALREADY_STARTED, "Already Started"},
    {EFI_ABORTED, "Aborted"},
    {EFI_ICMP_ERROR, "ICMP Error"},
    {EFI_TFTP_ERROR, "TFTP Error"},
    {EFI_PROTOCOL_ERROR, "Protocol Error"},
    {EFI_INCOMPATIBLE_VERSION, "Incompatible Version"},
    {EFI_SECURITY_VIOLATION, "Security Violation"},
    {EFI_CRC_ERROR, "CRC Error"},
    {EFI_END_OF_MEDIA, "End of Media"},
    {EFI_END_OF_FILE, "End of File"},
    {EFI_INVALID_LANGUAGE, "Invalid Language"},
    {EFI_COMPROMISED_DATA, "Compromised Data"},
    {EFI_IP_ADDRESS_CONFLICT, "IP Address Conflict"},
    {EFI_HTTP_ERROR, "HTTP Error"},
    {EFI_NETWORK_UNREACHABLE, "Network Unreachable"},
    {EFI_HOST_UNREACHABLE, "Host Unreachable"},
    {EFI_PROTOCOL_UNREACHABLE, "Protocol Unreachable"},
    {EFI_PORT_UNREACHABLE, "Port Unreachable"},
    {EFI_CONNECTION_FIN, "Connection Fin"},
    {EFI_CONNECTION_RESET, "Connection Reset"},
    {EFI_CONNECTION_REFUSED, "Connection Refused"},
};

struct Conversion {
  bool left_aligned = false;
  bool zero_padded = false;
  size_t width = 0;
  size_t precision = std::u16string::npos;
  char16_t letter = 0;
};

bool Take(std::u16string_view& format, char16_t wanted) {
  if (!format.starts_with(wanted)) return false;
  format.remove_prefix(1);
  return true;
}

size_t TakeCount(std::u16string_view& format) {
  size_t count = 0;
  for (; !format.empty() && IsAsciiDigit(format.front()); format.remove_prefix(1)) {
    count = std::min(count * 10 + (format.front() - u'0'), kMaximumWidth);
  }
  return count;
}

Conversion TakeConversion(std::u16string_view& format) {
  Conversion conversion;
  conversion.left_aligned = Take(format, u'-');
  conversion.zero_padded = Take(format, u'0');
  conversion.width = TakeCount(format);
  if (Take(format, u'.')) conversion.precision = TakeCount(format);
  while (Take(format, u'l')) {
  }
  if (!format.empty()) {
    conversion.letter = format.front();
    format.remove_prefix(1);
  }
  return conversion;
}

std::u16string Digits(uint64_t value, unsigned base, char16_t ten = u'A') {
  std::u16string digits;
  do {
    const unsigned digit = value % base;
    digits.insert(0, 1, static_cast<char16_t>(digit < 10 ? u'0' + digit : ten + digit - 10));
    value /= base;
  } while (value != 0);
  return digits;
}

// Any other status as its number.
std::u16string StatusName(EFI_STATUS status) {
  const auto* named =
      std::find_if(std::begin(kStatusNames), std::end(kStatusNames),
                   [status](const NamedStatus& entry) { return entry.status == status; });
  if (named == std::end(kStatusNames)) return Digits(status, 16);
  return AsciiToWideString(named->name);
}

std::u16string NumberText(const FormatArgument::Number& number, char16_t letter) {
  const uint64_t own_bits = number.bits & (~0ULL >> (64 - 8 * number.size));
  switch (letter) {
    case u'c':
      return {static_cast<char16_t>(own_bits)};
    case u'r':
      return StatusName(number.bits);
    case u'x':
      return Digits(own_bits, 16, u'a');
    case u'X':
      return Digits(own_bits, 16);
    case u'u':
      return Digits(own_bits, 10);
    default:
      if (number.is_signed && static_cast<int64_t>(number.bits) < 0)
        return u'-' + Digits(-number.bits, 10);
      return Digits(number.bits, 10);
  }
}

std::u16string GuidText(const EFI_GUID& guid) {
  const uint8_t* tail = guid.Data4;
  return Format(u"%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", uint32_t{guid.Data1},
                uint16_t{guid.Data2}, uint16_t{guid.Data3}, tail[0], tail[1], tail[2], tail[3],
                tail[4], tail[5], tail[6], tail[7]);
}

std::u16string ArgumentText(const FormatArgument::Value& value, const Conversion& conversion) {
  if (const auto* number = std::get_if<FormatArgument::Number>(&value))
    return NumberText(*number, conversion.letter);
  if (const auto* text = std::get_if<std::u16string_view>(&value))
    return std::u16string(text->substr(0, conversion.precision));
  if (const auto* text = std::get_if<std::string_view>(&value))
    return AsciiToWideString(text->substr(0, conversion.precision));
  return GuidText(*std::get_if<EFI_GUID>(&value));
}

std::u16string Padded(std::u16string text, const Conversion& conversion) {
  if (text.size() >= conversion.width) return text;
  const size_t missing = conversion.width - text.size();
  if (conversion.left_aligned) return text.append(missing, u' ');
  if (conversion.zero_padded) return text.insert(text.starts_with(u'-') ? 1 : 0, missing, u'0');
  return text.insert(0, missing, u' ');
}

}  // namespace

std::u16string FormatList(std::u16string_view format,
                          std::initializer_list<FormatArgument> arguments) {
  constexpr std::u16string_view kLetters = u"sacduxXrg";
  std::u16string text;
  const FormatArgument* next = arguments.begin();
  for (size_t percent; (percent = format.find(u'%')) != std::u16string_view::npos;) {
    text += format.substr(0, percent);
    const std::u16string_view from_percent = format.substr(percent);
    format = from_percent.substr(1);
    const Conversion conversion = TakeConversion(format);
    if (conversion.letter == u'%') {
      text += u'%';
    } else if (kLetters.find(conversion.letter) == std::u16string_view::npos) {
      text += from_percent.substr(0, from_percent.size() - format.size());
    } else if (next != arguments.end()) {
      text += Padded(ArgumentText((next++)->value(), conversion), conversion);
    }
  }
  return text += format;
}

std::string FormatList(std::string_view format, std::initializer_list<FormatArgument> arguments) {
  return WideToAsciiString(FormatList(AsciiToWideString(format), arguments));
}
