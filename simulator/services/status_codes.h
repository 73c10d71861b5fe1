#pragma once

#include <string>
#include <vector>

#include "platform/uefi/status_code.h"
#include "simulator/core/thunk.h"

namespace sim {

// The status-code router, which also keeps what passes through it. With SIMULATOR_LOG set in the
// environment, debug text is printed as it arrives.
class StatusCodes : public SingleInstance<StatusCodes> {
 public:
  struct Code {
    uint32_t type;
    uint32_t value;

    bool operator==(const Code&) const = default;
  };

  StatusCodes();

  const std::vector<Code>& codes() const { return codes_; }
  const std::string& debug_text() const { return debug_text_; }

 private:
  EFI_STATUS Report(uint32_t type, uint32_t value, uint32_t instance, const EFI_GUID* caller,
                    const EFI_STATUS_CODE_DATA* data);
  EFI_STATUS Register(EFI_REPORT_STATUS_CODE listener, EFI_TPL tpl);
  EFI_STATUS Unregister(EFI_REPORT_STATUS_CODE listener);

  EFI_STATUS_CODE_PROTOCOL reporter_;
  EFI_RSC_HANDLER_PROTOCOL router_;
  std::vector<EFI_REPORT_STATUS_CODE> listeners_;
  std::vector<Code> codes_;
  std::string debug_text_;
};

}  // namespace sim
