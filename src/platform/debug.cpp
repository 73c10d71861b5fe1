#include "platform/debug.h"

#include "platform/protocol.h"

namespace {

void Report(uint32_t type, uint32_t value, const EFI_STATUS_CODE_DATA* data) {
  if (auto* status_codes = LocateProtocol<EFI_STATUS_CODE_PROTOCOL>()) {
    status_codes->ReportStatusCode(type, value, 0, nullptr, data);
  }
}

}  // namespace

void ReportStatusCode(uint32_t type, uint32_t value) { Report(type, value, nullptr); }

void DebugWrite(const std::string& text) {
  using Data = EFI_STATUS_CODE_STRING_DATA;
  constexpr uint16_t kHeaderSize = sizeof(EFI_STATUS_CODE_DATA);
  const Data data = {
      {kHeaderSize, sizeof(Data) - kHeaderSize, Data::kGuid}, EfiStringAscii, text.c_str()};
  // The record points at the text, so listeners must get it now: the router queues codes only for
  // listeners that registered below TPL_HIGH_LEVEL.
  Report(EFI_DEBUG_CODE, 0, &data.DataHeader);
}
