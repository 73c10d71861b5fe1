#include "update_client/transport/udp_session.h"

#include "update_client/transport/routes.h"

namespace {

constexpr uint64_t kTimeLimit = 10 * kTimerSecond;
constexpr uint8_t kTimeToLive = 64;

constexpr ChildFailureTexts kOpenFailures = {.no_binding = "Locate Udp4 Binding Protocol Fail\n",
                                             .no_child = "Create Udp Instance Fail\n",
                                             .not_opened = "Open Udp Protocol Fail Status = %r\n",
                                             .locating = "Locate Udp4 Binding Protocol\n",
                                             .creating = "Create Udp Instance\n",
                                             .opening = "Open Udp Protocol\n",
                                             .not_closed = "gBS->CloseProtocol(Udp4) = %r\n",
                                             .not_destroyed = "UdpSb->DestroyChild() = %r\n"};

}  // namespace

Udp4pack::Udp4pack(EFI_HANDLE agent, EFI_IPv4_ADDRESS station, EFI_IPv4_ADDRESS subnet_mask,
                   EFI_IPv4_ADDRESS server, uint16_t port)
    : agent_(agent),
      config_{.AcceptBroadcast = true,
              .AllowDuplicatePort = true,
              .TimeToLive = kTimeToLive,
              .StationAddress = station,
              .SubnetMask = subnet_mask,
              .RemoteAddress = server,
              .RemotePort = port} {}

EFI_STATUS Udp4pack::Connect(EFI_HANDLE device, const UPDATE_IP_CONFIG* routes) {
  DebugPrint("Open UDP4 Protocol\nDeviceHandle=%x\n", reinterpret_cast<uintptr_t>(device));
  EFI_STATUS status = udp_.Open(agent_, device, kOpenFailures);
  if (LogFailure(status, "Open Udp4 Protocol Fail\n")) return status;
  DebugPrint("Udp4pack->UdpInstanceHandle=%x\n", udp_.handle_number());

  DebugPrint("Initialize UDP4 Instance Data\n");
  status = CreateEvents();
  if (LogFailure(status, "Initialize UDP4 Instance Data Fail\n")) {
    Close();
    return status;
  }

  DebugPrint("Configure UDP4 Instance\nSubnetMask = %a \n", Ipv4Text(config_.SubnetMask));
  status = udp_->Configure(udp_.get(), &config_);
  if (LogFailure(status, "UDP Configure Fail\nConfigure UDP4 Instance Fail\n")) {
    Close();
    return status;
  }

  if (routes) {
    DebugPrint("DNS Route\n");
    status = AddRoutes(udp_.get(), RoutesOf(*routes), "Udp Add Route Fail, Status = %r\n");
    if (LogFailure(status, "DNS add route table fail\n")) {
      Close();
      return status;
    }
  }

  // The stack has chosen the station's port.
  udp_->GetModeData(udp_.get(), &config_, nullptr, nullptr, nullptr);
  DebugPrint("DNSptr->Udp4CfgData->StationPort=%d\n", config_.StationPort);
  return EFI_SUCCESS;
}

EFI_STATUS Udp4pack::Transmit(ConstByteSpan message) {
  if (!udp_) return EFI_NOT_STARTED;
  LogBytes("DNS TransferData = ", message);
  const auto size = static_cast<uint32_t>(message.size());
  DebugPrint("Udp4Pack->TxData.DataLength = %d\n", size);
  EFI_UDP4_SESSION_DATA session = {config_.StationAddress, config_.StationPort,
                                   config_.RemoteAddress, config_.RemotePort};
  EFI_UDP4_TRANSMIT_DATA data = {
      &session, nullptr, size, 1, {{size, const_cast<uint8_t*>(message.data())}}};
  transmission_.token().TxData = &data;
  bool sent = false;
  EFI_STATUS status = udp_->Transmit(udp_.get(), transmission_.Begin());
  if (!EFI_ERROR(status)) status = Finish(transmission_, sent);
  transmission_.token().TxData = nullptr;
  if (sent) DebugPrint("Udp4Pack->TxFlag set\n");
  DebugPrint("Udp4Pack->TransmitToken.Status = %r\n", status);
  return status;
}

EFI_STATUS Udp4pack::Receive(Bytes& message) {
  if (!udp_) return EFI_NOT_STARTED;
  DebugPrint("UDPReceive()\n");
  EFI_STATUS status = udp_->Receive(udp_.get(), reception_.Begin());
  if (LogFailure(status, "DNSReceive failed: %r\n")) return status;
  bool received = false;
  status = Finish(reception_, received);
  DebugPrint("Udp4pack->ReceiveToken.Status = %r\n", status);
  if (received) DebugPrint("UDP DEBUG: Rx Flag is set\n");
  if (received && LogFailure(status, "Fail x\n")) return status;
  if (EFI_ERROR(status)) return status;

  const EFI_UDP4_RECEIVE_DATA& data = *reception_.token().RxData;
  message.clear();
  if (data.FragmentCount != 0) {
    const auto& [size, bytes] = data.FragmentTable[0];
    message = CopyBytes({static_cast<const uint8_t*>(bytes), size});
  }
  gBS->SignalEvent(data.RecycleSignal);
  return EFI_SUCCESS;
}

void Udp4pack::Close() {
  if (udp_) udp_->Configure(udp_.get(), nullptr);  // Gives the tokens back.
  DebugPrint("Debug: Close UDP4 Protocol\n");
  udp_.Close();
  transmission_.CloseEvent();
  reception_.CloseEvent();
}

EFI_STATUS Udp4pack::CreateEvents() {
  EFI_STATUS status = transmission_.CreateEvent();
  if (!LogFailure(status, "CreateEvent TransmitCallback error, Status = %r\n")) {
    status = reception_.CreateEvent();
    LogFailure(status, "CreateEvent ReceiveCallback error, Status = %r\n");
  }
  LogFailure(status, "InitializeInstanceData() error, close events\n");
  return status;
}

// A token that is given up on is taken back, so that a late reply cannot answer the next query.
// Taking it back signals it too, so `ended` is read before: only the stack's own end counts.
EFI_STATUS Udp4pack::Finish(Operation& operation, bool& ended) {
  const EFI_STATUS status = operation.Await(udp_.get(), kTimeLimit);
  ended = operation.done();
  if (!ended) udp_->Cancel(udp_.get(), &operation.token());
  return status;
}
