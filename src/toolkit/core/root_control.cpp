#include "toolkit/core/root_control.h"

#include <utility>

#include "toolkit/input/mouse_cursor.h"
#include "toolkit/input/pointer_dispatcher.h"
#include "toolkit/rendering/window_manager.h"
#include "toolkit/text/hint_popup.h"

namespace {

// While it is set, it stands for one reference to its root widget.
CRootControl* gRootControl = nullptr;

}  // namespace

CRootControl::CRootControl(CWidget* root_widget)
    : CControl(root_widget),
      hint_(CreateControl<CHintPopup>(root_widget)),
      cursor_(CreateControl<CMouseCursor>(root_widget)) {
  GetWidget()->SetSize(root_widget->GetWidth(), root_widget->GetHeight());
  cursor_->GetWidget()->SetPosition({GetScreenWidth() / 2, GetScreenHeight() / 2});
}

CRootControl* CreateRootControl(int screen_width, int screen_height) {
  DestroyRootControl();
  const Ref<CWidget> root = CWidget::CreateRoot();
  root->SetSize(screen_width, screen_height);
  CWindowManager& windows = GetWindowManager();
  if (!windows.Attach(root.get())) return nullptr;

  root->AddRef();
  gRootControl = CreateControl<CRootControl>(root.get());
  windows.SetTooltipWidget(gRootControl->GetHint()->GetWidget());
  windows.SetCursorWidget(gRootControl->GetCursor()->GetWidget());
  GetPointerDispatcher().PushRoot(gRootControl->GetPageArea());
  return gRootControl;
}

void DestroyRootControl() {
  if (!gRootControl) return;
  GetPointerDispatcher().FocusList().Abandon();
  GetPointerDispatcher().Clear();
  GetWindowManager().Detach();
  std::exchange(gRootControl, nullptr)->GetRootWidget()->Release();
}

CRootControl* GetRootControl() { return gRootControl; }
