#pragma once

#include "platform/device_path.h"
#include "simulator/devices/file_system.h"

namespace sim {

// The handles of a drive while the machine is on: Block I/O, Disk I/O, Disk Info on SATA, and its
// file system.
class AttachedDrive {
 public:
  AttachedDrive(Drive& drive, uint8_t port);

  const Drive& drive() const { return drive_; }

  // The path of the handle that has the file system.
  const DevicePath& volume_path() const {
    return drive_.partitioned ? partition_.path : whole_.path;
  }

  void RemoveHandles();

 private:
  struct Device {
    explicit Device(AttachedDrive* owner) : block_io(owner) {}

    Implemented<EFI_BLOCK_IO_PROTOCOL> block_io;
    EFI_BLOCK_IO_MEDIA media{};
    DevicePath path;
    EFI_HANDLE handle = nullptr;
  };

  void Publish(Device& device, DevicePath path, bool is_partition);
  EFI_STATUS ReadBlocks(uint32_t media, EFI_LBA block, size_t size, void* buffer);
  EFI_STATUS WriteBlocks(uint32_t media, EFI_LBA block, size_t size, const void* buffer);
  EFI_STATUS ReadDisk(uint32_t media, uint64_t offset, size_t size, void* buffer);
  EFI_STATUS WriteDisk(uint32_t media, uint64_t offset, size_t size, const void* buffer);
  EFI_STATUS CheckRange(uint64_t offset, size_t size) const;
  EFI_STATUS Identify(void* data, uint32_t* size);
  EFI_STATUS WhichIde(uint32_t* channel, uint32_t* device);

  Drive& drive_;
  uint8_t port_;
  Device whole_{this};
  Device partition_{this};
  Implemented<EFI_DISK_IO_PROTOCOL> disk_io_{this};
  Implemented<EFI_DISK_INFO_PROTOCOL> disk_info_{this};
  FileSystem file_system_;
};

}  // namespace sim
