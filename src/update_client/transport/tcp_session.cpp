#include "update_client/transport/tcp_session.h"

#include "update_client/transport/routes.h"

namespace {

constexpr uint32_t kChunkSize = 4096;
constexpr uint8_t kTimeToLive = 128;

constexpr EFI_TCP4_OPTION kOptions = {.ReceiveBufferSize = 65535,
                                      .SendBufferSize = 65535,
                                      .MaxSynBackLog = 5,
                                      .ConnectionTimeout = 15,
                                      .DataRetries = 12,
                                      .FinTimeout = 2,
                                      .TimeWaitTimeout = 1,
                                      .KeepAliveProbes = 6,
                                      .KeepAliveTime = 7200,
                                      .KeepAliveInterval = 30,
                                      .EnableNagle = true};

// A link that drops for a while makes the server repeat its segment at ever longer intervals: after
// a break of 20 seconds, its next try may come some 35 seconds after the last byte that arrived.
// A server that is gone is still reported within a minute.
constexpr uint64_t kSilenceLimit = 45 * kTimerSecond;

constexpr uint64_t kCloseLimit = 15 * kTimerSecond;

// Only in case the stack does not end the attempt itself.
constexpr uint64_t kConnectLimit = (kOptions.ConnectionTimeout + 5) * kTimerSecond;

constexpr ChildFailureTexts kOpenFailures = {.no_binding = "Locate Tcp4 Binding Protocol Fail\n",
                                             .no_child = "Create Tcp Instance Fail\n",
                                             .not_opened = "Open Tcp Protocol Fail\n",
                                             .locating = "Locate Tcp4 Binding Protocol\n",
                                             .creating = "Create Tcp Instance\n",
                                             .opening = "Open Tcp Protocol\n",
                                             .not_closed = "gBS->CloseProtocol(Tcp4) = %r\n",
                                             .not_destroyed = "TcpSb->DestroyChild() = %r\n"};

}  // namespace

Tcp4pack::Tcp4pack(EFI_HANDLE agent, EFI_IPv4_ADDRESS station, EFI_IPv4_ADDRESS subnet_mask,
                   uint16_t port)
    : agent_(agent),
      endpoints_{.StationAddress = station,
                 .SubnetMask = subnet_mask,
                 .RemotePort = port,
                 .ActiveFlag = true},
      incoming_(kChunkSize) {}

template <typename Token>
EFI_STATUS Tcp4pack::Finish(Completion<Token>& operation, uint64_t time_limit) {
  const EFI_STATUS status = operation.Await(tcp_.get(), time_limit);
  if (!operation.done()) Abort();
  return status;
}

EFI_STATUS Tcp4pack::Connect(EFI_HANDLE device, const UPDATE_IP_CONFIG* routes,
                             EFI_IPv4_ADDRESS server) {
  device_ = device;
  routes_.clear();
  if (routes) {
    const std::span<const UPDATE_ROUTE> table = RoutesOf(*routes);
    routes_.assign(table.begin(), table.end());
  }
  endpoints_.RemoteAddress = server;
  return Reconnect();
}

EFI_STATUS Tcp4pack::Reconnect() {
  Abort();
  const EFI_STATUS status = Establish();
  if (EFI_ERROR(status)) Abort();
  return status;
}

EFI_STATUS Tcp4pack::Establish() {
  EFI_STATUS status = Open();
  if (!EFI_ERROR(status)) status = Configure();
  if (EFI_ERROR(status)) return status;

  DebugPrint("TCP Connect\n");
  status = tcp_->Connect(tcp_.get(), connection_.Begin());
  if (LogFailure(status, "Connect to Server Fail\n")) return status;
  DebugPrint("Tcp4->Connect success\n");
  status = Finish(connection_, kConnectLimit);
  if (!LogFailure(status, "Connect to Flag Fail=%r\n")) DebugPrint("HTTP Start\n");
  return status;
}

