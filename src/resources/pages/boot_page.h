#pragma once

#include "front_end/page_model/page_table.h"

// The boot page and the BBS menu page, which look alike.
namespace boot_page {

enum : NodeId {
  kRoot = 65536,
  kBootBackground,
  kBack,
  kTitle,
  kSideList,
  kSideEntry,
  kList,
  kOtherEntry,
  kUsbEntry,
  kDiscEntry = 65546,
  kFloppyEntry,
  kBbsBackground,
  kBbsEntry,
};

extern const PageTable kPage;
extern const PageTable kBbsMenuPage;

}  // namespace boot_page
