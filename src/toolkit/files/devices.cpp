#include "toolkit/files/devices.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/device_path.h"
#include "platform/file.h"
#include "platform/firmware_file.h"
#include "platform/format.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "support/text.h"

namespace {

template <typename Protocol>
Protocol* ProtocolOn(EFI_HANDLE device) {
  return device ? HandleProtocol<Protocol>(device) : nullptr;
}

class FileSystemFile final : public DeviceFile {
 public:
  FileSystemFile(ScopedFile file, uint64_t size) : DeviceFile(size), file_(std::move(file)) {}

 private:
  EFI_STATUS ReadAt(uint64_t position, std::span<uint8_t> buffer) override {
    size_t size = buffer.size();
    EFI_STATUS status = file_->SetPosition(file_.get(), position);
    if (!EFI_ERROR(status)) status = file_->Read(file_.get(), &size, buffer.data());
    return EFI_ERROR(status) || size == buffer.size() ? status : EFI_END_OF_FILE;
  }

  ScopedFile file_;
};

class MemoryRange final : public DeviceFile {
 public:
  MemoryRange(uint64_t start, uint64_t length) : DeviceFile(length), start_(start) {}

 private:
  EFI_STATUS ReadAt(uint64_t position, std::span<uint8_t> buffer) override {
    std::memcpy(buffer.data(), reinterpret_cast<const void*>(start_ + position), buffer.size());
    return EFI_SUCCESS;
  }

  uint64_t start_;
};

class BlockRange final : public DeviceFile {
 public:
  BlockRange(EFI_DISK_IO_PROTOCOL* disk, uint32_t media_id, uint64_t start, uint64_t length)
      : DeviceFile(length), disk_(disk), media_id_(media_id), start_(start) {}

 private:
  EFI_STATUS ReadAt(uint64_t position, std::span<uint8_t> buffer) override {
    return disk_->ReadDisk(disk_, media_id_, start_ + position, buffer.size(), buffer.data());
  }

  EFI_DISK_IO_PROTOCOL* disk_;
  uint32_t media_id_;
  uint64_t start_;
};

// It delivers all or nothing, so it has no position.
class LoadFileDevice final : public DeviceFile {
 public:
  LoadFileDevice(EFI_LOAD_FILE_PROTOCOL* loader, DevicePath path)
      : DeviceFile(0), loader_(loader), path_(std::move(path)) {}

  EFI_STATUS Read(std::span<uint8_t> buffer) override {
    return buffer.size() > GetSize() ? EFI_END_OF_FILE : ReadAt(0, buffer);
  }

  EFI_STATUS Seek(uint64_t, SeekFrom) override { return EFI_UNSUPPORTED; }

  uint64_t GetSize() const override {
    size_t size = 0;
    const EFI_STATUS status = loader_->LoadFile(loader_, path_.get(), false, &size, nullptr);
    return status == EFI_BUFFER_TOO_SMALL ? size : 0;
  }

 private:
  EFI_STATUS ReadAt(uint64_t, std::span<uint8_t> buffer) override {
    size_t size = buffer.size();
    return loader_->LoadFile(loader_, path_.get(), false, &size, buffer.data());
  }

  EFI_LOAD_FILE_PROTOCOL* loader_;
  DevicePath path_;
};

// Read from the volume when it is first needed.
class FirmwareFile final : public DeviceFile {
 public:
  FirmwareFile(EFI_FIRMWARE_VOLUME2_PROTOCOL* volume, const EFI_GUID& name, uint64_t size)
      : DeviceFile(size), volume_(volume), name_(name) {}
  explicit FirmwareFile(Bytes section) : DeviceFile(section.size()), data_(std::move(section)) {}

 private:
  EFI_STATUS ReadAt(uint64_t position, std::span<uint8_t> buffer) override {
    if (const EFI_STATUS status = data_ ? EFI_SUCCESS : Load(); EFI_ERROR(status)) return status;
    if (position + buffer.size() > data_->size()) return EFI_END_OF_FILE;
    std::copy_n(data_->data() + position, buffer.size(), buffer.data());
    return EFI_SUCCESS;
  }

  EFI_STATUS Load() {
    void* block = nullptr;
    size_t size = 0;
    uint8_t type = 0;
    uint32_t attributes = 0, authentication = 0;
    const EFI_STATUS status =
        volume_->ReadFile(volume_, &name_, &block, &size, &type, &attributes, &authentication);
    const PoolPtr<uint8_t> bytes(static_cast<uint8_t*>(block));
    if (!EFI_ERROR(status)) data_.emplace(bytes.get(), bytes.get() + size);
    return status;
  }

