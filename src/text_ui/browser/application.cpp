#include "text_ui/browser/application.h"

#include <span>

#include "setup_core/data/tables.h"
#include "text_ui/input/key_input.h"

APPLICATION_OBJECT* gApplication = nullptr;

APPLICATION_OBJECT::~APPLICATION_OBJECT() {
  if (gActionSource == &action_source_) gActionSource = nullptr;
}

EFI_STATUS APPLICATION_OBJECT::Initialize() {
  if (Pages().empty()) return EFI_OUT_OF_RESOURCES;
  for (const PAGE_RECORD& record : Pages()) AddPage(record);
  for (const HOT_KEY_ENTRY& entry : gHotKeyTable) {
    hot_keys_.push_back(std::make_unique<HOT_KEY_OBJECT>(entry));
  }
  for (const HOT_CLICK_ENTRY& entry : gHotClickTable) {
    hot_clicks_.push_back(std::make_unique<HOT_CLICK_OBJECT>(*this, entry));
  }
  return EFI_SUCCESS;
}

void APPLICATION_OBJECT::AddPage(const PAGE_RECORD& record) {
  // A record without a page still takes its place, so that the indices stay the engine's.
  pages_.push_back(record.is_bound() ? std::make_unique<PAGE_OBJECT>(*this, record) : nullptr);
}

void APPLICATION_OBJECT::RebuildPages() {
  replaced_pages_ = std::move(pages_);
  pages_.clear();
  for (const PAGE_RECORD& record : Pages()) AddPage(record);

  for (size_t index = 0; index < replaced_pages_.size(); ++index) {
    PAGE_OBJECT* page = FindPage(index);
    if (page && replaced_pages_[index]) {
      page->main_frame().TakeViewFrom(replaced_pages_[index]->main_frame());
    }
  }

  RequestRedraw(RedrawKind::kNewPage);
  if (current_page()) return;
  // The form on the screen has gone: the first that is left takes its place.
  current_page_index_ = kRootPage;
  for (size_t index = kRootPage + 1; index < pages_.size(); ++index) {
    if (ShowPage(index, RedrawKind::kNewPage)) return;
  }
}

EFI_STATUS APPLICATION_OBJECT::HandleAction(ACTION_OBJECT& action) {
  const auto [first, end] = HotClicksOfGrid(hot_clicks_.size());
  if (AnyHandles(hot_keys_, action) ||
      AnyHandles(std::span(hot_clicks_).subspan(first, end - first), action)) {
    return EFI_SUCCESS;
  }
  return action.key() && IsStateOnlyKey(*action.key()) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

PAGE_OBJECT* APPLICATION_OBJECT::FindPage(size_t index) const {
  return index < pages_.size() ? pages_[index].get() : nullptr;
}

bool APPLICATION_OBJECT::ShowPage(uint16_t index, RedrawKind kind) {
  if (!FindPage(index)) return false;
  current_page_index_ = index;
  RequestRedraw(kind);
  return true;
}

void APPLICATION_OBJECT::RequestRedraw(RedrawKind kind) {
  redraw_requested = true;
  if (kind != RedrawKind::kValues) redraw_kind = kind;
}

PAGE_OBJECT* CurrentBrowserPage() { return gApplication ? gApplication->current_page() : nullptr; }

CONTROL_OBJECT* FindPageControlObject(CONTROL_KIND kind, EFI_HII_HANDLE hii_handle,
                                      uint16_t question_id) {
  PAGE_OBJECT* page = CurrentBrowserPage();
  if (!page) return nullptr;
  for (const auto& control : page->main_frame().controls()) {
    const CONTROL_RECORD& record = control->record();
    if (record.kind == kind && record.hii_handle == hii_handle &&
        record.question_id == question_id) {
      return control.get();
    }
  }
  return nullptr;
}
