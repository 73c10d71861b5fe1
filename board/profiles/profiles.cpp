#include "board/profiles/profiles.h"

#include <algorithm>

#include "board/setup/setup_pages.h"
#include "forms/board.h"
#include "platform/firmware_identity.h"
#include "platform/hardware.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/variables/setup.h"
#include "support/byte_reader.h"
#include "support/byte_writer.h"

namespace board {
namespace {

// A file is, in little-endian order:
//
//   this GUID, the board's name in ASCII with its terminator, and the processor's family in 32
//   bits; for each variable its GUID, its name in UTF-16 with its terminator, a 16-bit size and its
//   bytes; the CRC-32 of all that.
constexpr EFI_GUID kProfileGuid = "5E8B27D4-61FA-4C03-9D7E-B40C93A1F658"_guid;

constexpr auto kFailed = static_cast<OcProfileResult>(1);

// No passwords, keys, boot order or language: a profile travels between machines and people.
constexpr const CompiledStore* kProfileStores[] = {
    &forms::kSetupStore,        &forms::kPostTimeoutStore, &forms::kFansStore,
    &forms::kOverclockingStore, &forms::kTuningStore,      &forms::kTimingsStore,
    &forms::kPlatformStore,     &forms::kSensorsStore,     &forms::kNetworkStackStore,
    &forms::kAmdStore,
};

struct SavedVariable {
  EFI_GUID guid;
  std::u16string name;
  ConstByteSpan value;
};

uint32_t ProcessorFamily() {
  constexpr uint32_t kExtendedFamilyMark = 0xF;
  const uint32_t signature = ReadCpuid(1).eax;
  const uint32_t family = signature >> 8 & 0xF;
  return family == kExtendedFamilyMark ? family + (signature >> 20 & 0xFF) : family;
}

uint32_t Crc32Of(ConstByteSpan bytes) {
  uint32_t crc = 0;
  gBS->CalculateCrc32(bytes.data(), bytes.size(), &crc);
  return crc;
}

// Empty when the setup does not have the variable.
ByteSpan WorkingValueOf(const CompiledStore& store) {
  auto* setup = LocateProtocol<SetupAccessProtocol>();
  void* data = nullptr;
  uint64_t size = 0;
  if (!setup || EFI_ERROR(setup->FindVariable(store.name, &store.guid, &data, &size))) return {};
  return {static_cast<uint8_t*>(data), size};
}

Bytes MakeProfile() {
  ByteWriter out;
  out.Write(kProfileGuid).Asciiz(kBoardName).Le32(ProcessorFamily());
  for (const CompiledStore* store : kProfileStores) {
    const ByteSpan value = WorkingValueOf(*store);
    out.Write(store->guid).Utf16z(store->name).Le16(value.size()).Append(value);
  }
  return out.Le32(Crc32Of(out.bytes())).Take();
}

// "Setup" also tells of this machine's TPM and of its last start, which are not settings.
void KeepMachineState(ByteSpan loaded, ConstByteSpan before) {
  constexpr std::pair<size_t, size_t> kRanges[] = {
      {offsetof(SETUP_VARIABLE, tpm_enable), offsetof(SETUP_VARIABLE, reserved41)},
      {offsetof(SETUP_VARIABLE, startup_notice), offsetof(SETUP_VARIABLE, reserved357)},
  };
  for (const auto& [start, end] : kRanges) {
    if (end <= before.size()) CopyInto(loaded.subspan(start), before.subspan(start, end - start));
  }
}

// Variables only ever grow at their end, so one from another release gives what both know.
void Restore(const SavedVariable& saved) {
  for (const CompiledStore* store : kProfileStores) {
    if (store->guid != saved.guid || store->name != saved.name) continue;
    const ByteSpan working = WorkingValueOf(*store);
    const Bytes before = CopyBytes(working);
    CopyInto(working, saved.value);
    if (store == &forms::kSetupStore) KeepMachineState(working, before);
  }
}

OcProfileResult LoadProfile(ConstByteSpan file) {
  if (file.size() <= sizeof(uint32_t)) return OcProfileResult::kDamaged;
  const ConstByteSpan content = file.first(file.size() - sizeof(uint32_t));
  if (ByteReader(file.last(sizeof(uint32_t))).Le32() != Crc32Of(content)) {
    return OcProfileResult::kDamaged;
  }

  ByteReader in(content);
  const EFI_GUID kind = in.Guid();
  const std::string board_name = in.Asciiz();
  const uint32_t family = in.Le32();
  std::vector<SavedVariable> variables;
  while (in.ok() && !in.at_end())
    variables.push_back({in.Guid(), in.Utf16z(), in.Bytes(in.Le16())});

  if (!in.ok() || kind != kProfileGuid) return OcProfileResult::kDamaged;
  if (board_name != kBoardName) return OcProfileResult::kOtherPlatform;
  if (family != ProcessorFamily()) return OcProfileResult::kOtherCpuFamily;
  std::for_each(variables.begin(), variables.end(), Restore);
  return OcProfileResult::kDone;
}

}  // namespace

void InstallProfiles() {
  SetupPages().OnChanged(forms::main_set::kOcProfileQuestion, [](const QuestionEvent&) {
    if (auto* setup = LocateProtocol<SetupAccessProtocol>())
      setup->LaunchOcProfile(TransferProfile);
  });
}

OcProfileResult EFIAPI TransferProfile(OcProfileMode mode, uint64_t* size, void** buffer) {
  if (mode == OcProfileMode::kLoad)
    return LoadProfile({static_cast<const uint8_t*>(*buffer), *size});
  const Bytes profile = MakeProfile();
  *buffer = AllocateCopyPool(profile);
  *size = profile.size();
  return *buffer ? OcProfileResult::kDone : kFailed;
}

}  // namespace board
