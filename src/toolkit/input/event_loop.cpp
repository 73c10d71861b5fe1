#include "toolkit/input/event_loop.h"

#include <algorithm>
#include <utility>

#include "platform/heap_places.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/core/widget.h"
#include "toolkit/host.h"
#include "toolkit/rendering/window_manager.h"
#include "toolkit/timing/clock.h"
#include "toolkit/timing/deferred_call.h"

bool gModalDone = false;

namespace {

template <typename Listener, size_t kSize>
bool AddToRow(std::array<Listener*, kSize>& row, Listener* listener) {
  auto slot = std::find(row.begin(), row.end(), listener);
  if (slot == row.end()) slot = std::find(row.begin(), row.end(), nullptr);
  if (slot == row.end()) return false;
  *slot = listener;
  return true;
}

template <typename Listener, size_t kSize>
void RemoveFromRow(std::array<Listener*, kSize>& row, Listener* listener) {
  std::replace(row.begin(), row.end(), listener, static_cast<Listener*>(nullptr));
}

// Each slot is read only when its turn comes, since a listener may add or remove others.
template <typename Row, typename Handler, typename... Arguments>
void TellAll(const Row& row, Handler handler, const Arguments&... arguments) {
  for (auto* listener : row) {
    if (listener) (listener->*handler)(arguments...);
  }
}

template <typename Slot, size_t kSize>
bool AddToTable(std::array<Slot, kSize>& table, const Slot& entry) {
  const auto slot =
      std::find_if(table.begin(), table.end(), [](const Slot& it) { return !it.handler; });
  if (slot == table.end()) return false;
  *slot = entry;
  return true;
}

template <typename Table, typename Handler>
void RemoveFromTable(Table& table, const Handler* handler) {
  for (auto& slot : table) {
    if (slot.handler == handler) slot = {};
  }
}

}  // namespace

CEventLoop& GetEventLoop() {
  static auto* const loop = [] {
    const ScopedKeptHeap kept_heap;  // Made once, kept for good.
    return new CEventLoop;
  }();
  return *loop;
}

void CEventLoop::Run() {
  exit_ = unwinding_ = exit_requested_ = false;
  running_ = true;
  while (!exit_) RunTurn();
  running_ = unwinding_ = false;
}

void CEventLoop::RunTurn() {
  ServeNoticesAndInput();
  toolkit_host::ServePendingWork();
  GetDeferredCallQueue().RunPending();
  if (pointer_device_) pointer_device_->OnTurn();
}

void CEventLoop::RunModal() {
  modal_exit_ = unwinding_;
  while (!modal_exit_) {
    ServeNoticesAndInput();
    GetDeferredCallQueue().RunPending();
    if (gModalDone || unwinding_) modal_exit_ = true;
  }
}

void CEventLoop::ServeNoticesAndInput() {
  ServeNotices();
  // What a key or the pointer changed reaches the screen in a frame of its own, before the
  // periodic redraws that fall due meanwhile can hold it up or add to it. The layout that follows
  // from it, such as a scroll bar's thumb, is settled first so that the frame shows it whole.
  const bool key = PollKeyboard();
  if (PollPointer() || key) {
    GetDeferredCallQueue().RunPending();
    ServeNotices();
  }
  RunTicks();
}

void CEventLoop::ServeNotices() {
  const bool frame = raised_[static_cast<size_t>(Notice::kPresent)];
  for (const Notice notice : {Notice::kRender, Notice::kPresent, Notice::kAnimate}) {
    if (std::exchange(raised_[static_cast<size_t>(notice)], false)) DispatchNotice(notice);
  }
  // Whatever moved on the screen may have moved under a pointer that stands still: a scroll by
  // keys or by the wheel, a form shown again or built anew. Else the row that was under it keeps
  // its hover look, beside the focus, and the row that is under it now has none.
  if (frame && pointer_known_)
    TellAll(pointer_listeners_, &IPointerListener::FollowStillPointer, pointer_);
}

bool CEventLoop::AddNoticeHandler(INoticeHandler* handler, Notice notice) {
  return AddToTable(subscriptions_, {handler, notice});
}

void CEventLoop::RemoveNoticeHandler(INoticeHandler* handler) {
  RemoveFromTable(subscriptions_, handler);
}

void CEventLoop::DispatchNotice(Notice notice) {
  for (const NoticeSubscription& subscription : subscriptions_) {
    if (subscription.handler && subscription.notice == notice)
      subscription.handler->OnNotice(notice);
  }
}

bool CEventLoop::AddTickHandler(ITickHandler* handler, uint32_t period_ms) {
  return period_ms != 0 && AddToTable(ticks_, {handler, period_ms, NowInMilliseconds()});
}

void CEventLoop::RemoveTickHandler(ITickHandler* handler) { RemoveFromTable(ticks_, handler); }

void CEventLoop::RunTicks() {
  const uint64_t now = NowInMilliseconds();
  for (TickSlot& slot : ticks_) {
    // The period is booked first: a tick that opens a dialog comes back here through its loop.
    while (slot.handler && slot.last_run_ms + slot.period_ms <= now) {
      slot.last_run_ms += slot.period_ms;
      slot.handler->OnTick();
    }
  }
}

