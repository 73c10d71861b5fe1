/*
 * Converts between HII configuration strings and blocks of bytes, and routes such strings to where
 * the settings are kept. Extract and Route first let Resolve find the store that the string's
 * GUID, PATH and NAME describe. If the forms of the driver at that path declare it as an EFI
 * variable, the variable is read or written here through the two block conversions. Otherwise the
 * request goes to the driver's own Config Access protocol.
 */
#include "simulator/hii/config_routing.h"

#include <algorithm>

#include "platform/device_path.h"
#include "platform/format.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/uefi/ifr.h"
#include "platform/variable.h"
#include "support/byte_reader.h"
#include "support/text.h"

namespace sim {
namespace {

using Text = std::u16string_view;

// Both are views into the parsed text, which must outlive them.
struct Field {
  Text key;
  Text value;
};

struct Block {
  size_t offset = 0;
  size_t width = 0;
  Bytes value;
};

// Splits at each & and then at the first =. A field without = gets an empty value:
// "PATH&OFFSET=0010" gives PATH with nothing and OFFSET with 0010. The min calls turn a failed
// search into the end of the text.
std::vector<Field> FieldsOf(Text text) {
  std::vector<Field> fields;
  while (!text.empty()) {
    const Text field = text.substr(0, text.find(u'&'));
    const size_t equals = std::min(field.find(u'='), field.size());
    fields.push_back({field.substr(0, equals), field.substr(std::min(equals + 1, field.size()))});
    text.remove_prefix(std::min(field.size() + 1, text.size()));
  }
  return fields;
}

// Numbers and values are written with their last byte first.
Bytes LittleEndianBytes(Text digits) {
  // Walks from the last digit, two to a byte, so an odd count works too: "123" gives 0x23, 0x01. A
  // character that is no hex digit counts as 0.
  Bytes bytes((digits.size() + 1) / 2);
  for (size_t i = 0; i < digits.size(); ++i) {
    bytes[i / 2] |= HexDigitValue(digits[digits.size() - 1 - i]).value_or(0) << (i % 2 * 4);
  }
  return bytes;
}

// GUIDs, names and paths are written in order.
Bytes BytesInOrder(Text digits) {
  // "1234" gives 0x12, 0x34.
  Bytes bytes = LittleEndianBytes(digits);
  std::reverse(bytes.begin(), bytes.end());
  return bytes;
}

// Digits that are absent leave the upper bytes 0: "0010" is copied in as 0x10, 0x00 and gives 16.
size_t Number(Text digits) {
  uint32_t number = 0;
  CopyInto(WritableBytesOf(number), LittleEndianBytes(digits));
  return number;
}

// OFFSET opens a block, and WIDTH and VALUE fill the latest one; before the first OFFSET they are
// ignored. "OFFSET=0004&WIDTH=0002&VALUE=0102" gives offset 4, width 2 and the bytes 0x02, 0x01.
std::vector<Block> BlocksOf(Text text) {
  std::vector<Block> blocks;
  for (const auto& [key, value] : FieldsOf(text)) {
    if (key == u"OFFSET") blocks.push_back({Number(value)});
    if (key == u"WIDTH" && !blocks.empty()) blocks.back().width = Number(value);
    if (key == u"VALUE" && !blocks.empty()) blocks.back().value = LittleEndianBytes(value);
  }
  return blocks;
}

std::optional<uint32_t> EfiStoreAttributes(ConstByteSpan forms, const EFI_GUID& guid, Text name) {
  ByteReader in(forms.subspan(sizeof(EFI_HII_PACKAGE_HEADER)));
  // Reads the length through a copy of the reader, so that in still stands at the opcode's start
  // when the whole opcode is taken. A length of 0 ends the walk.
  while (const size_t length = ByteReader(in).Read<EFI_IFR_OP_HEADER>().Length) {
    ByteReader opcode(in.Bytes(length));
    // Each opcode is read as if it were a variable store; the fields count only once the opcode
    // check has passed. The store's name follows as ASCII, while the one sought is wide.
    const auto store = opcode.Read<EFI_IFR_VARSTORE_EFI>();
    if (store.Header.OpCode == EFI_IFR_VARSTORE_EFI_OP && store.Guid == guid &&
        AsciiToWideString(opcode.Asciiz()) == name)
      return uint32_t{store.Attributes};
  }
  return std::nullopt;
}

}  // namespace

ConfigRouting::ConfigRouting(const HiiDatabase& database) : database_(database) {
  interface_.ExtractConfig = kMethod<&ConfigRouting::Extract>;
  interface_.ExportConfig = kUnsupported;
  interface_.RouteConfig = kMethod<&ConfigRouting::Route>;
  interface_.BlockToConfig = kMethod<&ConfigRouting::BlockToConfig>;
  interface_.ConfigToBlock = kMethod<&ConfigRouting::ConfigToBlock>;
  InstallProtocol(interface_.get());
}

EFI_STATUS ConfigRouting::Extract(const char16_t* request, const char16_t** progress,
                                  char16_t** results) {
  if (!progress || !results || !ViewOf(request).starts_with(u"GUID=")) return EFI_INVALID_PARAMETER;
  *progress = request;
  const Store store = Resolve(request);
  // No attributes means that no form declares the store as an EFI variable.
  if (!store.variable_attributes)
    return store.access ? store.access->ExtractConfig(store.access, request, progress, results)
                        : EFI_NOT_FOUND;
  const auto data = ReadNvram(store.name.c_str(), store.guid);
  return data ? BlockToConfig(request, data->data(), data->size(), results, progress)
              : EFI_NOT_FOUND;
}

EFI_STATUS ConfigRouting::Route(const char16_t* configuration, const char16_t** progress) {
  if (!progress || !ViewOf(configuration).starts_with(u"GUID=")) return EFI_INVALID_PARAMETER;
  *progress = configuration;
  const Store store = Resolve(configuration);
  if (!store.variable_attributes)
    return store.access ? store.access->RouteConfig(store.access, configuration, progress)
                        : EFI_NOT_FOUND;
  // Starts from the current value, so bytes that the string does not mention are kept. A variable
  // that does not exist yet is not created.
  auto data = ReadNvram(store.name.c_str(), store.guid);
  if (!data) return EFI_NOT_FOUND;
  // A separate copy, because ConfigToBlock overwrites it with an index; the variable is written
  // back in its full size.
  size_t size = data->size();
  const EFI_STATUS status = ConfigToBlock(configuration, data->data(), &size, progress);
  return EFI_ERROR(status)
             ? status
             : WriteNvram(store.name.c_str(), store.guid, *store.variable_attributes, *data);
}

// Repeats the request and adds a VALUE after each WIDTH, last byte first. With the block 01 02 03
// 04, "OFFSET=1&WIDTH=2" becomes "OFFSET=1&WIDTH=2&VALUE=0302". OFFSET has to come before its
// WIDTH.
EFI_STATUS ConfigRouting::BlockToConfig(const char16_t* request, const uint8_t* block, size_t size,
                                        char16_t** configuration, const char16_t** progress) {
  if (!request || !block || !configuration || !progress) return EFI_INVALID_PARAMETER;
  *progress = request;
  std::u16string text;
  size_t offset = 0;
  for (const auto& [key, value] : FieldsOf(request)) {
    text += Format(text.empty() ? u"%s=%s" : u"&%s=%s", key, value);
    if (key == u"OFFSET") offset = Number(value);
    if (key != u"WIDTH") continue;
    // Progress still points to the start of the request here, and no result has been handed out.
    if (offset + Number(value) > size) return EFI_DEVICE_ERROR;
    text += u"&VALUE=";
    for (size_t i = Number(value); i > 0; --i) text += Format(u"%02x", block[offset + i - 1]);
  }
  *configuration = DuplicateWideString(text);
  *progress += ViewOf(request).size();
  return EFI_SUCCESS;
}

EFI_STATUS ConfigRouting::ConfigToBlock(const char16_t* configuration, uint8_t* block, size_t* size,
                                        const char16_t** progress) {
  if (!configuration || !size || !progress) return EFI_INVALID_PARAMETER;
  size_t needed = 0;
  // Blocks that fit are written even when another does not, and needed grows to the furthest end
  // of them all. For offset 4 and width 2, a block of 8 bytes succeeds with size 5, and one of 4
  // bytes fails with size 6.
  for (Block& part : BlocksOf(configuration)) {
    needed = std::max(needed, part.offset + part.width);
    if (!block || part.offset + part.width > *size) continue;
    // A short value is filled up with zeros at its high end, and a long one loses its high bytes:
    // VALUE=1 with a width of 2 writes 0x01, 0x00.
    part.value.resize(part.width);
    CopyInto({block + part.offset, part.width}, part.value);
  }
  *progress = configuration + ViewOf(configuration).size();
  const size_t room = *size;
  *size = needed > room ? needed : needed - 1;  // On success, the index of the last byte changed.
  if (needed > room && block) return EFI_BUFFER_TOO_SMALL;
  return block ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

// Collects all three parts before looking for the driver, so their order in the text does not
// matter. Without a PATH no handle matches, and the store comes back with neither attributes nor
// access.
ConfigRouting::Store ConfigRouting::Resolve(Text text) const {
  Store store;
  std::optional<DevicePath> path;
  for (const auto& [key, value] : FieldsOf(text)) {
    if (key == u"GUID") store.guid = ByteReader(BytesInOrder(value)).Guid();
    if (key == u"PATH") path = DevicePath::Parse(BytesInOrder(value));
    if (key != u"NAME") continue;
    const Bytes name = BytesInOrder(value);
    // Each character is four digits with the high byte first: "00410042" is "AB".
    for (ByteReader in(name); !in.at_end();) store.name += in.Be16();
  }
  for (EFI_HANDLE driver : LocateHandles<EFI_DEVICE_PATH_PROTOCOL>()) {
    if (path != DevicePath(DevicePathOf(driver))) continue;
    store.access = HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(driver);
    for (const auto& [handle, list] : database_.lists()) {
      if (list.driver != driver) continue;
      for (const Bytes& forms : list.PackagesOf(EFI_HII_PACKAGE_FORMS)) {
        // The first matching declaration wins; later packages are not searched.
        if (!store.variable_attributes)
          store.variable_attributes = EfiStoreAttributes(forms, store.guid, store.name);
      }
    }
  }
  return store;
}

}  // namespace sim
