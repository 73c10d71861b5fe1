/*
 * Passes the control's colour and size on to a single child element, which does the drawing.
 */
#include "toolkit/controls/shape_control.h"

#include "toolkit/controls/shape_element.h"

namespace {

constexpr int kThickness = 2;

}  // namespace

CShapeControl::CShapeControl(CWidget* parent)
    : CBaseControl(parent),
      band_(CreateControl<CShapeElement>(Content(), CShapeElement::Kind::kBand)->GetWidget()) {}

void CShapeControl::ApplyAttributes(AttributeList attributes) {
  CBaseControl::ApplyAttributes(attributes);
  const Argb color = Style().text[Look::kNormal];
  // A style without a normal text colour gives a white band.
  band_->SetForegroundColor(color != kNoColor ? color : kOpaqueWhite);
}

void CShapeControl::OnWidthChanged() {
  CBaseControl::OnWidthChanged();
  band_->SetWidth(Content()->GetWidth());
}

void CShapeControl::OnHeightChanged() {
  CBaseControl::OnHeightChanged();
  // The band keeps this thickness however tall the control is.
  band_->SetHeight(kThickness);
}
