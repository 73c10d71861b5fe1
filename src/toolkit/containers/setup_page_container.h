#pragma once

#include "toolkit/containers/page_container.h"

// The page container of the setup pages. It hands left and right to its horizontal list, and tells
// its owner which control of an inner page got the focus.
class CTavoSetupPageContainer final : public CPageContainer {
 public:
  static constexpr ClassTag kClassTag = ClassTag::kSetupPageContainer;

  explicit CTavoSetupPageContainer(CWidget* parent);

  bool OnKey(KeyAction) override { return false; }
  void OnNotify(WidgetMessage message) override;

 private:
  void SendKeyToList(KeyAction action);
  void ReportFocusedControl();
};
