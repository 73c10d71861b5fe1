#pragma once

#include "front_end/page_model/items.h"
#include "front_end/page_model/node.h"

// "Search on FAQ" in the bottom bar of a main page. A panel appears above it while the pointer
// rests on it, and when it is activated. The button needs AttributeId::kNotify.
class FaqButtonItem final : public TextItem {
 public:
  FaqButtonItem();

  bool IsBound() const override { return true; }
  void OnActivated(const void*) override;
  void OnHoverChanged(bool hovered) override;

 private:
  NodePtr panel_;
};
