// Read access to the firmware's storage by name:
//
//   fs0:\dir\name     a file on a file system; the start of a volume label may stand for "fs0"
//   fv0:name[:type]   a firmware file (or one section of it) by GUID or user-interface name;
//                     the whole volume when the name is empty
//   a:start[:length]  a range of memory
//   blk0:start[:length]  a range of a block device
//   lf0:              what a load-file device supplies
//
// Device numbers are decimal and count the handles of that kind; the others are hexadecimal.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/uefi/base.h"

enum class SeekFrom { kStart, kCurrent, kEnd };

enum class OpenMode : uint16_t { kRead = 1, kWrite = 2, kReadWrite = 3 };

class DeviceFile {
 public:
  virtual ~DeviceFile() = default;

  // Fills the whole buffer, or reads nothing and gives EFI_END_OF_FILE when less than that is left.
  virtual EFI_STATUS Read(std::span<uint8_t> buffer);

  // EFI_NOT_FOUND for a place beyond the end, EFI_UNSUPPORTED for an offset from the end.
  virtual EFI_STATUS Seek(uint64_t offset, SeekFrom from);

  virtual uint64_t GetSize() const { return size_; }
  uint64_t position() const { return position_; }

 protected:
  explicit DeviceFile(uint64_t size) : size_(size) {}

  // The range is known to lie inside the file.
  virtual EFI_STATUS ReadAt(uint64_t position, std::span<uint8_t> buffer) = 0;

 private:
  uint64_t size_;
  uint64_t position_ = 0;
};

// Null when the name is malformed, the device or file is missing, or it cannot be opened.
std::unique_ptr<DeviceFile> DeviceFileOpen(std::string_view name, OpenMode mode);
