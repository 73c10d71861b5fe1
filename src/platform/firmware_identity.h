// Which board and which release this firmware is.
#pragma once

#include <cstdint>
#include <string>

inline constexpr char kBoardName[] = "HALOX K720M-R";

// The model, as update images and the update service spell it.
inline constexpr char kBoardFileName[] = "HALOX-K720M-R";

struct FirmwareRelease {
  std::string version;  // Four digits.
  std::string date;     // MM/DD/YYYY.

  uint64_t number() const;
};

// The release is a file of the firmware volume, so that tools/make_update.py can stamp an image
// without compiling it anew. Without that file it is the one of the build settings.
FirmwareRelease RunningRelease();
