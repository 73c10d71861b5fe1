#include "front_end/page_model/dispatch.h"

#include "front_end/page_model/modal.h"
#include "front_end/page_model/node_updates.h"
#include "front_end/page_model/show_page.h"
#include "text_ui/input/hot_keys.h"
#include "toolkit/controls/picker.h"
#include "toolkit/input/event_loop.h"
#include "toolkit/timing/deferred_call.h"

bool gRefreshEnabled = true;

namespace {

bool IsOnShownPage(const PageModelItem& item) { return &PageOf(*item.node()) == gShownPageNode; }

bool IsCaptureKey() { return GetEventLoop().CurrentKey().Key.ScanCode == SCAN_F12; }

void NoteEditor(Ref<PageModelItem> item, CPicker::EditorNotice notice) {
  gRefreshEnabled = notice != CPicker::EditorNotice::kOpened;
  // Showing the value again brings the picker back to the height of its text.
  if (gRefreshEnabled) return RefreshNodeText(*item->node());
  // The picker reports before it opens the editor.
  const Ref<CDeferredCall> call =
      new CDeferredCall(item->node()->widget(), [item] { item->OnEditorOpened(); });
  call->Schedule();
}

void DispatchTick(PageModelItem& item, const void* parameter) {
  if (parameter) {
    NoteEditor(&item, *static_cast<const CPicker::EditorNotice*>(parameter));
  } else if (IsOnShownPage(item)) {
    item.OnTick();
  }
}

void DispatchKey(PageModelItem& item, KeyAction action, void* parameter) {
  // The item may open a dialog, in which other keys are read.
  const KEY_CODE_DATA key = GetEventLoop().CurrentKey();
  const bool captures = IsCaptureKey() && !item.node()->parent();
  item.OnKey(action, parameter);
  if (captures) DispatchHotKey(key);
}

}  // namespace

void DispatchNodeEvent(Ref<PageModelItem> item, OwnerEvent event, void* parameter) {
  if (!item->node()) return;
  switch (event) {
    case OwnerEvent::kActivated:
      return item->OnActivated(parameter);
    case OwnerEvent::kDismissed:
      return item->OnEscape();
    case OwnerEvent::kTick:
      return DispatchTick(*item, parameter);
    case OwnerEvent::kPanelFocus:
      // A page container reports an unhandled Up under the same number.
      if (item->node()->type() == WidgetType::kPackPanel) item->OnFocusChanged(!parameter);
      return;
    case OwnerEvent::kButtonFocusIn:
    case OwnerEvent::kButtonFocusOut:
      return item->OnFocusChanged(event == OwnerEvent::kButtonFocusIn);
    case OwnerEvent::kButtonPointerEnter:
      // The pointer can reach a page beside a pop-up, which its hint would cover.
      if (IsOnShownPage(*item)) item->OnHoverChanged(true);
      return;
    case OwnerEvent::kButtonNotice:
      return item->OnHoverChanged(false);
    case OwnerEvent::kPageFocused:
      gCurrentPageItem = static_cast<PageModelItem*>(parameter);
      return;
    case OwnerEvent::kEditing:
      return item->OnEditing();
    case OwnerEvent::kTextClicked:
      return item->OnTextClicked();
    default:
      return DispatchKey(*item, static_cast<KeyAction>(event), parameter);
  }
}

void OfferKeyToHotKeys() {
  if (!gDialogOpen && !IsCaptureKey()) DispatchHotKey(GetEventLoop().CurrentKey());
}
