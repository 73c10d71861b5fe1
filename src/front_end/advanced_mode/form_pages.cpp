#include "front_end/advanced_mode/form_pages.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "front_end/advanced_mode/advanced_frame.h"
#include "front_end/advanced_mode/back_row.h"
#include "front_end/advanced_mode/form_page_item.h"
#include "front_end/advanced_mode/form_set_changes.h"
#include "front_end/advanced_mode/menu_bar.h"
#include "front_end/change_log/change_log.h"
#include "front_end/dialogs/setup_actions.h"
#include "front_end/favourites/favourite_list.h"
#include "front_end/forms/control_item.h"
#include "front_end/forms/engine_pages.h"
#include "front_end/page_model/dispatch.h"
#include "front_end/page_model/node_updates.h"
#include "front_end/page_model/show_page.h"
#include "front_end/setup_access/setup_access.h"
#include "platform/debug.h"
#include "platform/heap_places.h"
#include "resources/pages/advanced_frame.h"
#include "resources/pages/form_page.h"
#include "setup_core/data/tables.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/input/event_loop.h"

PageModelNode* gCurrentFormNode = nullptr;
uint16_t gShownFormId = 0;
bool gFavouritesMode = false;

namespace {

enum class Focus { kFirstRow, kRememberedRow };

// The form that was shown before the current one, which may still be fading out.
PageModelNode* gPreviousFormNode = nullptr;

// The current form while its form set is away. A driver that changes a form removes it first.
struct RemovedForm {
  uint16_t page_id = kNoPage;
  uint16_t menu_page_id = kNoPage;
} removed_form;

// The question and prompt of a control row, which stay when its driver builds the form anew.
using ControlKey = std::pair<uint16_t, uint16_t>;

// A form as its driver knows it. Its page id may change when the form set is parsed anew.
struct FormKey {
  EFI_HII_HANDLE hii_handle = nullptr;
  EFI_GUID form_set{};
  uint16_t form_id = 0;

