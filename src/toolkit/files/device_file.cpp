#include "toolkit/files/device_file.h"

#include <algorithm>

#include "platform/protocol.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/media.h"
#include "support/text.h"
#include "toolkit/files/devices.h"

namespace {

bool HasPrefix(std::string_view name, std::string_view prefix) {
  return EqualsIgnoringCase(name.substr(0, prefix.size()), prefix);
}

// Splits at the first colon; without one, everything comes before it.
std::pair<std::string_view, std::string_view> SplitAtColon(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return {text, {}};
  return {text.substr(0, colon), text.substr(colon + 1)};
}

// The leading hexadecimal digits, after an optional "0x".
uint64_t HexNumber(std::string_view text) {
  if (HasPrefix(text, "0x")) text.remove_prefix(2);
  uint64_t number = 0;
  for (const char c : text) {
    const auto digit = HexDigitValue(c);
    if (!digit) break;
    number = number * 16 + *digit;
  }
  return number;
}

// The handle that the first run of digits in the name counts to, or null.
template <typename Protocol>
EFI_HANDLE NumberedDevice(std::string_view name) {
  const std::vector<EFI_HANDLE> handles = LocateHandles<Protocol>();
  auto digit = std::find_if(name.begin(), name.end(), IsAsciiDigit);
  if (digit == name.end()) return nullptr;
  size_t number = 0;
  for (; digit != name.end() && IsAsciiDigit(*digit); ++digit) {
    number = number * 10 + (*digit - '0');
    if (number >= handles.size()) return nullptr;
  }
  return handles[number];
}

// An underscore in the name stands for a blank in the label.
EFI_HANDLE LabelledDevice(std::string_view device) {
  if (device.empty()) return nullptr;
  const auto same = [](char name, char16_t label) {
    return static_cast<unsigned char>(name) == label || (name == '_' && label == u' ');
  };
  for (EFI_HANDLE handle : LocateHandles<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    const std::u16string label = GetVolumeLabel(handle);
    if (label.size() >= device.size() &&
        std::equal(device.begin(), device.end(), label.begin(), same)) {
      return handle;
    }
  }
  return nullptr;
}

std::unique_ptr<DeviceFile> OpenInVolume(EFI_HANDLE volume, std::string_view path) {
  if (path.starts_with('/') || path.starts_with('\\')) path.remove_prefix(1);
  const auto [file, section_type] = SplitAtColon(path);
  return OpenFirmwareVolumeFile(volume, file, static_cast<uint8_t>(HexNumber(section_type)));
}

}  // namespace

EFI_STATUS DeviceFile::Read(std::span<uint8_t> buffer) {
  if (buffer.size() > size_ - position_) return EFI_END_OF_FILE;
  const EFI_STATUS status = buffer.empty() ? EFI_SUCCESS : ReadAt(position_, buffer);
  if (!EFI_ERROR(status)) position_ += buffer.size();
  return status;
}

EFI_STATUS DeviceFile::Seek(uint64_t offset, SeekFrom from) {
  if (from == SeekFrom::kEnd && offset != 0) return EFI_UNSUPPORTED;
  const uint64_t origin = from == SeekFrom::kStart ? 0 : from == SeekFrom::kEnd ? size_ : position_;
  if (offset > size_ - origin) return EFI_NOT_FOUND;
  position_ = origin + offset;
  return EFI_SUCCESS;
}

std::unique_ptr<DeviceFile> DeviceFileOpen(std::string_view name, OpenMode mode) {
  if (name.find(':') == std::string_view::npos) return nullptr;
  const auto [device, path] = SplitAtColon(name);
  const auto [start, length] = SplitAtColon(path);

  if (EFI_HANDLE handle = LabelledDevice(device)) return OpenFileSystemFile(handle, path, mode);
  if (HasPrefix(device, "fs")) {
    return OpenFileSystemFile(NumberedDevice<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(name), path, mode);
  }
  if (HasPrefix(device, "fv")) {
    return OpenInVolume(NumberedDevice<EFI_FIRMWARE_VOLUME2_PROTOCOL>(name), path);
  }
  if (HasPrefix(device, "a")) return OpenMemoryRange(HexNumber(start), HexNumber(length));
  if (HasPrefix(device, "b")) {
    return OpenBlockRange(NumberedDevice<EFI_BLOCK_IO_PROTOCOL>(name), HexNumber(start),
                          HexNumber(length));
  }
  if (HasPrefix(device, "l")) {
    return OpenLoadFileDevice(NumberedDevice<EFI_LOAD_FILE_PROTOCOL>(name));
  }
  return nullptr;
}
