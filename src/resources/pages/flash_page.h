// The firmware updater.
#pragma once

#include "resources/pages/file_page.h"

namespace flash_page {

using file_page::kHelpPanel;

enum : NodeId {
  kInternetGroup = file_page::kFirstOwnNode,
  kInternet,
  kRule,
  kStorageGroup,
  kStorageIcon,
  kStorageLabel,
  kImagePanel,
  kImageBack,
  kImageHeading,
  kImageModel,
  kImageVersion,
  kImageDate,
  kProcessing,
  kProgressBar,
};

extern const PageTable kPage;

}  // namespace flash_page