  bool operator==(const FormKey&) const = default;
};

// The row of a form that last had the focus: its place, and the control that it showed.
struct RememberedRow {
  FormKey form;
  size_t index = 0;
  std::optional<ControlKey> control;
};

// A driver that changes its form set removes all its forms, also those that are not shown, such
// as the one that led to the current form; what they remember must outlive them.
std::vector<RememberedRow> remembered_rows;

// A form of one driver that a reference of another led to, and the form that the reference was on:
// going back returns there, not to the list of form sets.
struct Arrival {
  FormKey form;
  FormKey from;
};
std::vector<Arrival> arrivals;

// Where the user was in a frame that a boot freed, until it is built again.
struct HeldNavigation {
  std::optional<uint16_t> shown_page;  // Empty while no form had been shown.
  RemovedForm removed;
  std::vector<RememberedRow> rows;
  std::vector<Arrival> arrivals;
  bool favourites_mode = false;
  size_t favourites_depth = 0;
  MenuBarPlace menu_bar;
};
std::optional<HeldNavigation> held_navigation;

CPageContainer* ContainerOf(const PageModelNode* form) {
  return form ? form->control<CPageContainer>() : nullptr;
}

void SlideInCurrentForm() {
  CPageContainer* leaving = ContainerOf(gPreviousFormNode);
  CPageContainer* coming = ContainerOf(gCurrentFormNode);
  if (!leaving || !coming) return;
  leaving->SetFadeOut(true);
  leaving->SlideIn();
  coming->SlideIn();
  // Else the next frame would show the form in its final place.
  GetEventLoop().DispatchNotice(Notice::kAnimate);
}

// While a dialog is in front, the row gets the focus when that returns.
bool FocusRow(const PageModelNode& row) {
  for (const NodePtr& part : row.children()) {
    if (!part->control() || !part->control()->IsActive() || !part->item()->IsFocusable()) continue;
    if (IsCurrentPage(gAdvancedFrame)) gCurrentPageItem = part->item();
    if (IsPageShown(gAdvancedFrame)) {
      FocusNode(*part);
      RevealFocusedWidget();
    }
    return true;
  }
  return false;
}

// The first row that takes the focus from `first` on, else the nearest before it.
bool FocusRowNear(const FormPageItem& form, size_t first) {
  const std::vector<NodePtr>& rows = form.list().children();
  for (size_t i = first; i < rows.size(); ++i) {
    if (FocusRow(*rows[i])) return true;
  }
  for (size_t i = std::min(first, rows.size()); i-- != 0;) {
    if (FocusRow(*rows[i])) return true;
  }
  return false;
}

// A form opens on its first control, not on the back row before it: else the first Enter would lead
// straight back out.
size_t FirstControlRow(const FormPageItem& form) {
  const std::vector<NodePtr>& rows = form.list().children();
  return !rows.empty() && rows.front()->id() == form_page::kBackRow ? 1 : 0;
}

std::optional<FormKey> KeyOf(const PAGE_RECORD* page) {
  const FORM_SET_ID* form_set = page ? FormSets().find(page->form_set_index) : nullptr;
  if (!form_set) return std::nullopt;
  return FormKey{page->hii_handle, form_set->guid, page->form_id};
}

std::optional<FormKey> KeyOf(const FormPageItem& form) {
  return KeyOf(FindBoundPage(form.page_id()));
}

const PAGE_RECORD* FindPage(const FormKey& form) {
  for (const PAGE_RECORD& page : Pages()) {
    if (page.is_bound() && KeyOf(&page) == form) return &page;
  }
  return nullptr;
}

Arrival* FindArrival(const std::optional<FormKey>& form) {
  for (Arrival& arrival : arrivals) {
    if (form && arrival.form == *form) return &arrival;
  }
  return nullptr;
}

// Whether going back from `page` leads to `ancestor`, in as many steps as there are pages.
bool LeadsBackTo(const PAGE_RECORD* page, const PAGE_RECORD& ancestor) {
  for (size_t steps = Pages().size(); page && steps != 0; --steps) {
    if (page == &ancestor) return true;
    page = BackPageOf(*page);
  }
  return false;
}

RememberedRow* FindRememberedRow(const std::optional<FormKey>& form) {
  for (RememberedRow& memory : remembered_rows) {
    if (form && memory.form == *form) return &memory;
  }
  return nullptr;
}

std::optional<ControlKey> KeyOf(const PageModelNode& row) {
  const ControlItem* item = row.item()->AsControlItem();
  if (!item) return std::nullopt;
  return ControlKey{item->record().question_id, item->record().prompt_id};
}

// The remembered row where it still is, else the row of the same control in rows built anew, else
// the same place: a driver that builds a row anew after acting on it, as on a device that it has
// reconnected, may give it another question and prompt.
size_t RememberedRowOf(const FormPageItem& form) {
  const RememberedRow* found = FindRememberedRow(KeyOf(form));
  if (!found) return FirstControlRow(form);
  const RememberedRow& memory = *found;
  const std::vector<NodePtr>& rows = form.list().children();
  if (memory.index < rows.size() && KeyOf(*rows[memory.index]) == memory.control) {
    return memory.index;
  }
  for (size_t i = 0; memory.control && i < rows.size(); ++i) {
    if (KeyOf(*rows[i]) == memory.control) return i;
  }
  return std::max(memory.index, FirstControlRow(form));
}

// Makes the form the frame's current one, brought up to date and in front of the others.
void ShowEnginePageNode(PageModelNode& form) {
  gPreviousFormNode = std::exchange(gCurrentFormNode, &form);
  if (gPreviousFormNode == &form) gPreviousFormNode = nullptr;
  if (gPreviousFormNode) SetNodeState(*gPreviousFormNode, ControlState::kHidden);
  gShownPageIndex = FormPageItem::Of(form).page_id();
  gShownFormId = FormPageItem::Of(form).form_id();
  gRefreshEnabled = true;

  form.item()->StoreState(ControlState::kNormal);
  form.Raise(UpdateLevel::kState);
  CreateSubtreeWidgets(form);
  RefreshSubtree(form);
  if (form.widget()) form.widget()->BringToFront();
}

// Shows the page's form, built first if it has none or its rows may have changed. False when the
// page cannot be shown.
bool ShowEngineFormByPageId(uint16_t page_id, Focus focus) {
  const PAGE_RECORD* page = FindBoundPage(page_id);
  if (page) AdoptDriverChanges(*page);
  PageModelNode* form = FindEnginePageNode(page_id);
  if (!form || FormPageItem::Of(*form).HasChangingRows()) {
    // An edit that is under way belongs to a row that is about to go.
    if (form && form == gCurrentFormNode && IsPageShown(gAdvancedFrame)) {
      GetEventLoop().DropFocus(FocusedWidget());
    }
    form = BuildEnginePageNodes(page_id);
  }
  if (!page || !form) return false;

  const FormPageItem& item = FormPageItem::Of(*form);
  // A form that went away while it was shown comes back where it was.
  const bool was_shown = std::exchange(removed_form.page_id, kNoPage) == page_id;
  const size_t row =
      focus == Focus::kRememberedRow || was_shown ? RememberedRowOf(item) : FirstControlRow(item);

  FinishPageTransitions();
  ShowEnginePageNode(*form);
  MarkMenuEntry(*page);
  ShowHelpLine(u"");
  if (!FocusRowNear(item, row) && IsPageShown(gAdvancedFrame)) RestOnMenuEntry(*page);
  DebugPrint("Setup: form \"%s\"\n", GetPageTitle(*page));
  return true;
}

}  // namespace

