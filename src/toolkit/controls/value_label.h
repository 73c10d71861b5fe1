#pragma once

#include <functional>

#include "toolkit/controls/static_text.h"

// What a control runs when it is clicked or Enter is pressed on it. Only the value label takes one
// from outside; the buttons run their own Activate.
using CClickDelegate = std::function<void()>;

// A text row that does something when it is clicked: an option of a list box.
class CValueLabel : public CStaticText {
 public:
  CValueLabel(CWidget* parent, int width);

  void SetClickDelegate(CClickDelegate delegate) { click_delegate_ = std::move(delegate); }
  // Gives or takes the focused look without telling anyone.
  void SetHighlighted(bool highlighted);

  void ApplyAttributes(AttributeList attributes) override;
  void Activate() override;
  void OnClick(const PointerEvent&) override { Activate(); }
  void OnFocusIn() override { SetHighlighted(true); }

 private:
  CClickDelegate click_delegate_;
};

// A row as wide as its parent that reports a click or Enter as kActivated.
class CClickableValueLabel final : public CValueLabel {
 public:
  explicit CClickableValueLabel(CWidget* parent);

  bool OnKey(KeyAction action) override;
  void OnFocusIn() override { CStaticText::OnFocusIn(); }
};