  EFI_FIRMWARE_VOLUME2_PROTOCOL* volume_ = nullptr;
  EFI_GUID name_{};
  std::optional<Bytes> data_;
};

std::unique_ptr<DeviceFile> OpenWholeVolume(EFI_HANDLE volume) {
  auto* blocks = ProtocolOn<EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL>(volume);
  EFI_PHYSICAL_ADDRESS base = 0;
  if (!blocks || EFI_ERROR(blocks->GetPhysicalAddress(blocks, &base))) return nullptr;

  uint64_t total = 0;
  size_t size = 0, count = 0;
  for (EFI_LBA block = 0;
       !EFI_ERROR(blocks->GetBlockSize(blocks, block, &size, &count)) && count != 0;
       block += count) {
    total += size * count;
  }
  return std::make_unique<MemoryRange>(base, total);
}

// A leading part of the GUID is enough, and neither dashes nor case count.
bool MatchesGuid(std::string_view name, const EFI_GUID& guid) {
  std::string wanted(name);
  std::string text = WideToAsciiString(Format(u"%g", guid));
  std::erase(wanted, '-');
  std::erase(text, '-');
  const size_t length = std::min(wanted.size(), text.size());
  return EqualsIgnoringCase(wanted.substr(0, length), text.substr(0, length));
}

bool MatchesUserInterfaceName(std::string_view name, EFI_HANDLE volume, const EFI_GUID& file) {
  const auto section = ReadFirmwareSection(volume, file, EFI_SECTION_USER_INTERFACE);
  return section && EqualsIgnoringCase(name, WideToAsciiString(Utf16FromBytes(*section)));
}

}  // namespace

std::unique_ptr<DeviceFile> OpenFileSystemFile(EFI_HANDLE device, std::string_view path,
                                               OpenMode mode) {
  if (!device) return nullptr;
  ScopedFile file = ScopedFile::OpenVolume(device).Open(
      AsciiToWideString(path.empty() ? "\\" : path).c_str(), static_cast<uint64_t>(mode));
  const auto info = file.Info();
  if (!info) return nullptr;
  return std::make_unique<FileSystemFile>(std::move(file), info->size);
}

std::u16string GetVolumeLabel(EFI_HANDLE device) {
  return ScopedFile::OpenVolume(device).Volume().value_or(VolumeInfo{}).label;
}

std::unique_ptr<DeviceFile> OpenFirmwareVolumeFile(EFI_HANDLE volume, std::string_view name,
                                                   uint8_t section_type) {
  auto* files = ProtocolOn<EFI_FIRMWARE_VOLUME2_PROTOCOL>(volume);
  if (!files) return nullptr;
  if (name.empty()) return OpenWholeVolume(volume);

  Bytes key(files->KeySize);
  EFI_GUID file;
  size_t size = 0;
  do {
    uint8_t type = EFI_FV_FILETYPE_ALL;
    uint32_t attributes = 0;
    if (EFI_ERROR(files->GetNextFile(files, key.data(), &type, &file, &attributes, &size))) {
      return nullptr;
    }
  } while (!MatchesGuid(name, file) && !MatchesUserInterfaceName(name, volume, file));

  if (section_type == EFI_SECTION_ALL) return std::make_unique<FirmwareFile>(files, file, size);
  auto section = ReadFirmwareSection(volume, file, section_type);
  return section ? std::make_unique<FirmwareFile>(std::move(*section)) : nullptr;
}

std::unique_ptr<DeviceFile> OpenMemoryRange(uint64_t start, uint64_t length) {
  const uint64_t room = std::numeric_limits<uint64_t>::max() - start;
  return std::make_unique<MemoryRange>(start, length == 0 ? room : std::min(length, room));
}

std::unique_ptr<DeviceFile> OpenBlockRange(EFI_HANDLE device, uint64_t start, uint64_t length) {
  auto* blocks = ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(device);
  auto* disk = ProtocolOn<EFI_DISK_IO_PROTOCOL>(device);
  if (!blocks || !disk) return nullptr;
  const EFI_BLOCK_IO_MEDIA& media = *blocks->Media;
  const uint64_t device_size = media.BlockSize * (media.LastBlock + 1);
  if (start > device_size) return nullptr;
  return std::make_unique<BlockRange>(disk, media.MediaId, start,
                                      length != 0 ? length : device_size - start);
}

std::unique_ptr<DeviceFile> OpenLoadFileDevice(EFI_HANDLE device) {
  auto* loader = ProtocolOn<EFI_LOAD_FILE_PROTOCOL>(device);
  if (!loader) return nullptr;
  return std::make_unique<LoadFileDevice>(loader, DevicePath(DevicePathOf(device)));
}