PageModelNode* FormArea() {
  return gAdvancedFrame ? FindNodeById(*gAdvancedFrame, advanced_frame::kFormArea) : nullptr;
}

PageModelNode* FindEnginePageNode(uint16_t page_id) {
  const PageModelNode* area = FormArea();
  if (!area) return nullptr;
  for (const NodePtr& form : area->children()) {
    if (FormPageItem::Of(*form).page_id() == page_id) return form.get();
  }
  return nullptr;
}

PageModelNode* BuildEnginePageNodes(uint16_t page_id) {
  const PAGE_RECORD* page = FindBoundPage(page_id);
  if (!page || !IsShowablePage(*page) || !FormArea()) return nullptr;
  PageModelNode* form = FindEnginePageNode(page_id);
  if (!form) return FormPageItem::Build(*FormArea(), *page).node();
  FormPageItem::Of(*form).BuildRows(*page);
  return form;
}

void ShowEnginePage(uint16_t page_id) {
  if (gCurrentFormNode && page_id == gShownPageIndex) return ShowCurrentFormAgain();
  const size_t depth = gFavouritesDepth;
  if (gFavouritesMode && page_id != gShownPageIndex) ++gFavouritesDepth;
  if (!ShowEngineFormByPageId(page_id, Focus::kFirstRow)) gFavouritesDepth = depth;
}

void ShowMenuForm(uint16_t page_id, bool from_favourites, bool may_slide) {
  gFavouritesMode = from_favourites;
  if (ShowEngineFormByPageId(page_id, Focus::kFirstRow) && may_slide && IsFormSlideAllowed()) {
    SlideInCurrentForm();
  }
}

void RedressFrameWidgets() {
  if (!gCurrentFormNode || !IsPageShown(gAdvancedFrame)) return;
  if (const PAGE_RECORD* page = FindBoundPage(gShownPageIndex)) RetraceMenuEntry(*page);
}

void ShowCurrentFormAgain() {
  if (gCurrentFormNode) ShowEngineFormByPageId(gShownPageIndex, Focus::kRememberedRow);
}

