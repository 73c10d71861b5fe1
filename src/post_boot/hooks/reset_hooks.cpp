#include "post_boot/hooks/reset_hooks.h"

#include <algorithm>

#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/protocols/ata_bus.h"
#include "platform/protocols/board_register.h"
#include "platform/protocols/hdd_security.h"
#include "platform/reset_control.h"
#include "platform/variable.h"
#include "setup_core/data/tables.h"
#include "setup_core/variables/variable_cache.h"
#include "support/ata_identify.h"

namespace {

constexpr uint16_t kCmosIndexPort = 0x72;
constexpr uint16_t kCmosDataPort = 0x73;
constexpr uint8_t kCmosFlagsIndex = 0x84;
constexpr uint8_t kCmosFlag = 0x02;

constexpr char16_t kAmdSetupName[] = u"AmdSetup";
constexpr EFI_GUID kAmdSetupGuid = "3A997502-647A-4C82-998E-52EF9486A247"_guid;

// The layout of "AmdSetup" for a group of processor models.
struct ModelGroup {
  uint32_t signature;
  size_t variable_size;
  size_t reset_on_change[2];
  size_t reset_on_enable;
};

constexpr ModelGroup kModelGroups[] = {
    {0x00800F00, 1458, {39, 149}, 150},
    {0x00810F00, 1414, {400, 143}, 144},
};

constexpr uint8_t kSetFeaturesCommand = 0xEF;
constexpr uint8_t kDisableSataFeature = 0x90;
constexpr uint8_t kSettingsPreservationFeature = 6;

// Empty unless it was taken.
Bytes gAmdSetupAtStart;

const ModelGroup* FindModelGroup() {
  const CpuidResult id = ReadCpuid(kExtendedSignatureLeaf);
  const auto group =
      std::ranges::find(kModelGroups, id.eax & kModelGroupBits, &ModelGroup::signature);
  return group != std::end(kModelGroups) && id.ebx >> kPackageTypeShift == kAm4Package ? group
                                                                                       : nullptr;
}

bool NeedsPowerCycle(const ModelGroup& group, Bytes before, Bytes after) {
  before.resize(group.variable_size);
  after.resize(group.variable_size);
  return std::ranges::any_of(group.reset_on_change,
                             [&](size_t offset) { return before[offset] != after[offset]; }) ||
         (before[group.reset_on_enable] == 0 && after[group.reset_on_enable] == 1);
}

bool WouldStayUnlocked(const ATA_DEVICE_RECORD& device) {
  const uint16_t security = device.identify[ata::kSecurityStatusWord];
  return device.identify[ata::kSataCapabilitiesWord] != ata::kNotReported &&
         (device.identify[ata::kSataFeaturesWord] & ata::kSettingsPreservation) != 0 &&
         (security & (kHddSecurityEnabled | kHddSecurityLocked)) == kHddSecurityEnabled;
}

}  // namespace

void ClearCmosFlagHook() {
  WritePort8(kCmosIndexPort, kCmosFlagsIndex);
  WritePort8(kCmosDataPort, ReadPort8(kCmosDataPort) & ~kCmosFlag);
}

void RememberAmdSetup() {
  if (!FindModelGroup()) return;
  const auto variables = Variables();
  for (uint32_t index = 0; index < variables.size(); ++index) {
    if (variables[index].guid != kAmdSetupGuid) continue;
    gAmdSetupAtStart = CopyVariableCacheEntry(index);
    return;
  }
}

void RequestResetOnAmdSetupChange() {
  const ModelGroup* group = FindModelGroup();
  const auto saved = ReadNvram(kAmdSetupName, kAmdSetupGuid);
  if (!group || gAmdSetupAtStart.empty() || !saved || saved->size() > group->variable_size) return;
  if (NeedsPowerCycle(*group, gAmdSetupAtStart, *saved)) {
    WritePort8(kResetControlPort, ReadPort8(kResetControlPort) | kFullResetArmed);
  }
}

void DisableDriveSettingsPreservation() {
  ATA_COMMAND_BLOCK command{};
  command.command = kSetFeaturesCommand;
  command.feature = kDisableSataFeature;
  command.count = kSettingsPreservationFeature;

  for (const EFI_HANDLE handle : LocateHandles<ATA_BUS_PROTOCOL>()) {
    const auto* bus = HandleProtocol<ATA_BUS_PROTOCOL>(handle);
    for (ATA_DEVICE_RECORD* device = bus->first_device; device; device = device->next) {
      if (WouldStayUnlocked(*device)) bus->ExecuteCommand(device, &command);
    }
  }
}
