#include "post_boot/hooks/setup_hooks.h"

#include "platform/protocol.h"
#include "platform/protocols/setup_access.h"
#include "platform/variable.h"
#include "text_ui/color_scheme.h"

namespace {

constexpr char16_t kUpdateCountName[] = u"SetUpdateCountVar";
constexpr EFI_GUID kUpdateCountGuid = "81C76078-BFDE-4368-9790-570914C01A65"_guid;

}  // namespace

EFI_STATUS GetDefaultColorScheme(COLOR_SCHEME& scheme) {
  scheme = COLOR_SCHEME();
  return EFI_SUCCESS;
}

void IncrementSetupUpdateCount() {
  const uint32_t count = ReadNvramAs<uint32_t>(kUpdateCountName, kUpdateCountGuid).value_or(0) + 1;
  WriteNvram(kUpdateCountName, kUpdateCountGuid, kStoredRuntimeVariable, BytesOf(count));
}

ByteSpan FindWorkingValue(const char16_t* name, const EFI_GUID& vendor) {
  auto* access = LocateProtocol<SetupAccessProtocol>();
  void* data = nullptr;
  uint64_t size = 0;
  if (!access || EFI_ERROR(access->FindVariable(name, &vendor, &data, &size)) || !data) return {};
  return {static_cast<uint8_t*>(data), size};
}
