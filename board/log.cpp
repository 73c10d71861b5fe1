#include "board/log.h"

#include <cstdio>

#include "board/console/input_trace.h"
#include "platform/debug_port.h"
#include "platform/event.h"
#include "platform/protocol.h"
#include "platform/uefi/status_code.h"

namespace board {
namespace {

constexpr uint32_t kClassMask = 0xFF000000;
constexpr uint32_t kSoftwareClass = 0x03000000;

// Allocates nothing, as codes arrive at any priority.
void LogCode(const char* kind, uint32_t value) {
  char line[32];
  std::snprintf(line, sizeof(line), "%s code %08X\n", kind, value);
  WriteLog(line);
  TraceActivity();
}

void LogText(const EFI_STATUS_CODE_DATA* data) {
  if (!data || data->Type != EFI_STATUS_CODE_STRING_DATA::kGuid) return;
  const auto* text = reinterpret_cast<const EFI_STATUS_CODE_STRING_DATA*>(data);
  if (text->StringType == EfiStringAscii && text->Ascii) WriteLog(text->Ascii);
}

EFI_STATUS EFIAPI Listen(uint32_t type, uint32_t value, uint32_t, const EFI_GUID*,
                         const EFI_STATUS_CODE_DATA* data) {
  switch (type & EFI_STATUS_CODE_TYPE_MASK) {
    case EFI_PROGRESS_CODE:
      // The progress of buses and devices would drown everything else.
      if ((value & kClassMask) == kSoftwareClass) LogCode("progress", value);
      break;
    case EFI_ERROR_CODE:
      LogCode("error", value);
      break;
    default:
      LogText(data);
  }
  return EFI_SUCCESS;
}

// The router lives on at run time; the board does not.
void EFIAPI StopListening(EFI_EVENT, void* router) {
  static_cast<EFI_RSC_HANDLER_PROTOCOL*>(router)->Unregister(Listen);
}

EFI_STATUS_CODE_PROTOCOL own_protocol = {Listen};

}  // namespace

void WriteLog(std::string_view text) {
  const ScopedTpl undisturbed(TPL_HIGH_LEVEL);
  WriteDebugPort(text);
}

void InstallStatusCodeListener() {
  auto* router = LocateProtocol<EFI_RSC_HANDLER_PROTOCOL>();
  if (!router) {
    InstallProtocol(&own_protocol);
    return;
  }
  // At any lower priority the router would queue the record, and with it a pointer to a dead text.
  router->Register(Listen, TPL_HIGH_LEVEL);
  ScopedEvent::OnGroup(kExitBootServicesEventGuid, StopListening, router).Release();
}

}  // namespace board
