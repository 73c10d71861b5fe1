#include "front_end/dialogs/progress_dialog.h"

#include "front_end/dialogs/interrupted_page.h"
#include "front_end/page_model/items.h"
#include "front_end/page_model/modal.h"
#include "front_end/page_model/node_updates.h"
#include "front_end/startup/pointer_device.h"
#include "platform/format.h"
#include "platform/uefi/services.h"
#include "resources/pages/progress_dialog.h"
#include "support/text.h"
#include "toolkit/keyboard/keyboard_bridge.h"
#include "toolkit/rendering/window_manager.h"

namespace {

using namespace progress_dialog;

class BarItem final : public PassiveItem {
 public:
  void Show(uint32_t percent) {
    percent_ = percent;
    RefreshNodeText(*node());
  }

  std::optional<ItemValue> GetItemText() override {
    return ItemValue{ValueType::kUint32, MakeValue(percent_)};
  }

 private:
  uint32_t percent_ = 0;
};

void SetPointerInUse(bool in_use) {
  if (CWidget* cursor = GetWindowManager().GetCursorWidget()) cursor->SetVisible(in_use);
  if (gPlatformPointer) {
    gPlatformPointer->SetMode(gPlatformPointer,
                              in_use ? PointerMode::kActive : PointerMode::kSuspended);
  }
  SetOnScreenKeyboardMode(in_use ? OnScreenKeyboardMode::kHexadecimal
                                 : OnScreenKeyboardMode::kNone);
}

NodePtr BuildProgressPage() { return BuildPage(kPage); }

class ProgressDialog {
 public:
  void Show(const char16_t* title, const char16_t* text, std::u16string line, size_t percent) {
    SetProgressTexts(title, text, std::move(line));
    bar_.Show(percent);
    if (IsPageShown(page_)) return;
    SetPointerInUse(false);
    ShowPage(page_.get());
  }

  void Close() const {
    SetPointerInUse(true);
    interrupted_.Resume();
  }

 private:
  PageModelNode& Node(NodeId id) const { return *FindNodeById(*page_, id); }

  void SetProgressTexts(const char16_t* title, const char16_t* text, std::u16string line) {
    SetNodeText(Node(kTitle), std::u16string(ViewOf(title)));
    SetNodeText(Node(kMessage), std::u16string(ViewOf(text)));
    SetNodeText(Node(kPercentage), std::move(line));
  }

  const InterruptedPage interrupted_ = InterruptedPage::IfDialog();
  const NodePtr page_ = BuildProgressPage();
  BarItem& bar_ = Node(kBar).SetItem<BarItem>();
};

std::optional<ProgressDialog> dialog;
bool is_awaited = false;

ProgressDialog& OpenDialog() { return dialog ? *dialog : dialog.emplace(); }

EFI_STATUS ApplyAction(PostInfoBoxAction action, const char16_t* title, const char16_t* text,
                       size_t percent, void** box) {
  switch (action) {
    case PostInfoBoxAction::kOpen:
      OpenDialog().Show(title, text, u"", percent);
      break;
    case PostInfoBoxAction::kUpdate:
      if (!box) return EFI_UNSUPPORTED;
      OpenDialog().Show(title, text, Format(u"Progress: %d%%", static_cast<uint8_t>(percent)),
                        percent);
      break;
    case PostInfoBoxAction::kClose:
      if (is_awaited) EndModalRun();
      if (dialog) dialog->Close();
      dialog.reset();
      break;
  }
  PaintScreen();
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS ShowProgress(PostInfoBoxAction action, const char16_t* title, const char16_t* text,
                        size_t percent, void** box) {
  const EFI_STATUS status = ApplyAction(action, title, text, percent, box);
  if (EFI_ERROR(status) || !dialog || is_awaited) return status;
  is_awaited = true;
  RunModalDialog();
  is_awaited = false;
  return status;
}

EFI_STATUS EFIAPI ShowProgressInfoBox(PostInfoBoxAction action, const char16_t* title,
                                      const char16_t* text, const char16_t*, size_t percent,
                                      void** box, POST_KEY*) {
  if (!gST->ConOut) return EFI_NOT_READY;
  return ApplyAction(action, title, text, percent, box);
}

EFI_STATUS ShowProgressLine(const char16_t* title, const char16_t* text, std::u16string line,
                            void** box) {
  if (!gST->ConOut) return EFI_NOT_READY;
  if (!box) return EFI_UNSUPPORTED;
  OpenDialog().Show(title, text, std::move(line), 0);
  PaintScreen();
  return EFI_SUCCESS;
}
