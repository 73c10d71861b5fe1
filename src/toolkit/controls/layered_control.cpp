#include "toolkit/controls/layered_control.h"

CLayeredControl::CLayeredControl(CWidget* parent)
    : CInteractiveControl(parent),
      lower_(Content()->CreateChild()),
      upper_(Content()->CreateChild()) {}

void CLayeredControl::OnWidthChanged() {
  CBaseControl::OnWidthChanged();
  for (CWidget* layer : {lower_, upper_}) layer->SetWidth(Content()->GetWidth());
}

void CLayeredControl::OnHeightChanged() {
  CBaseControl::OnHeightChanged();
  for (CWidget* layer : {lower_, upper_}) layer->SetHeight(Content()->GetHeight());
}

void CLayeredControl::ClearUpperLayer() {
  if (upper_->GetImageAsBackground()) upper_->SetImageAsBackground(false);
}
