#include "toolkit/files/file_port.h"

#include <algorithm>
#include <string>

#include "platform/protocol.h"
#include "platform/uefi/image.h"
#include "platform/uefi/media.h"
#include "resources/builtin_font.h"
#include "support/text.h"

namespace {

constexpr std::string_view kFilePrefix = "file://";
constexpr std::string_view kFileSystemPrefix = "fs";
constexpr size_t kSearchedFileSystems = 10;  // their numbers have one digit

struct BuiltinFileEntry {
  std::string_view name;
  std::span<const uint8_t> (*contents)();
};
constexpr BuiltinFileEntry kBuiltinFiles[] = {{"DroidSans.ttf", BuiltinFont}};

class MemoryFile final : public PortFile {
 public:
  explicit MemoryFile(std::span<const uint8_t> data) : data_(data) {}

  size_t Read(std::span<uint8_t> buffer) override {
    if (buffer.size() > size() - position_) return 0;
    std::copy_n(data_.data() + position_, buffer.size(), buffer.data());
    position_ += buffer.size();
    return buffer.size();
  }

  EFI_STATUS Seek(uint64_t offset, SeekFrom from) override {
    const uint64_t origin = from == SeekFrom::kCurrent ? position_ : 0;
    if (offset > size() - origin) return EFI_INVALID_PARAMETER;
    position_ = from == SeekFrom::kEnd ? size() : origin + offset;
    return EFI_SUCCESS;
  }

  uint64_t size() const override { return data_.size(); }
  uint64_t position() const override { return position_; }

 private:
  std::span<const uint8_t> data_;
  uint64_t position_ = 0;
};

class StoredFile final : public PortFile {
 public:
  explicit StoredFile(std::unique_ptr<DeviceFile> file) : file_(std::move(file)) {}

  size_t Read(std::span<uint8_t> buffer) override {
    return EFI_ERROR(file_->Read(buffer)) ? 0 : buffer.size();
  }
  EFI_STATUS Seek(uint64_t offset, SeekFrom from) override { return file_->Seek(offset, from); }
  uint64_t size() const override { return file_->GetSize(); }
  uint64_t position() const override { return file_->position(); }

 private:
  std::unique_ptr<DeviceFile> file_;
};

// Whether the path starts like "fs12:\".
bool NamesFileSystem(std::string_view path) {
  if (!EqualsIgnoringCase(path.substr(0, kFileSystemPrefix.size()), kFileSystemPrefix))
    return false;
  path.remove_prefix(kFileSystemPrefix.size());
  const size_t digits = std::find_if_not(path.begin(), path.end(), IsAsciiDigit) - path.begin();
  return digits > 0 && path.substr(digits).starts_with(":\\");
}

std::unique_ptr<DeviceFile> OpenOnFileSystem(size_t index, std::string_view path, OpenMode mode) {
  std::string name(kFileSystemPrefix);
  name += static_cast<char>('0' + index);
  return DeviceFileOpen(name.append(":\\").append(path), mode);
}

std::unique_ptr<DeviceFile> FindOnFileSystems(std::string_view path, OpenMode mode) {
  const auto handles = LocateHandles<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>();
  const size_t count = std::min(handles.size(), kSearchedFileSystems);
  const auto* image = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle);
  const size_t own =
      std::find(handles.begin(), handles.end(), image ? image->DeviceHandle : nullptr) -
      handles.begin();

  std::unique_ptr<DeviceFile> file;
  if (own < count) file = OpenOnFileSystem(own, path, mode);
  if (!file && NamesFileSystem(path)) return DeviceFileOpen(path, mode);
  for (size_t index = 0; !file && index < count; ++index) {
    if (index != own) file = OpenOnFileSystem(index, path, mode);
  }
  return file;
}

}  // namespace

std::unique_ptr<PortFile> PortFileOpen(std::string_view name, OpenMode mode) {
  if (EqualsIgnoringCase(name.substr(0, kFilePrefix.size()), kFilePrefix)) {
    auto file = FindOnFileSystems(name.substr(kFilePrefix.size()), mode);
    return file ? std::make_unique<StoredFile>(std::move(file)) : nullptr;
  }
  for (const BuiltinFileEntry& entry : kBuiltinFiles) {
    if (entry.name == name) return std::make_unique<MemoryFile>(entry.contents());
  }
  return nullptr;
}
