#include "front_end/page_model/page_table.h"

#include <algorithm>

#include "front_end/page_model/items.h"
#include "front_end/page_model/node.h"
#include "platform/heap_places.h"
#include "toolkit/core/screen_scale.h"

bool gSetupRowFilterFlag = false;

namespace {

using enum AttributeId;

std::vector<AttributeListEntry> BuildAttributeList(const PageAttributeRow& row) {
  std::vector<AttributeListEntry> list(row.style.begin(), row.style.end());
  const auto add_length = [&](AttributeId id, int length) {
    if (length != kUnsetLength) list.emplace_back(id, length);
  };
  add_length(kX, row.at.x);
  add_length(kY, row.at.y);
  add_length(kWidth, row.size.x);
  add_length(kHeight, row.size.y);
  add_length(kWidth, row.width);
  add_length(kFontSize, row.font_size);
  if (row.colour != kNoColor) list.emplace_back(kTextColor, row.colour);
  if (row.background != kNoColor) list.emplace_back(kBackgroundColor, row.background);
  if (row.picture != 0) list.emplace_back(kPictureId, row.picture);
  list.insert(list.end(), row.more);
  std::transform(list.begin(), list.end(), list.begin(), ScaleAttribute);
  return list;
}

void GiveItem(PageModelNode& node, const PageDefinitionRow& row) {
  if (row.hint != 0) {
    node.SetItem<HintButtonItem>(row.text, row.hint, row.on_activate);
  } else if (row.on_activate) {
    node.SetItem<ButtonItem>(row.text, row.on_activate);
  } else if (row.text != 0 || row.type == WidgetType::kStaticText ||
             row.type == WidgetType::kTextButton) {
    node.SetItem<TextItem>(row.text);
  }
}

}  // namespace

NodePtr BuildPage(const PageTable& table) {
  const ScopedKeptHeap kept_heap;  // A page's nodes outlive its widgets.
  const PageDefinitionRow& root_row = table.rows.front();
  NodePtr root = std::make_unique<PageModelNode>(root_row.type, root_row.node);
  root->SetItem<PageRootItem>(root_row.on_escape);
  root->page_name = table.name;
  root->hides_keyboard = table.hides_keyboard;

  std::vector<PageModelNode*> built = {root.get()};
  for (const PageDefinitionRow& row : table.rows.subspan(1)) {
    if (row.is_logo && gSetupRowFilterFlag) continue;
    const auto parent = std::find_if(built.rbegin(), built.rend(),
                                     [&](PageModelNode* node) { return node->id() == row.parent; });
    if (parent == built.rend()) continue;
    PageModelNode& node = AppendChildNode(**parent, row.type, row.node);
    GiveItem(node, row);
    built.push_back(&node);
  }
  ApplyPageAttributes(*root, table.attributes);
  return root;
}

void ApplyPageAttributes(PageModelNode& node, PageAttributeTable table) {
  node.Raise(UpdateLevel::kConfigure);
  const auto row = std::find_if(table.begin(), table.end(),
                                [&](const PageAttributeRow& row) { return row.node == node.id(); });
  if (row != table.end()) node.attributes = BuildAttributeList(*row);
  for (const NodePtr& child : node.children()) ApplyPageAttributes(*child, table);
}

AttributeListEntry ScaleAttribute(const AttributeListEntry& attribute) {
  switch (attribute.Id()) {
    case kX:
    case kWidth:
    case kHMargin:
    case kLabelX:
    case kLabelRightInset:
    case kIconSize:
    case kTextWidth:
    case kPlotExtraA:
    case kPlotExtraB:
    case kPlotOffsetX:
    case kPlotOffsetY:
    case kMinimumHeight:
    case kPictureLabelX:
    case kPictureLabelY:
    case kButtonWidth:
    case kFieldWidth:
      return {attribute.Id(), ScaledX(attribute.AsInt())};
    case kY:
    case kHeight:
    case kVMargin:
    case kFontSize:
    case kButtonHeight:
    case kFieldHeight:
      return {attribute.Id(), ScaledY(attribute.AsInt())};
    default:
      return attribute;
  }
}
