#pragma once

#include <functional>
#include <list>
#include <map>
#include <string>

#include "platform/device_path.h"
#include "platform/uefi/image.h"
#include "simulator/core/thunk.h"

namespace sim {

using ImageEntry = std::function<EFI_STATUS(EFI_HANDLE, EFI_SYSTEM_TABLE*)>;

// The programs that a simulated image file can stand for, by name.
using Programs = std::map<std::string, ImageEntry>;

// The content of a file or section that loads as the program `name`.
Bytes SimulatedImage(std::string_view name);

// LoadImage and StartImage. An image holds no code, only the name of a program.
class Images : public SingleInstance<Images> {
 public:
  Images(EFI_BOOT_SERVICES& table, const Programs& programs);

  // A handle with Loaded Image, for code that no file holds.
  EFI_HANDLE Add(ImageEntry entry, EFI_HANDLE parent = nullptr, EFI_HANDLE device = nullptr,
                 const DevicePathNode* file = nullptr);

 private:
  struct Image {
    ImageEntry entry;
    DevicePath file;
    EFI_LOADED_IMAGE_PROTOCOL loaded{};
    EFI_HANDLE handle = nullptr;
  };

  EFI_STATUS Load(bool boot_policy, EFI_HANDLE parent, const DevicePathNode* path,
                  const void* source, size_t source_size, EFI_HANDLE* handle);
  EFI_STATUS Start(EFI_HANDLE handle, size_t* exit_data_size, char16_t** exit_data);
  EFI_STATUS Unload(EFI_HANDLE handle);
  Image* Find(EFI_HANDLE handle);

  const Programs& programs_;
  std::list<Image> images_;
};

}  // namespace sim
