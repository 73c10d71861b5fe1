#pragma once

#include "toolkit/controls/state_image.h"

// A picture with a small text over it. Its data is a text, whatever the value kind.
class CLabelledImage final : public CStateImage {
 public:
  explicit CLabelledImage(CWidget* parent);

  CTextLabel* GetLabel() const { return label_; }

  void ApplyAttributes(AttributeList attributes) override;
  void SetData(ValueData data) override;

 private:
  static constexpr PixelPoint kCentred{-1, -1};

  CTextLabel* label_;
  PixelPoint label_position_ = kCentred;
};
