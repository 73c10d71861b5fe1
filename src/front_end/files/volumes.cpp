#include "front_end/files/volumes.h"

#include <algorithm>

#include "platform/device_path.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "support/text.h"

VolumeList gVolumeList;

namespace {

constexpr int kMebibyteShift = 20;

// The firmware is given room for this much of a volume's own label; a longer one hides its size.
constexpr size_t kLongestVolumeLabel = 14;

// A partition of a USB drive counts, but a disc in one does not.
bool IsOnUsbDrive(EFI_HANDLE volume) {
  bool is_usb = false;
  for (const DevicePathNode* node : NodesOf(DevicePathOf(volume))) {
    if (IsNode(node, MEDIA_DEVICE_PATH, MEDIA_CDROM_DP)) return false;
    if (IsNode(node, MESSAGING_DEVICE_PATH, MSG_USB_DP)) {
      is_usb = true;
    } else if (node->Type == MESSAGING_DEVICE_PATH) {
      break;
    }
  }
  return is_usb;
}

std::optional<uint64_t> MebibytesOf(const ScopedFile& root) {
  const std::optional<VolumeInfo> info = root.Volume();
  if (!info || info->label.size() > kLongestVolumeLabel) return std::nullopt;
  return info->size >> kMebibyteShift;
}

struct PathOnVolume {
  ScopedFile root;
  std::u16string name;
};

PathOnVolume Resolve(const VolumeList& volumes, std::u16string_view path) {
  const uint64_t number = ParseVolumeNumber(path);
  const size_t root_mark = path.find(u'\\');
  if (number >= volumes.all.size() || root_mark == path.npos) return {};
  return {ScopedFile::OpenVolume(volumes.all[number].handle),
          std::u16string(path.substr(root_mark))};
}

}  // namespace

VolumeList EnumerateVolumes() {
  VolumeList list;
  for (EFI_HANDLE handle : LocateHandles<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    const std::u16string name = Format(u"fs%d:\\", list.all.size());
    const ScopedFile root = ScopedFile::OpenVolume(handle);
    const std::optional<uint64_t> size = MebibytesOf(root);
    list.all.push_back({handle, name, size ? Format(u"%s [%d MB]", name, *size) : name});
    if (!root || !IsOnUsbDrive(handle)) continue;
    list.usb.push_back(
        {handle, name, size ? Format(u"fs%d:\\ [USB %d MB]", list.usb.size(), *size) : name});
  }
  return list;
}

EFI_STATUS RefreshVolumeList() {
  gVolumeList = EnumerateVolumes();
  return gVolumeList.all.empty() ? EFI_UNSUPPORTED : EFI_SUCCESS;
}

void FreeVolumeList() { gVolumeList = {}; }

std::u16string_view TrimCharacter(std::u16string_view text, char16_t character) {
  while (text.starts_with(character)) text.remove_prefix(1);
  while (text.ends_with(character)) text.remove_suffix(1);
  return text;
}

uint64_t ParseVolumeNumber(std::u16string_view path) {
  std::u16string_view prefix = path.substr(0, path.find(u':'));
  for (const char16_t noise : {u'f', u's', u' '}) prefix = TrimCharacter(prefix, noise);

  uint64_t number = 0;
  for (const char16_t digit : prefix) {
    if (!IsAsciiDigit(digit)) break;
    if (__builtin_mul_overflow(number, 10, &number) ||
        __builtin_add_overflow(number, digit - u'0', &number)) {
      return UINT64_MAX;
    }
  }
  return number;
}

ScopedFile OpenVolumeFile(const VolumeList& volumes, std::u16string_view path, uint64_t mode) {
  const auto [root, name] = Resolve(volumes, path);
  return root.Open(name.c_str(), mode);
}

PoolBuffer ReadWholeFile(const ScopedFile& file) {
  const std::optional<FileInfo> info = file.Info();
  PoolBuffer data;
  if (!info || info->size == 0 || !data.Allocate(info->size)) return {};
  size_t size = data.size();
  if (EFI_ERROR(file->SetPosition(file.get(), 0)) ||
      EFI_ERROR(file->Read(file.get(), &size, data.data()))) {
    return {};
  }
  data.Shorten(size);
  return data;
}

SaveResult SaveVolumeFile(const VolumeList& volumes, std::u16string_view path, ConstByteSpan data) {
  const auto [root, name] = Resolve(volumes, path);
  if (!root.Open(name.c_str(), kOpenForUpdate)) {
    // Only a trial: a file that is there already would outlive a failed write.
    ScopedFile created = root.Open(name.c_str(), kOpenOrCreate);
    if (!created) return SaveResult::kNotCreated;
    created.Delete();
  }
  return EFI_ERROR(WriteWholeFile(root, name.c_str(), data)) ? SaveResult::kNotWritten
                                                             : SaveResult::kSaved;
}

std::optional<DirectoryListing> ListDirectory(const VolumeList& volumes, std::u16string_view path,
                                              std::span<const std::u16string_view> patterns) {
  const ScopedFile folder = OpenVolumeFile(volumes, path);
  if (!folder) return std::nullopt;
  DirectoryListing entries = folder.List();
  std::erase_if(entries, [&](const FileInfo& entry) {
    if (entry.is_folder()) return entry.name == u".";
    return std::none_of(patterns.begin(), patterns.end(), [&](std::u16string_view pattern) {
      return entry.name.find(pattern) != entry.name.npos;
    });
  });
  return entries;
}
