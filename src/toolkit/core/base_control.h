#pragma once

#include <cstdint>

#include "toolkit/core/attribute.h"
#include "toolkit/core/control_style.h"
#include "toolkit/core/draggable_control.h"
#include "toolkit/core/owner_event.h"
#include "toolkit/input/key_listener.h"
#include "toolkit/timing/animation.h"
#include "toolkit/values/value_record.h"

enum class ControlState : uint8_t { kNormal = 0, kDisabled = 1, kHidden = 2 };

// The edge of a child that is brought to the same edge of a viewport.
enum class ScrollEdge { kLeading, kTrailing };

// The base of every control that a page can hold: attributes, a value, a state with its looks, and
// a callback through which the control reports to its owner.
class CBaseControl : public CDraggableControl, public IAnimationSink {
 public:
  explicit CBaseControl(CWidget* parent);

  CBaseControl* AsBaseControl() override { return this; }

  // An override calls this first and then walks the list for its own ids.
  virtual void ApplyAttributes(AttributeList attributes);
  ControlStyle& Style() { return style_; }
  const ControlStyle& Style() const { return style_; }
  // With id 0 the GUID names a firmware file. They show at the next UpdateVisualState.
  void SetNormalImageRef(const EFI_GUID& guid, uint16_t id);
  void SetFocusImageRef(const EFI_GUID& guid, uint16_t id);
  void SetHoverImageRef(const EFI_GUID& guid, uint16_t id);
  void SetFontId(const EFI_GUID& font) { style_.font = font; }

  // The widget that child controls are created in; null when the control takes none.
  virtual CWidget* GetContentWidget() { return nullptr; }

  void SetCallback(OwnerCallback callback) { callback_ = std::move(callback); }
  void SetCallbackUser(void* user) { callback_user_ = user; }
  void* GetCallbackUser() const { return callback_user_; }
  bool HasCallback() const { return callback_ != nullptr; }
  // The usual condition for an event: a callback, a callback user and a focusable widget.
  bool CanNotifyOwner() const;
  // Calls the callback when there is one. The owner may change or remove the control meanwhile: it
  // outlives the event being handled, but anything read from it before must be read again.
  void SendOwnerEvent(OwnerEvent event, void* parameter = nullptr);
  // Sends kActivated when CanNotifyOwner.
  void FireActivate();
  virtual void Activate() {}

  // A value is given in this order: record, kind, data.
  virtual void SetValueRecord(ValueRecord record) { value_record_ = std::move(record); }
  virtual void SetValueKind(ValueType kind) { value_kind_ = kind; }
  virtual void SetData(ValueData data) { data_ = std::move(data); }
  const ValueRecord& GetValueRecord() const { return value_record_; }
  ValueType GetValueKind() const { return value_kind_; }
  const ValueData& GetData() const { return data_; }

  virtual void SetState(ControlState state);
  ControlState GetState() const { return state_; }
  // Neither disabled nor hidden.
  bool IsActive() const { return state_ == ControlState::kNormal; }
  virtual void SetFocusable(bool focusable) { GetWidget()->SetFocusable(focusable); }
  // Enters a focusable control in the focus order, enabled when it is active.
  virtual void RefreshFocusable();

  bool IsHovered() const { return hovered_; }
  void SetHovered(bool hovered) { hovered_ = hovered; }
  bool IsFocused() const { return focused_; }
  void SetFocused(bool focused) { focused_ = focused; }
  bool IsMarked() const { return marked_; }
  // A dimmed control looks disabled but still works.
  bool IsDimmed() const { return dimmed_; }
  void SetDimmed(bool dimmed) { dimmed_ = dimmed; }
  // From the state, the hover and the focus; the mark and dimming are left to the subclasses.
  Look CurrentLook() const;
  // Takes the frame and fill colours of the current look.
  virtual void UpdateVisualState();

  // Moves `moved`, over 100 ms, until an edge of `child` lies `gap` inside that edge of `viewport`.
  void ScrollChildIntoView(CWidget* moved, const CWidget* child, const CWidget* viewport, int gap,
                           Axis axis, ScrollEdge edge);
  // The same vertically and at once.
  void ScrollChildIntoViewY(CWidget* moved, const CWidget* child, const CWidget* viewport, int gap,
                            ScrollEdge edge);

  // Neither these nor the focus handlers call UpdateVisualState.
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  // Posts the arrows, Tab, the page keys, Home and End to the containers as messages.
  bool OnKey(KeyAction action) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void OnNotify(WidgetMessage message) override;
  void RefreshMarkedFlag() override { marked_ = GetWidget()->IsMarked(); }
  void OnProgress(uint32_t id, double fraction) override;

 protected:
  ValueData& MutableData() { return data_; }
  ValueRecord& MutableValueRecord() { return value_record_; }

  // The key being handled.
  static char16_t GetKeyChar();
  static uint16_t GetKeyScanCode();

  // Ends a scroll that is under way where it stands.
  void StopScrolling() { scroll_animation_.Stop(); }

 private:
  void ApplyWidgetAttribute(const AttributeListEntry& attribute);

  ControlStyle style_;
  OwnerCallback callback_;
  void* callback_user_ = nullptr;
  ValueRecord value_record_;
  ValueType value_kind_ = ValueType::kNone;
  ValueData data_;
  ControlState state_ = ControlState::kNormal;
  bool hovered_ = false;
  bool focused_ = false;
  bool marked_ = false;
  bool dimmed_ = false;

  CAnimation scroll_animation_;
  WeakWidget scrolled_widget_;
  PixelPoint scroll_start_;
  PixelPoint scroll_end_;
};
