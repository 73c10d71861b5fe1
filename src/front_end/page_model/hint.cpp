#include "front_end/page_model/hint.h"

#include "toolkit/core/root_control.h"
#include "toolkit/input/event_loop.h"
#include "toolkit/text/hint_popup.h"

namespace {

constexpr int kHintWidth = 115;
constexpr int kHintHeight = 25;
constexpr int kBelowPointer = 32;
constexpr int kEdgeGap = 10;

}  // namespace

void ShowHint(std::u16string_view text, bool move_in) {
  const CRootControl* root = GetRootControl();
  PixelPoint at = GetEventLoop().PointerPosition();
  at.y += kBelowPointer;
  if (at.x + kHintWidth >= root->GetScreenWidth() ||
      at.y + kHintHeight >= root->GetScreenHeight()) {
    if (!move_in) return;
    at.x = root->GetScreenWidth() - kHintWidth - kEdgeGap;
  }

  CWidget* widget = root->GetHint()->GetWidget();
  widget->SetPosition(at);
  widget->SetSize(kHintWidth, kHintHeight);
  widget->SetVisible(true);
  root->GetHint()->SetText(text);
}

void HideHint() { GetRootControl()->GetHint()->GetWidget()->SetVisible(false); }
