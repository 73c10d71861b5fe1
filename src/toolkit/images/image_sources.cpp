#include "toolkit/images/image_sources.h"

#include "platform/firmware_file.h"
#include "platform/protocol.h"
#include "platform/protocols/image_package.h"
#include "toolkit/files/skia_files.h"
#include "toolkit/images/image_decoder.h"

namespace {

// Pictures that the provider serves as the frames of an animation.
struct FrameRange {
  uint16_t first_id;
  uint16_t last_id;
  uint16_t id_of_frame_zero;
};
constexpr FrameRange kFrameRanges[] = {{2384, 2414, 2385}, {2415, 2444, 2415}};
constexpr uint32_t kFrameCount = 28;

EFI_STATUS FetchImage(IMAGE_PACKAGE_PROTOCOL* provider, const EFI_GUID& package, uint16_t id,
                      const uint8_t*& data, size_t& size) {
  for (const FrameRange& range : kFrameRanges) {
    if (id < range.first_id || id > range.last_id) continue;
    return provider->GetImageFrame(provider, &package, id, kFrameCount, id - range.id_of_frame_zero,
                                   &data, &size);
  }
  return provider->GetImage(provider, &package, id, &data, &size);
}

}  // namespace

std::optional<SkBitmap> DecodeImageFile(std::string_view path) {
  const sk_sp<SkData> file = ReadPortFile(path);
  return file ? DecodeImage({file->bytes(), file->size()}) : std::nullopt;
}

std::optional<SkBitmap> DecodeFirmwareVolumeImage(const EFI_GUID& file) {
  const auto section = ReadFirmwareFileSection(file);
  return section ? DecodeImage(*section) : std::nullopt;
}

std::optional<SkBitmap> DecodePackageImage(const EFI_GUID& package, uint16_t id) {
  auto* provider = LocateProtocol<IMAGE_PACKAGE_PROTOCOL>();
  const uint8_t* data = nullptr;
  size_t size = 0;
  if (!provider || FetchImage(provider, package, id, data, size) != EFI_SUCCESS || !data) {
    return std::nullopt;
  }
  return DecodeImage({data, size});
}
