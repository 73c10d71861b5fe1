#include "front_end/system_info/system_info.h"

#include "front_end/fans/fan_records.h"
#include "front_end/setup_access/setup_access.h"
#include "front_end/system_info/colours.h"
#include "front_end/system_info/drive_list.h"
#include "front_end/system_info/sensors.h"
#include "platform/firmware_identity.h"
#include "platform/heap_places.h"
#include "platform/protocol.h"
#include "platform/protocols/memory_information.h"
#include "platform/protocols/processor_name.h"
#include "platform/variables/fans.h"
#include "support/text.h"

namespace {

using Channel = SensorChannel;

struct Range {
  int64_t lowest;
  int64_t highest;
};

constexpr Range Below(int64_t highest) { return {INT64_MIN, highest}; }
constexpr Range WithinATenthOf(int64_t nominal) {
  return {nominal - nominal / 10, nominal + nominal / 10};
}

constexpr Range kCoreMillivolts = Below(1630);
constexpr Range kMemoryMillivolts = Below(2000);
constexpr Range kCpuDegrees = Below(84);
constexpr Range kBoardDegrees = Below(59);

constexpr size_t kBrandLineLength = 37;
constexpr int64_t kFanLimitStep = 100;

const char16_t* Warning(int64_t value, Range normal) {
  return value < normal.lowest || value > normal.highest ? kOutOfRangeColour : u"";
}

std::u16string Volts(int64_t millivolts, Range normal) {
  return Format(u"%s%d.%03d V", Warning(millivolts, normal), millivolts / 1000, millivolts % 1000);
}

std::u16string Degrees(int64_t degrees, Range normal) {
  return Format(u"%s%d°C", Warning(degrees, normal), degrees);
}

std::u16string Ratio(int64_t thousandths) {
  std::u16string text = Format(u"%d.%03d", thousandths / 1000, thousandths % 1000);
  text.erase(text.find_last_not_of(u'0') + 1);
  if (text.back() == u'.') text.pop_back();
  return text + u'x';
}

std::u16string Brand() {
  auto* processor = LocateProtocol<PROCESSOR_NAME_PROTOCOL>();
  const PROCESSOR_RECORD* record = nullptr;
  if (!processor || EFI_ERROR(processor->GetRecord(processor, 0, &record))) return u" ";
  std::u16string brand = Format(u"%a", record->Brand);
  const size_t blank = brand.rfind(u' ', kBrandLineLength);
  if (brand.size() > kBrandLineLength && blank != std::u16string::npos) brand[blank] = u'\n';
  return brand;
}

// The lowest setting of the limit means that there is none.
SystemInfoText FanSpeed(Channel channel, const FAN_SETTINGS& settings) {
  const int64_t rpm = ReadBoardSensor(channel);
  if (rpm == 0) return {std::u16string(kLabelColour) + kNotAvailable};
  const int64_t limit = (settings.speed_low_limit + 1) * kFanLimitStep;
  const bool too_slow = settings.speed_low_limit != 0 && rpm <= limit;
  return {Format(u"%s%d RPM", too_slow ? kOutOfRangeColour : u"", rpm), static_cast<uint64_t>(rpm)};
}

std::optional<std::u16string> PlainText(SystemInfoItem item) {
  using enum SystemInfoItem;
  const auto read = ReadBoardSensor;
  switch (item) {
    case kFirmwareVersion:
      return Format(u"%a    BIOS Ver. %a", kBoardName, RunningRelease().version);
    case kCpuName:
      return Brand();
    case kCpuSpeed:
      return Format(u"%d MHz", read(Channel::kCpuMhz));
    case kBaseClock: {
      const int64_t tenths = read(Channel::kBaseClock);
      return Format(u"%d.%d MHz", tenths / 10, tenths % 10);
    }
    case kCpuRatio:
      return Ratio(read(Channel::kCpuRatio));
    case kCoreVoltage:
      return Volts(read(Channel::kCoreMillivolts), kCoreMillivolts);
    case kCpuTemperature:
      return Degrees(read(Channel::kCpuDegrees), kCpuDegrees);
    case kBoardTemperature:
      return Degrees(read(Channel::kBoardDegrees), kBoardDegrees);
    case kMemorySummary:
      return Format(u"%d MB (DDR4 %dMHz)", read(Channel::kMemoryMegabytes),
                    read(Channel::kMemoryMhz));
    case kMemorySpeed:
      return Format(u"%d MHz", read(Channel::kMemoryMhz));
    case kMemoryVoltage:
      return Volts(read(Channel::kMemoryMillivolts), kMemoryMillivolts);
    case kSecondMemoryVoltage:
      return Volts(0, kMemoryMillivolts);
    case kMemorySize:
      return Format(u"%d MB", read(Channel::kMemoryMegabytes));
    case kRail3V3:
      return Volts(read(Channel::kRail3V3Millivolts), WithinATenthOf(3300));
    case kRail5V:
      return Volts(read(Channel::kRail5VMillivolts), WithinATenthOf(5000));
    case kRail12V:
      return Volts(read(Channel::kRail12VMillivolts), WithinATenthOf(12000));
    default:
      return std::nullopt;
  }
}

}  // namespace

void InitSystemInfo() {
  const ScopedKeptHeap kept_heap;  // Fan records and drives, for the whole setup.
  LoadFanRecords();
  BuildDriveList();
  // The board's driver takes its measure of the clocks when it is first asked.
  ReadBoardSensor(Channel::kBaseClock);
  ReadBoardSensor(Channel::kCpuRatio);
}

std::optional<SystemInfoText> FormatSystemInfoItem(SystemInfoItem item) {
  const FAN_SETTINGS_VARIABLE* fans = CachedFanSettings();
  if (!fans || FindCachedVariable(kSetupVariableName, kSetupVariableGuid).empty())
    return std::nullopt;
  if (item == SystemInfoItem::kCpuFan) return FanSpeed(Channel::kCpuFanRpm, fans->cpu);
  if (item == SystemInfoItem::kChassisFan) return FanSpeed(Channel::kChassisFanRpm, fans->chassis);
  if (item == SystemInfoItem::kOptionalFan) return FanSpeed(Channel::kOptionalFanRpm, fans->cpu);
  if (auto text = PlainText(item)) return SystemInfoText{std::move(*text)};
  return std::nullopt;
}

std::u16string FormatDimmInfo(uint8_t slot) {
  constexpr const char16_t* kSlotNames[kDimmSlotCount] = {u"DIMM_A1", u"DIMM_A2", u"DIMM_B1",
                                                          u"DIMM_B2"};
  if (slot >= kDimmSlotCount) return {};
  auto* memory = LocateProtocol<MEMORY_INFORMATION_PROTOCOL>();
  MEMORY_MODULE_RECORD module{};
  if (!memory) return LabelledValue(kSlotNames[slot], u"");
  if (EFI_ERROR(memory->GetModule(slot, &module)))
    return LabelledValue(kSlotNames[slot], kNotAvailable);
  return LabelledValue(
      kSlotNames[slot],
      Format(u"%s %dMB %dMHz", Utf16FromBytes(BytesOf(module.Name)), module.Megabytes, module.Mhz));
}
