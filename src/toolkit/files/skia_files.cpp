#include "toolkit/files/skia_files.h"

#include <cstdlib>
#include <string>

#include "SkOSFile.h"
#include "SkStream.h"
#include "toolkit/files/file_port.h"

namespace {

// Skia treats a FILE as opaque, so ours is a PortFile.
PortFile& Port(FILE* file) { return *reinterpret_cast<PortFile*>(file); }

uint64_t Remaining(FILE* file) { return Port(file).size() - Port(file).position(); }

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
  return reinterpret_cast<FILE*>(PortFileOpen(path, static_cast<OpenMode>(flags)).release());
}

void sk_fclose(FILE* file) { delete &Port(file); }

size_t sk_fgetsize(FILE* file) { return Port(file).size(); }

size_t sk_ftell(FILE* file) { return Port(file).position(); }

int sk_feof(FILE* file) { return Remaining(file) == 0; }

// Skia asks for more than is left, and skips by reading into no buffer.
size_t sk_fread(void* buffer, size_t count, FILE* file) {
  count = std::min<uint64_t>(count, Remaining(file));
  if (buffer) return Port(file).Read({static_cast<uint8_t*>(buffer), count});
  return EFI_ERROR(Port(file).Seek(count, SeekFrom::kCurrent)) ? 0 : count;
}

bool sk_fseek(FILE* file, size_t position) {
  return !EFI_ERROR(Port(file).Seek(position, SeekFrom::kStart));
}

bool sk_fmove(FILE* file, long offset) { return sk_fseek(file, sk_ftell(file) + offset); }

bool sk_frewind(FILE* file) { return sk_fseek(file, 0); }

bool sk_fidentical(FILE* a, FILE* b) { return a == b; }

// Nothing can be mapped, so Skia falls back to reading.
void* sk_fmmap(FILE*, size_t*) { return nullptr; }

void sk_fmunmap(const void*, size_t) {}
