#include "update_client/pppoe/frame_port.h"

#include <memory>
#include <new>

namespace {

constexpr ChildFailureTexts kNetworkFailures = {
    .no_binding = "Locate Mnp Service Binding Fail = %r\n",
    .no_child = "Create Mnp Child Fail= %r\n",
    .not_opened = "Open Mnp Protocol Fail= %r\n",
    .creating = "Create Mnp Child Handle\n"};
constexpr ChildFailureTexts kIpFailures = {"Locate Ip Service Binding Protocol Fail= %r\n",
                                           "Create Ip Child Handle Fail = %r\n",
                                           "Open Ip Protocol Fail= %r\n"};

// A frame on its way out. Once the interface has taken it, it deletes itself on completion.
struct Transmission {
  explicit Transmission(Bytes bytes)
      : frame(std::move(bytes)),
        event(ScopedEvent::Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, OnSent, this)) {
    const auto size = static_cast<uint32_t>(frame.size());
    data = {.DataLength = static_cast<uint32_t>(size - kEthernetHeaderSize),
            .HeaderLength = kEthernetHeaderSize,
            .FragmentCount = 1,
            .FragmentTable = {{size, frame.data()}}};
    token.Event = event.get();
    token.Status = EFI_NOT_READY;
    token.TxData = &data;
  }
  ~Transmission() { WipeMemory(frame.data(), frame.size()); }  // It may hold a password.

  static void EFIAPI OnSent(EFI_EVENT, void* self) { delete static_cast<Transmission*>(self); }

  Bytes frame;
  ScopedEvent event;
  EFI_MANAGED_NETWORK_TRANSMIT_DATA data{};
  EFI_MANAGED_NETWORK_COMPLETION_TOKEN token{};
};

MacAddress AddressAt(const uint8_t* bytes) {
  MacAddress address;
  CopyInto(address, {bytes, address.size()});
  return address;
}

}  // namespace

EFI_STATUS FramePort::Open(EFI_HANDLE agent, EFI_HANDLE controller, EtherType type) {
  EFI_STATUS status = Start(agent, controller, type);
  if (EFI_ERROR(status)) Close();
  return status;
}

void FramePort::Close() {
  StopReceiving();
  ip_.Close();
  network_.Close();
}

EFI_STATUS FramePort::Start(EFI_HANDLE agent, EFI_HANDLE controller, EtherType type) {
  EFI_STATUS status = network_.Open(agent, controller, kNetworkFailures);
  if (!EFI_ERROR(status)) status = ip_.Open(agent, controller, kIpFailures);
  if (EFI_ERROR(status)) return status;

  DebugPrint("Include Mnp Configuration Table\n");
  status = Select(type);
  if (LogFailure(status, "Include Mnp Configuration Table Fail = %r\n")) return status;
  EFI_SIMPLE_NETWORK_MODE mode{};
  status = network_->GetModeData(network_.get(), nullptr, &mode);
  if (!LogFailure(status, "Get Underlayer Mode(SnpMode) Fail = %r\n"))
    address_ = AddressAt(mode.CurrentAddress.data());
  return status;
}

EFI_STATUS FramePort::Select(EtherType type) {
  const EFI_MANAGED_NETWORK_CONFIG_DATA config = {.ProtocolTypeFilter = static_cast<uint16_t>(type),
                                                  .EnableUnicastReceive = true,
                                                  .EnableBroadcastReceive = true,
                                                  .FlushQueuesOnReset = true};
  return network_->Configure(network_.get(), &config);
}

EFI_STATUS FramePort::StartReceiving(Handler handler) {
  DebugPrint("PPPOE Pre Receive\n");
  if (received_) {
    DebugPrint("EFI ALREADY STARTED\n");
    return EFI_ALREADY_STARTED;
  }
  handler_ = std::move(handler);
  received_ = ScopedEvent::Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, OnReceived, this);
  if (!received_) {
    DebugPrint("EFI OUT OF RESOURCES\n");
    return EFI_OUT_OF_RESOURCES;
  }
  const EFI_STATUS status = Listen();
  if (EFI_ERROR(status)) received_.CloseEventAndClear();
  return status;
}

void FramePort::StopReceiving() {
  if (!received_) return;
  const ScopedTpl raised(TPL_CALLBACK);
  network_->Cancel(network_.get(), &token_);
  received_.CloseEventAndClear();
}

EFI_STATUS FramePort::Send(const EthernetFrame& frame) {
  std::unique_ptr<Transmission> transmission(new (std::nothrow) Transmission(frame.Serialise()));
  if (!transmission) {
    DebugPrint("EFI OUT OF RESOURCES1\n");
    return EFI_OUT_OF_RESOURCES;
  }
  if (!transmission->event) {
    DebugPrint("Create Event Fail\n");
    return EFI_OUT_OF_RESOURCES;
  }
  // The completion must not run before the ownership has passed to it.
  const ScopedTpl raised(TPL_CALLBACK);
  const EFI_STATUS status = network_->Transmit(network_.get(), &transmission->token);
  if (!LogFailure(status, "Mnp Transmit Fail\n")) static_cast<void>(transmission.release());
  return status;
}

void EFIAPI FramePort::OnReceived(EFI_EVENT, void* port) {
  FramePort& self = *static_cast<FramePort*>(port);
  DebugPrint("~~PPPOE Frame Received~~\n");
  if (LogFailure(self.token_.Status, "Mnp error, Status=%r.\n")) return;
  DebugPrint("PPPOE Input Frame\n");
  const EFI_MANAGED_NETWORK_RECEIVE_DATA& data = *self.token_.RxData;
  const Bytes payload = CopyBytes({data.PacketData, data.DataLength});
  const EthernetFrame frame = {AddressAt(data.DestinationAddress), AddressAt(data.SourceAddress),
                               EtherType{data.ProtocolType}, payload};
  gBS->SignalEvent(data.RecycleEvent);
  self.handler_(frame);
  self.Listen();
}

EFI_STATUS FramePort::Listen() {
  token_.Event = received_.get();
  token_.Status = EFI_NOT_READY;
  token_.RxData = nullptr;
  return network_->Receive(network_.get(), &token_);
}
