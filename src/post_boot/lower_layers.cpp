// What the engine and the text UI ask of POST through their host headers.

#include <string>

#include "platform/protocol.h"
#include "post_boot/controls/order_moves.h"
#include "post_boot/controls/special_controls.h"
#include "post_boot/flow/page_filter.h"
#include "post_boot/flow/post_state.h"
#include "post_boot/host.h"
#include "post_boot/keys/post_keys.h"
#include "post_boot/legacy/bbs_table.h"
#include "post_boot/legacy/legacy_groups.h"
#include "post_boot/screen/boot_graphics_table.h"
#include "post_boot/screen/consoles.h"
#include "post_boot/screen/logo_canvas.h"
#include "post_boot/security/hdd_security.h"
#include "post_boot/security/password_check.h"
#include "post_boot/services/post_service.h"
#include "setup_core/host.h"
#include "setup_core/variables/variable_index.h"
#include "text_ui/host.h"

namespace setup_host {

bool IsPastSetupEntry() { return gPostState > PostState::kSetupEntered; }

bool IsSetupRunning() { return gSetupRunning; }

bool IsAccessRestricted() { return gAccessLevel == AccessLevel::kRestricted; }

bool ShowMessage(std::u16string_view title, std::u16string_view text) {
  return AskThroughPostService(title, text, kPostBoxOk).has_value();
}

EFI_STATUS ShowTimedMessage(std::u16string_view title, std::u16string_view text, unsigned seconds) {
  EFI_EVENT timer = nullptr;
  return gPostService.ShowPostTextBox(std::u16string(title).c_str(), std::u16string(text).c_str(),
                                      seconds, &timer);
}

std::optional<std::vector<uint8_t>> MoveOrderEntry(uint32_t variable_index, size_t offset,
                                                   uint16_t entry) {
  switch (variable_index) {
    case kBootOrderVariable:
      return MoveBootOrderEntry(entry, offset);
    case kLegacyOrderVariable:
      return MoveLegacyOrderEntry(entry, offset);
    case kDriverOrderVariable:
      return MoveDriverOrderEntry(entry, offset);
    default:
      return std::nullopt;
  }
}

void SyncLegacyOrder(std::vector<uint8_t>& image) { SyncLegacyOrderWithBootOrder(image); }

std::optional<std::vector<EFI_HANDLE>> ListBbsDeviceHandles() {
  const auto table = GetBbsTable();
  if (!table) return std::nullopt;
  std::vector<EFI_HANDLE> handles;
  for (size_t i = 0; i < table->entries.size(); ++i) handles.push_back(table->HandleOf(i));
  return handles;
}

void EnsurePostScreen() { ::EnsurePostScreen(); }

EFI_STATUS RunSetupForSendForm() {
  const bool requested = gEnterSetup;
  ClosePostKeyTimer();
  const EFI_STATUS status = LaunchGraphicalSetup();
  gEnterSetup = requested;
  return status;
}

}  // namespace setup_host

namespace text_host {

void InvalidateBootLogo() { ::InvalidateBootLogo(); }

size_t DrawTextScreenLogo(std::span<const uint8_t> image, size_t x, size_t y) {
  LogoCanvas canvas;
  canvas.DrawLogoImage(image, {ScreenPosition::kCustom, int64_t(x), int64_t(y)}, /*fit=*/false);
  return canvas.bounds().height();
}

void DispatchSpecialControl(CONTROL_RECORD& control) { ::DispatchSpecialControl(control); }

bool HasHddPassword(const CONTROL_RECORD& control) {
  return !EFI_ERROR(CheckHddPasswordControl(control, {}, /*verify=*/false));
}

bool VerifyHddPassword(const CONTROL_RECORD& control, std::u16string_view text) {
  return !EFI_ERROR(CheckHddPasswordControl(control, text, /*verify=*/true));
}

EFI_STATUS SetHddPassword(const CONTROL_RECORD& control, std::u16string_view text) {
  return SetHddPasswordFromControl(control, text);
}

void RefreshHddSecurityVariable() { ::RefreshHddSecurityVariable(); }

std::optional<uint16_t> GetLegacyOrderControlValue(const CONTROL_RECORD& control, bool up) {
  return ::GetLegacyOrderControlValue(control, up);
}

std::span<const PageFilterRow> GetActivePageFilter() { return GetTopLevelPageFilter(); }

}  // namespace text_host
