#pragma once

#include "toolkit/layouts/layout_manager.h"

// The rows of a tree node: one for each visible child, indented.
class CTreeLayout final : public COrderedLayout {
 public:
  static constexpr int kIndent = 20;

  void SetSpacing(const LayoutSpacing& spacing) { spacing_ = spacing; }
  // What the rows and margins need; 0 when no child is visible.
  int GetContentHeight() const { return content_height_; }

  void Arrange(CWidget& container) override;

 private:
  LayoutSpacing spacing_;
  int content_height_ = 0;
};
