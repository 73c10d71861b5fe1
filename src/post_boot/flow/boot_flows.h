// What each boot flow does before the POST wait and after every boot option has failed.
#pragma once

#include <cstdint>

#include "platform/uefi/base.h"
#include "platform/variables/boot_flow.h"

struct BOOT_FLOW_RECORD {
  BootFlow flow;

  // The page that setup is to start on; there is none for class 0.
  struct {
    uint16_t form_set_class;
    uint16_t subclass;
    uint16_t form_id;
  } page = {};

  uint16_t message_id = 0;       // A string of the driver's package; 0 for no message.
  uint16_t message_seconds = 0;  // 0 leaves the message on the screen.

  bool select_page = false;
  bool allow_boot = true;
  bool fallback_not_started = false;
  bool try_default_paths = false;
  bool skip_setup = false;
  EFI_STATUS (*callback)(const BOOT_FLOW_RECORD& row) = nullptr;
};
using BootFlowCallback = decltype(BOOT_FLOW_RECORD::callback);

// The index of the page that the boot flow chose for setup; 0 when it chose none.
extern uint32_t gBootFlowStartPage;

// What BootFlow::kClaimedHotKey runs; set by whoever claimed the key.
extern BootFlowCallback gClaimedHotKeyCallback;

// "BootFlow"; kNormal when it is absent.
BootFlow ReadBootFlowVariable();
EFI_STATUS WriteBootFlowVariable(BootFlow flow);

// Runs the flow that the variables name. EFI_UNSUPPORTED means that booting is forbidden and
// EFI_NOT_STARTED that there is to be no wait; other results are a callback's.
EFI_STATUS ProcessBootFlow();
EFI_STATUS ProcessBootFlowRow(const BOOT_FLOW_RECORD& row);

// For when nothing has booted. EFI_NOT_STARTED asks for setup, if that has been requested, or else
// for another round.
EFI_STATUS RunBootFlowFallback();

// Turns the operating system's request for the firmware's user interface into a boot flow.
void ProcessOsIndications();
