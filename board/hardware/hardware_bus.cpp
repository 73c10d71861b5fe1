#include "board/hardware/hardware_bus.h"

#include <map>
#include <vector>

#include "platform/protocol.h"

namespace board {
namespace {

struct Claim {
  HardwareSpace space;
  uint64_t first;
  uint64_t count;
  RegisterModel model;
};

std::vector<Claim> claims;
std::map<uint32_t, CpuidResult> cpuid_leaves;

const Claim* FindClaim(HardwareSpace space, uint64_t address) {
  for (auto claim = claims.rbegin(); claim != claims.rend(); ++claim) {
    if (claim->space == space && address - claim->first < claim->count) return &*claim;
  }
  return nullptr;
}

bool EFIAPI Read(HARDWARE_MODEL_PROTOCOL*, HardwareSpace space, uint64_t address, size_t width,
                 uint64_t* value) {
  const Claim* claim = FindClaim(space, address);
  if (!claim) return false;
  *value = claim->model.read ? claim->model.read(address - claim->first, width) : 0;
  return true;
}

bool EFIAPI Write(HARDWARE_MODEL_PROTOCOL*, HardwareSpace space, uint64_t address, size_t width,
                  uint64_t value) {
  const Claim* claim = FindClaim(space, address);
  if (!claim) return false;
  if (claim->model.write) claim->model.write(address - claim->first, width, value);
  return true;
}

bool EFIAPI Cpuid(HARDWARE_MODEL_PROTOCOL*, uint32_t leaf, uint32_t, CpuidResult* result) {
  const auto found = cpuid_leaves.find(leaf);
  if (found == cpuid_leaves.end()) return false;
  *result = found->second;
  return true;
}

HARDWARE_MODEL_PROTOCOL protocol = {Read, Write, Cpuid};

}  // namespace

void InstallHardwareBus() { InstallProtocol(&protocol); }

void ClaimRegisters(HardwareSpace space, uint64_t first, uint64_t count, RegisterModel model) {
  claims.push_back({space, first, count, std::move(model)});
}

void ClaimCpuidLeaf(uint32_t leaf, const CpuidResult& result) { cpuid_leaves[leaf] = result; }

}  // namespace board
