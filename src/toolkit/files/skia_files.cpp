#include "toolkit/files/skia_files.h"

#include <cstdlib>
#include <string>

#include "SkOSFile.h"
#include "SkStream.h"
#include "toolkit/files/file_port.h"

namespace {

// Skia treats a FILE as opaque, so ours is a PortFile between two tags. A pointer that Skia hands
// back without them is refused, as if the file were empty and could not be moved in.
constexpr uint32_t kFrontTag = 0x4B4D4641;  // "AFMK"
constexpr uint32_t kBackTag = 0x444D5A56;   // "VZMD"

struct TaggedFile {
  uint32_t front = kFrontTag;
  std::unique_ptr<PortFile> file;
  uint32_t back = kBackTag;
};

PortFile* Port(FILE* handle) {
  auto* tagged = reinterpret_cast<TaggedFile*>(handle);
  if (!tagged || tagged->front != kFrontTag || tagged->back != kBackTag) return nullptr;
  return tagged->file.get();
}

uint64_t Remaining(PortFile& file) { return file.size() - file.position(); }

}  // namespace

sk_sp<SkData> ReadPortFile(std::string_view name) {
  SkFILEStream stream(std::string(name).c_str());
  if (!stream.isValid() || stream.getLength() == 0) return nullptr;

  // A file on a drive may be larger than memory, and SkData's own allocation cannot fail.
  const size_t size = stream.getLength();
  void* bytes = sk_malloc_flags(size, 0);
  if (!bytes) return nullptr;
  sk_sp<SkData> data = SkData::MakeFromMalloc(bytes, size);
  return stream.read(bytes, size) == size ? data : nullptr;
}

FILE* sk_fopen(const char path[], SkFILE_Flags flags) {
  std::unique_ptr<PortFile> file = PortFileOpen(path, static_cast<OpenMode>(flags));
  if (!file) return nullptr;
  return reinterpret_cast<FILE*>(new TaggedFile{.file = std::move(file)});
}

void sk_fclose(FILE* handle) {
  if (Port(handle)) delete reinterpret_cast<TaggedFile*>(handle);
}

size_t sk_fgetsize(FILE* handle) {
  PortFile* file = Port(handle);
  return file ? file->size() : 0;
}

size_t sk_ftell(FILE* handle) {
  PortFile* file = Port(handle);
  return file ? file->position() : 0;
}

int sk_feof(FILE* handle) {
  PortFile* file = Port(handle);
  return !file || Remaining(*file) == 0;
}

// Skia asks for more than is left, and skips by reading into no buffer.
size_t sk_fread(void* buffer, size_t count, FILE* handle) {
  PortFile* file = Port(handle);
  if (!file) return 0;
  count = std::min<uint64_t>(count, Remaining(*file));
  if (buffer) return file->Read({static_cast<uint8_t*>(buffer), count});
  return EFI_ERROR(file->Seek(count, SeekFrom::kCurrent)) ? 0 : count;
}

// The port opens nothing for writing, so Skia's writing stream never has a file to write to.
size_t sk_fwrite(const void*, size_t, FILE*) { return 0; }

void sk_fflush(FILE*) {}

bool sk_fseek(FILE* handle, size_t position) {
  PortFile* file = Port(handle);
  return file && !EFI_ERROR(file->Seek(position, SeekFrom::kStart));
}

bool sk_fmove(FILE* file, long offset) { return sk_fseek(file, sk_ftell(file) + offset); }

bool sk_frewind(FILE* file) { return sk_fseek(file, 0); }

bool sk_fidentical(FILE* a, FILE* b) { return a == b; }

// Nothing can be mapped, so Skia falls back to reading.
void* sk_fmmap(FILE*, size_t*) { return nullptr; }

void sk_fmunmap(const void*, size_t) {}
