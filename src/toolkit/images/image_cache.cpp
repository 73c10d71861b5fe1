#include "toolkit/images/image_cache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "SkBitmap.h"
#include "toolkit/images/image_sources.h"

#define uthash_fatal(message) std::abort()
#include <uthash.h>

namespace {

constexpr std::string_view kFallbackPath = "file://invalid.png";

template <typename T>
std::string_view KeyOf(const T& value) {
  return {reinterpret_cast<const char*>(&value), sizeof(value)};
}

}  // namespace

// Bitmaps by key bytes. A bitmap keeps its address when it is replaced, as widgets point at it.
class CImageCache::Table {
 public:
  ~Table() {
    Entry* entry = entries_;
    HASH_CLEAR(hh, entries_);
    while (entry) delete std::exchange(entry, static_cast<Entry*>(entry->hh.next));
  }

  template <typename Decode>
  const SkBitmap* FindOrDecode(std::string_view key, Decode decode) {
    if (const Entry* entry = Find(key)) return &entry->bitmap;
    const std::optional<SkBitmap> bitmap = decode();
    return bitmap ? Store(key, *bitmap) : nullptr;
  }

  const SkBitmap* Store(std::string_view key, const SkBitmap& bitmap) {
    Entry* entry = Find(key);
    if (!entry) {
      entry = new Entry{.key = std::string(key)};
      HASH_ADD_KEYPTR(hh, entries_, entry->key.data(), entry->key.size(), entry);
    }
    entry->bitmap = bitmap;
    entry->bitmap.lockPixels();  // A copy has no address for its pixels until then.
    return &entry->bitmap;
  }

 private:
  struct Entry {
    std::string key;
    SkBitmap bitmap{};
    UT_hash_handle hh{};
  };

  Entry* Find(std::string_view key) const {
    Entry* entry = nullptr;
    HASH_FIND(hh, entries_, key.data(), key.size(), entry);
    return entry;
  }

  Entry* entries_ = nullptr;
};

CImageCache::CImageCache()
    : by_path_(std::make_unique<Table>()),
      by_id_(std::make_unique<Table>()),
      by_guid_(std::make_unique<Table>()) {
  fallback_ = GetImageByPath(kFallbackPath);
}

CImageCache::~CImageCache() = default;

const SkBitmap* CImageCache::GetImageByPath(std::string_view path) {
  return OrFallback(by_path_->FindOrDecode(path, [&] { return DecodeImageFile(path); }));
}

const SkBitmap* CImageCache::GetPackageImage(const EFI_GUID& guid, uint16_t id) {
  if (id == 0) {
    return OrFallback(
        by_guid_->FindOrDecode(KeyOf(guid), [&] { return DecodeFirmwareVolumeImage(guid); }));
  }
  return OrFallback(by_id_->FindOrDecode(KeyOf(id), [&] { return DecodePackageImage(guid, id); }));
}

const SkBitmap* CImageCache::GetImageFromMemory(std::span<const uint8_t> pixels, int width,
                                                int height, const EFI_GUID& key) {
  SkBitmap bitmap;
  if (pixels.empty() || width <= 0 || height <= 0 ||
      !bitmap.tryAllocPixels(SkImageInfo::MakeN32Premul(width, height))) {
    return fallback_;
  }
  bitmap.eraseColor(SK_ColorTRANSPARENT);
  std::memcpy(bitmap.getPixels(), pixels.data(), std::min(pixels.size(), bitmap.getSize()));
  return by_guid_->Store(KeyOf(key), bitmap);
}

const SkBitmap* CImageCache::OrFallback(const SkBitmap* bitmap) const {
  return bitmap ? bitmap : fallback_;
}

CImageCache& GetImageCache() {
  static CImageCache cache;
  return cache;
}
