#pragma once

#include "toolkit/containers/container.h"

// A container whose children lie on an inner widget that fills the content widget.
class CInnerPanel : public CContainer {
 public:
  CWidget* GetContentWidget() override { return inner_; }

  void OnWidthChanged() override {
    CContainer::OnWidthChanged();
    inner_->SetWidth(Content()->GetWidth());
  }
  void OnHeightChanged() override {
    CContainer::OnHeightChanged();
    inner_->SetHeight(Content()->GetHeight());
  }

 protected:
  explicit CInnerPanel(CWidget* parent) : CContainer(parent), inner_(Content()->CreateChild()) {}

  CWidget* Inner() const { return inner_; }

 private:
  CWidget* inner_;
};