const PAGE_RECORD* BackPageOf(const PAGE_RECORD& page) {
  const Arrival* arrival = FindArrival(KeyOf(&page));
  const PAGE_RECORD* from = arrival ? FindPage(arrival->from) : nullptr;
  if (from && from != &page && IsShowablePage(*from)) return from;
  return ParentPageOf(page);
}

void NoteFormReached(uint16_t target_page_id) {
  const PAGE_RECORD* from = gCurrentFormNode ? FindBoundPage(gShownPageIndex) : nullptr;
  const PAGE_RECORD* target = FindBoundPage(target_page_id);
  if (!from || !target || from->hii_handle == target->hii_handle) return;
  const std::optional<FormKey> form = KeyOf(target);
  const std::optional<FormKey> from_key = KeyOf(from);
  if (!form || !from_key) return;
  std::erase_if(arrivals, [&](const Arrival& arrival) { return arrival.form == *form; });
  // A reference back up the way that the user came is no way down.
  if (LeadsBackTo(from, *target)) return;
  const ScopedKeptHeap kept_heap;  // The ways back outlive the frame's nodes.
  arrivals.push_back({*form, *from_key});
}

bool GoBackOneForm() {
  const PAGE_RECORD* page = gCurrentFormNode ? FindBoundPage(gShownPageIndex) : nullptr;
  const PAGE_RECORD* target = page ? BackPageOf(*page) : nullptr;
  if (gFavouritesMode && gFavouritesDepth != 0 && (--gFavouritesDepth == 0 || !target)) {
    gFavouritesDepth = 0;
    target = FindSetupFormPage(form_id::kFavourites);
  }
  return target && ShowEngineFormByPageId(target->page_id, Focus::kRememberedRow);
}

bool LeaveCurrentForm() {
  const PAGE_RECORD* page = gCurrentFormNode ? FindBoundPage(gShownPageIndex) : nullptr;
  const PAGE_RECORD* target = page ? BackPageOf(*page) : nullptr;
  if (!target || target->hii_handle == page->hii_handle || !HasUnsavedChanges(page->hii_handle)) {
    return GoBackOneForm();
  }
  ConfirmLeavingUnsaved([] {
    if (const PAGE_RECORD* left = FindBoundPage(gShownPageIndex)) {
      DropUnsavedChanges(left->hii_handle);
    }
    ReturnToCurrentPage();
    GoBackOneForm();
  });
  return true;
}

void FocusFormRow(const std::function<bool(const CONTROL_RECORD&)>& is_wanted) {
  if (!gCurrentFormNode) return;
  for (const NodePtr& row : FormPageItem::Of(*gCurrentFormNode).list().children()) {
    const ControlItem* item = row->item()->AsControlItem();
    if (item && is_wanted(item->record()) && FocusRow(*row)) return;
  }
}

bool RestoreFormFocus() {
  if (!gCurrentFormNode) return false;
  const FormPageItem& form = FormPageItem::Of(*gCurrentFormNode);
  return FocusRowNear(form, RememberedRowOf(form));
}

void RememberFocusedRow(const PageModelNode& row) {
  const ScopedKeptHeap kept_heap;  // The remembered rows outlive the frame's nodes.
  const PageModelNode& list = *row.parent();
  const std::vector<NodePtr>& rows = list.children();
  const auto place = std::ranges::find(rows, &row, &NodePtr::get);
  const std::optional<FormKey> form = KeyOf(FormPageItem::Of(*list.parent()));
  if (place == rows.end() || !form) return;
  RememberedRow* memory = FindRememberedRow(form);
  if (!memory) memory = &remembered_rows.emplace_back(RememberedRow{.form = *form});
  memory->index = static_cast<size_t>(place - rows.begin());
  memory->control = KeyOf(row);
}

void RefreshFormRows(PageModelNode& form) {
  ForEachChildNode(FormPageItem::Of(form).list(),
                   [](PageModelNode& row) { RefreshControlRow(row, true); });
}

