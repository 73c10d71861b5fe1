#include "post_boot/options/option_tables.h"

#include <algorithm>

#include "platform/format.h"
#include "platform/variable.h"
#include "post_boot/flow/boot_flows.h"
#include "post_boot/legacy/legacy_groups.h"
#include "post_boot/options/boot_menu_items.h"
#include "post_boot/options/hot_key_options.h"
#include "post_boot/options/option_names.h"
#include "setup_core/services/collation.h"
#include "setup_core/variables/variable_cache.h"
#include "support/byte_reader.h"
#include "support/text.h"

const OptionKind kBootOptionKind = {gBootOptions, gBootOrderDisabledMarker, u"Boot", u"BootOrder",
                                    kBootOrderVariable};
const OptionKind kDriverOptionKind = {gDriverOptions, gDriverOrderDisabledMarker, u"Driver",
                                      u"DriverOrder", kDriverOrderVariable};

namespace {

constexpr size_t kNumberDigits = 4;
constexpr char16_t kNumberPattern[] = u"[0-9a-f][0-9a-f][0-9a-f][0-9a-f]";

constexpr EFI_GUID kBootManagerGuid = "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"_guid;
constexpr EFI_GUID kBootNowCountGuid = "052E6EB0-F240-42C5-8309-45874545C6B4"_guid;
constexpr EFI_GUID kDriverManagerGuid = "C0B4FB05-15E5-4588-9FE9-B3D39C067715"_guid;

void WriteCount(const char16_t* name, const EFI_GUID& vendor, uint16_t count) {
  WriteNvram(name, vendor, kVolatileBootVariable, BytesOf(count));
}

void LoadOption(const OptionKind& kind, const std::u16string& name) {
  const auto number = MatchNumberedName(name, kind.name_prefix);
  if (!number || FindLoadOption(kind.table, *number)) return;
  const auto variable = ReadNvram(name.c_str(), kGlobalVariableGuid);
  if (!variable) return;
  if (auto option = ParseLoadOption(*number, *variable)) kind.table.push_back(std::move(*option));
}

void LoadFirstBootOption() {
  const std::vector<uint16_t> order = ReadOrderView(kBootOptionKind);
  if (!order.empty()) LoadOption(kBootOptionKind, OptionVariableName(kBootOptionKind, order[0]));
}

void LoadAllOptions() {
  for (const NvramName& variable : ListNvram()) {
    if (variable.vendor != kGlobalVariableGuid) continue;
    LoadOption(kBootOptionKind, variable.name);
    LoadOption(kDriverOptionKind, variable.name);
    AddHotKeyBootOption(variable.name);
  }
}

void AddSizesToNames() {
  for (BOOT_OPTION& option : gBootOptions) {
    if (const auto size = GetDevicePathSizeText(PathOf(option))) {
      option.name = WithoutTrailingBlanks(option.name) + *size;
    }
  }
}

void ChooseDisabledMarker(const OptionKind& kind) {
  kind.disabled_marker = UINT16_MAX;
  while (FindLoadOption(kind.table, kind.disabled_marker)) --kind.disabled_marker;
}

// The stored order's active options, then the other active ones, then the inactive ones.
void NormaliseOrder(const OptionKind& kind) {
  std::vector<uint16_t> order;
  const auto add = [&](const BOOT_OPTION* option, bool active) {
    if (option && option->is_active() == active && std::ranges::count(order, option->number) == 0) {
      order.push_back(option->number);
    }
  };
  for (const uint16_t number : ReadOrder(kind)) add(FindLoadOption(kind.table, number), true);
  for (const bool active : {true, false}) {
    for (const BOOT_OPTION& option : kind.table) add(&option, active);
  }
  MoveHiddenOptionsToEnd(kind, order);
  WriteOrder(kind, order);
}

void LoadBootOrder() {
  NormaliseOrder(kBootOptionKind);
  LoadLegacyBootOptions();
  RefreshVariableCacheEntry(kBootOrderVariable);
  RefreshVariableCacheEntry(kLegacyOrderVariable);
}

void LoadDriverOrder() {
  NormaliseOrder(kDriverOptionKind);
  RefreshVariableCacheEntry(kDriverOrderVariable);
}

}  // namespace

EFI_STATUS LoadBootOptions() {
  gBootOverrideOption = nullptr;
  gBootOptions.clear();
  gDriverOptions.clear();
  gHotKeyBootOptions.clear();
  if (!LocateUnicodeCollation()) return EFI_NOT_FOUND;

  const bool hand_over = ReadBootFlowVariable() == BootFlow::kHandOver;
  if (hand_over) {
    LoadFirstBootOption();
  } else {
    LoadAllOptions();
  }
  AddSizesToNames();
  ChooseDisabledMarker(kBootOptionKind);
  ChooseDisabledMarker(kDriverOptionKind);
  if (hand_over) return EFI_SUCCESS;
  LoadBootOrder();
  LoadDriverOrder();
  WriteOptionCounts();
  return EFI_SUCCESS;
}

std::optional<BOOT_OPTION> ParseLoadOption(uint16_t number, ConstByteSpan variable) {
  ByteReader in(variable);
  BOOT_OPTION option;
  option.number = number;
  option.attributes = in.Le32();
  const uint16_t path_size = in.Le16();
  option.name = in.Utf16z();
  option.device_path = CopyBytes(in.Bytes(path_size));
  option.load_options = CopyBytes(in.Rest());
  if (!in.ok() || !DevicePath::Parse(option.device_path)) return std::nullopt;
  return option;
}

std::optional<uint16_t> MatchNumberedName(const std::u16string& name, const char16_t* prefix) {
  std::u16string pattern = prefix;
  if (name.size() != pattern.size() + kNumberDigits) return std::nullopt;
  auto* collation = LocateUnicodeCollation();
  pattern += kNumberPattern;
  if (!collation || !collation->MetaiMatch(collation, name.c_str(), pattern.c_str())) {
    return std::nullopt;
  }

  uint16_t number = 0;
  for (const char16_t digit : name.substr(name.size() - kNumberDigits)) {
    number = number * 16 + HexDigitValue(digit).value_or(0);
  }
  return number;
}

std::u16string OptionVariableName(const OptionKind& kind, uint16_t number) {
  return Format(u"%s%04X", kind.name_prefix, number);
}

std::vector<uint16_t> ReadOrder(const OptionKind& kind) {
  return DecodeOrder(ReadNvram(kind.order_name, kGlobalVariableGuid).value_or(Bytes()));
}

EFI_STATUS WriteOrder(const OptionKind& kind, std::span<const uint16_t> order) {
  return WriteNvram(kind.order_name, kGlobalVariableGuid, kStoredRuntimeVariable,
                    ElementBytes(order));
}

std::vector<uint16_t> ReadOrderView(const OptionKind& kind) {
  return DecodeOrder(CopyVariableCacheEntry(kind.order_variable));
}

bool IsHiddenOption(const OptionKind& kind, uint16_t number) {
  const BOOT_OPTION* option = FindLoadOption(kind.table, number);
  return option && option->is_hidden();
}

void MoveHiddenOptionsToEnd(const OptionKind& kind, std::span<uint16_t> order) {
  MoveMatchesToEnd(order, [&](uint16_t number) { return IsHiddenOption(kind, number); });
}

void WriteOptionCounts() {
  WriteCount(u"BootManager", kBootManagerGuid, gBootOptions.size());
  WriteCount(u"DriverManager", kDriverManagerGuid, gDriverOptions.size());
  WriteCount(u"BootNowCount", kBootNowCountGuid, CountBootMenuItems());
}
