#include "front_end/page_model/item.h"

#include "front_end/page_model/dispatch.h"
#include "front_end/page_model/node.h"

bool PageModelItem::IsFocusable() const {
  switch (node_ ? node_->type() : WidgetType::kNone) {
    case WidgetType::kTextButton:
    case WidgetType::kSlideSwitch:
    case WidgetType::kListBox:
    case WidgetType::kEditBox:
    case WidgetType::kComboBox:
    case WidgetType::kClickableValueLabel:
    case WidgetType::kClockDisplay:
    case WidgetType::kLayeredImageButton:
    case WidgetType::kImageButton:
    case WidgetType::kTreeNode:
      return true;
    default:
      return false;
  }
}

void PageModelItem::OnKey(KeyAction, void*) { OfferKeyToHotKeys(); }
