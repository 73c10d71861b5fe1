#include "simulator/network/network.h"

#include <algorithm>
#include <optional>

#include "platform/event.h"
#include "platform/protocol.h"
#include "simulator/core/fatal.h"
#include "simulator/core/processor.h"
#include "simulator/services/handles.h"

namespace sim {

class NetworkChild {
 public:
  explicit NetworkChild(Network& network) : network_(network) {}
  virtual ~NetworkChild() = default;

  virtual void Tick() {}
  virtual void OnFrame(const Bytes&) {}

  EFI_STATUS AddRoute(bool, const EFI_IPv4_ADDRESS*, const EFI_IPv4_ADDRESS*,
                      const EFI_IPv4_ADDRESS* gateway) {
    if (EFI_ERROR(network_.route_status)) return network_.route_status;
    network_.gateways.push_back(*gateway);
    return EFI_SUCCESS;
  }

 protected:
  template <typename Token>
  static EFI_STATUS Complete(Token*& pending, EFI_STATUS status) {
    if (Token* token = std::exchange(pending, nullptr)) {
      token->Status = status;
      gBS->SignalEvent(token->Event);
    }
    return EFI_SUCCESS;
  }

  template <typename Token>
  static EFI_STATUS Hold(Token*& pending, Token* token) {
    if (pending) return EFI_ACCESS_DENIED;
    pending = token;
    return EFI_SUCCESS;
  }

  static ByteSpan BytesIn(const EFI_NETWORK_FRAGMENT& fragment) {
    return {static_cast<uint8_t*>(fragment.FragmentBuffer), fragment.FragmentLength};
  }

  Network& network_;
};

namespace {

template <typename Protocol>
class Child : public NetworkChild {
 public:
  using NetworkChild::NetworkChild;

  Implemented<Protocol> protocol{this};
};

using IpChild = Child<EFI_IP4_PROTOCOL>;

class DhcpChild : public Child<EFI_DHCP4_PROTOCOL> {
 public:
  explicit DhcpChild(Network& network) : Child(network) {
    protocol.GetModeData = kMethod<&DhcpChild::GetModeData>;
    protocol.Configure = kSucceeds;
    protocol.Start = kMethod<&DhcpChild::Start>;
    protocol.Stop = kSucceeds;
  }

  void Tick() override {
    if (!started_ || !network_.peers.dhcp) return;
    const auto& [address, mask, router] = *network_.peers.dhcp;
    mode_ = {
        .State = Dhcp4Bound, .ClientAddress = address, .RouterAddress = router, .SubnetMask = mask};
    gBS->SignalEvent(std::exchange(started_, nullptr));
  }

 private:
  EFI_STATUS GetModeData(EFI_DHCP4_MODE_DATA* mode) {
    *mode = mode_;
    return EFI_SUCCESS;
  }

  EFI_STATUS Start(EFI_EVENT completion) { return Hold(started_, completion); }

  EFI_DHCP4_MODE_DATA mode_{};
  EFI_EVENT started_ = nullptr;
};

class UdpChild : public Child<EFI_UDP4_PROTOCOL> {
 public:
  explicit UdpChild(Network& network) : Child(network) {
    protocol.GetModeData = kSucceeds;
    protocol.Configure = kMethod<&UdpChild::Configure>;
    protocol.Routes = kMethod<&UdpChild::AddRoute>;
    protocol.Transmit = kMethod<&UdpChild::Transmit>;
    protocol.Receive = kMethod<&UdpChild::Receive>;
    protocol.Cancel = kMethod<&UdpChild::Cancel>;
    protocol.Poll = kSucceeds;
  }

  void Tick() override {
    if (!receiving_ || !reply_) return;
    delivered_ = *std::exchange(reply_, std::nullopt);
    const auto size = static_cast<uint32_t>(delivered_.size());
    data_ = {.DataLength = size, .FragmentCount = 1, .FragmentTable = {{size, delivered_.data()}}};
    receiving_->RxData = &data_;
    Complete(receiving_, EFI_SUCCESS);
  }

 private:
  EFI_STATUS Transmit(EFI_UDP4_COMPLETION_TOKEN* token) {
    const EFI_UDP4_TRANSMIT_DATA& data = *token->TxData;
    if (std::ranges::count(network_.peers.unresolved, data.UdpSessionData->DestinationAddress))
      return Complete(token, EFI_NO_MAPPING);
    if (network_.peers.udp)
      reply_ = network_.peers.udp(data.UdpSessionData->DestinationAddress,
                                  BytesIn(data.FragmentTable[0]));
    return Complete(token, EFI_SUCCESS);
  }

  // Undoing a configuration always works.
  EFI_STATUS Configure(const EFI_UDP4_CONFIG_DATA* config) {
    return config ? network_.udp_configure_status : EFI_SUCCESS;
  }