void RefreshCurrentPage() {
  if (!gCurrentFormNode) return;
  RefreshFormRows(*gCurrentFormNode);
  ApplyNodeUpdates(*gCurrentFormNode);
}

void RemoveEnginePageNodes(uint16_t page_id) {
  const PAGE_RECORD* page = Pages().find(page_id);
  if (page && IsInFormSet(*page, kSetupFormSetGuid)) gFavouritesChanged = true;

  PageModelNode* form = FindEnginePageNode(page_id);
  if (!form) return;
  FinishPageTransitions();
  if (form == gPreviousFormNode) gPreviousFormNode = nullptr;
  if (form == gCurrentFormNode) {
    gCurrentFormNode = nullptr;
    removed_form = {page_id, page ? TopPageOf(*page).page_id : kNoPage};
  }
  RemoveChildNode(*form);
}

void RebindPageModel() {
  const PageModelNode* area = FormArea();
  for (size_t i = area ? area->children().size() : 0; i-- != 0;) {
    FormPageItem& form = FormPageItem::Of(*area->children()[i]);
    const PAGE_RECORD* page = FindBoundPage(form.page_id());
    if (!page || !form.Mirrors(*page)) RemoveEnginePageNodes(form.page_id());
  }
}

void FollowFormSetChanges() {
  if (!gAdvancedFrame) return;
  if (gCurrentFormNode) {
    if (FormPageItem::Of(*gCurrentFormNode).HasChangingRows()) ShowCurrentFormAgain();
  } else if (!ShowEngineFormByPageId(gShownPageIndex, Focus::kFirstRow) &&
             !ShowEngineFormByPageId(removed_form.menu_page_id, Focus::kRememberedRow)) {
    ShowStartForm();
  }
}

void ResetFormPages() {
  gCurrentFormNode = gPreviousFormNode = nullptr;
  removed_form = {};
  remembered_rows.clear();
  arrivals.clear();
  gShownFormId = 0;
  gFavouritesMode = false;
  gFavouritesDepth = 0;
}

void HoldFrameNavigation() {
  if (!gAdvancedFrame) return;
  held_navigation = HeldNavigation{
      .shown_page = gCurrentFormNode ? std::optional(FormPageItem::Of(*gCurrentFormNode).page_id())
                                     : std::nullopt,
      .removed = removed_form,
      .rows = remembered_rows,
      .arrivals = arrivals,
      .favourites_mode = gFavouritesMode,
      .favourites_depth = gFavouritesDepth,
      .menu_bar = NoteMenuBarPlace(),
  };
}

void ResumeFrameNavigation() {
  std::optional<HeldNavigation> held = std::exchange(held_navigation, std::nullopt);
  if (!held || !gAdvancedFrame) return;
  removed_form = held->removed;
  remembered_rows = std::move(held->rows);
  arrivals = std::move(held->arrivals);
  gFavouritesMode = held->favourites_mode;
  gFavouritesDepth = held->favourites_depth;
  RestoreMenuBarPlace(held->menu_bar);
  if (!held->shown_page || !ShowEngineFormByPageId(*held->shown_page, Focus::kRememberedRow))
    return;
  // Without widgets yet, no row could take the focus: the page gives it to the remembered row's
  // part when it is shown, as it would to a row that it had kept, and the list scrolls as little
  // as then to show it.
  if (!IsCurrentPage(gAdvancedFrame) || gCurrentPageItem || !gCurrentFormNode) return;
  const FormPageItem& form = FormPageItem::Of(*gCurrentFormNode);
  const std::vector<NodePtr>& rows = form.list().children();
  const size_t row = RememberedRowOf(form);
  if (row >= rows.size()) return;
  for (const NodePtr& part : rows[row]->children()) {
    if (part->item()->IsFocusable()) {
      gCurrentPageItem = part->item();
      return;
    }
  }
}
