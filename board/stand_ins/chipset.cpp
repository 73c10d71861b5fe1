#include "board/stand_ins/chipset.h"

#include <array>
#include <memory>
#include <vector>

#include "board/hardware/hardware_bus.h"
#include "platform/protocols/board_register.h"

namespace board {
namespace {

constexpr uint32_t kSystemConfigurationMsr = 0xC0010010;
constexpr uint32_t kFirstLegacyRegionMtrr = 0x26C;
constexpr size_t kLegacyRegionMtrrCount = 4;
constexpr uint64_t kWriteProtected = 0x0505050505050505;

constexpr uint16_t kCmosIndexPort = 0x72;  // The data port follows.

// With these bits set, the M.2 slot leaves the SATA lanes alone.
constexpr uint64_t kM2Straps[] = {0xFED81676, 0xFED8161A, 0xFED816D2};
constexpr uint8_t kM2IsPcie = 0x81;

// Family 17h, model 01h, in the AM4 package.
constexpr CpuidResult kExtendedSignature = {.eax = 0x00800F11, .ebx = 2u << 28};

std::array<uint8_t, 256> cmos;
uint8_t cmos_index = 0;

// Registers that read as they were last written.
void ClaimLatches(HardwareSpace space, uint64_t first, size_t count, uint64_t initial) {
  const auto values = std::make_shared<std::vector<uint64_t>>(count, initial);
  ClaimRegisters(
      space, first, count,
      {.read = [=](uint64_t offset, size_t) { return (*values)[offset]; },
       .write = [=](uint64_t offset, size_t, uint64_t value) { (*values)[offset] = value; }});
}

uint8_t& CmosPort(uint64_t offset) { return offset == 0 ? cmos_index : cmos[cmos_index]; }

}  // namespace

void InstallChipsetRegisters() {
  ClaimLatches(HardwareSpace::kMsr, kSystemConfigurationMsr, 1, 0);
  ClaimLatches(HardwareSpace::kMsr, kFirstLegacyRegionMtrr, kLegacyRegionMtrrCount,
               kWriteProtected);
  for (const uint64_t strap : kM2Straps) ClaimLatches(HardwareSpace::kMemory, strap, 1, kM2IsPcie);
  ClaimRegisters(
      HardwareSpace::kPort, kCmosIndexPort, 2,
      {.read = [](uint64_t offset, size_t) { return CmosPort(offset); },
       .write = [](uint64_t offset, size_t, uint64_t value) { CmosPort(offset) = value; }});
  ClaimCpuidLeaf(kExtendedSignatureLeaf, kExtendedSignature);
}

}  // namespace board
