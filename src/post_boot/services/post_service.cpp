#include "post_boot/services/post_service.h"

#include <algorithm>
#include <string>

#include "platform/protocol.h"
#include "post_boot/flow/main_flow.h"
#include "post_boot/flow/post_state.h"
#include "post_boot/screen/logo_screen.h"
#include "post_boot/screen/post_screen.h"
#include "post_boot/screen/progress_bar.h"
#include "post_boot/services/external_ui.h"
#include "post_boot/services/input_box.h"
#include "post_boot/services/message_boxes.h"
#include "post_boot/services/post_menu.h"
#include "support/text.h"
#include "text_ui/screen/graphics_screen.h"
#include "text_ui/screen/post_message_area.h"
#include "text_ui/screen/screen_buffer.h"
#include "text_ui/screen/text_mode.h"

namespace {

// A box operation: the external setup UI's when there is one, else our text-mode back end.
template <auto kExternal, auto kBackEnd, typename... Arguments>
EFI_STATUS EFIAPI ShowBox(Arguments... arguments) {
  if (!gST->ConOut) return EFI_NOT_READY;
  if (HasExternalSetupUi()) return (gExternalSetupUi->*kExternal)(arguments...);
  return kBackEnd(arguments...);
}

EFI_STATUS EFIAPI ShowPostMenu(void* strings, uint16_t title_id, uint16_t help_id,
                               POST_MENU_ITEM* items, uint16_t item_count, uint16_t* selected) {
  if (gPostState < PostState::kPostFlow) return EFI_NOT_READY;
  return ShowBox<&EXTERNAL_SETUP_UI_PROTOCOL::ShowPostMenu, RunPostMenu>(
      strings, title_id, help_id, items, item_count, selected);
}

EFI_STATUS Print(const char16_t* text, PostMessageMode mode) {
  if (!gPostMessagesEnabled) return EFI_UNSUPPORTED;
  if (!gST->ConOut) return EFI_NOT_READY;
  PrintPostMessage(ViewOf(text), mode);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ShowPostMessageEx(const char16_t* text, uint32_t mode) {
  if (mode != kPostMessageContinueLine) return EFI_UNSUPPORTED;
  return Print(text, PostMessageMode::kContinue);
}

EFI_STATUS EFIAPI SwitchToPostTextScreen() {
  if (!gPostMessagesEnabled || !gQuietBoot) return EFI_UNSUPPORTED;
  LocateGraphicsOutput();
  if (!gGraphicsOutput) return EFI_UNSUPPORTED;
  EndQuietBoot();
  MarkScreenDirty();
  RedrawScreen();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetPostCursor(size_t column, size_t row) {
  if (column >= gScreenColumns || row >= gScreenRows) return EFI_UNSUPPORTED;
  gPostMessageColumn = column;
  gPostMessageRow = row;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPostCursor(size_t* column, size_t* row) {
  if (!column || !row) return EFI_INVALID_PARAMETER;
  *column = std::min(gPostMessageColumn, gScreenColumns - 1);
  *row = std::min(gPostMessageRow, gScreenRows - 1);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI InitPostProgressBar(size_t x, size_t y, size_t width, size_t height,
                                      size_t steps) {
  const EFI_STATUS connection = ConnectExternalSetupUi();
  if (!EFI_ERROR(connection))
    return gExternalSetupUi->InitPostProgressBar(x, y, width, height, steps);
  if (steps == 0) return EFI_INVALID_PARAMETER;
  StartPostProgressBar(x, y, width, height, steps);
  return connection;
}

uint32_t EFIAPI GetPostStatus(uint64_t a, uint64_t b, uint64_t c, uint64_t d) {
  if (gEngineFlags.external_ui_owns_state && gExternalSetupUi) {
    return gExternalSetupUi->GetPostStatus(a, b, c, d);
  }
  return static_cast<uint32_t>(gPostState);
}

EFI_STATUS EFIAPI SetPostMessageAttribute(uint8_t attribute) {
  gPostMessageAttribute = attribute;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPostMessageAttribute(uint8_t* attribute) {
  if (!attribute) return EFI_INVALID_PARAMETER;
  *attribute = gPostMessageAttribute;
  return EFI_SUCCESS;
}

using External = EXTERNAL_SETUP_UI_PROTOCOL;

}  // namespace

POST_SERVICE_PROTOCOL gPostService = {
    .RunPostMainFlow = RunPostMainFlow,
    .ShowPostMessage = ShowPostMessage,
    .ShowPostMessageEx = ShowPostMessageEx,
    .DrawQuietBootText = DrawQuietBootText,
    .ShowPostMessageBox = ShowBox<&External::ShowPostMessageBox, DrawMessageBox>,
    .SwitchToPostTextScreen = SwitchToPostTextScreen,
    .SetPostCursor = SetPostCursor,
    .GetPostCursor = GetPostCursor,
    .InitPostProgressBar = InitPostProgressBar,
    .DrawPostProgressBar = DrawPostProgressBar,
    .GetPostStatus = GetPostStatus,
    .ShowPostTextBox = ShowBox<&External::ShowPostTextBox, DrawTextBox>,
    .SetPostMessageAttribute = SetPostMessageAttribute,
    .ShowPostMenu = ShowPostMenu,
    .ShowPostMessageBoxEx = ShowBox<&External::ShowPostMessageBoxEx, DrawMessageBoxEx>,
    .ShowPostInfoBox = ShowBox<&External::ShowPostInfoBox, DrawInfoBox>,
    .GetPostMessageAttribute = GetPostMessageAttribute,
    .ShowPostListSelection = ShowBox<&External::ShowPostListSelection, RunListSelection>,
};

EFI_STATUS EFIAPI ShowPostMessage(const char16_t* text) {
  return Print(text, PostMessageMode::kLine);
}

EFI_STATUS EFIAPI DrawPostProgressBar() {
  const EFI_STATUS connection = ConnectExternalSetupUi();
  if (!EFI_ERROR(connection)) return gExternalSetupUi->DrawPostProgressBar();
  if (!gProgressBar.active) return EFI_UNSUPPORTED;
  AdvancePostProgressBar();
  return connection;
}

std::optional<uint8_t> AskThroughPostService(std::u16string_view title, std::u16string_view text,
                                             uint8_t type) {
  auto* service = LocateProtocol<POST_SERVICE_PROTOCOL>();
  if (!service) return std::nullopt;
  uint8_t button = kPostBoxNoChoice;
  service->ShowPostMessageBox(std::u16string(title).c_str(), std::u16string(text).c_str(), type,
                              &button);
  return button;
}
