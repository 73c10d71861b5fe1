#include "toolkit/images/image_cache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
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

using Decoder = std::function<std::optional<SkBitmap>()>;

struct Entry {
  std::string key;
  SkBitmap bitmap{};
  // How the picture is made again; empty for one made from memory, which cannot be.
  Decoder decode;
  UT_hash_handle hh{};
};

void SetBitmap(Entry& entry, const SkBitmap& bitmap) {
  entry.bitmap = bitmap;
  entry.bitmap.lockPixels();  // A copy has no address for its pixels until then.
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

  const SkBitmap* FindOrDecode(std::string_view key, Decoder decode) {
    if (const Entry* entry = Find(key)) return &entry->bitmap;
    const std::optional<SkBitmap> bitmap = decode();
    if (!bitmap) return nullptr;
    Entry& entry = Store(key, *bitmap);
    entry.decode = std::move(decode);
    return &entry.bitmap;
  }

  Entry& Store(std::string_view key, const SkBitmap& bitmap) {
    Entry* entry = Find(key);
    if (!entry) {
      entry = new Entry{.key = std::string(key)};
      HASH_ADD_KEYPTR(hh, entries_, entry->key.data(), entry->key.size(), entry);
    }
    SetBitmap(*entry, bitmap);
    entry->decode = nullptr;
    return *entry;
  }

  template <typename Visit>
  void ForEachDecoded(Visit visit) {
    for (Entry* entry = entries_; entry; entry = static_cast<Entry*>(entry->hh.next)) {
      if (entry->decode) visit(*entry);
    }
  }

 private:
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
  return OrFallback(
      by_path_->FindOrDecode(path, [path = std::string(path)] { return DecodeImageFile(path); }));
}

const SkBitmap* CImageCache::GetPackageImage(const EFI_GUID& guid, uint16_t id) {
  if (id == 0) {
    return OrFallback(
        by_guid_->FindOrDecode(KeyOf(guid), [guid] { return DecodeFirmwareVolumeImage(guid); }));
  }
  return OrFallback(
      by_id_->FindOrDecode(KeyOf(id), [guid, id] { return DecodePackageImage(guid, id); }));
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
  return &by_guid_->Store(KeyOf(key), bitmap).bitmap;
}

std::array<CImageCache::Table*, 3> CImageCache::Tables() const {
  return {by_path_.get(), by_id_.get(), by_guid_.get()};
}

void CImageCache::ReleaseDecodedPictures() {
  for (Table* table : Tables()) {
    table->ForEachDecoded([](Entry& entry) { entry.bitmap.reset(); });
  }
}

void CImageCache::DecodeReleasedPictures() {
  // The fallback first, as it stands in for any other that cannot be had again.
  const auto decode_again = [this](Entry& entry) {
    if (entry.bitmap.getPixels()) return;
    const std::optional<SkBitmap> bitmap = entry.decode();
    if (bitmap) {
      SetBitmap(entry, *bitmap);
    } else if (fallback_ && &entry.bitmap != fallback_) {
      SetBitmap(entry, *fallback_);
    }
  };
  by_path_->ForEachDecoded([&](Entry& entry) {
    if (&entry.bitmap == fallback_) decode_again(entry);
  });
  for (Table* table : Tables()) {
    table->ForEachDecoded(decode_again);
  }
}

size_t CImageCache::DecodedBytes() {
  size_t bytes = 0;
  for (Table* table : Tables()) {
    table->ForEachDecoded([&](Entry& entry) {
      if (entry.bitmap.getPixels()) bytes += entry.bitmap.getSize();
    });
  }
  return bytes;
}

const SkBitmap* CImageCache::OrFallback(const SkBitmap* bitmap) const {
  return bitmap ? bitmap : fallback_;
}

CImageCache& GetImageCache() {
  static CImageCache cache;
  return cache;
}
