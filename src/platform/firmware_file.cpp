#include "platform/firmware_file.h"

#include "platform/pool.h"
#include "platform/protocol.h"

std::optional<Bytes> ReadFirmwareSection(EFI_HANDLE volume, const EFI_GUID& file,
                                         uint8_t section_type, size_t instance) {
  auto* reader = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(volume);
  void* data = nullptr;
  size_t size = 0;
  uint32_t authentication = 0;
  if (!reader || EFI_ERROR(reader->ReadSection(reader, &file, section_type, instance, &data, &size,
                                               &authentication))) {
    return std::nullopt;
  }
  const PoolPtr<uint8_t> owner(static_cast<uint8_t*>(data));
  return CopyBytes({owner.get(), size});
}

std::optional<Bytes> ReadFirmwareFileSection(const EFI_GUID& file, uint8_t section_type) {
  for (EFI_HANDLE volume : LocateHandles<EFI_FIRMWARE_VOLUME2_PROTOCOL>()) {
    if (auto section = ReadFirmwareSection(volume, file, section_type)) return section;
  }
  return std::nullopt;
}

EFI_HANDLE FindFirmwareFile(const EFI_GUID& file) {
  for (EFI_HANDLE volume : LocateHandles<EFI_FIRMWARE_VOLUME2_PROTOCOL>()) {
    auto* reader = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(volume);
    size_t size = 0;
    uint8_t type = 0;
    uint32_t attributes = 0;
    uint32_t authentication = 0;
    if (!EFI_ERROR(
            reader->ReadFile(reader, &file, nullptr, &size, &type, &attributes, &authentication)))
      return volume;
  }
  return nullptr;
}
