#pragma once

#include <list>

#include "platform/device_path.h"
#include "platform/uefi/firmware_volume.h"
#include "simulator/core/thunk.h"

namespace sim {

// One volume behind the Firmware Volume 2 protocol. Sections are not nested or compressed.
class FirmwareVolume {
 public:
  FirmwareVolume(const FirmwareVolume&) = delete;
  explicit FirmwareVolume(DevicePath path);

  // Adds a section to `file`, and the file if it is new.
  void AddSection(const EFI_GUID& file, uint8_t section_type, ConstByteSpan content);

  // Takes the files of a packed volume; false when it is malformed.
  bool AddFilesOf(ConstByteSpan volume);

  EFI_HANDLE handle() const { return handle_; }

 private:
  struct File {
    EFI_GUID name;
    uint8_t type;
    Bytes body;
  };

  EFI_STATUS ReadFile(const EFI_GUID* name, void** buffer, size_t* size, uint8_t* type,
                      uint32_t* attributes, uint32_t* authentication);
  EFI_STATUS ReadSection(const EFI_GUID* name, uint8_t type, size_t instance, void** buffer,
                         size_t* size, uint32_t* authentication);
  EFI_STATUS GetNextFile(void* key, uint8_t* type, EFI_GUID* name, uint32_t* attributes,
                         size_t* size);
  File* Find(const EFI_GUID& name);

  Implemented<EFI_FIRMWARE_VOLUME2_PROTOCOL> interface_{this};
  DevicePath path_;
  EFI_HANDLE handle_ = nullptr;
  std::vector<File> files_;
};

// All volumes, and the DXE service that publishes a packed one.
class FirmwareVolumes : public SingleInstance<FirmwareVolumes> {
 public:
  FirmwareVolumes();

  // For tests: a volume that is always there, at first empty.
  FirmwareVolume& builtin() { return volumes_.front(); }

 private:
  EFI_STATUS Process(const void* header, size_t size, EFI_HANDLE* handle);

  EFI_DXE_SERVICES dxe_services_{};
  std::list<FirmwareVolume> volumes_;
};

}  // namespace sim
