// The flash volume as a boot option that returned may have left it on the medium, read by the
// board's own readers. They are put over any input here, sound or not, though the board puts them
// only over a volume that IsSoundVolume accepts.
#include <algorithm>
#include <cstring>

#include "board/flash/volume_reader.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/uefi/firmware_volume.h"
#include "simulator/firmware.h"
#include "tests/fuzz/fuzzer.h"

namespace {

constexpr EFI_GUID kVolumeMarker = "2D3C4B5A-6978-4A1B-8C2D-3E4F5A6B7C8D"_guid;
constexpr uint8_t kSectionTypes[] = {EFI_SECTION_PE32, EFI_SECTION_USER_INTERFACE,
                                     EFI_SECTION_FREEFORM_SUBTYPE_GUID, EFI_SECTION_RAW};

struct Platform {
  Platform() { InstallProtocol(handle, static_cast<void*>(nullptr), kVolumeMarker); }

  sim::Firmware firmware;
  EFI_HANDLE handle = nullptr;
};

// Reads a file whole and each of its first sections; false when the file cannot be read.
bool ReadAllOf(EFI_FIRMWARE_VOLUME2_PROTOCOL* files, const EFI_GUID& name, size_t volume_size) {
  void* content = nullptr;
  size_t size = 0;
  uint8_t type = 0;
  uint32_t attributes = 0, authentication = 0;
  if (EFI_ERROR(
          files->ReadFile(files, &name, &content, &size, &type, &attributes, &authentication))) {
    return false;
  }
  FreePool(content);
  Require(size < volume_size, "a file lies within the volume");
  // Into a buffer of the caller's, which may be too small.
  uint8_t part[16];
  void* into = part;
  size_t room = sizeof(part);
  const EFI_STATUS status =
      files->ReadFile(files, &name, &into, &room, &type, &attributes, &authentication);
  Require(room == size && status == (size > sizeof(part) ? EFI_WARN_BUFFER_TOO_SMALL : EFI_SUCCESS),
          "a file read into the caller's buffer gives its whole size");
  for (const uint8_t section_type : kSectionTypes) {
    for (size_t instance = 0; instance < 2; ++instance) {
      void* section = nullptr;
      size_t section_size = 0;
      if (EFI_ERROR(files->ReadSection(files, &name, section_type, instance, &section,
                                       &section_size, &authentication))) {
        break;
      }
      FreePool(section);
      Require(section_size < size, "a section lies within its file");
    }
  }
  return true;
}

// Reads across the end of the first blocks of the volume's block map, and of one that the input's
// last bytes name.
void ReadBlocks(EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL* blocks, ConstByteSpan input) {
  EFI_LBA named = 0;
  std::memcpy(&named, input.data() + input.size() - std::min(input.size(), sizeof(named)),
              std::min(input.size(), sizeof(named)));
  for (const EFI_LBA lba : {EFI_LBA{0}, EFI_LBA{1}, EFI_LBA{2}, named}) {
    size_t block_size = 0, count = 0;
    if (EFI_ERROR(blocks->GetBlockSize(blocks, lba, &block_size, &count))) continue;
    Require(block_size != 0 && count != 0, "a block of the map has a size");
    uint8_t data[32];
    size_t size = sizeof(data);
    const size_t offset = block_size - std::min(block_size, size / 2);
    const EFI_STATUS status = blocks->Read(blocks, lba, offset, &size, data);
    Require(size <= block_size - offset && (status == EFI_SUCCESS) == (size == sizeof(data)),
            "a read stops at the end of its block");
  }
}

}  // namespace

std::vector<Bytes> MakeSeeds() { return ReadSamples("firmware_samples", {".fv"}); }

void FuzzOne(ConstByteSpan input) {
  static Platform platform;
  const bool sound = board::IsSoundVolume(input);
  if (EFI_ERROR(board::TakeOverVolumeBlocks(platform.handle, input)) ||
      EFI_ERROR(board::InstallVolumeReader(platform.handle, input))) {
    return;
  }
  ReadBlocks(HandleProtocol<EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL>(platform.handle), input);
  auto* files = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(platform.handle);
  Bytes key(files->KeySize);
  EFI_GUID name;
  uint8_t type = EFI_FV_FILETYPE_ALL;
  uint32_t attributes = 0;
  size_t size = 0;
  while (!EFI_ERROR(files->GetNextFile(files, key.data(), &type, &name, &attributes, &size))) {
    Require(ReadAllOf(files, name, input.size()) || !sound,
            "every file that a sound volume lists can be read");
    type = EFI_FV_FILETYPE_ALL;
  }
  board::UninstallVolumeReader(platform.handle);
}
