// The files that the graphics library can open.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "toolkit/files/device_file.h"

class PortFile {
 public:
  virtual ~PortFile() = default;

  // Fills the whole buffer and returns its size, or reads nothing and returns 0.
  virtual size_t Read(std::span<uint8_t> buffer) = 0;

  // Fails for a place beyond the end.
  virtual EFI_STATUS Seek(uint64_t offset, SeekFrom from) = 0;

  virtual uint64_t size() const = 0;
  virtual uint64_t position() const = 0;
};

// Opens "file://path", which is sought on the driver's own file system and then on the others,
// "file://fs1:\path", or a built-in file by its exact name. Null when there is no such file.
std::unique_ptr<PortFile> PortFileOpen(std::string_view name, OpenMode mode = OpenMode::kRead);
