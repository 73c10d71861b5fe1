#pragma once

#include "front_end/page_model/page_table.h"

namespace favourites_page {

enum : NodeId {
  kRoot = 38912,
  kDimming,
  kBackground,
  kFrames,
  kTreeTitle,
  kListTitle,
  kMenuArea,
  kMenuList,
  kMenuEntry,
  kTreeArea,
  kTreeSection,
  kListArea,
  kList,
  kListEntry,
  kToolbar,
  kPageUp = 38928,
  kPageDown,
  kToggle,
  kToggleLabel,
  kButtonBar = 38937,
  kHelp,
  kRecover,
  kDeleteAll,
  kExit,
  kTreeBranch,
  kTreeLeaf,
  kHelpIcon,
};

extern const PageTable kPage;
// The toggle's look while the tree is expanded.
extern const PageAttributeTable kLooksWhenExpanded;

}  // namespace favourites_page
