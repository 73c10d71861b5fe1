#include "post_boot/options/hot_key_options.h"

#include "platform/variable.h"
#include "post_boot/options/option_tables.h"
#include "support/byte_reader.h"
#include "text_ui/input/key_input.h"

std::vector<HOT_KEY_BOOT_OPTION> gHotKeyBootOptions;

namespace {

constexpr char16_t kBootOptionSupportName[] = u"BootOptionSupport";
constexpr uint32_t kSupportsHotKeys = 0x01;

// The keys follow. This platform stores the record with its padding.
struct KeyOptionHeader {
  static constexpr int kModifierShift = 8;
  static constexpr int kKeyCountShift = 30;

  uint32_t key_data;
  uint32_t boot_option_crc;
  uint16_t boot_option;
};
static_assert(sizeof(KeyOptionHeader) == 12);

// The shift states that the modifier bits of a key option stand for, from the lowest.
constexpr uint32_t kModifiers[] = {
    EFI_LEFT_SHIFT_PRESSED | EFI_RIGHT_SHIFT_PRESSED,
    EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED,
    EFI_LEFT_ALT_PRESSED | EFI_RIGHT_ALT_PRESSED,
    EFI_LEFT_LOGO_PRESSED | EFI_RIGHT_LOGO_PRESSED,
    EFI_MENU_KEY_PRESSED,
    EFI_SYS_REQ_PRESSED,
};

uint32_t ShiftStateOf(const KeyOptionHeader& header) {
  uint32_t state = EFI_SHIFT_STATE_VALID;
  for (size_t bit = 0; bit < std::size(kModifiers); ++bit) {
    if (header.key_data >> (KeyOptionHeader::kModifierShift + bit) & 1) state |= kModifiers[bit];
  }
  return state;
}

// 0 when there is no such option.
uint32_t BootOptionCrc(uint16_t number) {
  const auto option =
      ReadNvram(OptionVariableName(kBootOptionKind, number).c_str(), kGlobalVariableGuid);
  uint32_t crc = 0;
  if (option) gBS->CalculateCrc32(option->data(), option->size(), &crc);
  return crc;
}

void AnnounceHotKeySupport() {
  uint32_t attributes = 0;
  const auto support =
      ReadNvramAs<uint32_t>(kBootOptionSupportName, kGlobalVariableGuid, &attributes);
  WriteNvram(kBootOptionSupportName, kGlobalVariableGuid,
             support ? attributes : kVolatileRuntimeVariable,
             BytesOf(support.value_or(0) | kSupportsHotKeys));
}

}  // namespace

void LoadHotKeyBootOptions() {
  gHotKeyBootOptions.clear();
  AnnounceHotKeySupport();
  for (const NvramName& variable : ListNvram()) {
    if (variable.vendor == kGlobalVariableGuid) AddHotKeyBootOption(variable.name);
  }
}

void AddHotKeyBootOption(const std::u16string& name) {
  if (!MatchNumberedName(name, u"Key")) return;
  const Bytes variable = ReadNvram(name.c_str(), kGlobalVariableGuid).value_or(Bytes());
  ByteReader in(variable);
  const auto header = in.Read<KeyOptionHeader>();

  POST_KEY key = {SCAN_NULL, CHAR_NULL, ShiftStateOf(header)};
  for (uint32_t i = 0; i < header.key_data >> KeyOptionHeader::kKeyCountShift; ++i) {
    key.scan_code |= in.Le16();
    key.character |= in.Le16();
  }
  if (in.ok() && header.boot_option_crc != 0 &&
      header.boot_option_crc == BootOptionCrc(header.boot_option)) {
    gHotKeyBootOptions.push_back({key, header.boot_option});
  }
}

std::optional<uint16_t> FindHotKeyBootOption(const KEY_CODE_DATA& key) {
  for (const auto& [hot_key, boot_option] : gHotKeyBootOptions) {
    if (MatchKey(key, hot_key.scan_code, hot_key.character, hot_key.shift_state))
      return boot_option;
  }
  return std::nullopt;
}
