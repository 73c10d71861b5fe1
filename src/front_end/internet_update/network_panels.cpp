#include "front_end/internet_update/network_panels.h"

#include "front_end/page_model/items.h"
#include "front_end/page_model/node.h"
#include "front_end/page_model/node_updates.h"
#include "front_end/page_model/show_page.h"
#include "support/text.h"
#include "toolkit/core/base_control.h"

namespace {

using namespace network_page;

constexpr NodeId kPanels[] = {kTypePanel, kPppoePanel, kFixedIpPanel, kNotePanel, kMessagePanel};

constexpr uint16_t kLongestTypedText = 255;

// Higher first octets are multicast or reserved.
constexpr uint8_t kLastHostNetwork = 223;

NodePtr gNetworkPage;
NodeId gShownNetworkPanel = kNoNode;
LinkSettings gTyped;

using LoginField = std::span<char, PPPOE_CONFIG::kMaximumLoginLength + 1>;

// The account or the password, of which the first 40 characters count.
class LoginItem final : public PageModelItem {
 public:
  LoginItem(LoginField field, ValueType type) : field_(field), type_(type) {}

  std::optional<ValueRecord> BuildNodeOptions() override {
    return TextLimits{0, kLongestTypedText};
  }
  std::optional<ItemValue> GetItemText() override {
    return ItemValue{
        type_, MakeTextValue(type_ == ValueType::kText ? AsciiToWideString(field_.data()) : u"")};
  }
  bool WantsPasswordOnEnter() const override { return true; }
  void OnKey(KeyAction, void*) override {}

  void OnActivated(const void* value) override {
    const std::u16string_view text =
        ViewOf(static_cast<const char16_t*>(value)).substr(0, field_.size() - 1);
    std::fill(std::copy(text.begin(), text.end(), field_.begin()), field_.end(), '\0');
  }

 private:
  LoginField field_;
  ValueType type_;
};

class OctetItem final : public PageModelItem {
 public:
  OctetItem(uint8_t& octet, uint8_t maximum) : octet_(octet), maximum_(maximum) {}

  std::optional<ValueRecord> BuildNodeOptions() override { return NumberRange{0, maximum_, 1}; }
  std::optional<ItemValue> GetItemText() override {
    return ItemValue{ValueType::kInt16, MakeValue(int16_t{octet_})};
  }
  void OnActivated(const void* value) override {
    octet_ = std::min<uint64_t>(*static_cast<const uint64_t*>(value), maximum_);
  }

 private:
  uint8_t& octet_;
  uint8_t maximum_;
};

PageModelNode& Node(NodeId id) { return *FindNodeById(*gNetworkPage, id); }

void BindAddressLine(AddressLine line, EFI_IPv4_ADDRESS& address) {
  for (int i = 0; i < kOctetsPerLine; ++i) {
    const bool is_network = i == 0 && line != kMaskLine;
    Node(OctetNode(line, i))
        .SetItem<OctetItem>(address[i], is_network ? kLastHostNetwork : UINT8_MAX);
  }
}

// The buttons of the Fixed IP panel come after its fields in the focus order.
void MoveToEnd(PageModelNode& panel, NodeId id) {
  AppendChildNode(panel, RemoveChildNode(*FindNodeById(panel, id)));
}

}  // namespace

void BuildNetworkConnectionPage() {
  gNetworkPage = BuildPage(kPage);
  gTyped.account = {};
  Node(kAccount).SetItem<LoginItem>(gTyped.account.Login_Name, ValueType::kText);
  Node(kPassword).SetItem<LoginItem>(gTyped.account.Login_Password, ValueType::kPasswordText);
  BindAddressLine(kStationLine, gTyped.station);
  BindAddressLine(kMaskLine, gTyped.subnet_mask);
  BindAddressLine(kGatewayLine, gTyped.gateway);
  BindAddressLine(kDnsLine, gTyped.dns_server);
  MoveToEnd(Node(kFixedIpPanel), kLeftButton);
  MoveToEnd(Node(kFixedIpPanel), kRightButton);
}

void ShowNetworkPanel(NodeId panel, NodeId focus) {
  gShownNetworkPanel = panel;
  for (const NodeId other : kPanels)
    SetNodeState(Node(other), other == panel ? ControlState::kNormal : ControlState::kHidden);
  ShowPage(gNetworkPage.get(), Node(focus).item());
}

void ShowNetworkMessage(uint16_t title_id, uint16_t text_id) {
  SetNodeString(Node(kMessageTitle), title_id);
  SetNodeString(Node(kMessageText), text_id);
  ShowNetworkPanel(kMessagePanel, kMessageOk);
}

void ShowDownloadOffer(const std::u16string& file_name) {
  SetNodeText(Node(kFileName), file_name);
  SetNodeState(Node(kDownloading), ControlState::kHidden);
  ShowNetworkPanel(kNotePanel, kDownload);
}

void ShowDownloadingNotice() { SetNodeState(Node(kDownloading), ControlState::kNormal); }

void CommitTypedLinkSettings() {
  ForEachChildNode(Node(gShownNetworkPanel), [](PageModelNode& node) {
    if (node.type() == WidgetType::kEditBox) node.control()->OnKey(KeyAction::kEnter);
  });
}

const LinkSettings& TypedLinkSettings() { return gTyped; }

void ForgetTypedPassword() {
  WipeMemory(gTyped.account.Login_Password, sizeof(gTyped.account.Login_Password));
  ReconfigureNode(Node(kPassword));
}
