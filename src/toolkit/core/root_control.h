#pragma once

#include "toolkit/core/control.h"

class CHintPopup;
class CMouseCursor;

// The top of the scene. Its own widget is the page area, in which pages are stacked and the pointer
// is hit-tested; the hint and the cursor lie above that, directly under the root widget.
class CRootControl final : public CControl {
 public:
  explicit CRootControl(CWidget* root_widget);

  CWidget* GetRootWidget() const { return GetWidget()->GetParent(); }
  CWidget* GetPageArea() const { return GetWidget(); }
  CHintPopup* GetHint() const { return hint_; }
  CMouseCursor* GetCursor() const { return cursor_; }
  int GetScreenWidth() const { return GetWidget()->GetWidth(); }
  int GetScreenHeight() const { return GetWidget()->GetHeight(); }

 private:
  CHintPopup* hint_;
  CMouseCursor* cursor_;
};

// Builds the top-level widgets, centres the cursor and connects the window manager and the pointer
// dispatcher to them, in place of any earlier scene. Null when there is no memory for the screen.
CRootControl* CreateRootControl(int screen_width, int screen_height);

// Destroys the whole scene and disconnects it. No control hears of losing the focus.
void DestroyRootControl();

// Null while there is no scene.
CRootControl* GetRootControl();
