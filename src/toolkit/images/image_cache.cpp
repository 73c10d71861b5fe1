#include "toolkit/images/image_cache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// What a picture is made from; a decoder captures nothing, so an entry needs no block of its own.
struct Source {
  std::string_view key;
  EFI_GUID guid{};
  uint16_t id = 0;
};
using Decoder = std::optional<SkBitmap> (*)(const Source& source);

// The names of the setup's own pictures fit inside an entry; a file's path may not.
constexpr size_t kShortKeySize = 48;

struct Entry {
  // The key's bytes; a name of the file port may be longer than fits here.
  std::string_view key() const {
    return long_key.empty() ? std::string_view(short_key, short_size) : std::string_view(long_key);
  }
  void SetKey(std::string_view bytes) {
    if (bytes.size() <= sizeof(short_key)) {
      std::memcpy(short_key, bytes.data(), bytes.size());
      short_size = static_cast<uint8_t>(bytes.size());
    } else {
      long_key = std::string(bytes);
    }
  }

  char short_key[kShortKeySize]{};
  uint8_t short_size = 0;
  std::string long_key;
  SkBitmap bitmap{};
  // What decoded the picture; null for one made from memory.
  Decoder decode = nullptr;
  UT_hash_handle hh{};
};

void SetBitmap(Entry& entry, const SkBitmap& bitmap) {
  entry.bitmap = bitmap;
  entry.bitmap.lockPixels();  // A copy has no address for its pixels until then.
}

std::optional<SkBitmap> DecodeFile(const Source& source) { return DecodeImageFile(source.key); }
std::optional<SkBitmap> DecodeVolumeFile(const Source& source) {
  return DecodeFirmwareVolumeImage(source.guid);
}
std::optional<SkBitmap> DecodeFromPackage(const Source& source) {
  return DecodePackageImage(source.guid, source.id);
}

}  // namespace

// Bitmaps by key bytes. A bitmap keeps its address when it is replaced, as widgets point at it.
// Entries are never freed one by one, and lie together in chunks, a block for each made whenever a
// widget first asked being many more blocks.
class CImageCache::Table {
 public:
  ~Table() { HASH_CLEAR(hh, entries_); }

  const SkBitmap* FindOrDecode(const Source& source, Decoder decode) {
    if (const Entry* entry = Find(source.key)) return &entry->bitmap;
    const std::optional<SkBitmap> bitmap = decode(source);
    if (!bitmap) return nullptr;
    Entry& entry = Store(source.key, *bitmap);
    entry.decode = decode;
    return &entry.bitmap;
  }

  Entry& Store(std::string_view key, const SkBitmap& bitmap) {
    Entry* entry = Find(key);
    if (!entry) {
      entry = &NewEntry();
      entry->SetKey(key);
      const std::string_view stored = entry->key();
      HASH_ADD_KEYPTR(hh, entries_, stored.data(), stored.size(), entry);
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
  static constexpr size_t kChunkEntries = 16;

  Entry* Find(std::string_view key) const {
    Entry* entry = nullptr;
    HASH_FIND(hh, entries_, key.data(), key.size(), entry);
    return entry;
  }

  Entry& NewEntry() {
    if (chunks_.empty() || used_ == kChunkEntries) {
      chunks_.push_back(std::make_unique<Entry[]>(kChunkEntries));
      used_ = 0;
    }
    return chunks_.back()[used_++];
  }

  Entry* entries_ = nullptr;
  std::vector<std::unique_ptr<Entry[]>> chunks_;
  size_t used_ = 0;
};

CImageCache::CImageCache()
    : by_path_(std::make_unique<Table>()),
      by_id_(std::make_unique<Table>()),
      by_guid_(std::make_unique<Table>()) {
  fallback_ = GetImageByPath(kFallbackPath);
}

CImageCache::~CImageCache() = default;

const SkBitmap* CImageCache::GetImageByPath(std::string_view path) {
  return OrFallback(by_path_->FindOrDecode({.key = path}, DecodeFile));
}

const SkBitmap* CImageCache::GetPackageImage(const EFI_GUID& guid, uint16_t id) {
  if (id == 0) {
    return OrFallback(by_guid_->FindOrDecode({.key = KeyOf(guid), .guid = guid}, DecodeVolumeFile));
  }
  return OrFallback(
      by_id_->FindOrDecode({.key = KeyOf(id), .guid = guid, .id = id}, DecodeFromPackage));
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

namespace {
std::unique_ptr<CImageCache> gImageCache;
}  // namespace

CImageCache& GetImageCache() {
  if (!gImageCache) gImageCache = std::make_unique<CImageCache>();
  return *gImageCache;
}

void ForgetImageCache() { gImageCache.reset(); }

bool ImageCacheExists() { return gImageCache != nullptr; }
