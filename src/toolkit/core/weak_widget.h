#pragma once

#include "toolkit/core/ref.h"

class CWidget;

// A pointer to a widget that turns null when the widget, or an ancestor of it, is removed from its
// parent or destroyed. Whatever remembers a widget that it does not own holds one of these.
class WeakWidget {
 public:
  WeakWidget() = default;
  WeakWidget(CWidget* widget);

  CWidget* get() const { return link_ ? link_->widget : nullptr; }
  CWidget* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  friend class CWidget;

  struct Link final : RefCounted {
    CWidget* widget = nullptr;
  };

  Ref<Link> link_;
};
