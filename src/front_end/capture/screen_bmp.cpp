/*
 * Builds the whole file in one buffer, the header first and then the rows in reverse order.
 */
#include "front_end/capture/screen_bmp.h"

#include <cstddef>
#include <cstring>

#include "post_boot/images/bmp.h"

PoolBuffer EncodeScreenBmp(std::span<const uint32_t> pixels, size_t width) {
  PoolBuffer file;
  // A width of zero would divide by zero in the height below.
  if (width == 0 || !file.Allocate(sizeof(BMP_HEADER) + pixels.size_bytes())) return file;

  BMP_HEADER header{};
  header.signature = BMP_HEADER::kSignature;
  header.file_size = file.size();
  header.pixel_offset = sizeof(header);
  header.info_size = sizeof(header) - offsetof(BMP_HEADER, info_size);
  header.width = width;
  header.height = pixels.size() / width;
  header.planes = 1;
  header.bits_per_pixel = 32;
  header.image_size = pixels.size_bytes();
  std::memcpy(file.data(), &header, sizeof(header));

  uint8_t* out = file.data() + sizeof(header);
  // A BMP with a positive height starts with its bottom row, so y runs from height - 1 down to 0.
  for (size_t y = header.height; y-- != 0;) {
    const std::span<const uint32_t> row = pixels.subspan(y * width, width);
    std::memcpy(out, row.data(), row.size_bytes());
    out += row.size_bytes();
  }
  return file;
}
