/*
 * Reads memory timings and regulator voltages from the hardware and formats them for the prompt
 * whose string id is given. The id is looked up in tables of register fields, and the platform
 * kind decides which tables and which way of reaching the registers apply. IsDramTimingItem comes
 * first: it also refreshes the shared record of populated channels, which FormatDramTimingItem
 * consults before it reads a timing. Register access goes through a select or index register, so
 * the write and the read after it belong together.
 */
#include "front_end/system_info/dram_readout.h"

#include <array>

#include "front_end/system_info/platform_kind.h"
#include "front_end/system_info/sensors.h"
#include "platform/format.h"
#include "platform/hardware.h"
#include "platform/protocols/voltage.h"

namespace {

// A timing in a register of the memory controller. The key is the string id of its prompt.
struct Field {
  // The mask applies after the shift, so it is written from bit 0. With shift 8 and mask 0x1F, a
  // register of 0x0F0B yields 15.
  uint32_t Of(uint32_t value) const { return value >> shift & mask; }

  uint16_t key;
  uint32_t address;
  uint8_t shift;
  uint32_t mask;
};

// clang-format off
constexpr Field kDctFields[] = {
    {1977, 0x200, 0, 0x1F}, {1979, 0x200, 8, 0x1F}, {1981, 0x200, 16, 0x1F},
    {1983, 0x200, 24, 0x3F}, {2023, 0x094, 20, 0x1}, {1985, 0x204, 0, 0x7F},
    {2062, 0x204, 24, 0xF}, {2064, 0x204, 8, 0xF}, {2070, 0x204, 12, 0xF},
    {1987, 0x20C, 8, 0xF}, {2072, 0x20C, 12, 0xF}, {2060, 0x20C, 0, 0x1F},
    {2066, 0x22C, 0, 0x1F}, {2068, 0x204, 16, 0x3F}, {1989, 0x2A0, 0, 0x7FF},
    {2082, 0x218, 30, 0x3}, {2084, 0x218, 24, 0xF}, {2086, 0x218, 16, 0xF},
    {2088, 0x218, 8, 0xF}, {2090, 0x218, 0, 0xF}, {2092, 0x21C, 28, 0xF},
    {2094, 0x21C, 24, 0xF}, {2096, 0x21C, 16, 0x1F}, {2098, 0x21C, 8, 0x1F},
    {2125, 0x214, 16, 0xF}, {2127, 0x214, 8, 0xF}, {2129, 0x214, 0, 0xF},
    {2131, 0x20C, 20, 0x7FF}, {2123, 0x094, 15, 0x1}, {2133, 0x208, 20, 0x3FF},
    {2135, 0x208, 0, 0xFFFF}, {2137, 0x220, 8, 0x3F}, {2139, 0x220, 0, 0xF},
    {2141, 0x224, 24, 0xFF}, {2143, 0x224, 8, 0xF}, {2145, 0x224, 0, 0x1F},
    {2147, 0x228, 0, 0xFF}, {2151, 0x22C, 24, 0xFF},
};

// These two lie behind the controller's index register.
constexpr Field kDctTerminations[] = {
    {2025, 0x3041, 0, 0x3F}, {2026, 0x209041, 0, 0x3F}, {2027, 0x4041, 0, 0x3F},
    {2028, 0x102041, 0, 0x3F},
};
// The last field is four bits wide, so it can only match codes up to 15 in the table of strengths.
constexpr Field kDctDriveStrengths[] = {
    {2029, 0x10041, 0, 0x7F}, {2030, 0x18041, 0, 0x7F}, {2031, 0x1B04D, 0, 0xF},
};

// Some ids occur in kDctFields too, with another place: 1981 is at 0x200 there and at 0x208 here.
// The platform kind must therefore be known before the lookup.
constexpr Field kUmcFields[] = {
    {1977, 0x204, 0, 0x3F}, {1981, 0x208, 16, 0x3F}, {1983, 0x204, 8, 0x7F},
    {2100, 0x204, 16, 0x3F}, {2102, 0x204, 24, 0x3F}, {2070, 0x20C, 8, 0x1F},
    {2064, 0x20C, 0, 0x1F}, {2153, 0x208, 0, 0xFF}, {2155, 0x20C, 0, 0x1F},
    {2157, 0x20C, 8, 0x1F}, {2159, 0x210, 0, 0x7F}, {2161, 0x214, 8, 0x1F},
    {2163, 0x214, 16, 0x7F}, {2165, 0x218, 0, 0x7F}, {2167, 0x21C, 20, 0xFFF},
    {2169, 0x220, 24, 0xF}, {2171, 0x224, 24, 0xF}, {2173, 0x260, 0, 0x7FF},
    {2175, 0x260, 11, 0x7FF}, {2177, 0x260, 22, 0x3FF}, {2179, 0x214, 0, 0x3F},
    {2181, 0x20C, 24, 0x1F}, {2183, 0x228, 8, 0x1F}, {2185, 0x228, 0, 0xF},
    {2187, 0x224, 16, 0xF}, {2189, 0x224, 8, 0xF}, {2191, 0x224, 0, 0xF},
    {2193, 0x220, 16, 0xF}, {2195, 0x220, 8, 0xF}, {2197, 0x220, 0, 0xF},
    {2199, 0x254, 24, 0x1F},
};

// The key is the raw code from the register, the text what is shown for it.
struct Ohms {
  uint32_t key;
  const char16_t* text;
};
// The code is a run of set low bits, and n of them mean 120/n ohms: 7 has three, hence 40.
constexpr Ohms kTerminationOhms[] = {
    {1, u"120"}, {3, u"60"}, {7, u"40"}, {15, u"30"}, {31, u"24"}, {63, u"20"},
};
constexpr Ohms kDriveStrengthOhms[] = {
    {1, u"480"}, {4, u"240"}, {5, u"160"}, {12, u"120"}, {13, u"96"}, {15, u"80"}, {21, u"68"},
    {48, u"60"}, {49, u"53.3"}, {52, u"48"}, {53, u"43.6"}, {112, u"40"}, {113, u"36.9"},
    {116, u"34.3"}, {117, u"32"}, {124, u"30"}, {125, u"28.2"}, {127, u"26.7"},
};

struct Regulator {
  uint16_t key;
  EFI_GUID protocol;
};
constexpr Regulator kRegulators[] = {
    {1810, kCoreVoltageGuid}, {1836, kSocVoltageGuid}, {1909, kMemoryVoltageGuid},
    {1912, kAuxiliaryVoltageGuids[0]}, {1915, kAuxiliaryVoltageGuids[1]},
    {1918, kAuxiliaryVoltageGuids[2]}, {1922, kAuxiliaryVoltageGuids[3]},
    {1930, kAuxiliaryVoltageGuids[4]}, {1932, kAuxiliaryVoltageGuids[5]},
};
// clang-format on

// Fields with a rule of their own.
constexpr uint16_t kCommandRateKey = 2023;
constexpr uint16_t kRefreshCycleKey = 1989;
constexpr uint16_t kRefreshRecoveryKey = 2147;

constexpr uint64_t kDctSelectAddress = kPciConfigurationWindow + 0xC110C;
constexpr uint32_t kDctSelectBits = 0x7;
constexpr uint64_t kDctRegisters = kPciConfigurationWindow + 0xC2000;
constexpr uint32_t kDctChipSelect0 = 0x40;
constexpr uint32_t kDctChipSelect2 = 0x48;
constexpr uint32_t kDctIndex = 0x98;
constexpr uint32_t kDctData = 0x9C;
constexpr uint32_t kDctAccessDone = 1U << 31;
constexpr int kDctAccessPolls = 10'000;

constexpr Field kUmcClockRatio = {0, 0x200, 0, 0x7F};

// FormatDramTimingItem answers this type with a padded zero, but IsDramTimingItem does not return
// it.
constexpr uint8_t kReadoutZero = 4;

// Indexed by channel. Both count as populated until IsDramTimingItem has looked on a platform
// whose controller it knows.
std::array<bool, 2> populated = {true, true};

// Returns the first row with the key, or null when there is none, so keys must be unique within a
// table.
template <typename Row, size_t kCount>
const Row* Find(const Row (&table)[kCount], uint32_t key) {
  for (const Row& row : table) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

bool HasUmc(PlatformKind kind) {
  return kind == PlatformKind::kFamily17hSwapped || kind == PlatformKind::kFamily17h;
}

uint32_t ReadUmc(PlatformKind kind, uint8_t channel, const Field& field) {
  // On the swapped kind channel A (0) is controller 1 and channel B (1) is controller 0.
  const size_t controller = kind == PlatformKind::kFamily17hSwapped ? 1 - channel : channel;
  // The data register shows whatever address was written to the index register last, so nothing
  // may use the pair between these two lines.
  WriteMmio32(kSmnIndexAddress, kUmcBases[controller] + field.address);
  return field.Of(ReadMmio32(kSmnDataAddress));
}

void SelectDct(uint8_t channel) {
  // Replaces the three select bits and writes the others back as they were. The selection stays in
  // force for later DCT reads, which is why each reader selects its channel first.
  WriteMmio32(kDctSelectAddress, (ReadMmio32(kDctSelectAddress) & ~kDctSelectBits) | channel);
}

uint32_t ReadDct(uint32_t address) { return ReadMmio32(kDctRegisters + address); }

// Takes the field by value because the shift may change for channel B: the refresh cycle then
// comes from bits 16 to 26, the refresh recovery from bits 8 to 15.
uint32_t ReadDctRegister(Field field, uint8_t channel) {
  SelectDct(channel);
  // These two registers hold the values of both channels.
  if (channel == kReadoutChannelB && field.key == kRefreshCycleKey) field.shift = 16;
  if (channel == kReadoutChannelB && field.key == kRefreshRecoveryKey) field.shift = 8;
  // The command rate is stored less one: a bit of 0 is shown as 1, a bit of 1 as 2.
  return field.Of(ReadDct(field.address)) + (field.key == kCommandRateKey ? 1 : 0);
}

// Empty when the controller does not answer.
template <size_t kCount>
std::u16string ReadDctIndexedValue(const Field& field, uint8_t channel,
                                   const Ohms (&codes)[kCount]) {
  SelectDct(channel);
  WriteMmio32(kDctRegisters + kDctIndex, field.address);
  // The data register is valid only once the done bit is set. The bounded number of polls keeps a
  // silent controller from hanging the setup.
  for (int i = 0; i < kDctAccessPolls; ++i) {
    if (!(ReadDct(kDctIndex) & kDctAccessDone)) continue;
    // A code that is not in the table is shown as 0, unlike the empty text for no answer.
    const Ohms* ohms = Find(codes, field.Of(ReadDct(kDctData)));
    return Format(u"%5s", ohms ? ohms->text : u"0");
  }
  return {};
}

// With a UMC a channel counts as populated when its clock ratio is not zero; otherwise, when
// either of two chip-select registers is not zero.
bool IsPopulated(PlatformKind kind, uint8_t channel) {
  if (HasUmc(kind)) return ReadUmc(kind, channel, kUmcClockRatio) != 0;
  SelectDct(channel);
  return (ReadDct(kDctChipSelect0) | ReadDct(kDctChipSelect2)) != 0;
}

std::u16string TimingText(uint16_t key, uint8_t channel) {
  const PlatformKind kind = ReadPlatformKind();
  if (!populated[channel]) return {};
  if (HasUmc(kind)) {
    // An id without a field here is shown as 0, whereas on family 15h it gives an empty text.
    const Field* field = Find(kUmcFields, key);
    return Format(u"%5d", field ? ReadUmc(kind, channel, *field) : 0);
  }
  if (kind != PlatformKind::kFamily15h) return {};
  if (const Field* field = Find(kDctFields, key))
    return Format(u"%5d", ReadDctRegister(*field, channel));
  if (const Field* field = Find(kDctTerminations, key))
    return ReadDctIndexedValue(*field, channel, kTerminationOhms);
  if (const Field* field = Find(kDctDriveStrengths, key))
    return ReadDctIndexedValue(*field, channel, kDriveStrengthOhms);
  return {};
}

std::u16string VoltageText(uint16_t key) {
  const Regulator* regulator = Find(kRegulators, key);
  const int64_t millivolts = regulator ? ReadRegulator(regulator->protocol) : 0;
  // The fraction is padded to three digits: 1050 millivolts become "1.050V", not "1.50V".
  return Format(u"%d.%03dV", millivolts / 1000, millivolts % 1000);
}

}  // namespace

std::optional<uint8_t> IsDramTimingItem(uint16_t prompt_id) {
  const PlatformKind kind = ReadPlatformKind();
  const bool has_dct = kind == PlatformKind::kFamily15h;
  // Looked up anew on each query, even for a prompt that turns out to be no timing.
  if (has_dct || HasUmc(kind))
    populated = {IsPopulated(kind, kReadoutChannelA), IsPopulated(kind, kReadoutChannelB)};
  if (has_dct && (Find(kDctFields, prompt_id) || Find(kDctTerminations, prompt_id) ||
                  Find(kDctDriveStrengths, prompt_id)))
    return kReadoutChannelB;
  if (HasUmc(kind) && Find(kUmcFields, prompt_id)) return kReadoutChannelB;
  // Regulators do not depend on the platform kind, so voltages are recognised even where no timing
  // is.
  if (Find(kRegulators, prompt_id)) return kReadoutVoltage;
  return std::nullopt;
}

std::u16string FormatDramTimingItem(uint16_t prompt_id, uint8_t type) {
  if (type == kReadoutChannelA || type == kReadoutChannelB) return TimingText(prompt_id, type);
  if (type == kReadoutVoltage) return VoltageText(prompt_id);
  return type == kReadoutZero ? Format(u"%3d", 0) : std::u16string();
}
