// Uncompressed, bottom-up BMP files.
#pragma once

#include "post_boot/images/image.h"
#include "support/bytes.h"

struct [[gnu::packed]] BMP_HEADER {
  static constexpr uint16_t kSignature = 'B' | 'M' << 8;

  uint16_t signature;
  uint32_t file_size;
  uint32_t reserved;
  uint32_t pixel_offset;
  uint32_t info_size;  // From this field to the colour table.
  uint32_t width;
  uint32_t height;
  uint16_t planes;
  uint16_t bits_per_pixel;
  uint32_t compression;
  uint32_t image_size;
  uint32_t resolution_and_colour_counts[4];
};
static_assert(sizeof(BMP_HEADER) == 54);

// Takes 1, 4, 8, 24 and 32 bits per pixel, after an information header of 16 bytes (OS/2 2.x) or
// more. EFI_UNSUPPORTED for anything else, for pixels that would start inside the headers or the
// counted colours, for a file that is cut short and for a picture without pixels. A pixel whose
// colour is missing is black.
EFI_STATUS DecodeBmpImage(ConstByteSpan file, Image& image);

// The picture as a 24-bit file. `file` must be zero-filled and hold BmpFileSize() bytes.
size_t BmpFileSize(const Image& image);
void EncodeBmpImage(const Image& image, ByteSpan file);
