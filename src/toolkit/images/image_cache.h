#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/protocols/image_package.h"

class SkBitmap;

// Decodes each picture once and lends the bitmap to everyone who asks, for as long as the driver
// runs. A picture that cannot be had is answered with the fallback picture, "file://invalid.png",
// which is null when that is missing too. Failures are not remembered.
class CImageCache {
 public:
  CImageCache();
  ~CImageCache();

  // `path` is a name of the file port.
  const SkBitmap* GetImageByPath(std::string_view path);

  // Picture `id` of an image package. Ids are unique across packages: the first picture decoded
  // for one answers for all. With id 0, `guid` names a firmware file whose raw section is decoded.
  const SkBitmap* GetPackageImage(const EFI_GUID& guid, uint16_t id);

  // A picture made of raw 32-bit pixels, which replaces the earlier one with the same key. Rows
  // that `pixels` lacks are transparent.
  const SkBitmap* GetImageFromMemory(std::span<const uint8_t> pixels, int width, int height,
                                     const EFI_GUID& key);

  // The pixels held by decoded pictures.
  size_t DecodedBytes();

 private:
  class Table;

  // Every table, for what is done to all the pictures alike.
  std::array<Table*, 3> Tables() const;
  const SkBitmap* OrFallback(const SkBitmap* bitmap) const;

  std::unique_ptr<Table> by_path_;
  std::unique_ptr<Table> by_id_;
  std::unique_ptr<Table> by_guid_;
  const SkBitmap* fallback_ = nullptr;
};

CImageCache& GetImageCache();

// Frees the cache with every picture in it, its entries and tables too, for a time when no widget
// is left to point at one; GetImageCache() makes it anew, and each picture is decoded again as it
// is asked for. A boot from the setup gives the booting system the memory: what outlived it, all
// through the setup's pages, cut the free memory into pieces.
void ForgetImageCache();
// Whether the cache is made, for the tests.
bool ImageCacheExists();
