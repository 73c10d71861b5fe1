#pragma once

#include <vector>

#include "toolkit/core/weak_widget.h"
#include "toolkit/input/focus_list.h"
#include "toolkit/input/pointer_listener.h"

// Turns pointer input into the events of the widgets under its root. Entered as a key listener,
// which it is not by default, it sends every key to one chosen widget.
class CPointerDispatcher final : public IPointerListener, public IKeyListener {
 public:
  // Hit-tests under `root` from now on, and remembers the root before it.
  void PushRoot(CWidget* root);
  void PopRoot();
  CWidget* GetRoot() const { return roots_.empty() ? nullptr : roots_.back().get(); }
  CWidget* GetPressedWidget() const { return pressed_.get(); }
  CWidget* GetHoveredWidget() const { return hovered_.get(); }
  CFocusList& FocusList() { return focus_list_; }

  void OnMove(PixelPoint at) override;
  void OnLeftDown(PixelPoint at) override;
  void OnLeftUp(PixelPoint at) override;
  void OnRightDown(PixelPoint at) override;
  void OnRightUp(PixelPoint at) override { PressSilently(at); }
  void OnMiddleDown(PixelPoint at) override;
  void OnAuxButton(PixelPoint at) override { PressSilently(at); }
  void ForgetHover() override { hovered_ = nullptr; }
  // Only leave and enter, and only when the widget there is another and none is held pressed:
  // nothing is pressed, dragged or clicked.
  void FollowStillPointer(PixelPoint at) override;
  void CancelPress() override;

  void OnKeyAction(KeyAction action) override;
  void SetFocus(CWidget* widget) override { key_target_ = widget; }
  // Forgets every root.
  void Clear() override { roots_.clear(); }

 private:
  static constexpr PixelPoint kNoPress{-1, -1};

  CWidget* HitTest(PixelPoint at) const;
  void LeaveUnlessUnder(const WeakWidget& hit, PixelPoint at);
  void PressSilently(PixelPoint at);
  void EndPress(PixelPoint at, bool click);

  std::vector<WeakWidget> roots_;
  WeakWidget pressed_;
  WeakWidget hovered_;
  WeakWidget key_target_;
  PixelPoint press_point_;
  CFocusList focus_list_;
};

// The first call enters the dispatcher and its focus list in the event loop.
CPointerDispatcher& GetPointerDispatcher();
