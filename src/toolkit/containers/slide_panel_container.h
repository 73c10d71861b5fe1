#pragma once

#include "toolkit/containers/page_container.h"

// A page container that keeps the focus inside: the arrows and Tab wrap around its children.
class CSlidePanelContainer final : public CPageContainer {
 public:
  // Its transitions as a page are those of CPageContainer.
  using CPageContainer::CPageContainer;

  void OnNotify(WidgetMessage message) override;
};
