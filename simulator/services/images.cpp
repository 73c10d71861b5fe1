/*
 * Loads and starts simulated images, whose bytes merely name a function that the process already
 * holds. Load reads the file behind a device path, looks up the name after the prefix in programs_
 * and lets Add publish a new handle with Loaded Image. Start runs the entry once and unloads the
 * image if the program returns an error. Unload withdraws the protocol and drops the record. The
 * records in images_ own the protocol structures that are handed out, so they must stay in place
 * while installed.
 */
#include "simulator/services/images.h"

#include "platform/file.h"
#include "platform/firmware_file.h"
#include "platform/protocol.h"
#include "support/byte_writer.h"
#include "support/text.h"

namespace sim {
namespace {

constexpr std::string_view kImagePrefix = "SIMULATED-IMAGE:";

struct ImageFile {
  EFI_HANDLE device = nullptr;
  const DevicePathNode* file = nullptr;  // The part of the path behind the device.
  std::optional<Bytes> content;
};

// LocateDevicePath moves `file` past the nodes that the device matched, leaving the rest of the
// path. Without a match `device` stays null, which is what ReadImage tests.
ImageFile LocateOn(const EFI_GUID& protocol, const DevicePathNode* path) {
  ImageFile found{.file = path};
  gBS->LocateDevicePath(&protocol, &found.file, &found.device);
  return found;
}

std::optional<Bytes> ReadFromFileSystem(const ImageFile& where) {
  ScopedFile file = ScopedFile::OpenVolume(where.device);
  // Each node is opened relative to the one before, so a directory node followed by a file node
  // walks down two levels.
  for (const DevicePathNode* node : NodesOf(where.file)) {
    if (!IsNode(node, MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP)) return std::nullopt;
    file = file.Open(Utf16FromBytes(NodeData(node)).c_str());
  }
  return file.ReadAll(SIZE_MAX);
}

std::optional<Bytes> ReadByLoadFile(const ImageFile& where, bool boot_policy) {
  auto* loader = HandleProtocol<EFI_LOAD_FILE_PROTOCOL>(where.device);
  size_t size = 0;
  // The call without a buffer only asks for the size, so EFI_BUFFER_TOO_SMALL is the one answer
  // that leads on to the real read.
  if (loader->LoadFile(loader, where.file, boot_policy, &size, nullptr) != EFI_BUFFER_TOO_SMALL)
    return std::nullopt;
  Bytes content(size);
  if (EFI_ERROR(loader->LoadFile(loader, where.file, boot_policy, &size, content.data())))
    return std::nullopt;
  return content;
}

// The first protocol with a matching device decides. If reading there fails, the later ones are
// not tried, and the image returns with a device but no content.
ImageFile ReadImage(const DevicePathNode* path, bool boot_policy) {
  ImageFile image = LocateOn(EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid, path);
  if (image.device) {
    if (const auto* name = NodeAs<MEDIA_FW_VOL_FILEPATH_DEVICE_PATH>(image.file)) {
      image.content = ReadFirmwareSection(image.device, name->FvFileName, EFI_SECTION_PE32);
    }
    return image;
  }
  image = LocateOn(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, path);
  if (image.device) {
    image.content = ReadFromFileSystem(image);
    return image;
  }
  image = LocateOn(EFI_LOAD_FILE_PROTOCOL::kGuid, path);
  if (image.device) image.content = ReadByLoadFile(image, boot_policy);
  return image;
}

}  // namespace

Bytes SimulatedImage(std::string_view name) {
  return ByteWriter().Append(ElementBytes(kImagePrefix)).Append(ElementBytes(name)).Take();
}

Images::Images(EFI_BOOT_SERVICES& table, const Programs& programs) : programs_(programs) {
  table.LoadImage = kService<&Images::Load>;
  table.StartImage = kService<&Images::Start>;
  table.UnloadImage = kService<&Images::Unload>;
  table.Exit = kUnsupported;
  table.ExitBootServices = kUnsupported;
}

EFI_HANDLE Images::Add(ImageEntry entry, EFI_HANDLE parent, EFI_HANDLE device,
                       const DevicePathNode* file) {
  // The handle starts out null, so that InstallProtocol creates a new one. FilePath points into
  // the record's own `file` and is valid as long as the record is.
  Image& image = images_.emplace_back(Image{std::move(entry), DevicePath(file)});
  image.loaded = {.ParentHandle = parent,
                  .SystemTable = gST,
                  .DeviceHandle = device,
                  .FilePath = image.file.get(),
                  .ImageCodeType = EfiLoaderCode,
                  .ImageDataType = EfiLoaderData};
  InstallProtocol(image.handle, &image.loaded);
  return image.handle;
}

EFI_STATUS Images::Load(bool boot_policy, EFI_HANDLE parent, const DevicePathNode* path,
                        const void* source, size_t source_size, EFI_HANDLE* handle) {
  if (!handle || !Find(parent)) return EFI_INVALID_PARAMETER;
  ImageFile image = ReadImage(path, boot_policy);
  // A source buffer replaces what was read, but the path is still resolved first, because the
  // device and file for Loaded Image come from it.
  if (source) image.content = CopyBytes({static_cast<const uint8_t*>(source), source_size});
  if (!image.content) return EFI_NOT_FOUND;
  const std::string text = AsciiFromBytes(*image.content);
  const auto program = text.starts_with(kImagePrefix)
                           ? programs_.find(text.substr(kImagePrefix.size()))
                           : programs_.end();
  if (program == programs_.end()) return EFI_UNSUPPORTED;
  *handle = Add(program->second, parent, image.device, image.file);
  return EFI_SUCCESS;
}

EFI_STATUS Images::Start(EFI_HANDLE handle, size_t* exit_data_size, char16_t** exit_data) {
  Image* image = Find(handle);
  if (!image || !image->entry) return EFI_INVALID_PARAMETER;
  if (exit_data_size) *exit_data_size = 0;
  if (exit_data) *exit_data = nullptr;
  // Taking the entry out of the record makes a second Start fail with EFI_INVALID_PARAMETER. It
  // also keeps the function alive during the call, even if the program unloads its own image.
  const EFI_STATUS status = std::exchange(image->entry, nullptr)(handle, gST);
  if (EFI_ERROR(status)) Unload(handle);
  return status;
}

EFI_STATUS Images::Unload(EFI_HANDLE handle) {
  Image* image = Find(handle);
  if (!image) return EFI_INVALID_PARAMETER;
  // The protocol must go first, since its structure lies inside the record that the next step
  // destroys.
  UninstallProtocol(handle, &image->loaded);
  images_.remove_if([&](const Image& other) { return &other == image; });
  return EFI_SUCCESS;
}

Images::Image* Images::Find(EFI_HANDLE handle) {
  for (Image& image : images_) {
    if (image.handle == handle) return &image;
  }
  return nullptr;
}

}  // namespace sim
