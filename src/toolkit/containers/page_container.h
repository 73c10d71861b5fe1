#pragma once

#include "toolkit/containers/container.h"
#include "toolkit/timing/callback_timer.h"

// False while a page slides or fades, and while the list of a combo box is open.
extern bool gTransitionIdle;

// Puts every page that slides or fades where its transition ends. A key does this: what it changes
// is then seen at once and at rest, rather than with frames of the whole page after it.
void FinishPageTransitions();

// Holds one page or panel. It moves the focus among its children by its NavMode, can tick its
// owner, and hands the owner the keys that nothing handles: as OwnerEventForKey, with a pointer to
// a zeroed uint64_t whose first byte the owner sets when it has handled the key.
class CPageContainer : public CContainer {
 public:
  static constexpr ClassTag kClassTag = ClassTag::kPageContainer;

  explicit CPageContainer(CWidget* parent);
  ~CPageContainer() override;

  // Slides in from one width to the right of where the first call found the page; after
  // SetFadeOut, shows the page and fades it out instead.
  void SlideIn();
  void SetFadeOut(bool fade) { fade_out_ = fade; }
  // Puts the page in the state in which the transition ends.
  void FinishTransition();

  void ApplyAttributes(AttributeList attributes) override;
  CWidget* GetContentWidget() override { return GetWidget(); }
  bool OnKey(KeyAction action) override;
  void OnTimer(uint64_t) override { SendOwnerEvent(OwnerEvent::kTick); }
  void OnNotify(WidgetMessage message) override;
  void OnProgress(uint32_t id, double fraction) override;
  void OnFinished(uint32_t id) override;

 private:
  bool MoveFocusByKey(KeyAction action);
  bool FocusLastEntry();
  void Navigate(WidgetMessage message, Direction direction);
  void NavigateVertically(WidgetMessage message, Direction direction);
  bool IsRowWithTab() const;
  bool Wraps() const;

  NavMode nav_mode_ = NavMode::kPassAtEnds;
  CallbackTimer tick_timer_;
  CAnimation transition_;
  std::optional<PixelPoint> rest_position_;
  bool fade_out_ = false;
  bool offering_end_ = false;
};
