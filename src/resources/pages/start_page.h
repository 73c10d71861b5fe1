#pragma once

#include "front_end/page_model/page_table.h"

namespace start_page {

enum : NodeId {
  kRoot = 256,
  kBackground,
  kPanels,
  kNotice,
  kTitle,
  kSetupPanel,
  kLeavePanel,
  kShellPanel,
  kBootPagePanel,
  kBbsMenuPanel,
};

// The stored order of the panels names each by this number.
constexpr uint16_t PanelNumber(NodeId panel) { return panel - kRoot; }

extern const PageTable kPage;

}  // namespace start_page
