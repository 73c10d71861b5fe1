#include "front_end/page_model/items.h"

#include "front_end/page_model/hint.h"
#include "front_end/page_model/modal.h"
#include "front_end/page_model/node_updates.h"
#include "setup_core/hii/hii_strings.h"

void TextItem::SetStringId(uint16_t string_id) {
  string_id_ = string_id;
  text_.reset();
}

void TextItem::SetText(std::u16string text) { text_ = std::move(text); }

std::optional<ItemValue> TextItem::GetItemText() {
  if (text_) return ItemValue::Text(*text_);
  if (string_id_ == 0) return std::nullopt;
  return ItemValue::Text(GetOwnText(string_id_));
}

void SetNodeText(PageModelNode& node, std::u16string text) {
  static_cast<TextItem*>(node.item())->SetText(std::move(text));
  RefreshNodeText(node);
}

void SetNodeString(PageModelNode& node, uint16_t string_id) {
  static_cast<TextItem*>(node.item())->SetStringId(string_id);
  RefreshNodeText(node);
}

void HintButtonItem::OnHoverChanged(bool hovered) {
  if (hovered) {
    ShowHint(GetOwnText(hint_id_), at_edge_ == AtEdge::kMoveIn);
  } else {
    HideHint();
  }
}

std::optional<ValueRecord> ListItem::BuildNodeOptions() {
  OptionList list;
  for (std::u16string& text : handlers_.entries()) list.entries.push_back({std::move(text)});
  return list;
}

std::optional<ItemValue> ListItem::GetItemText() {
  return ItemValue::Index(handlers_.selected ? handlers_.selected() : 0);
}

ControlState ListItem::State() {
  const std::optional<ControlState> state = handlers_.state ? handlers_.state() : std::nullopt;
  return state.value_or(PageModelItem::State());
}

void ListItem::OnActivated(const void* value) {
  if (value && handlers_.on_choose) handlers_.on_choose(*static_cast<const uint32_t*>(value));
}

void ListItem::OnEscape() {
  if (handlers_.on_escape) {
    handlers_.on_escape();
  } else {
    CloseDialog();
  }
}