  EFI_STATUS Receive(EFI_UDP4_COMPLETION_TOKEN* token) { return Hold(receiving_, token); }
  EFI_STATUS Cancel(EFI_UDP4_COMPLETION_TOKEN*) { return Complete(receiving_, EFI_ABORTED); }

  EFI_UDP4_COMPLETION_TOKEN* receiving_ = nullptr;
  std::optional<Bytes> reply_;
  Bytes delivered_;
  EFI_UDP4_RECEIVE_DATA data_{};
};

// Delivers one segment in each tick.
class TcpChild : public Child<EFI_TCP4_PROTOCOL> {
 public:
  explicit TcpChild(Network& network) : Child(network) {
    protocol.Configure = kMethod<&TcpChild::Configure>;
    protocol.Routes = kMethod<&TcpChild::AddRoute>;
    protocol.Connect = kMethod<&TcpChild::Connect>;
    protocol.Transmit = kMethod<&TcpChild::Transmit>;
    protocol.Receive = kMethod<&TcpChild::Receive>;
    protocol.Close = kMethod<&TcpChild::Close>;
    protocol.Poll = kSucceeds;
  }

  void Tick() override {
    if (connecting_ && network_.peers.refuses_connections)
      Complete(connecting_, EFI_CONNECTION_REFUSED);
    if (connecting_ && network_.peers.tcp) Complete(connecting_, EFI_SUCCESS);
    if (connecting_ && Processor::Get().now() >= gives_up_at_) Complete(connecting_, EFI_TIMEOUT);
    if (!receiving_) return;
    const ConstByteSpan unsent = ElementBytes(reply_.bytes).subspan(sent_);
    if (!unsent.empty() && sent_ == reply_.pause_at) {
      if (!resumes_at_) resumes_at_ = Processor::Get().now() + reply_.pause;
      if (Processor::Get().now() < *resumes_at_) return;
    }
    if (!unsent.empty()) {
      const size_t before_pause = sent_ < reply_.pause_at ? reply_.pause_at - sent_ : SIZE_MAX;
      EFI_TCP4_RECEIVE_DATA& data = *receiving_->RxData;
      data.DataLength =
          CopyInto(BytesIn(data.FragmentTable[0]),
                   unsent.first(std::min({unsent.size(), reply_.segment_size, before_pause})));
      data.FragmentTable[0].FragmentLength = data.DataLength;
      sent_ += data.DataLength;
      Complete(receiving_, EFI_SUCCESS);
    } else if (reply_.then_close) {
      Complete(receiving_, EFI_CONNECTION_FIN);
    }
  }

 private:
  EFI_STATUS Configure(const EFI_TCP4_CONFIG_DATA* config) {
    if (config) {
      server_ = config->AccessPoint.RemoteAddress;
      gives_up_at_ =
          Processor::Get().now() + std::chrono::seconds(config->ControlOption->ConnectionTimeout);
    }
    Complete(connecting_, EFI_ABORTED);
    return Complete(receiving_, EFI_ABORTED);
  }

  EFI_STATUS Connect(EFI_COMPLETION_TOKEN* token) {
    network_.connections.push_back(server_);
    return Hold(connecting_, token);
  }

  EFI_STATUS Transmit(EFI_TCP4_IO_TOKEN* token) {
    if (!reply_.then_close && network_.peers.tcp) {
      const ByteSpan request = BytesIn(token->TxData->FragmentTable[0]);
      const std::string unsent = reply_.bytes.substr(std::exchange(sent_, 0));
      reply_ = network_.peers.tcp({request.begin(), request.end()});
      reply_.bytes.insert(0, unsent);
      resumes_at_.reset();
    }
    return Complete(token, EFI_SUCCESS);
  }

  EFI_STATUS Receive(EFI_TCP4_IO_TOKEN* token) { return Hold(receiving_, token); }
  EFI_STATUS Close(EFI_TCP4_CLOSE_TOKEN* token) { return Complete(token, EFI_SUCCESS); }

  EFI_IPv4_ADDRESS server_{};
  Duration gives_up_at_{};
  EFI_COMPLETION_TOKEN* connecting_ = nullptr;
  EFI_TCP4_IO_TOKEN* receiving_ = nullptr;
  TcpReply reply_;
  size_t sent_ = 0;
  std::optional<Duration> resumes_at_;
};

class FrameChild : public Child<EFI_MANAGED_NETWORK_PROTOCOL> {
 public:
  explicit FrameChild(Network& network) : Child(network) {
    protocol.GetModeData = kMethod<&FrameChild::GetModeData>;
    protocol.Configure = kMethod<&FrameChild::Configure>;
    protocol.Transmit = kMethod<&FrameChild::Transmit>;
    protocol.Receive = kMethod<&FrameChild::Receive>;
    protocol.Cancel = kMethod<&FrameChild::Cancel>;
    protocol.Poll = kSucceeds;
  }

