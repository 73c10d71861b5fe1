#include "resources/pages/network_page.h"

#include "front_end/internet_update/internet_update.h"
#include "resources/pages/join_rows.h"
#include "resources/pages/rows.h"
#include "resources/strings/internet_update.h"

namespace network_page {
namespace {

using Id = AttributeId;
using Type = WidgetType;
using namespace StringId;

// Each line has a label, and four fields with dots between them.
constexpr uint16_t kAddressLabels[kAddressLineCount] = {kIpAddress, kSubnetMask, kDefaultGateway,
                                                        kPrimaryDnsServer};
constexpr size_t kNodesPerLine = 2 * kOctetsPerLine;

constexpr NodeId DotNode(int line, int octet) {
  return OctetNode(line, octet) - kFirstOctet + kFirstDot;
}

constexpr auto AddressRows() {
  std::array<PageDefinitionRow, kAddressLineCount * kNodesPerLine> rows;
  auto row = rows.begin();
  for (int line = 0; line < kAddressLineCount; ++line) {
    *row++ = TextRow(kFirstAddressLabel + line, kFixedIpPanel, kAddressLabels[line]);
    for (int octet = 0; octet < kOctetsPerLine; ++octet) {
      if (octet != 0) *row++ = TextRow(DotNode(line, octet), kFixedIpPanel, kOctetSeparator);
      *row++ = {.node = OctetNode(line, octet), .parent = kFixedIpPanel, .type = Type::kEditBox};
    }
  }
  return rows;
}

// clang-format off
constexpr PageDefinitionRow kOtherRows[] = {
    {.node = kRoot, .type = Type::kSlidePanel, .on_escape = OnNetworkCancelButton},
    {.node = kDimming, .parent = kRoot, .type = Type::kStateImage},
    {.node = kBand, .parent = kRoot, .type = Type::kStateImage},

    {.node = kTypePanel, .parent = kRoot, .type = Type::kPage},
    TextRow(kTitle, kTypePanel, kNetworkConnection),
    TextRow(kInstruction, kTypePanel, kSelectConnectionType),
    {.node = kRule, .parent = kTypePanel, .type = Type::kShape},
    {.node = kTypeRow, .parent = kTypePanel, .type = Type::kPage},
    ButtonRow(kDhcp, kTypeRow, StringId::kDhcp, OnDhcpButton),
    ButtonRow(kPppoe, kTypeRow, StringId::kPppoe, OnPppoeButton),
    ButtonRow(kFixedIp, kTypeRow, StringId::kFixedIp, OnFixedIpButton),
    ButtonRow(kLeftButton, kTypePanel, kNetworkNext, OnNetworkNextButton),
    ButtonRow(kRightButton, kTypePanel, kNetworkCancel, OnNetworkCancelButton),

    {.node = kPppoePanel, .parent = kRoot, .type = Type::kPage},
    TextRow(kTitle, kPppoePanel, kPppoeTitle),
    TextRow(kInstruction, kPppoePanel, kEnterPppoeAccount),
    {.node = kRule, .parent = kPppoePanel, .type = Type::kShape},
    TextRow(kAccountLabel, kPppoePanel, kPppoeAccount),
    {.node = kAccount, .parent = kPppoePanel, .type = Type::kEditBox},
    TextRow(kPasswordLabel, kPppoePanel, kPppoePassword),
    {.node = kPassword, .parent = kPppoePanel, .type = Type::kEditBox},
    ButtonRow(kLeftButton, kPppoePanel, kNetworkBack, OnNetworkBackButton),
    ButtonRow(kRightButton, kPppoePanel, kNetworkOk, OnNetworkOkButton),

    {.node = kNotePanel, .parent = kRoot, .type = Type::kPage},
    {.node = kNoteMark, .parent = kNotePanel, .type = Type::kStateImage},
    TextRow(kTitle, kNotePanel, kUpdateNote),
    TextRow(kInstruction, kNotePanel, kLatestBiosFile),
    TextRow(kFileName, kNotePanel),
    TextRow(kQuestion, kNotePanel, kDownloadQuestion),
    TextRow(kDownloading, kNotePanel, StringId::kDownloading),
    ButtonRow(kDownload, kNotePanel, kDownloadOk, DownloadAndFlashUpdate),
    ButtonRow(kRightButton, kNotePanel, kNetworkCancel, OnNetworkCancelButton),

    {.node = kMessagePanel, .parent = kRoot, .type = Type::kPage},
    TextRow(kMessageTitle, kMessagePanel),
    TextRow(kMessageText, kMessagePanel),
    ButtonRow(kMessageOk, kMessagePanel, kNetworkOk, OnNetworkMessageOk),

    {.node = kFixedIpPanel, .parent = kRoot, .type = Type::kPage},
    TextRow(kTitle, kFixedIpPanel, kFixedIpTitle),
    TextRow(kInstruction, kFixedIpPanel, kEnterAddresses),
    {.node = kRule, .parent = kFixedIpPanel, .type = Type::kShape},
    ButtonRow(kLeftButton, kFixedIpPanel, kNetworkBack, OnNetworkBackButton),
    ButtonRow(kRightButton, kFixedIpPanel, kNetworkOk, OnNetworkOkButton),
};

constexpr AttributeListEntry kPanelStyle[] = {
    {Id::kX, 256}, {Id::kY, 229}, {Id::kWidth, 512}, {Id::kHeight, 340},
    {Id::kNavMode, NavMode::kWrap},
};

// A number is replaced by what is typed, and kept when the field is left.
constexpr auto kOctetStyle = Extend(kDialogFieldStyle, {{Id::kCommitAtOnce, true}});

constexpr int kFieldX = 222;
constexpr int kFirstLineY = 104;
constexpr int kLinePitch = 44;

constexpr PageAttributeRow kOtherLooks[] = {
    {.node = kRoot, .style = kFullScreenStyle},
    {.node = kDimming, .style = kDimmingStyle},
    {.node = kBand, .at = {0, 229}, .size = {1024, 350}, .background = kDialogBand},
    {.node = kTitle, .style = kTextStyle, .at = {0, 10}, .width = 512, .font_size = 18},
    {.node = kInstruction, .style = kTextStyle, .at = {0, 46}, .width = 512},
    {.node = kRule, .at = {0, 84}, .size = {512, 10}, .colour = kRuleGrey},
    {.node = kLeftButton, .style = kDialogButtonStyle, .at = {240, 303}},
    {.node = kRightButton, .style = kDialogButtonStyle, .at = {380, 303}},

    {.node = kTypePanel, .style = kPanelStyle},
    {.node = kTypeRow, .at = {0, 140}, .size = {512, 92}},
    {.node = kDhcp, .style = kDialogButtonStyle, .at = {1, 1}, .size = {158, 90}, .font_size = 18},
    {.node = kPppoe, .style = kDialogButtonStyle, .at = {177, 1}, .size = {158, 90}, .font_size = 18},
    {.node = kFixedIp, .style = kDialogButtonStyle, .at = {353, 1}, .size = {158, 90}, .font_size = 18},

    {.node = kPppoePanel, .style = kPanelStyle},
    {.node = kAccountLabel, .style = kFieldLabelStyle, .at = {0, 135}, .width = 160},
    {.node = kAccount, .style = kDialogFieldStyle, .at = {170, 135}, .width = 340},
    {.node = kPasswordLabel, .style = kFieldLabelStyle, .at = {0, 190}, .width = 160},
    {.node = kPassword, .style = kDialogFieldStyle, .at = {170, 190}, .width = 340},

    {.node = kFixedIpPanel, .style = kPanelStyle, .more = {{Id::kNavMode, NavMode::kRowWithTab}}},

    {.node = kNotePanel, .style = kPanelStyle},
    {.node = kNoteMark, .at = {0, 88}, .size = {3, 30}, .background = kCyan},
    {.node = kFileName, .style = kFieldLabelStyle, .at = {14, 88}, .width = 498, .font_size = 16, .colour = kCyan},
    {.node = kQuestion, .style = kTextStyle, .at = {0, 150}, .width = 512},
    {.node = kDownloading, .style = kTextStyle, .at = {0, 240}, .width = 512, .colour = kLightGrey},
    {.node = kDownload, .style = kDialogButtonStyle, .at = {240, 303}},

    {.node = kMessagePanel, .style = kPanelStyle},
    {.node = kMessageTitle, .style = kTextStyle, .at = {0, 10}, .width = 512, .font_size = 18},
    {.node = kMessageText, .style = kTextStyle, .at = {0, 50}, .width = 512},
    {.node = kMessageOk, .style = kDialogButtonStyle, .at = {191, 303}},
};
// clang-format on

constexpr auto AddressLooks() {
  constexpr int kOctetWidth = 60;
  constexpr int kDotWidth = 16;
  std::array<PageAttributeRow, kAddressLineCount * kNodesPerLine> looks;
  auto look = looks.begin();
  for (int line = 0; line < kAddressLineCount; ++line) {
    const int y = kFirstLineY + line * kLinePitch;
    *look++ = {.node = kFirstAddressLabel + static_cast<NodeId>(line),
               .style = kFieldLabelStyle,
               .at = {0, y},
               .width = kFieldX};
    for (int octet = 0; octet < kOctetsPerLine; ++octet) {
      const int x = kFieldX + octet * (kOctetWidth + kDotWidth);
      if (octet != 0)
        *look++ = {
            .node = DotNode(line, octet), .style = kFieldLabelStyle, .at = {x - 10, y}, .width = 8};
      *look++ = {
          .node = OctetNode(line, octet), .style = kOctetStyle, .at = {x, y}, .width = kOctetWidth};
    }
  }
  return looks;
}

constexpr auto kRows = JoinRows<PageDefinitionRow>(kOtherRows, AddressRows());
constexpr auto kLooks = JoinRows<PageAttributeRow>(kOtherLooks, AddressLooks());

}  // namespace

const PageTable kPage = {.name = "network connection", .rows = kRows, .attributes = kLooks};

}  // namespace network_page
