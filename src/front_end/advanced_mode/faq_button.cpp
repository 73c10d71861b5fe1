/*
 * Gives the button a panel of its own, built once with the button, which hovering or activation
 * shows as an overlay and the pointer's leaving hides again.
 */
#include "front_end/advanced_mode/faq_button.h"

#include "front_end/page_model/show_page.h"
#include "resources/pages/faq_panel.h"
#include "resources/strings/advanced_mode.h"

namespace {

NodePtr BuildFaqPanel() { return BuildPage(faq_panel::kPage); }

}  // namespace

FaqButtonItem::FaqButtonItem() : TextItem(StringId::kSearchOnFaq), panel_(BuildFaqPanel()) {}

void FaqButtonItem::OnActivated(const void*) { ShowOverlay(*panel_); }

void FaqButtonItem::OnHoverChanged(bool hovered) {
  if (hovered) {
    ShowOverlay(*panel_);
  } else {
    HideOverlay(*panel_);
  }
}