  void OnFrame(const Bytes& frame) override {
    if (EthernetFrame::Parse(frame)->type == type_) queue_.push_back(frame);
  }

  void Tick() override {
    if (!receiving_ || queue_.empty()) return;
    delivered_ = std::move(queue_.front());
    queue_.pop_front();
    uint8_t* frame = delivered_.data();
    data_ = {.DataLength = static_cast<uint32_t>(delivered_.size() - kEthernetHeaderSize),
             .ProtocolType = static_cast<uint16_t>(*type_),
             .DestinationAddress = frame,
             .SourceAddress = frame + sizeof(MacAddress),
             .MediaHeader = frame,
             .PacketData = frame + kEthernetHeaderSize};
    receiving_->RxData = &data_;
    Complete(receiving_, EFI_SUCCESS);
  }

 private:
  EFI_STATUS GetModeData(EFI_MANAGED_NETWORK_CONFIG_DATA*, EFI_SIMPLE_NETWORK_MODE* mode) {
    *mode = {.HwAddressSize = sizeof(MacAddress), .MediaHeaderSize = kEthernetHeaderSize};
    CopyInto(mode->CurrentAddress, Network::kAddress);
    return EFI_SUCCESS;
  }

  EFI_STATUS Configure(const EFI_MANAGED_NETWORK_CONFIG_DATA* config) {
    type_ = config ? std::optional(EtherType{config->ProtocolTypeFilter}) : std::nullopt;
    queue_.clear();
    return config ? EFI_SUCCESS : Cancel(nullptr);
  }

  EFI_STATUS Transmit(EFI_MANAGED_NETWORK_COMPLETION_TOKEN* token) {
    if (!type_) return EFI_NOT_STARTED;
    const EFI_MANAGED_NETWORK_TRANSMIT_DATA& data = *token->TxData;
    const ByteSpan frame = BytesIn(data.FragmentTable[0]);
    if (data.DataLength + data.HeaderLength != frame.size() || data.DataLength > kEthernetMtu)
      return EFI_INVALID_PARAMETER;
    if (network_.peers.frames) network_.peers.frames(*EthernetFrame::Parse(frame));
    return Complete(token, EFI_SUCCESS);
  }

  EFI_STATUS Receive(EFI_MANAGED_NETWORK_COMPLETION_TOKEN* token) {
    return type_ ? Hold(receiving_, token) : EFI_NOT_STARTED;
  }
  EFI_STATUS Cancel(EFI_MANAGED_NETWORK_COMPLETION_TOKEN*) {
    return Complete(receiving_, EFI_ABORTED);
  }

  static constexpr size_t kEthernetMtu = 1500;

  std::optional<EtherType> type_;
  std::deque<Bytes> queue_;
  EFI_MANAGED_NETWORK_COMPLETION_TOKEN* receiving_ = nullptr;
  Bytes delivered_;
  EFI_MANAGED_NETWORK_RECEIVE_DATA data_{};
};

}  // namespace

Network::Network() = default;
Network::~Network() = default;

template <typename Child>
EFI_STATUS Network::CreateChild(EFI_HANDLE* handle) {
  auto child = std::make_unique<Child>(*this);
  const EFI_STATUS status = InstallProtocol(*handle, child->protocol.get());
  children_[*handle] = std::move(child);
  return status;
}

template <typename Child>
void Network::Offer() {
  auto& binding = bindings_.emplace_back(this);
  binding.CreateChild = kMethod<&Network::CreateChild<Child>>;
  binding.DestroyChild = kMethod<&Network::DestroyChild>;
  InstallProtocol(handle_, binding.get(), decltype(Child::protocol)::kServiceBindingGuid);
}

void Network::Attach() {
  handle_ = nullptr;
  bindings_.clear();
  children_.clear();
  arriving_.clear();
  Offer<FrameChild>();
  Offer<IpChild>();
  Offer<DhcpChild>();
  Offer<UdpChild>();
  Offer<TcpChild>();
  // The timer goes with the power. It runs above the callbacks, as a card does not wait for them.
  ScopedEvent timer = ScopedEvent::Create(EVT_TIMER | EVT_NOTIFY_SIGNAL, TPL_NOTIFY, OnTick, this);
  timer.SetTimer(TimerPeriodic, kTimerMillisecond);
  timer.Release();
}

EFI_STATUS Network::DestroyChild(EFI_HANDLE handle) {
  if (children_.erase(handle) == 0) Fatal("DestroyChild on a handle that is no child");
  Handles::Get().Remove(handle);
  return EFI_SUCCESS;
}

void EFIAPI Network::OnTick(EFI_EVENT, void* network) {
  Network& self = *static_cast<Network*>(network);
  if (!self.arriving_.empty()) {
    for (auto& [handle, child] : self.children_) child->OnFrame(self.arriving_.front());
    self.arriving_.pop_front();
  }
  for (auto& [handle, child] : self.children_) child->Tick();
}

}  // namespace sim
