#include "toolkit/input/focus_list.h"

#include <algorithm>
#include <utility>

#include "toolkit/core/widget.h"
#include "toolkit/input/event_loop.h"
#include "toolkit/rendering/window_manager.h"

void CFocusList::OnKeyAction(KeyAction action) {
  const WeakWidget focused = focused_;
  if (!focused) {
    if (CWidget* fallback = GetWindowManager().GetDefaultKeyWidget()) fallback->OnKey(action);
    return;
  }

  DropRemovedWidgets();
  CWidget* target = focused.get();
  if (target->GetKeysToNeighbour()) {
    const size_t neighbour = IndexOf(target) + 1;
    if (neighbour < entries_.size()) target = entries_[neighbour].widget.get();
  }
  if (!target->OnKey(action) && focused) focused->OfferKeyToAncestors(action);
}

void CFocusList::SetFocusable(CWidget* widget, bool enabled) {
  if (const int index = IndexOf(widget); index != kNoEntry) {
    entries_[index].enabled = enabled;
  } else if (widget) {
    entries_.push_back({widget, enabled});
  }
}

void CFocusList::MoveRun(FocusRun run) {
  std::vector<int> places;
  std::vector<FocusEntry> moved;
  for (const CWidget* widget : run) {
    const int index = IndexOf(widget);
    if (index == kNoEntry || std::count(places.begin(), places.end(), index) != 0) continue;
    places.push_back(index);
    moved.push_back(entries_[index]);
  }
  std::sort(places.begin(), places.end());
  for (size_t i = 0; i < places.size(); ++i) entries_[places[i]] = moved[i];
}

void CFocusList::InsertRunAfter(CWidget* anchor, FocusRun run) {
  if (IndexOf(anchor) == kNoEntry) return;
  for (CWidget* widget : run) {
    if (!widget || widget == anchor) continue;
    std::erase_if(entries_, [&](const FocusEntry& entry) { return entry.widget.get() == widget; });
    entries_.insert(entries_.begin() + IndexOf(anchor) + 1, {widget, true});
    anchor = widget;
  }
}

void CFocusList::RemoveRun(CWidget* anchor, FocusRun run) {
  if (run.empty() || IndexOf(anchor) == kNoEntry || IndexOf(run.back()) == kNoEntry) return;
  const auto in_run = [&](const WeakWidget& widget) {
    return std::find(run.begin(), run.end(), widget.get()) != run.end();
  };
  std::erase_if(entries_, [&](const FocusEntry& entry) { return in_run(entry.widget); });
  if (in_run(focused_)) focused_ = nullptr;
}

void CFocusList::Clear() {
  if (!GetEventLoop().IsExiting()) Unfocus();
  Abandon();
}

void CFocusList::Abandon() {
  entries_.clear();
  focused_ = nullptr;
}

void CFocusList::SetFocus(CWidget* widget) {
  if (!IsEnabled(widget)) return;
  const WeakWidget wanted = widget;
  Unfocus();
  // Losing the focus can commit a value, and that can rebuild the page and this list.
  if (!IsEnabled(wanted.get())) return;
  Unfocus();
  focused_ = wanted;
  if (wanted) wanted->OnFocusIn();
}

void CFocusList::DropFocus(CWidget* widget) {
  if (widget == focused_.get()) Unfocus();
}

void CFocusList::FocusFirstEnabled() { SetFocus(Query(FocusQuery::kFirstEnabled)); }

void CFocusList::EnsureFocus() {
  if (!IsEnabled(focused_.get())) FocusFirstEnabled();
}

CWidget* CFocusList::Query(FocusQuery query) {
  DropRemovedWidgets();
  if (entries_.empty()) return nullptr;
  const int focused = IndexOf(focused_.get());
  switch (query) {
    case FocusQuery::kPreviousEnabled:
      return focused == kNoEntry ? nullptr : FindEnabled(focused - 1, -1);
    case FocusQuery::kNextEnabled:
      return focused == kNoEntry ? nullptr : FindEnabled(focused + 1, 1);
    case FocusQuery::kFirst:
      return entries_.front().widget.get();
    case FocusQuery::kLast:
      return entries_.back().widget.get();
    case FocusQuery::kLastEnabled:
      return FindEnabled(static_cast<int>(entries_.size()) - 1, -1);
    case FocusQuery::kFirstEnabled:
      return FindEnabled(0, 1);
    case FocusQuery::kFocused:
      return focused_.get();
  }
  return nullptr;
}

int CFocusList::IndexOf(const CWidget* widget) const {
  if (!widget) return kNoEntry;
  int index = static_cast<int>(entries_.size()) - 1;
  while (index != kNoEntry && entries_[index].widget.get() != widget) --index;
  return index;
}

bool CFocusList::IsEnabled(const CWidget* widget) const {
  const int index = IndexOf(widget);
  return index != kNoEntry && entries_[index].enabled;
}

CWidget* CFocusList::FindEnabled(int start, int step) const {
  for (int i = start; i >= 0 && i < static_cast<int>(entries_.size()); i += step) {
    if (entries_[i].enabled) return entries_[i].widget.get();
  }
  return nullptr;
}

void CFocusList::DropRemovedWidgets() {
  std::erase_if(entries_, [](const FocusEntry& entry) { return !entry.widget; });
}

void CFocusList::Unfocus() {
  if (const WeakWidget widget = std::exchange(focused_, nullptr)) widget->OnFocusOut();
}
