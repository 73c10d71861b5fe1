#pragma once

#include "platform/uefi/media.h"
#include "simulator/core/thunk.h"
#include "simulator/devices/drive.h"

namespace sim {

// Simple File System over a drive's files.
class FileSystem {
 public:
  explicit FileSystem(Drive& drive);

  EFI_SIMPLE_FILE_SYSTEM_PROTOCOL* protocol() { return interface_.get(); }

 private:
  EFI_STATUS OpenVolume(EFI_FILE_PROTOCOL** root);

  Implemented<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL> interface_{this};
  Drive& drive_;
};

}  // namespace sim
