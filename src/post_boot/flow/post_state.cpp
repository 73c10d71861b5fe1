#include "post_boot/flow/post_state.h"

volatile bool gEnterSetup = false;
volatile BootFlow gBootFlow = BootFlow::kNormal;

EXTERNAL_UI_FLAGS gEngineFlags = {};
bool& gStayInSetup = gEngineFlags.stay_in_setup;

bool gSetupRunning = false;
bool gPostMessagesEnabled = true;
