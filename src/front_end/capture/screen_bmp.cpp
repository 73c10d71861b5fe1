#include "front_end/capture/screen_bmp.h"

#include <cstring>

namespace {

struct [[gnu::packed]] ScreenCaptureHeader {
  char signature[2] = {'B', 'M'};
  uint32_t file_size = 0;
  uint32_t reserved = 0;
  uint32_t pixel_offset = 54;
  uint32_t info_size = 40;
  uint32_t width = 0;
  uint32_t height = 0;  // Positive: the rows go from the bottom up.
  uint16_t planes = 1;
  uint16_t bits_per_pixel = 32;
  uint32_t compression = 0;
  uint32_t pixel_bytes = 0;
  uint32_t resolution_and_colours[4] = {};
};
static_assert(sizeof(ScreenCaptureHeader) == 54);

}  // namespace

PoolBuffer EncodeScreenBmp(std::span<const uint32_t> pixels, size_t width) {
  PoolBuffer file;
  if (width == 0 || !file.Allocate(sizeof(ScreenCaptureHeader) + pixels.size_bytes())) return file;

  ScreenCaptureHeader header;
  header.file_size = file.size();
  header.width = width;
  header.height = pixels.size() / width;
  header.pixel_bytes = pixels.size_bytes();
  std::memcpy(file.data(), &header, sizeof(header));

  uint8_t* out = file.data() + sizeof(header);
  for (size_t y = header.height; y-- != 0;) {
    const std::span<const uint32_t> row = pixels.subspan(y * width, width);
    std::memcpy(out, row.data(), row.size_bytes());
    out += row.size_bytes();
  }
  return file;
}
