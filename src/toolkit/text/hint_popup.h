#pragma once

#include <string_view>

#include "toolkit/core/control.h"

class CTextLabel;

// The tooltip: black text in a white box, hidden until its user places and shows it.
class CHintPopup final : public CControl {
 public:
  explicit CHintPopup(CWidget* parent);

  // Fits the box's height to the text.
  void SetText(std::u16string_view text);
  CTextLabel* GetLabel() const { return label_; }

  void OnXChanged() override { PlaceLabel(); }
  void OnYChanged() override { PlaceLabel(); }
  void OnWidthChanged() override;

 private:
  void PlaceLabel();

  CTextLabel* label_;
};
