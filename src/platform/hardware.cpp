#include "platform/hardware.h"

#include "platform/instructions.h"
#include "platform/protocol.h"

namespace {

// Remembered once found, as some registers are touched at a priority that allows no lookup.
HARDWARE_MODEL_PROTOCOL* Model() {
  static HARDWARE_MODEL_PROTOCOL* model = nullptr;
  if (!model) model = LocateProtocol<HARDWARE_MODEL_PROTOCOL>();
  return model;
}

}  // namespace

uint64_t ReadHardware(HardwareSpace space, uint64_t address, size_t width) {
  uint64_t value = 0;
  auto* model = Model();
  if (model && model->Read(model, space, address, width, &value)) return value;
  return instructions::Read(space, address, width);
}

void WriteHardware(HardwareSpace space, uint64_t address, size_t width, uint64_t value) {
  auto* model = Model();
  if (model && model->Write(model, space, address, width, value)) return;
  instructions::Write(space, address, width, value);
}

CpuidResult ReadCpuid(uint32_t leaf, uint32_t subleaf) {
  CpuidResult result{};
  auto* model = Model();
  if (model && model->Cpuid(model, leaf, subleaf, &result)) return result;
  return instructions::Cpuid(leaf, subleaf);
}

uint64_t ReadTimeStamp() { return instructions::TimeStamp(); }

void CpuPause() { instructions::Pause(); }

void HaltMachine() { instructions::Halt(); }
