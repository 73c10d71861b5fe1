// Files and folders on the firmware's file systems.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/uefi/media.h"
#include "support/bytes.h"

inline constexpr uint64_t kOpenForUpdate = EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE;
inline constexpr uint64_t kOpenOrCreate = kOpenForUpdate | EFI_FILE_MODE_CREATE;

struct FileInfo {
  std::u16string name;
  uint64_t size = 0;
  uint64_t attributes = 0;
  EFI_TIME modified{};

  bool is_folder() const { return (attributes & EFI_FILE_DIRECTORY) != 0; }
};

struct VolumeInfo {
  std::u16string label;
  uint64_t size = 0;
  uint64_t free_space = 0;
  bool read_only = false;
};

// An open file or folder, closed when it goes. One that could not be opened is false, keeps the
// reason in status() and fails every operation.
class ScopedFile {
 public:
  ScopedFile() = default;
  ScopedFile(ScopedFile&& other) noexcept
      : file_(std::exchange(other.file_, nullptr)), status_(other.status_) {}
  ScopedFile& operator=(ScopedFile&& other) noexcept;
  ~ScopedFile();

  // The root folder of the file system on `volume`.
  static ScopedFile OpenVolume(EFI_HANDLE volume);

  // Opens `name` relative to this folder.
  ScopedFile Open(const char16_t* name, uint64_t mode = EFI_FILE_MODE_READ) const;

  explicit operator bool() const { return file_ != nullptr; }
  EFI_STATUS status() const { return status_; }
  EFI_FILE_PROTOCOL* get() const { return file_; }
  EFI_FILE_PROTOCOL* operator->() const { return file_; }

  std::optional<FileInfo> Info() const;
  std::optional<VolumeInfo> Volume() const;

  // A folder's entries, "." and ".." included.
  std::vector<FileInfo> List() const;

  // The whole file; nothing when it cannot be read or is longer than `size_limit`.
  std::optional<Bytes> ReadAll(uint64_t size_limit) const;

  // Writes at the current position and flushes. A short write is an error.
  EFI_STATUS Write(ConstByteSpan data) const;

  // Makes the file this long.
  EFI_STATUS Resize(uint64_t size) const;

  // Gives the file another name in its folder.
  EFI_STATUS Rename(std::u16string_view name) const;

  // Deletes the file, which closes it.
  EFI_STATUS Delete();

 private:
  ScopedFile(EFI_FILE_PROTOCOL* file, EFI_STATUS status)
      : file_(EFI_ERROR(status) ? nullptr : file), status_(status) {}

  Bytes RawInfo(const EFI_GUID& type) const;

  EFI_FILE_PROTOCOL* file_ = nullptr;
  EFI_STATUS status_ = EFI_NOT_STARTED;
};

// Creates `name` below `folder`, or replaces its content. When the volume has no room, a file that
// was there keeps its content and none is left that was not. A file is replaced by a whole copy
// written beside it, so that a drive pulled in the middle leaves the old content whole; only a
// volume without room for both is written over in place.
EFI_STATUS WriteWholeFile(const ScopedFile& folder, const char16_t* name, ConstByteSpan data);
