#pragma once

#include <cstdint>
#include <utility>

#include "toolkit/core/widget.h"

class CBaseControl;
class CDraggableControl;

// Marks the few classes that are looked for in the tree. There is no walk up the base classes.
enum class ClassTag : uint8_t {
  kNone,
  kPageContainer,
  kSetupPageContainer,
  kVerticalListContainer,
  kHorizontalListContainer,
  kTreeNodeContainer,
  kTextLabel,
};

// The behaviour of a widget. A control makes its own widget, is that widget's delegate and is owned
// by it: both go when the widget is removed from its parent. Make one with CreateControl.
//
// A control is destroyed before its widget's children, so pointers to inner widgets and controls
// stay valid for as long as it lives.
class CControl {
 public:
  // Appends the control's widget to `parent`, which must not be null.
  explicit CControl(CWidget* parent);
  CControl(const CControl&) = delete;
  CControl& operator=(const CControl&) = delete;
  virtual ~CControl() = default;

  CWidget* GetWidget() const { return widget_; }

  // A Ref to a control holds its widget.
  void AddRef() { widget_->AddRef(); }
  void Release() { widget_->Release(); }

  ClassTag GetClassTag() const { return class_tag_; }
  void SetClassTag(ClassTag tag) { class_tag_ = tag; }
  bool IsKindOf(ClassTag tag) const { return tag != ClassTag::kNone && tag == class_tag_; }
  virtual CDraggableControl* AsDraggableControl() { return nullptr; }
  virtual CBaseControl* AsBaseControl() { return nullptr; }

  // Draws into the widget's surface, over its background.
  virtual void Paint(SkCanvas&) {}
  // True only when Paint would leave the surface blank as things stand. A widget then gets no
  // surface, unless its background or picture needs one.
  virtual bool PaintsNothing() const { return false; }

  // These go to the parent widget unless overridden.
  virtual void OnPointerDown(const PointerEvent& event);
  virtual void OnPointerUp(const PointerEvent& event);
  virtual void OnPointerReleasedElsewhere(const PointerEvent& event);
  virtual void OnClick(const PointerEvent& event);
  virtual void OnMiddleButtonDown(const PointerEvent& event);
  // Sent on every move over the widget, not only the first.
  virtual void OnPointerEnter(const PointerEvent& event);
  virtual void OnPointerLeave(const PointerEvent& event);

  virtual void OnPointerDrag(const PointerEvent&) {}
  // Returns whether the key was handled; if not, the ancestors are asked.
  virtual bool OnKey(KeyAction) { return false; }
  virtual void OnFocusIn() {}
  virtual void OnFocusOut() {}
  virtual void OnXChanged() {}
  virtual void OnYChanged() {}
  virtual void OnWidthChanged() {}
  virtual void OnHeightChanged() {}
  virtual void OnTimer(uint64_t /*value*/) {}
  virtual void OnNotify(WidgetMessage) {}
  // The widget gained or lost the mark; the control takes the widget's marked flag again.
  virtual void RefreshMarkedFlag() {}

 private:
  CWidget* const widget_;
  ClassTag class_tag_ = ClassTag::kNone;
};

// Makes a control under `parent`. The tree owns the result. The parent's layout counts it as an
// item unless it is a mere part of another control, such as a label.
template <typename Control, typename... Arguments>
Control* CreateControl(CWidget* parent, Arguments&&... arguments) {
  auto* control = new Control(parent, std::forward<Arguments>(arguments)...);
  if (control->AsDraggableControl()) parent->NotifyLayoutChildAdded(control->GetWidget());
  return control;
}

// The widget's delegate when it carries Control::kClassTag, else null. `widget` may be null.
template <typename Control>
Control* DelegateAs(const CWidget* widget) {
  CControl* delegate = widget ? widget->GetDelegate() : nullptr;
  if (!delegate || !delegate->IsKindOf(Control::kClassTag)) return nullptr;
  return static_cast<Control*>(delegate);
}

// The nearest ancestor's delegate that carries Control::kClassTag, or null.
template <typename Control>
Control* FindAncestorControl(const CWidget* widget) {
  for (CWidget* ancestor = widget->GetParent(); ancestor; ancestor = ancestor->GetParent()) {
    if (Control* control = DelegateAs<Control>(ancestor)) return control;
  }
  return nullptr;
}
