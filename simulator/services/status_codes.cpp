/*
 * Publishes the protocols for reporting status codes and for listening to them. Report sorts each
 * code into debug text or the list of codes, then passes it on to the listeners in the order they
 * registered, whichever kind it was.
 */
#include "simulator/services/status_codes.h"

#include <cstdio>
#include <cstdlib>

#include "platform/protocol.h"

namespace sim {
namespace {

// A fuzzer's machine logs without end.
constexpr size_t kDebugTextKept = 16 << 20;

}  // namespace

StatusCodes::StatusCodes()
    : reporter_{kService<&StatusCodes::Report>},
      router_{kService<&StatusCodes::Register>, kService<&StatusCodes::Unregister>} {
  InstallProtocol(&reporter_);
  InstallProtocol(&router_);
}

EFI_STATUS StatusCodes::Report(uint32_t type, uint32_t value, uint32_t instance,
                               const EFI_GUID* caller, const EFI_STATUS_CODE_DATA* data) {
  if (data && data->Type == EFI_STATUS_CODE_STRING_DATA::kGuid) {
    const char* text = reinterpret_cast<const EFI_STATUS_CODE_STRING_DATA*>(data)->Ascii;
    // The limit is checked before appending, so the last message kept may run past it but is never
    // cut.
    if (debug_text_.size() < kDebugTextKept) debug_text_ += text;
    if (std::getenv("SIMULATOR_LOG")) std::fputs(text, stderr);
  } else {
    codes_.push_back({type, value});
  }
  for (const EFI_REPORT_STATUS_CODE listener : listeners_)
    listener(type, value, instance, caller, data);
  return EFI_SUCCESS;
}

EFI_STATUS StatusCodes::Register(EFI_REPORT_STATUS_CODE listener, EFI_TPL) {
  listeners_.push_back(listener);
  return EFI_SUCCESS;
}

EFI_STATUS StatusCodes::Unregister(EFI_REPORT_STATUS_CODE listener) {
  // Removes every registration of this listener, even if it registered twice.
  return std::erase(listeners_, listener) != 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

}  // namespace sim
