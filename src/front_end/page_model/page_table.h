// The setup's own pages are two tables each: the definition rows say what is on the page and what
// it does, the attribute rows how it looks, in the units of a 1024 x 768 screen.
//
//   constexpr PageDefinitionRow kRows[] = {
//       {.node = kRoot, .type = kSlidePanel, .on_escape = CloseDialog},
//       {.node = kTitle, .parent = kRoot, .type = kStaticText, .text = StringId::kBootMenu},
//       {.node = kOk, .parent = kRoot, .type = kTextButton, .text = StringId::kOk,
//        .on_activate = OnOk},
//   };
//   constexpr PageAttributeRow kLooks[] = {
//       {.node = kTitle, .style = kTextStyle, .at = {225, 239}, .width = 600, .font_size = 18},
//       {.node = kOk, .style = kDialogButtonStyle, .at = {520, 534}, .more = {{kAlpha, 200}}},
//   };
//
// BuildPage makes the nodes. The page's code then gives the few that need more than a text and a
// handler an item of their own, with PageModelNode::SetItem.
#pragma once

#include <climits>
#include <initializer_list>
#include <memory>
#include <span>

#include "front_end/page_model/node_handler.h"
#include "front_end/page_model/node_id.h"
#include "toolkit/core/attribute.h"
#include "toolkit/core/widget_type.h"

struct PageDefinitionRow {
  NodeId node = kNoNode;
  NodeId parent = kNoNode;  // The latest earlier row with this id. The first row is the root.
  WidgetType type = WidgetType::kNone;
  uint16_t text = 0;  // A string of the driver's own package, as is the hint.
  uint16_t hint = 0;
  NodeHandler on_activate = {};
  NodeHandler on_escape = {};  // Of the root.
  bool is_logo = false;        // Left out while gSetupRowFilterFlag is set.
};

inline constexpr int kUnsetLength = INT_MIN;

// Every node with the id gets the style first, then the fields that are set, then `more`.
struct PageAttributeRow {
  struct Pair {
    int x = kUnsetLength;
    int y = kUnsetLength;
  };

  NodeId node = kNoNode;
  AttributeList style = {};
  Pair at = {};
  Pair size = {};
  int width = kUnsetLength;  // For a node whose height follows its content.
  int font_size = kUnsetLength;
  Argb colour = kNoColor;  // Of the text.
  Argb background = kNoColor;
  uint16_t picture = 0;  // Of the toolkit's image package.
  std::initializer_list<AttributeListEntry> more = {};
};

using PageAttributeTable = std::span<const PageAttributeRow>;

struct PageTable {
  const char* name = "";  // For the debug log.
  std::span<const PageDefinitionRow> rows = {};
  PageAttributeTable attributes = {};
  bool hides_keyboard = false;  // Takes the on-screen keyboard away while it is shown.
};

// The board asks for pages without the vendor's logo.
extern bool gSetupRowFilterFlag;

// Makes the page's nodes and gives them their attributes. The root gets a PageRootItem, a row with
// a handler a ButtonItem or HintButtonItem, and any other text or button a TextItem.
std::unique_ptr<PageModelNode> BuildPage(const PageTable& table);

// Gives every node of the subtree that the table names its attributes, scaled to the screen. Also
// for nodes that are added after BuildPage.
void ApplyPageAttributes(PageModelNode& node, PageAttributeTable table);

// The attribute with a length in design units turned into pixels.
AttributeListEntry ScaleAttribute(const AttributeListEntry& attribute);
