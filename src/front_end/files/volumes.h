// The file systems that the setup offers, and paths of the form "fs1:\FOLDER\NAME" on them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"
#include "platform/pool_buffer.h"

struct Volume {
  EFI_HANDLE handle = nullptr;
  std::u16string name;   // "fs1:\", by its place among all volumes.
  std::u16string label;  // "fs1:\ [64 MB]", or the name when the size is unknown.
};

struct VolumeList {
  std::vector<Volume> all;
  // Those on USB drives. Their labels, "fs0:\ [USB 64 MB]", count these volumes only.
  std::vector<Volume> usb;
};

extern VolumeList gVolumeList;

VolumeList EnumerateVolumes();

// Renews gVolumeList. EFI_UNSUPPORTED when there is no volume.
EFI_STATUS RefreshVolumeList();
void FreeVolumeList();

// The text without `character` at either end.
std::u16string_view TrimCharacter(std::u16string_view text, char16_t character);

// The N of "fsN:"; 0 without digits, and all ones for a number that is too large.
uint64_t ParseVolumeNumber(std::u16string_view path);

// The result is false when the volume or the file cannot be opened.
ScopedFile OpenVolumeFile(const VolumeList& volumes, std::u16string_view path,
                          uint64_t mode = EFI_FILE_MODE_READ);

// Empty when the file is, when it cannot be read, and when it does not fit into memory.
PoolBuffer ReadWholeFile(const ScopedFile& file);

enum class SaveResult { kSaved, kNotCreated, kNotWritten };

// Creates the file or replaces its content. A full volume keeps what it had.
SaveResult SaveVolumeFile(const VolumeList& volumes, std::u16string_view path, ConstByteSpan data);

// The entries of a folder, in the order in which the volume lists them.
using DirectoryListing = std::vector<FileInfo>;

// A folder's sub-folders, ".." among them, and the files whose names contain one of the patterns,
// in that very case. Nothing when the folder cannot be opened.
std::optional<DirectoryListing> ListDirectory(const VolumeList& volumes, std::u16string_view path,
                                              std::span<const std::u16string_view> patterns);
