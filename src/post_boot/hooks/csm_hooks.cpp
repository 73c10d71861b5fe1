#include "post_boot/hooks/csm_hooks.h"

#include <algorithm>

#include "platform/event.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/protocols/legacy_region.h"
#include "platform/uefi/acpi.h"
#include "platform/variable.h"
#include "platform/variables/defaults.h"
#include "platform/variables/secure_boot.h"
#include "platform/variables/setup.h"
#include "post_boot/hooks/setup_hooks.h"
#include "setup_core/services/named_event.h"

namespace {

constexpr EFI_GUID kSmbiosTableGuid = "EB9D2D31-2D88-11D3-9A16-0090273FC14D"_guid;
constexpr size_t kSmbiosEntryPointSize = 31;
constexpr char kEfiSignature[] = "IFE$";
constexpr size_t kTableAlignment = 16;

constexpr uint32_t kSystemConfigurationMsr = 0xC0010010;
constexpr uint64_t kFixedMtrrDramControl = 1 << 18 | 1 << 19;
constexpr uint32_t kLegacyRegionMtrrs[] = {0x26E, 0x26F, 0x26C, 0x26D};
constexpr uint64_t kAllRangesInDram = 0x1818181818181818;

CsmSupport gCsmAtSetupStart = CsmSupport::kEnabled;
bool gCsmForced = false;
ScopedEvent gSaveNotify;

LEGACY_REGION_PLACEMENT gRootPointerCopy = {};

std::optional<CsmSupport> ReadStoredCsmSupport() {
  const auto setup = ReadNvramAs<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid);
  return setup ? std::optional(CsmSupport{setup->csm_support}) : std::nullopt;
}

void DeriveCsmSettings(SETUP_VARIABLE& setup) {
  const auto* secure_boot =
      FindWorkingRecord<SECURE_BOOT_SETUP>(kSecureBootSetupName, kSecureBootSetupGuid);
  const bool needs_pure_uefi = secure_boot && secure_boot->enabled == 1 && !gCsmForced;
  setup.csm_support = needs_pure_uefi ? CsmSupport::kDisabled : CsmSupport::kEnabled;
  setup.boot_device_control = BootDeviceControl::kUefiAndLegacy;
  setup.network_rom_policy = OptionRomPolicy::kLegacyOnly;
  setup.storage_rom_policy = OptionRomPolicy::kLegacyOnly;
  setup.video_rom_policy = VideoRomPolicy::kLegacyOnly;
  setup.other_rom_policy = OptionRomPolicy::kLegacyOnly;
}

void EFIAPI OnSetupSaved(EFI_EVENT, void*) {
  gSaveNotify.CloseEventAndClear();
  auto* setup = FindWorkingRecord<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid);
  if (!setup) return;
  if (setup->csm_choice == CsmSupport::kAuto) {
    DeriveCsmSettings(*setup);
  } else {
    setup->csm_support = setup->csm_choice;
  }

  // The default orders were recorded without the legacy devices that will now appear.
  if (gCsmAtSetupStart == CsmSupport::kDisabled && setup->csm_support == CsmSupport::kEnabled) {
    DeleteNvram(kDefaultBootOrderName, kDefaultBootOrderGuid);
    DeleteNvram(kDefaultLegacyOrderName, kDefaultLegacyOrderGuid);
  }
}

// Makes 0xE0000 to 0xFFFFF, which is read-only by now, writable for a scope.
class ScopedLegacyRegionAccess {
 public:
  ScopedLegacyRegionAccess() {
    std::ranges::fill(other_values_, kAllRangesInDram);
    SetFixedMtrrDramAccess();
  }
  ~ScopedLegacyRegionAccess() { SetFixedMtrrDramAccess(); }

 private:
  // Swaps the ranges' settings with those kept here: the first call opens the ranges to DRAM, the
  // second puts the old settings back.
  void SetFixedMtrrDramAccess() {
    const uint64_t configuration = ReadMsr(kSystemConfigurationMsr);
    WriteMsr(kSystemConfigurationMsr, configuration | kFixedMtrrDramControl);
    for (size_t i = 0; i < std::size(kLegacyRegionMtrrs); ++i) {
      const uint32_t mtrr = kLegacyRegionMtrrs[i];
      WriteMsr(mtrr, std::exchange(other_values_[i], ReadMsr(mtrr)));
    }
    WriteMsr(kSystemConfigurationMsr, configuration);
  }

  uint64_t other_values_[std::size(kLegacyRegionMtrrs)];
};

}  // namespace

void InitCsmSetupHook() {
  DeleteNvram(u"VgaNotFoundFlag", kSetupVariableGuid);
  gCsmAtSetupStart = ReadStoredCsmSupport().value_or(CsmSupport::kEnabled);
  gCsmForced = ReadNvramAs<uint8_t>(u"ForceCsmEnable", kSetupVariableGuid).has_value();
  gSaveNotify = ScopedEvent::OnProtocol(kBeforeSaveEvent, OnSetupSaved);
}

void PlaceLegacyTableCopies() {
  const void* root_pointer = FindConfigurationTable(kAcpi20TableGuid);
  if (!root_pointer) root_pointer = FindConfigurationTable(kAcpi10TableGuid);
  auto* region = LocateProtocol<LEGACY_REGION_PROTOCOL>();
  if (!root_pointer || !region) return;
  if (ReadNvramAs<uint8_t>(u"Exitflag", LEGACY_REGION_PROTOCOL::kGuid)) return;

  if (EFI_ERROR(region->PlaceCopy(root_pointer, kTableAlignment, sizeof(EFI_ACPI_ROOT_POINTER),
                                  &gRootPointerCopy))) {
    gRootPointerCopy = {};
  }
  region->PlaceCopy(kEfiSignature, kTableAlignment, sizeof(kEfiSignature), nullptr);
  if (const void* smbios = FindConfigurationTable(kSmbiosTableGuid)) {
    region->PlaceCopy(smbios, kTableAlignment, kSmbiosEntryPointSize, nullptr);
  }
}

void ClearLegacyTableCopies() {
  if (gRootPointerCopy.address == 0 || ReadStoredCsmSupport() != CsmSupport::kEnabled) return;
  const ScopedLegacyRegionAccess writable;
  const uint64_t length =
      std::min<uint64_t>(gRootPointerCopy.length, sizeof(EFI_ACPI_ROOT_POINTER));
  for (uint64_t offset = 0; offset < length; ++offset) {
    WriteMmio8(gRootPointerCopy.address + offset, 0);
  }
}
