// Short forms of the commonest definition rows, and looks that go with them.
#pragma once

#include "front_end/page_model/page_table.h"
#include "resources/pages/styles.h"

constexpr PageDefinitionRow TextRow(NodeId node, NodeId parent, uint16_t text = 0) {
  return {.node = node, .parent = parent, .type = WidgetType::kStaticText, .text = text};
}

constexpr PageDefinitionRow PictureRow(NodeId node, NodeId parent) {
  return {.node = node, .parent = parent, .type = WidgetType::kStateImage};
}

constexpr PageDefinitionRow ButtonRow(NodeId node, NodeId parent, uint16_t text = 0,
                                      NodeHandler action = {}) {
  return {.node = node,
          .parent = parent,
          .type = WidgetType::kTextButton,
          .text = text,
          .on_activate = action};
}

// A button with consecutive pictures: normal, under the pointer, focused.
template <uint16_t kFirst>
inline constexpr AttributeListEntry kThreePictures[] = {
    {AttributeId::kPictureId, kFirst},
    {AttributeId::kPictureIdHover, kFirst + 1},
    {AttributeId::kPictureIdFocused, kFirst + 2},
    {AttributeId::kPictureIdHoverFocused, kFirst + 2},
};

// Behind a focused text that keeps its own colour.
inline constexpr Argb kFocusTint = 0x401CECFE;
