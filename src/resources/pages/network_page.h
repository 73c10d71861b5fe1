// The network connection page: five panels in one place, of which one is shown at a time.
#pragma once

#include "front_end/page_model/page_table.h"

namespace network_page {

// The lines of the Fixed IP panel.
enum AddressLine { kStationLine, kMaskLine, kGatewayLine, kDnsLine, kAddressLineCount };
inline constexpr int kOctetsPerLine = 4;

enum : NodeId {
  kRoot = 702514,
  kDimming,
  kBand,

  // These recur on several panels.
  kTitle,
  kInstruction,
  kRule,
  kLeftButton,
  kRightButton,

  kTypePanel,
  kTypeRow,
  kDhcp,
  kPppoe,
  kFixedIp,

  kPppoePanel,
  kAccountLabel,
  kAccount,
  kPasswordLabel,
  kPassword,

  kFixedIpPanel,

  kNotePanel,
  kNoteMark,
  kFileName,
  kQuestion,
  kDownloading,
  kDownload,

  kMessagePanel,
  kMessageTitle,
  kMessageText,
  kMessageOk,

  kFirstAddressLabel,
  kFirstOctet = kFirstAddressLabel + NodeId{kAddressLineCount},
  kFirstDot = kFirstOctet + kAddressLineCount * kOctetsPerLine,
};

constexpr NodeId OctetNode(int line, int octet) {
  return kFirstOctet + line * kOctetsPerLine + octet;
}

extern const PageTable kPage;

}  // namespace network_page
