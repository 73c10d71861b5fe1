// The kinds of item that many pages use.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "front_end/page_model/item.h"
#include "front_end/page_model/node_handler.h"

// Shows a string of the driver's own package in the current language, or a given text. The page
// builder gives one to every static text and button, so SetNodeText works on all of those.
class TextItem : public PassiveItem {
 public:
  // 0 shows nothing.
  explicit TextItem(uint16_t string_id = 0) : string_id_(string_id) {}
  explicit TextItem(std::u16string text) : text_(std::move(text)) {}

  void SetStringId(uint16_t string_id);
  void SetText(std::u16string text);

  std::optional<ItemValue> GetItemText() override;

 private:
  uint16_t string_id_ = 0;
  std::optional<std::u16string> text_;
};

// Changes what a node with a TextItem shows, at once if it has a control.
void SetNodeText(PageModelNode& node, std::u16string text);
void SetNodeString(PageModelNode& node, uint16_t string_id);

// Calls its handler when it is activated.
class ButtonItem : public TextItem {
 public:
  ButtonItem(uint16_t string_id, NodeHandler on_activate)
      : TextItem(string_id), on_activate_(on_activate) {}

  bool IsBound() const override { return true; }
  void OnActivated(const void*) override { on_activate_(*node()); }

 private:
  NodeHandler on_activate_;
};

// A button with a hint, which appears under the pointer while that rests on the button. The button
// needs AttributeId::kNotify.
class HintButtonItem : public ButtonItem {
 public:
  // What becomes of a hint for which the screen has no room beside the pointer.
  enum class AtEdge { kLeaveOut, kMoveIn };

  HintButtonItem(uint16_t string_id, uint16_t hint_id, NodeHandler on_activate,
                 AtEdge at_edge = AtEdge::kLeaveOut)
      : ButtonItem(string_id, on_activate), hint_id_(hint_id), at_edge_(at_edge) {}

  void OnHoverChanged(bool hovered) override;

 private:
  uint16_t hint_id_;
  AtEdge at_edge_;
};

// The root of a page. Keys that the page leaves alone go to the hot-key table.
class PageRootItem : public PageModelItem {
 public:
  explicit PageRootItem(NodeHandler on_escape) : on_escape_(on_escape) {}

  void OnEscape() override { on_escape_(*node()); }

 private:
  NodeHandler on_escape_;
};

// The entries of a list box or combo box.
class ListItem : public PageModelItem {
 public:
  struct Handlers {
    std::function<std::vector<std::u16string>()> entries;  // Asked at UpdateLevel::kConfigure.
    std::function<void(size_t index)> on_choose = nullptr;
    std::function<size_t()> selected = nullptr;  // The first entry without it.
    std::function<void()> on_escape = nullptr;   // CloseDialog without it.
    // For a list that stands for something else. The stored state without it, or without an
    // answer.
    std::function<std::optional<ControlState>()> state = nullptr;
  };

  explicit ListItem(Handlers handlers) : handlers_(std::move(handlers)) {}

  std::optional<ValueRecord> BuildNodeOptions() override;
  ControlState State() override;
  std::optional<ItemValue> GetItemText() override;
  void OnActivated(const void* value) override;
  void OnEscape() override;

 private:
  Handlers handlers_;
};