bool CEventLoop::AddKeyListener(IKeyListener* listener) {
  return AddToRow(key_listeners_, listener);
}

void CEventLoop::RemoveKeyListener(IKeyListener* listener) {
  RemoveFromRow(key_listeners_, listener);
}

void CEventLoop::SetFocusable(CWidget* widget, bool enabled) {
  const ScopedKeptHeap kept_heap;  // The listeners' lists outlive the screen.
  TellAll(key_listeners_, &IKeyListener::SetFocusable, widget, enabled);
}

void CEventLoop::SetFocus(CWidget* widget) {
  const Ref<CWidget> hold(widget);
  TellAll(key_listeners_, &IKeyListener::SetFocus, widget);
}

void CEventLoop::DropFocus(CWidget* widget) {
  const Ref<CWidget> hold(widget);
  TellAll(key_listeners_, &IKeyListener::DropFocus, widget);
}

void CEventLoop::FocusFirstEnabled() { TellAll(key_listeners_, &IKeyListener::FocusFirstEnabled); }

void CEventLoop::EnsureFocus() { TellAll(key_listeners_, &IKeyListener::EnsureFocus); }

void CEventLoop::ClearFocusLists() { TellAll(key_listeners_, &IKeyListener::Clear); }

CWidget* CEventLoop::FocusListQuery(FocusQuery query) {
  CWidget* answer = nullptr;
  for (IKeyListener* listener : key_listeners_) {
    if (CWidget* widget = listener ? listener->Query(query) : nullptr) answer = widget;
  }
  return answer;
}

void CEventLoop::FocusListMoveRun(FocusRun run) {
  TellAll(key_listeners_, &IKeyListener::MoveRun, run);
}

void CEventLoop::FocusListInsertRun(CWidget* anchor, FocusRun run) {
  TellAll(key_listeners_, &IKeyListener::InsertRunAfter, anchor, run);
}

void CEventLoop::FocusListRemoveRun(CWidget* anchor, FocusRun run) {
  TellAll(key_listeners_, &IKeyListener::RemoveRun, anchor, run);
}

const KEY_CODE_DATA* CEventLoop::GetKeyRecord(bool require_extended) const {
  return require_extended && !keyboard_.HasKeyCodes() ? nullptr : &key_;
}

bool CEventLoop::PollKeyboard() {
  const std::optional<KEY_CODE_DATA> key = keyboard_.Read();
  if (!key) return false;
  key_ = *key;
  DispatchKey();
  return true;
}

void CEventLoop::DispatchKey() {
  if (!gTransitionIdle) FinishPageTransitions();
  TellAll(key_listeners_, &IKeyListener::OnKeyAction, toolkit_host::MapKeyToAction(key_));
}

bool CEventLoop::AddPointerListener(IPointerListener* listener) {
  return AddToRow(pointer_listeners_, listener);
}

void CEventLoop::RemovePointerListener(IPointerListener* listener) {
  RemoveFromRow(pointer_listeners_, listener);
}

void CEventLoop::ForgetPointerHover() {
  TellAll(pointer_listeners_, &IPointerListener::ForgetHover);
}

void CEventLoop::RefreshPointerHover() {
  if (pointer_device_) SendPointerEvent(&IPointerListener::OnMove);
}

void CEventLoop::CancelPointerCapture() {
  TellAll(pointer_listeners_, &IPointerListener::CancelPress);
}

bool CEventLoop::PollPointer() {
  if (!pointer_device_) return false;
  const std::optional<PointerState> state = pointer_device_->ReadState();
  if (!state) return false;
  if (state->wheel_up || state->wheel_down) {
    key_.Key = {.ScanCode = state->wheel_up ? SCAN_UP : SCAN_DOWN, .UnicodeChar = 0};
    DispatchKey();
    return true;
  }

  // The cursor goes first: handlers place hints by it, and may stay in a dialog for long.
  pointer_ = {state->x, state->y};
  pointer_known_ = true;
  CWidget* cursor = GetWindowManager().GetCursorWidget();
  if (cursor && cursor->GetPosition() != pointer_) cursor->SetPosition(pointer_);
  DispatchButtons(*state);
  return true;
}

void CEventLoop::DispatchButtons(const PointerState& state) {
  // Only one button counts at a time, the left before the right before the third.
  const bool left = state.left;
  const bool right = state.right && !left;
  const bool third = state.third && !left && !right;
  const bool left_was_held = std::exchange(left_held_, left);
  const bool right_was_held = std::exchange(right_held_, right);

  if (left)
    SendPointerEvent(left_was_held ? &IPointerListener::OnMove : &IPointerListener::OnLeftDown);
  if (right)
    SendPointerEvent(right_was_held ? &IPointerListener::OnMove : &IPointerListener::OnRightDown);
  if (third) SendPointerEvent(&IPointerListener::OnMiddleDown);
  if (left_was_held && !left) SendPointerEvent(&IPointerListener::OnLeftUp);
  if (right_was_held && !right) SendPointerEvent(&IPointerListener::OnRightUp);
  if (!left && !right && !third) SendPointerEvent(&IPointerListener::OnMove);
}

void CEventLoop::SendPointerEvent(PointerHandler handler) {
  TellAll(pointer_listeners_, handler, pointer_);
}
