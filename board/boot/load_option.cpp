#include "board/boot/load_option.h"

#include "platform/format.h"
#include "platform/uefi/image.h"
#include "support/byte_reader.h"
#include "support/byte_writer.h"
#include "support/text.h"

namespace board {
namespace {

constexpr char16_t kBootOrder[] = u"BootOrder";
constexpr size_t kNumberDigits = 4;

std::u16string VariableName(uint16_t number) { return Format(u"Boot%04X", number); }

LoadOption Parse(ConstByteSpan data) {
  ByteReader in(data);
  in.Le32();
  const uint16_t path_size = in.Le16();
  std::u16string description = in.Utf16z();
  return {std::move(description), DevicePath::Parse(in.Bytes(path_size)).value_or(DevicePath())};
}

std::vector<uint16_t> BootOrderWithout(uint16_t number) {
  const Bytes data = ReadNvram(kBootOrder, kGlobalVariableGuid).value_or(Bytes{});
  std::vector<uint16_t> order;
  for (ByteReader in(data); in.remaining() >= sizeof(uint16_t);) order.push_back(in.Le16());
  std::erase(order, number);
  return order;
}

EFI_STATUS WriteBootOrder(const std::vector<uint16_t>& order) {
  return WriteNvram(kBootOrder, kGlobalVariableGuid, kStoredRuntimeVariable, ElementBytes(order));
}

}  // namespace

std::optional<uint16_t> OptionNumberOf(const NvramName& variable, std::u16string_view prefix) {
  if (variable.vendor != kGlobalVariableGuid || !variable.name.starts_with(prefix) ||
      variable.name.size() != prefix.size() + kNumberDigits) {
    return std::nullopt;
  }
  uint16_t number = 0;
  for (const char16_t character : variable.name.substr(prefix.size())) {
    const auto digit = HexDigitValue(character);
    if (!digit) return std::nullopt;
    number = number * 16 + *digit;
  }
  return number;
}

std::map<uint16_t, LoadOption> ReadBootOptions() {
  std::map<uint16_t, LoadOption> options;
  for (const NvramName& variable : ListNvram()) {
    if (const auto number = OptionNumberOf(variable, u"Boot")) {
      options[*number] = Parse(ReadNvram(variable.name.c_str(), variable.vendor).value_or(Bytes{}));
    }
  }
  return options;
}

EFI_STATUS AppendBootOption(uint16_t number, const LoadOption& option) {
  ByteWriter out;
  out.Le32(LOAD_OPTION_ACTIVE).Le16(option.path.bytes().size());
  out.Utf16z(option.description).Append(option.path.bytes());
  const EFI_STATUS status = WriteNvram(VariableName(number).c_str(), kGlobalVariableGuid,
                                       kStoredRuntimeVariable, out.bytes());
  if (EFI_ERROR(status)) return status;

  std::vector<uint16_t> order = BootOrderWithout(number);
  order.push_back(number);
  return WriteBootOrder(order);
}

void DeleteBootOption(uint16_t number) {
  WriteBootOrder(BootOrderWithout(number));
  DeleteNvram(VariableName(number).c_str(), kGlobalVariableGuid);
}

}  // namespace board
