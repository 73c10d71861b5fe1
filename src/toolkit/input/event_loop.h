#pragma once

#include <array>
#include <cstdint>

#include "platform/protocols/key_code.h"
#include "toolkit/input/key_listener.h"
#include "toolkit/input/keyboard_reader.h"
#include "toolkit/input/pointer_device.h"
#include "toolkit/input/pointer_listener.h"

// Work that is asked for any number of times and done once, at the start of the next turn.
enum class Notice : uint8_t { kRender, kPresent, kAnimate };

class INoticeHandler {
 public:
  virtual void OnNotice(Notice notice) = 0;

 protected:
  ~INoticeHandler() = default;
};

class ITickHandler {
 public:
  virtual void OnTick() = 0;

 protected:
  ~ITickHandler() = default;
};

// While this is set, a modal loop ends after its current turn. Whoever sets it clears it again.
extern bool gModalDone;

// The main loop and the hub of all input. It polls and never waits.
class CEventLoop {
 public:
  // Runs until RequestExit or RequestUnwind.
  void Run();
  void RequestExit() { exit_ = exit_requested_ = true; }
  bool IsExiting() const { return exit_; }
  // Ends Run and every modal loop in it at once, and any modal loop started before Run has
  // returned runs no turn: whoever called Run then acts with no handler left below it.
  void RequestUnwind() { unwinding_ = exit_ = true; }
  bool IsUnwinding() const { return unwinding_; }
  // Whether RequestExit was called during the last Run, and not only RequestUnwind: a leave asked
  // for in the same turn as an unwind still holds once the caller has acted.
  bool WasExitRequested() const { return exit_requested_; }
  // Whether Run is on the stack, so that RequestUnwind reaches its caller.
  bool IsRunning() const { return running_; }
  // The loop of a dialog: it serves neither the host nor the pointer device's OnTurn. It runs at
  // least one turn, and until gModalDone or RequestModalExit, which end every nested run at once;
  // while the loop unwinds it runs none.
  void RunModal();
  void RequestModalExit() { modal_exit_ = true; }
  // One turn of Run.
  void RunTurn();

  // Each Add returns false, and adds nothing, when its table is full.
  bool AddNoticeHandler(INoticeHandler* handler, Notice notice);
  void RemoveNoticeHandler(INoticeHandler* handler);
  void RaiseNotice(Notice notice) { raised_[static_cast<size_t>(notice)] = true; }
  void DispatchNotice(Notice notice);
  // A slow turn is made up for: the handler runs once for every period that has passed.
  bool AddTickHandler(ITickHandler* handler, uint32_t period_ms);
  void RemoveTickHandler(ITickHandler* handler);
  bool AddKeyListener(IKeyListener* listener);
  void RemoveKeyListener(IKeyListener* listener);
  bool AddPointerListener(IPointerListener* listener);
  void RemovePointerListener(IPointerListener* listener);

  // These go to every key listener; see IKeyListener.
  void SetFocusable(CWidget* widget, bool enabled);
  void SetFocus(CWidget* widget);
  void DropFocus(CWidget* widget);
  void FocusFirstEnabled();
  void EnsureFocus();
  void ClearFocusLists();
  CWidget* FocusListQuery(FocusQuery query);
  void FocusListMoveRun(FocusRun run);
  void FocusListInsertRun(CWidget* anchor, FocusRun run);
  void FocusListRemoveRun(CWidget* anchor, FocusRun run);

  // The key being handled, or the last one.
  const KEY_CODE_DATA& CurrentKey() const { return key_; }
  // The same, but null when `require_extended` is set and the console has no key-code protocol.
  const KEY_CODE_DATA* GetKeyRecord(bool require_extended) const;

  // The device is borrowed; null for none.
  void SetPointerDevice(IPointerDevice* device) { pointer_device_ = device; }
  IPointerDevice* GetPointerDevice() const { return pointer_device_; }
  PixelPoint PointerPosition() const { return pointer_; }
  // So that the press that opened a dialog is not released inside it.
  void ForgetLeftButton() { left_held_ = false; }
  void ForgetPointerHover();
  // Hovers what lies under the pointer now, as after a page was replaced under a pointer that
  // stood still: the cursor takes the shape of the new widget there.
  void RefreshPointerHover();
  // Ends the press and every drag, without a click, as a page is replaced under the pointer.
  void CancelPointerCapture();

 private:
  struct NoticeSubscription {
    INoticeHandler* handler = nullptr;
    Notice notice = Notice::kRender;
  };
  struct TickSlot {
    ITickHandler* handler = nullptr;
    uint32_t period_ms = 0;
    uint64_t last_run_ms = 0;
  };
  using PointerHandler = void (IPointerListener::*)(PixelPoint);

  void ServeNoticesAndInput();
  void ServeNotices();
  // Each returns whether there was input.
  bool PollKeyboard();
  void DispatchKey();
  bool PollPointer();
  void DispatchButtons(const PointerState& state);
  void SendPointerEvent(PointerHandler handler);
  void RunTicks();

  bool exit_ = false;
  bool modal_exit_ = false;
  bool unwinding_ = false;
  bool exit_requested_ = false;
  bool running_ = false;
  std::array<bool, 3> raised_{};
  std::array<NoticeSubscription, 10> subscriptions_{};
  std::array<TickSlot, 20> ticks_{};
  std::array<IKeyListener*, 5> key_listeners_{};
  std::array<IPointerListener*, 5> pointer_listeners_{};

  KeyboardReader keyboard_;
  KEY_CODE_DATA key_{};
  IPointerDevice* pointer_device_ = nullptr;
  PixelPoint pointer_;
  // Until the device reports, the pointer is nowhere.
  bool pointer_known_ = false;
  bool left_held_ = false;
  bool right_held_ = false;
};

CEventLoop& GetEventLoop();
