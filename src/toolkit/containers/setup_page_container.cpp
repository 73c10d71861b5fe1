#include "toolkit/containers/setup_page_container.h"

#include "toolkit/containers/horizontal_list_container.h"
#include "toolkit/core/navigation.h"

CTavoSetupPageContainer::CTavoSetupPageContainer(CWidget* parent) : CPageContainer(parent) {
  SetClassTag(kClassTag);
}

void CTavoSetupPageContainer::OnNotify(WidgetMessage message) {
  if (!GetWidget()->GetParent()) return;
  if (message == WidgetMessage::kNavLeft || message == WidgetMessage::kNavRight) {
    SendKeyToList(NavigationKeyFor(message));
  } else if (message == WidgetMessage::kNavTab) {
    PassUp(message);
  } else if (message == WidgetMessage::kFocusIn) {
    RecordFocusTrailAndMark();
    ReportFocusedControl();
  }
}

void CTavoSetupPageContainer::SendKeyToList(KeyAction action) {
  for (CWidget* child : GetWidget()->Children()) {
    if (!DelegateAs<CHorizontalListContainer>(child)) continue;
    child->OnKey(action);
    return;
  }
}

void CTavoSetupPageContainer::ReportFocusedControl() {
  if (!DelegateAs<CPageContainer>(GetWidget()->GetUserData())) return;
  CControl* focused = GetWidget()->GetFocusTrailEnd()->GetDelegate();
  if (const CBaseControl* control = focused ? focused->AsBaseControl() : nullptr) {
    SendOwnerEvent(OwnerEvent::kPageFocused, control->GetCallbackUser());
  }
}
