#include "simulator/devices/attached_drive.h"

#include "platform/protocol.h"
#include "simulator/core/copy_out.h"
#include "simulator/devices/pci_path.h"
#include "simulator/services/handles.h"

namespace sim {
namespace {

constexpr uint32_t kBlockSize = 512;
constexpr uint8_t kPartitionTableMbr = 1;

// In the answer to ATA IDENTIFY DEVICE.
constexpr size_t kModelOffset = 54;
constexpr size_t kModelLength = 40;
constexpr size_t kSectorCountOffset = 120;

DevicePath PathOf(Bus bus, uint8_t port) {
  if (bus == Bus::kUsb) return UsbPath(port);
  return bus == Bus::kSata ? SataPath(port) : VirtualDiskPath(port);
}

}  // namespace

AttachedDrive::AttachedDrive(Drive& drive, uint8_t port)
    : drive_(drive), port_(port), file_system_(drive) {
  disk_io_.ReadDisk = kMethod<&AttachedDrive::ReadDisk>;
  disk_io_.WriteDisk = kMethod<&AttachedDrive::WriteDisk>;
  disk_info_.Interface = kDiskInfoAhciGuid;
  disk_info_.Inquiry = Answer<EFI_NOT_FOUND>();
  disk_info_.Identify = kMethod<&AttachedDrive::Identify>;
  disk_info_.SenseData = Answer<EFI_NOT_FOUND>();
  disk_info_.WhichIde = kMethod<&AttachedDrive::WhichIde>;

  Publish(whole_, PathOf(drive.bus, port), false);
  if (drive.bus == Bus::kSata) InstallProtocol(whole_.handle, disk_info_.get());
  if (drive.partitioned) {
    const HARDDRIVE_DEVICE_PATH node = {.PartitionNumber = 1,
                                        .PartitionSize = drive.capacity / kBlockSize,
                                        .Signature = {port, static_cast<uint8_t>(drive.bus), 0x5A},
                                        .MBRType = kPartitionTableMbr,
                                        .SignatureType = SIGNATURE_TYPE_MBR};
    Publish(partition_, DevicePath(whole_.path).AppendNode(node), true);
  }
  if (drive.has_file_system)
    InstallProtocol((drive.partitioned ? partition_ : whole_).handle, file_system_.protocol());
}

void AttachedDrive::RemoveHandles() {
  Handles::Get().Remove(partition_.handle);
  Handles::Get().Remove(whole_.handle);
}

void AttachedDrive::Publish(Device& device, DevicePath path, bool is_partition) {
  device.path = std::move(path);
  device.media = {.RemovableMedia = drive_.bus == Bus::kUsb,
                  .MediaPresent = true,
                  .LogicalPartition = is_partition,
                  .ReadOnly = drive_.read_only,
                  .BlockSize = kBlockSize,
                  .LastBlock = drive_.blocks.size() / kBlockSize - 1};
  device.block_io.Media = &device.media;
  device.block_io.Reset = kSucceeds;
  device.block_io.ReadBlocks = kMethod<&AttachedDrive::ReadBlocks>;
  device.block_io.WriteBlocks = kMethod<&AttachedDrive::WriteBlocks>;
  device.block_io.FlushBlocks = kSucceeds;
  InstallProtocol(device.handle, device.path.get());
  InstallProtocol(device.handle, device.block_io.get());
  InstallProtocol(device.handle, disk_io_.get());
}

EFI_STATUS AttachedDrive::ReadBlocks(uint32_t media, EFI_LBA block, size_t size, void* buffer) {
  return size % kBlockSize != 0 ? EFI_BAD_BUFFER_SIZE
                                : ReadDisk(media, block * kBlockSize, size, buffer);
}

EFI_STATUS AttachedDrive::WriteBlocks(uint32_t media, EFI_LBA block, size_t size,
                                      const void* buffer) {
  return size % kBlockSize != 0 ? EFI_BAD_BUFFER_SIZE
                                : WriteDisk(media, block * kBlockSize, size, buffer);
}

EFI_STATUS AttachedDrive::ReadDisk(uint32_t, uint64_t offset, size_t size, void* buffer) {
  const EFI_STATUS status = CheckRange(offset, size);
  if (!EFI_ERROR(status))
    CopyInto({static_cast<uint8_t*>(buffer), size}, std::span(drive_.blocks).subspan(offset));
  return status;
}

EFI_STATUS AttachedDrive::WriteDisk(uint32_t, uint64_t offset, size_t size, const void* buffer) {
  const EFI_STATUS status = drive_.read_only ? EFI_WRITE_PROTECTED : CheckRange(offset, size);
  if (!EFI_ERROR(status))
    CopyInto(std::span(drive_.blocks).subspan(offset), {static_cast<const uint8_t*>(buffer), size});
  return status;
}

EFI_STATUS AttachedDrive::CheckRange(uint64_t offset, size_t size) const {
  if (!drive_.plugged) return EFI_NO_MEDIA;
  return offset <= drive_.blocks.size() && size <= drive_.blocks.size() - offset
             ? EFI_SUCCESS
             : EFI_INVALID_PARAMETER;
}

EFI_STATUS AttachedDrive::Identify(void* data, uint32_t* size) {
  Bytes answer(kBlockSize);
  std::string model = drive_.model;
  model.resize(kModelLength, ' ');
  // ATA swaps the two characters of each word.
  for (size_t i = 0; i < kModelLength; ++i) answer[kModelOffset + (i ^ 1)] = model[i];
  CopyInto(std::span(answer).subspan(kSectorCountOffset),
           BytesOf(static_cast<uint32_t>(drive_.capacity / kBlockSize)));
  return CopyOut(answer, size, data);
}

EFI_STATUS AttachedDrive::WhichIde(uint32_t* channel, uint32_t* device) {
  *channel = port_;
  *device = 0xFFFF;  // No port multiplier.
  return EFI_SUCCESS;
}

}  // namespace sim
