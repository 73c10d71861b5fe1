// The syntax of HII configuration strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/bytes.h"
#include "support/guid.h"

// "GUID=...&NAME=...&PATH=...", for the store of the driver that has this device path.
std::u16string BuildConfigHeader(const EFI_GUID& guid, std::u16string_view name,
                                 ConstByteSpan device_path);

// Appends "&OFFSET=...&WIDTH=...".
void AppendOffsetWidth(std::u16string& request, size_t offset, size_t width);

// What follows the header of a response, up to any alternative configuration; nothing when the
// response does not begin with a header.
std::optional<std::u16string_view> GetConfigBody(std::u16string_view response);

// The configurations that one response holds, each beginning with "GUID=".
std::vector<std::u16string_view> SplitConfigs(std::u16string_view response);

struct ConfigHeaderFields {
  Bytes guid;  // In memory order.
  std::u16string name;
  Bytes path;  // Empty when the header has none.
};

// The GUID, NAME and PATH of a configuration's header; nothing when it does not begin with the
// first two.
std::optional<ConfigHeaderFields> ParseConfigHeader(std::u16string_view config);

// A value is written as one number, so its last byte comes first.
std::u16string ValueToConfigHex(ConstByteSpan value);

// The number that `text` begins with, in `width` bytes. Nothing when it has no digits.
std::optional<Bytes> ConfigHexToValue(std::u16string_view text, size_t width);

// The two for the value of a name/value store, which beyond eight bytes is a UTF-16 text.
std::u16string NamedValueToConfigHex(ConstByteSpan value);
std::optional<Bytes> ConfigHexToNamedValue(std::u16string_view text, size_t width);

struct ConfigBlock {
  size_t offset;
  Bytes value;
};

// The OFFSET, WIDTH and VALUE triples of a body. Nothing when it has none or one is malformed.
std::optional<std::vector<ConfigBlock>> ParseConfigBlocks(std::u16string_view body);