EFI_STATUS Tcp4pack::Transmit(std::string text) {
  if (!tcp_) return EFI_NOT_STARTED;
  outgoing_ = std::move(text);
  const auto size = static_cast<uint32_t>(outgoing_.size());
  DebugPrint("TransferData = %a\nTcp4pack->TxData.DataLength = %d\n", outgoing_, size);
  transmit_data_ = {.Push = true,
                    .DataLength = size,
                    .FragmentCount = 1,
                    .FragmentTable = {{size, outgoing_.data()}}};
  transmission_.token().TxData = &transmit_data_;
  const EFI_STATUS status = tcp_->Transmit(tcp_.get(), transmission_.Begin());
  DebugPrint("HttpTransmit Status = %r\n", status);
  if (EFI_ERROR(status) || !transmission_.done()) return status;
  DebugPrint("Tcp4pack->TxFlag set\nTcp4pack->TransmitToken.CompletionToken.Status = %X\n",
             transmission_.token().Status);
  return transmission_.token().Status;
}

EFI_STATUS Tcp4pack::Receive(ConstByteSpan& chunk) {
  if (!tcp_) return EFI_NOT_STARTED;
  receive_data_ = {.DataLength = kChunkSize,
                   .FragmentCount = 1,
                   .FragmentTable = {{kChunkSize, incoming_.data()}}};
  reception_.token().RxData = &receive_data_;
  EFI_STATUS status = tcp_->Receive(tcp_.get(), reception_.Begin());
  if (!EFI_ERROR(status)) status = Finish(reception_, kSilenceLimit);
  chunk = std::span(incoming_).first(
      EFI_ERROR(status) ? 0 : std::min(receive_data_.DataLength, kChunkSize));
  return status;
}

EFI_STATUS Tcp4pack::Disconnect() {
  if (!tcp_) return EFI_NOT_STARTED;
  EFI_STATUS status = tcp_->Close(tcp_.get(), closing_.Begin());
  if (!EFI_ERROR(status)) status = Finish(closing_, kCloseLimit);
  if (LogFailure(status, "Tcp4->Close() = %r\n")) {
    Abort();
    return status;
  }
  DebugPrint("Debug: Close TCP4 Protocol\n");
  status = tcp_.Close();
  CloseEvents();
  return status;
}

void Tcp4pack::Abort() {
  if (tcp_) {
    tcp_->Configure(tcp_.get(), nullptr);  // Gives the tokens back.
    DebugPrint("Debug: Close TCP4 Protocol\n");
  }
  tcp_.Close();
  CloseEvents();
}

void Tcp4pack::CloseEvents() {
  connection_.CloseEvent();
  transmission_.CloseEvent();
  reception_.CloseEvent();
  closing_.CloseEvent();
}

EFI_STATUS Tcp4pack::Open() {
  DebugPrint("Open Protocol\nDeviceHandle=%x\n", reinterpret_cast<uintptr_t>(device_));
  EFI_STATUS status = tcp_.Open(agent_, device_, kOpenFailures);
  if (LogFailure(status, "Open Tcp4 Protocol Fail\n")) return status;
  DebugPrint("Initialize Instance Data\n");
  status = CreateEvents();
  if (LogFailure(status,
                 "InitializeInstanceData() error, close events\nInitialize Instance Data Fail\n"))
    Abort();
  return status;
}

EFI_STATUS Tcp4pack::CreateEvents() {
  for (const EFI_STATUS status : {connection_.CreateEvent(), transmission_.CreateEvent(),
                                  reception_.CreateEvent(), closing_.CreateEvent()}) {
    if (EFI_ERROR(status)) return status;
  }
  return EFI_SUCCESS;
}

EFI_STATUS Tcp4pack::Configure() {
  DebugPrint("Configure Instance\nRemoteAddr = %a \nRemotePort = %d\n",
             Ipv4Text(endpoints_.RemoteAddress), endpoints_.RemotePort);
  const EFI_TCP4_CONFIG_DATA config = {
      .TimeToLive = kTimeToLive, .AccessPoint = endpoints_, .ControlOption = &kOptions};
  EFI_STATUS status = tcp_->Configure(tcp_.get(), &config);
  if (LogFailure(status, "TCP Configure Fail\nConfigure Instance Fail\n") || routes_.empty())
    return status;
  DebugPrint("HTTP Route\n");
  status = AddRoutes(tcp_.get(), routes_, "TCP Add Route Fail, Status = %r\n");
  LogFailure(status, "HTTP add route table fail\n");
  return status;
}
