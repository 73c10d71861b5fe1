#pragma once

#include <map>
#include <optional>
#include <string>

#include "support/bytes.h"

namespace sim {

// Paths are absolute, with backslashes, and compare without regard to case as on FAT.
struct PathOrder {
  bool operator()(const std::u16string& a, const std::u16string& b) const;
};

enum class Bus { kSata, kUsb, kVirtual };

// A drive as it lies on the desk: what it holds outlives every power cycle.
struct Drive {
  Bus bus = Bus::kSata;
  std::string model = "SIMULATED DISK";
  std::u16string label;

  // Folders exist by having files below them.
  std::map<std::u16string, Bytes, PathOrder> files;
  bool has_file_system = true;
  // Whether the file system is on a partition, a child of the drive's handle.
  bool partitioned = false;
  bool read_only = false;
  size_t capacity = 64 << 20;

  // What Block I/O sees; it has nothing to do with `files`.
  Bytes blocks = Bytes(4096);

  bool plugged = true;
  // How many more bytes the drive takes before it is pulled, in the middle of the write that
  // passes the limit; none for no limit.
  std::optional<size_t> pulled_after_bytes;
};

}  // namespace sim
