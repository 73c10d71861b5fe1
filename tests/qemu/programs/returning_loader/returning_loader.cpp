// A loader that returns to the firmware after doing what some do. Files on its own disk say what:
// with "hold" it keeps pages from the top of free memory, where the firmware's allocator begins;
// with "flash.bin" it writes that file to the start of the flash medium through the medium's block
// protocol. It logs "returning loader: ..." as it goes.

#include "platform/debug.h"
#include "platform/file.h"
#include "platform/protocol.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/image.h"
#include "platform/uefi/media.h"
#include "support/byte_reader.h"

namespace {

constexpr size_t kHeldPages = 16;
constexpr uint64_t kLargestFlashFile = 16 << 20;

std::optional<Bytes> OwnFile(EFI_HANDLE image, const char16_t* name) {
  const auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image);
  const ScopedFile file = ScopedFile::OpenVolume(loaded->DeviceHandle).Open(name);
  if (!file) return std::nullopt;
  return file.ReadAll(kLargestFlashFile);
}

// The drive that starts with a firmware volume.
EFI_BLOCK_IO_PROTOCOL* FlashMedium() {
  for (EFI_HANDLE handle : LocateHandles<EFI_BLOCK_IO_PROTOCOL>()) {
    auto* drive = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(handle);
    if (!drive->Media->MediaPresent || drive->Media->LogicalPartition) continue;
    Bytes block(drive->Media->BlockSize);
    if (EFI_ERROR(drive->ReadBlocks(drive, drive->Media->MediaId, 0, block.size(), block.data())))
      continue;
    if (ByteReader(block).Read<EFI_FIRMWARE_VOLUME_HEADER>().Signature == EFI_FVH_SIGNATURE) {
      return drive;
    }
  }
  return nullptr;
}

void HoldTopPages() {
  EFI_PHYSICAL_ADDRESS address = 0;
  const EFI_STATUS status =
      gBS->AllocatePages(AllocateAnyPages, EfiLoaderData, kHeldPages, &address);
  DebugPrint("returning loader: holds %lx: %r\n", address, status);
}

void WriteFlash(Bytes data) {
  EFI_BLOCK_IO_PROTOCOL* drive = FlashMedium();
  if (!drive) {
    DebugPrint("returning loader: no flash medium\n");
    return;
  }
  data.resize(AlignUp(data.size(), drive->Media->BlockSize), 0xFF);
  EFI_STATUS status = drive->WriteBlocks(drive, drive->Media->MediaId, 0, data.size(), data.data());
  if (!EFI_ERROR(status)) status = drive->FlushBlocks(drive);
  DebugPrint("returning loader: wrote %d bytes to the flash: %r\n", data.size(), status);
}

}  // namespace

EFI_STATUS EFIAPI ReturningLoaderEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE*) {
  if (OwnFile(image, u"\\hold")) HoldTopPages();
  if (auto flash = OwnFile(image, u"\\flash.bin")) WriteFlash(std::move(*flash));
  DebugPrint("returning loader: returns\n");
  return EFI_SUCCESS;
}
