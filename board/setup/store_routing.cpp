#include "board/setup/store_routing.h"

#include <algorithm>
#include <vector>

#include "board/setup/default_variables.h"
#include "platform/format.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/uefi/hii.h"
#include "support/text.h"

namespace board {
namespace {

std::u16string HexInMemoryOrder(ConstByteSpan bytes) {
  std::u16string hex;
  for (const uint8_t byte : bytes) hex += Format(u"%02x", byte);
  return hex;
}

// The part of the header that tells the store. Browsers disagree on the NAME of a name/value store.
std::u16string StorePrefix(const CompiledStore& store) {
  std::u16string prefix = u"GUID=" + HexInMemoryOrder(BytesOf(store.guid)) + u"&NAME=";
  if (store.kind == StoreKind::kNameValue) return prefix;
  for (const char16_t c : ViewOf(store.name)) prefix += Format(u"%04x", uint16_t{c});
  return prefix + u"&";
}

size_t HeaderLength(std::u16string_view config) {
  const size_t path = config.find(u"&PATH=");
  return path == config.npos ? config.size() : std::min(config.find(u'&', path + 1), config.size());
}

// The "name" or "name=value" elements after the header.
std::vector<std::u16string_view> Elements(std::u16string_view config) {
  std::vector<std::u16string_view> elements;
  for (size_t start = HeaderLength(config) + 1; start < config.size();) {
    const size_t end = std::min(config.find(u'&', start), config.size());
    if (end > start) elements.push_back(config.substr(start, end - start));
    start = end + 1;
  }
  return elements;
}

const NamedValue* FindName(const CompiledStore& store, std::u16string_view name) {
  for (const NamedValue& value : store.names) {
    if (name == value.name) return &value;
  }
  return nullptr;
}

// A number is written with its most significant digit first, and so is each character of a text.
size_t BytePosition(const NamedValue& named, size_t digit_pair) {
  return named.offset + (named.is_text ? digit_pair ^ 1 : named.size - 1 - digit_pair);
}

std::u16string EncodeValue(const NamedValue& named, ConstByteSpan store) {
  std::u16string hex;
  for (size_t i = 0; i < named.size; ++i) hex += Format(u"%02x", store[BytePosition(named, i)]);
  return hex;
}

bool DecodeValue(const NamedValue& named, std::u16string hex, ByteSpan store) {
  const size_t digits = 2 * size_t{named.size};
  if (hex.size() > digits) return false;
  hex.insert(named.is_text ? hex.size() : 0, digits - hex.size(), u'0');
  for (size_t i = 0; i < named.size; ++i) {
    const auto high = HexDigitValue(hex[2 * i]);
    const auto low = HexDigitValue(hex[2 * i + 1]);
    if (!high || !low) return false;
    store[BytePosition(named, i)] = *high << 4 | *low;
  }
  return true;
}

EFI_STATUS ExtractNames(const CompiledStore& store, std::u16string_view request,
                        std::u16string& response) {
  std::vector<std::u16string_view> names = Elements(request);
  if (names.empty()) {
    for (const NamedValue& named : store.names) names.push_back(named.name);
  }
  const Bytes value = ReadStore(store);
  response = request.substr(0, HeaderLength(request));
  for (const std::u16string_view name : names) {
    const NamedValue* named = FindName(store, name);
    if (!named) return EFI_INVALID_PARAMETER;
    response += Format(u"&%s=%s", name, EncodeValue(*named, value));
  }
  return EFI_SUCCESS;
}

EFI_STATUS ExtractBlocks(const CompiledStore& store, std::u16string request,
                         std::u16string& response) {
  auto* routing = LocateProtocol<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  if (!routing) return EFI_NOT_FOUND;
  if (Elements(request).empty()) request += Format(u"&OFFSET=0&WIDTH=%x", store.size);
  const Bytes value = ReadStore(store);
  const char16_t* progress = nullptr;
  char16_t* config = nullptr;
  const EFI_STATUS status = routing->BlockToConfig(routing, request.c_str(), value.data(),
                                                   value.size(), &config, &progress);
  if (EFI_ERROR(status)) return status;
  response = PoolPtr<char16_t>(config).get();
  return EFI_SUCCESS;
}

EFI_STATUS ApplyNames(const CompiledStore& store, std::u16string_view config, ByteSpan value) {
  for (const std::u16string_view element : Elements(config)) {
    const size_t equals = element.find(u'=');
    const NamedValue* named = FindName(store, element.substr(0, equals));
    if (!named || equals == element.npos) return EFI_INVALID_PARAMETER;
    if (!DecodeValue(*named, std::u16string(element.substr(equals + 1)), value)) {
      return EFI_INVALID_PARAMETER;
    }
  }
  return EFI_SUCCESS;
}

EFI_STATUS ApplyBlocks(const std::u16string& config, ByteSpan value) {
  auto* routing = LocateProtocol<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  if (!routing) return EFI_NOT_FOUND;
  size_t size = value.size();
  const char16_t* progress = nullptr;
  return routing->ConfigToBlock(routing, config.c_str(), value.data(), &size, &progress);
}

}  // namespace

std::u16string ConfigHeader(const CompiledStore& store, ConstByteSpan device_path) {
  const char16_t* tag = store.kind == StoreKind::kNameValue ? u"&PATH=" : u"PATH=";
  return StorePrefix(store) + tag + HexInMemoryOrder(device_path);
}

const CompiledStore* FindRoutedStore(const CompiledFormSet& form_set, std::u16string_view config) {
  const CompiledStore* found = nullptr;
  for (const CompiledStore* store : form_set.stores) {
    const std::u16string prefix = StorePrefix(*store);
    if (!EqualsIgnoringCase(config.substr(0, prefix.size()), prefix)) continue;
    // A buffer is matched by its name too, so it wins over a name/value store with its GUID.
    if (store->kind == StoreKind::kBuffer) return store;
    if (store->kind == StoreKind::kNameValue) found = store;
  }
  return found;
}

EFI_STATUS ExtractStoreConfig(const CompiledStore& store, std::u16string_view request,
                              std::u16string& response) {
  if (store.kind == StoreKind::kNameValue) return ExtractNames(store, request, response);
  return ExtractBlocks(store, std::u16string(request), response);
}

EFI_STATUS RouteStoreConfig(const CompiledStore& store, const std::u16string& config) {
  Bytes value = ReadStore(store);
  const EFI_STATUS status = store.kind == StoreKind::kNameValue ? ApplyNames(store, config, value)
                                                                : ApplyBlocks(config, value);
  return EFI_ERROR(status) ? status : WriteStore(store, value);
}

}  // namespace board
