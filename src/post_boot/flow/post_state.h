// Where POST stands, and what the user or the platform has asked of it.
#pragma once

#include <cstdint>

#include "platform/protocols/external_setup_ui.h"
#include "platform/variables/boot_flow.h"
#include "text_ui/post_state.h"

// The two requests. The key poll sets them, also from its timer.
extern volatile bool gEnterSetup;
extern volatile BootFlow gBootFlow;

// In one record, because an external setup UI shares it.
extern EXTERNAL_UI_FLAGS gEngineFlags;
// The boot flow forbids booting, from POST and from within setup.
extern bool& gStayInSetup;

extern bool gSetupRunning;
// Cleared while setup owns the screen.
extern bool gPostMessagesEnabled;

// Sets gPostState for a scope.
class ScopedPostState {
 public:
  explicit ScopedPostState(PostState state) : earlier_(gPostState) { gPostState = state; }
  ScopedPostState(const ScopedPostState&) = delete;
  ScopedPostState& operator=(const ScopedPostState&) = delete;
  ~ScopedPostState() { gPostState = earlier_; }

 private:
  const PostState earlier_;
};
