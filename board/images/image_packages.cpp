#include "board/images/image_packages.h"

#include <algorithm>
#include <list>

#include "platform/firmware_file.h"
#include "platform/protocol.h"
#include "platform/protocols/image_package.h"
#include "support/byte_reader.h"

namespace board {
namespace {

struct Package {
  EFI_GUID guid;
  Bytes content;
};

struct IndexEntry {
  uint32_t id;
  uint32_t offset;
  uint32_t size;
};

std::list<Package> loaded;

auto Find(const EFI_GUID& guid) {
  return std::find_if(loaded.begin(), loaded.end(),
                      [&](const Package& package) { return package.guid == guid; });
}

EFI_STATUS EFIAPI LoadPackage(IMAGE_PACKAGE_PROTOCOL*, const EFI_GUID* guid) {
  if (Find(*guid) != loaded.end()) return EFI_SUCCESS;
  auto content = ReadFirmwareFileSection(*guid);
  if (!content) return EFI_NOT_FOUND;
  loaded.push_back({*guid, std::move(*content)});
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI UnloadPackage(IMAGE_PACKAGE_PROTOCOL*, const EFI_GUID* guid) {
  const auto package = Find(*guid);
  if (package == loaded.end()) return EFI_NOT_FOUND;
  loaded.erase(package);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetImage(IMAGE_PACKAGE_PROTOCOL*, const EFI_GUID* guid, uint32_t id,
                           const uint8_t** data, size_t* size) {
  const auto package = Find(*guid);
  if (package == loaded.end()) return EFI_NOT_READY;
  ByteReader in(package->content);
  for (uint32_t left = in.Le32(); left != 0 && in.ok(); --left) {
    const auto entry = in.Read<IndexEntry>();
    if (entry.id != id) continue;
    in.Seek(entry.offset);
    const ConstByteSpan picture = in.Bytes(entry.size);
    *data = picture.data();
    *size = picture.size();
    return in.ok() ? EFI_SUCCESS : EFI_VOLUME_CORRUPTED;
  }
  return EFI_NOT_FOUND;
}

// Each frame is stored under the id by which it is asked for.
EFI_STATUS EFIAPI GetImageFrame(IMAGE_PACKAGE_PROTOCOL* self, const EFI_GUID* guid, uint32_t id,
                                uint32_t frame_count, int32_t index, const uint8_t** data,
                                size_t* size) {
  if (index < 0 || static_cast<uint32_t>(index) >= frame_count) return EFI_INVALID_PARAMETER;
  return GetImage(self, guid, id, data, size);
}

IMAGE_PACKAGE_PROTOCOL protocol = {{}, LoadPackage, GetImage, UnloadPackage, GetImageFrame};

}  // namespace

void InstallImagePackages() { InstallProtocol(&protocol); }

}  // namespace board
