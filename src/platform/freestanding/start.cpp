#include "platform/freestanding/start.h"

#include <cstdio>
#include <span>

#include "platform/protocol.h"
#include "platform/uefi/image.h"

using Constructor = void (*)();

// Defined by image.ld.
extern "C" [[gnu::visibility("hidden")]] const Constructor kConstructorsStart[], kConstructorsEnd[];

void PrepareImage(const char* name, EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  BindFirmwareServices(image, system_table);
  if (const auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image)) {
    std::fprintf(stderr, "image %s at %#lx, %#lx bytes\n", name,
                 reinterpret_cast<uintptr_t>(loaded->ImageBase), loaded->ImageSize);
  }
  for (const Constructor construct : std::span(kConstructorsStart, kConstructorsEnd)) construct();
}
