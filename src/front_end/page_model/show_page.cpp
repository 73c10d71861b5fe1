#include "front_end/page_model/show_page.h"

#include "front_end/page_model/hint.h"
#include "front_end/page_model/node_updates.h"
#include "platform/debug.h"
#include "toolkit/core/root_control.h"
#include "toolkit/input/event_loop.h"
#include "toolkit/keyboard/keyboard_bridge.h"
#include "toolkit/rendering/window_manager.h"
#include "toolkit/timing/timer_service.h"

PageModelNode* gCurrentPageNode = nullptr;
PageModelItem* gCurrentPageItem = nullptr;
PageModelNode* gShownPageNode = nullptr;

namespace {

// Tells the pages from the other widgets of the page area.
constexpr int kPageWidgetId = 0x50414745;
constexpr uint32_t kPageTickPeriod = 1000 / CTimerService::kTickMilliseconds;

std::optional<TimerId> page_timer;
bool gKeyboardHiddenForPage = false;

PageModelItem* ItemOf(const CWidget* widget) {
  CControl* delegate = widget ? widget->GetDelegate() : nullptr;
  CBaseControl* control = delegate ? delegate->AsBaseControl() : nullptr;
  return control ? static_cast<PageModelItem*>(control->GetCallbackUser()) : nullptr;
}

void HidePagesFrom(CWidget* first, const CWidget* except) {
  for (CWidget* widget = first; widget; widget = widget->GetNextSibling()) {
    if (widget != except && widget->GetId() == kPageWidgetId && widget->IsVisible()) {
      widget->SetVisible(false);
    }
  }
}

void RaisePage(PageModelNode& page) {
  CWidget* widget = page.widget();
  widget->SetId(kPageWidgetId);
  if (&page == gCurrentPageNode) {
    // It covers the screen, so the others need not be painted.
    HidePagesFrom(widget->GetParent()->GetFirstChild(), widget);
  } else if (widget->IsVisible()) {
    HidePagesFrom(widget, widget);
  }
  if (widget->GetNextSibling()) widget->BringToFront();
  if (!widget->IsVisible()) widget->SetVisible(true);
}

void MovePageTimerTo(CWidget* widget) {
  if (page_timer) {
    GetTimerService().Retarget(*page_timer, widget);
  } else {
    page_timer = GetTimerService().AddWidgetTimer(widget, kPageTickPeriod);
  }
}

void GiveFocus(PageModelNode& page, const PageModelItem* focus_item) {
  if (PageModelNode* node = FindNodeByItem(focus_item, page)) FocusNode(*node);
  if (!FocusedWidget()) page.item()->RestoreFocus();
  GetEventLoop().EnsureFocus();
}

void PlaceOnScreenKeyboard(const PageModelNode& page) {
  if (page.hides_keyboard ? IsOnScreenKeyboardShown() : gKeyboardHiddenForPage) {
    ToggleOnScreenKeyboard();
    gKeyboardHiddenForPage = page.hides_keyboard;
  }
  if (IsOnScreenKeyboardShown()) ShowOnScreenKeyboard();
}

}  // namespace

void ShowPage(PageModelNode* page, const PageModelItem* focus_item) {
  if (!page || !GetRootControl()) return;
  CEventLoop& loop = GetEventLoop();
  const bool is_new = page != gShownPageNode || !page->widget();
  if (is_new) {
    // Losing the focus commits an edit, which may show a message and then focus the field again.
    loop.DropFocus(FocusedWidget());
    loop.CancelPointerCapture();
    loop.ClearFocusLists();
  }
  HideHint();

  CreateSubtreeWidgets(*page);
  if (!page->widget()) return;
  const bool was_on_screen = page->widget()->IsVisible();
  if (!was_on_screen) page->widget()->BringToFront();
  RegisterFocusables(*page);
  ApplyNodeUpdates(*page);
  RaisePage(*page);

  gShownPageNode = page;
  GetWindowManager().SetDefaultKeyWidget(page->widget());
  MovePageTimerTo(page->widget());
  PlaceOnScreenKeyboard(*page);
  if (is_new) {
    DebugPrint("Setup: page %a\n", page->page_name);
    loop.RefreshPointerHover();
  }
  GiveFocus(*page, focus_item);
}

void ShowAsCurrentPage(PageModelNode* page, PageModelItem* focus_item) {
  gCurrentPageNode = page;
  gCurrentPageItem = focus_item;
  ReturnToCurrentPage();
}

void ReturnToCurrentPage() { ShowPage(gCurrentPageNode, gCurrentPageItem); }

PageModelItem* FocusedItem() {
  // The focus may lie on an inner widget of a control, whose user is no item.
  for (CWidget* widget = FocusedWidget(); widget && gShownPageNode; widget = widget->GetParent()) {
    PageModelItem* item = ItemOf(widget);
    if (FindNodeByItem(item, *gShownPageNode)) return item;
  }
  return nullptr;
}

void RefreshAllPageTexts() {
  if (!GetRootControl()) return;
  for (const CWidget* widget : GetRootControl()->GetPageArea()->Children()) {
    if (widget->GetId() == kPageWidgetId) RefreshNodeTexts(*ItemOf(widget)->node());
  }
}

void ShowOverlay(PageModelNode& page) {
  CreateSubtreeWidgets(page);
  RefreshSubtree(page);
  page.widget()->BringToFront();
  RaisePage(page);
}

void HideOverlay(PageModelNode& page) {
  if (page.widget()) page.widget()->SetVisible(false);
}

void ForgetNode(const PageModelNode& node) {
  if (gCurrentPageNode == &node) gCurrentPageNode = nullptr;
  if (gCurrentPageItem == node.item()) gCurrentPageItem = nullptr;
  if (gShownPageNode == &node) gShownPageNode = nullptr;
}

void ForgetShownPage() {
  gShownPageNode = nullptr;
  if (page_timer) GetTimerService().Cancel(*std::exchange(page_timer, std::nullopt));
}

void ForgetPages() {
  ForgetShownPage();
  gCurrentPageNode = nullptr;
  gCurrentPageItem = nullptr;
  gKeyboardHiddenForPage = false;
}
