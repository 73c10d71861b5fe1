#include "text_ui/browser/controls/submenu.h"

#include "setup_core/actions/question_callback.h"
#include "text_ui/browser/application.h"
#include "text_ui/browser/owner_callbacks.h"
#include "text_ui/host.h"
#include "text_ui/screen/drawing.h"
#include "text_ui/screen/glyphs.h"
#include "text_ui/screen/text_layout.h"

namespace {

// Stands in the indent to the left of the prompt.
constexpr char16_t kMarker[] = {Glyph::kRightTriangle, u' ', 0};
constexpr size_t kMarkerCells = 2;

}  // namespace

EFI_STATUS SUBMENU_OBJECT::DrawContents() {
  const std::u16string prompt = Prompt();
  if (prompt.empty()) return EFI_OUT_OF_RESOURCES;

  DrawString(column_ - kMarkerCells, row_, kMarker, PromptColors());
  DrawText(column_, width_, height_ > 1 ? prompt : Ellipsize(prompt, width_), PromptColors());
  return EFI_SUCCESS;
}

size_t SUBMENU_OBJECT::GetControlHeight(const FRAME_DESCRIPTOR& frame) {
  return CountRows(Prompt(), SaturatingSub(frame.width, gControlIndent + kMarkerCells));
}

EFI_STATUS SUBMENU_OBJECT::HandleAction(ACTION_OBJECT& action) {
  if (action.is_timer()) return CountDownToRefresh() ? EFI_SUCCESS : EFI_UNSUPPORTED;
  if (!focused_ || CommandOf(action) != KeyAction::kEnter) return EFI_UNSUPPORTED;
  Follow();
  return EFI_SUCCESS;
}

void SUBMENU_OBJECT::Follow() {
  SaveOldQuestionValue(nullptr);
  OnGoToPage(record_, record_.target_page_id);

  if (record_.is_interactive()) {
    const EFI_STATUS answer = NotifyDriver();
    if (EFI_ERROR(answer) && answer != EFI_UNSUPPORTED) return OnGoToPage(record_, record_.page_id);
    if (!FindPageControlObject(record_.kind, record_.hii_handle, record_.question_id)) return;
  }
  text_host::DispatchSpecialControl(record_);
}
