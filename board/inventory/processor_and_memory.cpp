#include "board/inventory/processor_and_memory.h"

#include "board/hardware/hardware_bus.h"
#include "board/setup/setup_pages.h"
#include "forms/board.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "platform/protocols/board_register.h"
#include "platform/protocols/krvt_profile.h"
#include "platform/protocols/memory_information.h"
#include "platform/protocols/processor_name.h"
#include "platform/protocols/setup_access.h"
#include "platform/protocols/system_information.h"

namespace board {
namespace {

constexpr PROCESSOR_RECORD kProcessor = {.Brand = "Reference Eight-Core Processor"};
constexpr MEMORY_MODULE_RECORD kModule = {u"TAVO", 8192, 2666};

SYSTEM_INFORMATION_PROTOCOL information = {.CpuMhz = 3600,
                                           .BaseClockTenthsOfMhz = 1000,
                                           .CpuRatioThousandths = 36000,
                                           .MemoryMhz = kModule.Mhz,
                                           .MemoryMegabytes = 2 * kModule.Megabytes};

PROCESSOR_NAME_PROTOCOL processor_name = {
    [](PROCESSOR_NAME_PROTOCOL*, size_t socket, const PROCESSOR_RECORD** record) EFIAPI {
      *record = &kProcessor;
      return socket == 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
    }};

// The second slot of each channel is filled.
MEMORY_INFORMATION_PROTOCOL modules = {[](uint8_t slot, MEMORY_MODULE_RECORD* module) EFIAPI {
  *module = kModule;
  return slot == 1 || slot == 3 ? EFI_SUCCESS : EFI_NOT_FOUND;
}};

BOARD_REGISTER_PROTOCOL registers = {.Read8 = [](uint16_t id) EFIAPI {
  return static_cast<uint8_t>(id == kPlatformKindRegister ? PlatformKind::kFamily17hSwapped
                                                          : PlatformKind::kUnknown);
}};

// Both controllers run at 19-19-19-43.
constexpr struct {
  uint32_t offset;
  uint32_t value;
} kUmcRegisters[] = {{0x200, 0x00000028}, {0x204, 0x13132B13}, {0x208, 0x0013003E},
                     {0x20C, 0x0A000704}, {0x210, 0x0000001C}, {0x214, 0x000A040E},
                     {0x218, 0x00000014}, {0x220, 0x04010505}, {0x224, 0x04010707},
                     {0x228, 0x00000801}, {0x254, 0x07000000}, {0x260, 0x358AD9D3}};
uint32_t smn_index;

uint64_t ReadSmnData(uint64_t, size_t) {
  for (const uint32_t base : kUmcBases) {
    for (const auto& [offset, value] : kUmcRegisters) {
      if (smn_index == base + offset) return value;
    }
  }
  return 0;
}

// The profile is the same setting as on the Tuning page, so it lives in the setup's working copy.
constexpr uint8_t kAutomaticClocks = 0;
constexpr uint8_t kProfileClocks = 2;
constexpr const char16_t* kProfileSummaries[] = {u"DDR4-3200 16-18-18-38-1.35V",
                                                 u"DDR4-2933 16-17-17-36-1.35V"};

extern KrvtProfileProtocol profiles;

forms::TuningStore* WorkingTuning() {
  auto* setup = LocateProtocol<SetupAccessProtocol>();
  void* data = nullptr;
  uint64_t size = 0;
  if (!setup ||
      EFI_ERROR(
          setup->FindVariable(forms::kTuningStore.name, &forms::kTuningStore.guid, &data, &size)) ||
      size < sizeof(forms::TuningStore))
    return nullptr;
  return static_cast<forms::TuningStore*>(data);
}

EFI_STATUS EFIAPI GetCurrentProfile(uint8_t* index) {
  const forms::TuningStore* tuning = WorkingTuning();
  const bool in_use = tuning && tuning->clock_source == kProfileClocks &&
                      tuning->memory_profile < std::size(kProfileSummaries);
  *index = in_use ? tuning->memory_profile : KrvtProfileProtocol::kNoneSelected;
  profiles.Description = in_use ? kProfileSummaries[*index] : u"Disabled";
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SelectProfile(uint8_t index) {
  forms::TuningStore* tuning = WorkingTuning();
  if (!tuning) return EFI_NOT_READY;
  if (index < std::size(kProfileSummaries)) {
    tuning->clock_source = kProfileClocks;
    tuning->memory_profile = index;
  } else if (tuning->clock_source == kProfileClocks) {
    tuning->clock_source = kAutomaticClocks;
  }
  return GetCurrentProfile(&index);
}

uint8_t EFIAPI GetProfileState() {
  return KrvtProfileProtocol::kHasProfile1 | KrvtProfileProtocol::kHasProfile2;
}

KrvtProfileProtocol profiles = {GetProfileState, SelectProfile, GetCurrentProfile, u"Disabled"};

void FillMainPage() {
  using namespace forms::main_set;
  SetupPages().SetText(kCpuNameString, Format(u"%a", kProcessor.Brand));
  SetupPages().SetText(kCpuSpeedString, Format(u"%d MHz", information.CpuMhz));
  SetupPages().SetText(kMemorySizeString, Format(u"%d MB", information.MemoryMegabytes));
  SetupPages().SetText(kMemorySpeedString, Format(u"%d MHz", information.MemoryMhz));
}

}  // namespace

void InstallProcessorAndMemory() {
  InstallProtocol(&information);
  InstallProtocol(&processor_name);
  InstallProtocol(&modules);
  InstallProtocol(&registers);
  InstallProtocol(&profiles);
  ClaimRegisters(HardwareSpace::kMemory, kSmnIndexAddress, sizeof(smn_index),
                 {.write = [](uint64_t, size_t, uint64_t value) { smn_index = value; }});
  ClaimRegisters(HardwareSpace::kMemory, kSmnDataAddress, sizeof(uint32_t), {.read = ReadSmnData});
  FillMainPage();
}

}  // namespace board
