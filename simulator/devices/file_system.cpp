#include "simulator/devices/file_system.h"

#include <algorithm>
#include <set>

#include "simulator/core/copy_out.h"
#include "simulator/services/clock.h"
#include "support/byte_writer.h"
#include "support/text.h"

namespace sim {
namespace {

constexpr char16_t kSeparator = u'\\';
constexpr uint32_t kClusterSize = 512;

// The root is the empty path. Nothing for a name that FAT refuses or that leaves the root.
std::optional<std::u16string> Resolve(std::u16string path, std::u16string_view name) {
  if (name.starts_with(kSeparator)) path.clear();
  while (!name.empty()) {
    const auto step = name.substr(0, name.find(kSeparator));
    name.remove_prefix(std::min(step.size() + 1, name.size()));
    if (step.find_first_of(u"/:*?\"<>|") != std::u16string_view::npos ||
        (step == u".." && path.empty()))
      return std::nullopt;
    if (step == u"..") {
      path.erase(path.rfind(kSeparator));
    } else if (!step.empty() && step != u".") {
      (path += kSeparator) += step;
    }
  }
  return path;
}

// Deletes itself when it is closed.
class OpenFile {
 public:
  static EFI_FILE_PROTOCOL* Create(Drive& drive, std::u16string path, bool writable) {
    return (new OpenFile(drive, std::move(path), writable))->interface_.get();
  }

 private:
  OpenFile(Drive& drive, std::u16string path, bool writable)
      : drive_(drive), path_(std::move(path)), writable_(writable) {
    interface_.Open = kMethod<&OpenFile::Open>;
    interface_.Close = kMethod<&OpenFile::Close>;
    interface_.Delete = kMethod<&OpenFile::Delete>;
    interface_.Read = kMethod<&OpenFile::Read>;
    interface_.Write = kMethod<&OpenFile::Write>;
    interface_.GetPosition = kMethod<&OpenFile::GetPosition>;
    interface_.SetPosition = kMethod<&OpenFile::SetPosition>;
    interface_.GetInfo = kMethod<&OpenFile::GetInfo>;
    interface_.SetInfo = kMethod<&OpenFile::SetInfo>;
    interface_.Flush = kMethod<&OpenFile::CheckWritable>;
  }

  EFI_STATUS Open(EFI_FILE_PROTOCOL** opened, const char16_t* name, uint64_t mode,
                  uint64_t attributes) {
    if (!drive_.plugged) return EFI_NO_MEDIA;
    const auto path = Resolve(path_, ViewOf(name));
    if (!path) return EFI_INVALID_PARAMETER;
    if ((mode & EFI_FILE_MODE_WRITE) && drive_.read_only) return EFI_WRITE_PROTECTED;
    if (!path->empty() && !Content(*path) && Children(*path).empty()) {
      if (!(mode & EFI_FILE_MODE_CREATE)) return EFI_NOT_FOUND;
      if (!(attributes & EFI_FILE_DIRECTORY)) drive_.files[*path] = {};
    }
    // A file tells the name that it was given when it was made, as on FAT.
    const auto file = drive_.files.find(*path);
    *opened = Create(drive_, file == drive_.files.end() ? *path : file->first,
                     mode & EFI_FILE_MODE_WRITE);
    return EFI_SUCCESS;
  }

  EFI_STATUS Close() {
    delete this;
    return EFI_SUCCESS;
  }

  EFI_STATUS Delete() {
    const bool deleted = !EFI_ERROR(CheckWritable()) && drive_.files.erase(path_) != 0;
    Close();
    return deleted ? EFI_SUCCESS : EFI_WARN_DELETE_FAILURE;
  }

  EFI_STATUS Read(size_t* size, void* buffer) {
    if (!drive_.plugged) return EFI_NO_MEDIA;
    const Bytes* content = Content(path_);
    if (!content) return ReadEntry(size, buffer);
    if (position_ > content->size()) return EFI_DEVICE_ERROR;
    *size =
        CopyInto({static_cast<uint8_t*>(buffer), *size}, std::span(*content).subspan(position_));
    position_ += *size;
    return EFI_SUCCESS;
  }

  EFI_STATUS ReadEntry(size_t* size, void* buffer) {
    std::vector<std::u16string> names = Children(path_);
    if (!path_.empty()) names.insert(names.begin(), {u".", u".."});
    if (position_ >= names.size()) return CopyOut({}, size, buffer);
    const EFI_STATUS status =
        CopyOut(Describe(path_ + kSeparator + names[position_]), size, buffer);
    if (!EFI_ERROR(status)) ++position_;
    return status;
  }

  EFI_STATUS Write(size_t* size, const void* buffer) {
    const size_t wanted = std::exchange(*size, 0);
    const size_t taken = std::min(wanted, drive_.pulled_after_bytes.value_or(wanted));
    const EFI_STATUS status = Resize(std::max(SizeOf(path_), position_ + taken));
    if (EFI_ERROR(status)) return status;
    *size = CopyInto(std::span(*Content(path_)).subspan(position_),
                     {static_cast<const uint8_t*>(buffer), taken});
    position_ += taken;
    if (drive_.pulled_after_bytes) *drive_.pulled_after_bytes -= taken;
    if (taken == wanted) return EFI_SUCCESS;
    drive_.plugged = false;
    return EFI_DEVICE_ERROR;
  }

  EFI_STATUS GetPosition(uint64_t* position) {
    *position = position_;
    return Content(path_) ? EFI_SUCCESS : EFI_UNSUPPORTED;
  }

  EFI_STATUS SetPosition(uint64_t position) {
    if (!Content(path_) && position != 0) return EFI_UNSUPPORTED;
    position_ = position == kEndOfFilePosition ? SizeOf(path_) : position;
    return EFI_SUCCESS;
  }

  EFI_STATUS GetInfo(const EFI_GUID* type, size_t* size, void* buffer) {
    if (!drive_.plugged) return EFI_NO_MEDIA;
    if (*type == EFI_FILE_INFO::kGuid) return CopyOut(Describe(path_), size, buffer);
    ByteWriter info;
    if (*type == EFI_FILE_SYSTEM_INFO::kGuid) {
      info.Le64(offsetof(EFI_FILE_SYSTEM_INFO, VolumeLabel) +
                (drive_.label.size() + 1) * sizeof(char16_t));
      info.Le64(drive_.read_only).Le64(drive_.capacity).Le64(FreeSpace()).Le32(kClusterSize);
    } else if (*type != kFileSystemVolumeLabelGuid) {
      return EFI_UNSUPPORTED;
    }
    return CopyOut(info.Utf16z(drive_.label).bytes(), size, buffer);
  }

  EFI_STATUS SetInfo(const EFI_GUID* type, size_t size, const void* buffer) {
    constexpr size_t kNameOffset = offsetof(EFI_FILE_INFO, FileName);
    if (*type != EFI_FILE_INFO::kGuid || size < kNameOffset) return EFI_UNSUPPORTED;
    const ConstByteSpan info(static_cast<const uint8_t*>(buffer), size);
    const EFI_STATUS status = Rename(Utf16FromBytes(info.subspan(kNameOffset)));
    if (EFI_ERROR(status)) return status;
    return Resize(static_cast<const EFI_FILE_INFO*>(buffer)->FileSize);
  }

  // A name without a backslash keeps the file in its folder. Files only, and onto no other.
  EFI_STATUS Rename(std::u16string_view name) {
    const size_t folder_end = path_.rfind(kSeparator);
    if (name.empty() || name == std::u16string_view(path_).substr(folder_end + 1))
      return EFI_SUCCESS;
    if (const EFI_STATUS status = CheckWritable(); EFI_ERROR(status)) return status;
    const auto target = Resolve(path_.substr(0, folder_end), name);
    if (!Content(path_) || !target || target->empty()) return EFI_INVALID_PARAMETER;
    if (Content(*target) || !Children(*target).empty()) return EFI_ACCESS_DENIED;
    auto file = drive_.files.extract(path_);
    file.key() = *target;
    drive_.files.insert(std::move(file));
    path_ = *target;
    return EFI_SUCCESS;
  }

  EFI_STATUS CheckWritable() {
    if (!drive_.plugged) return EFI_NO_MEDIA;
    return writable_ ? EFI_SUCCESS : EFI_ACCESS_DENIED;
  }

  EFI_STATUS Resize(size_t size) {
    if (const EFI_STATUS status = CheckWritable(); EFI_ERROR(status)) return status;
    if (!Content(path_)) return EFI_UNSUPPORTED;
    if (size > SizeOf(path_) + FreeSpace()) return EFI_VOLUME_FULL;
    Content(path_)->resize(size);
    return EFI_SUCCESS;
  }

  Bytes* Content(const std::u16string& path) const {
    const auto found = drive_.files.find(path);
    return found == drive_.files.end() ? nullptr : &found->second;
  }

  size_t SizeOf(const std::u16string& path) const {
    return Content(path) ? Content(path)->size() : 0;
  }

  size_t FreeSpace() const {
    size_t used = 0;
    for (const auto& [path, content] : drive_.files) used += content.size();
    return drive_.capacity - std::min(used, drive_.capacity);
  }

  std::vector<std::u16string> Children(const std::u16string& folder) const {
    const std::u16string prefix = folder + kSeparator;
    std::set<std::u16string, PathOrder> names;
    for (const auto& [path, content] : drive_.files) {
      if (!EqualsIgnoringCase(path.substr(0, prefix.size()), prefix)) continue;
      const std::u16string below = path.substr(prefix.size());
      names.insert(below.substr(0, below.find(kSeparator)));
    }
    return {names.begin(), names.end()};
  }

  Bytes Describe(const std::u16string& path) const {
    const std::u16string name = path.substr(path.rfind(kSeparator) + 1);
    const EFI_TIME time = Clock::Get().Now();
    ByteWriter info;
    info.Le64(sizeof(EFI_FILE_INFO) + (name.size() + 1) * sizeof(char16_t));
    info.Le64(SizeOf(path))
        .Le64(AlignUp(SizeOf(path), kClusterSize))
        .Write(time)
        .Write(time)
        .Write(time);
    return info.Le64(Content(path) ? EFI_FILE_ARCHIVE : EFI_FILE_DIRECTORY).Utf16z(name).Take();
  }

  Implemented<EFI_FILE_PROTOCOL> interface_{this};
  Drive& drive_;
  std::u16string path_;
  bool writable_;
  size_t position_ = 0;
};

}  // namespace

bool PathOrder::operator()(const std::u16string& a, const std::u16string& b) const {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](char16_t x, char16_t y) { return ToAsciiUpper(x) < ToAsciiUpper(y); });
}

FileSystem::FileSystem(Drive& drive) : drive_(drive) {
  interface_.OpenVolume = kMethod<&FileSystem::OpenVolume>;
}

EFI_STATUS FileSystem::OpenVolume(EFI_FILE_PROTOCOL** root) {
  if (!drive_.plugged) return EFI_NO_MEDIA;
  *root = OpenFile::Create(drive_, u"", !drive_.read_only);
  return EFI_SUCCESS;
}

}  // namespace sim
