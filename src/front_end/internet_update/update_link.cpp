#include "front_end/internet_update/update_link.h"

#include <algorithm>
#include <utility>

#include "platform/build_settings.h"
#include "platform/firmware_identity.h"
#include "platform/format.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/variable.h"
#include "platform/variables/front_end.h"

bool gUpdateConnected;

namespace {

using Outcome = std::optional<NetworkFailure>;

constexpr size_t kNameLookups = 3;
constexpr EFI_IPv4_ADDRESS kPointToPointMask = {255, 255, 255, 255};

struct Link {
  ConnectionType type = ConnectionType::kDhcp;
  size_t interface_index = 0;
  EFI_HANDLE controller = nullptr;
  UPDATE_IP_CONFIG addresses{};
  EFI_IPv4_ADDRESS dns_server{};
  PPPOEService* pppoe = nullptr;

  // PPPoE has no routes: everything lies behind the access concentrator.
  const UPDATE_IP_CONFIG* routes() const {
    return type == ConnectionType::kPppoe ? nullptr : &addresses;
  }
};

Link gLink;
EFI_HANDLE gUpdateProtocolHandle;

TavoCableProtocol* const gCable = &gTavoCableProtocol;
TavoPppoeProtocol* const gPppoe = &gTavoPppoeProtocol;
TavoDnsProtocol* const gDns = &gTavoDnsProtocol;
TavoHttpProtocol* const gHttp = &gTavoHttpProtocol;
TavoDownloadProtocol* const gDownload = &gTavoDownloadProtocol;

// Boards that have not left the factory's test mode take their images from the upload server.
bool UsesUploadServer() {
  return ReadNvramAs<uint8_t>(kFactoryModeName, kFrontEndVariableGuid).value_or(1) == 1;
}

const char* UpdateHostName() {
  return UsesUploadServer() ? kUploadServerName : kDownloadServerName;
}

template <typename Protocol>
void InstallAndOpen(Protocol* interface) {
  InstallProtocol(gUpdateProtocolHandle, interface);
  void* opened = nullptr;
  gBS->OpenProtocol(gUpdateProtocolHandle, &Protocol::kGuid, &opened, gImageHandle,
                    gUpdateProtocolHandle, EFI_OPEN_PROTOCOL_BY_DRIVER);
}

void InstallUpdateProtocols() {
  if (gUpdateProtocolHandle) return;
  InstallAndOpen(gDns);
  InstallAndOpen(gHttp);
  InstallAndOpen(gPppoe);
  InstallAndOpen(gCable);
  InstallAndOpen(gDownload);
  gCable->AgentHandle = gPppoe->AgentHandle = gDns->AgentHandle = gHttp->AgentHandle = gImageHandle;
  gPppoe->ProtocolHandle = gDns->ProtocolHandle = gHttp->ProtocolHandle = gUpdateProtocolHandle;
}

template <typename Protocol>
std::vector<EFI_HANDLE> DevicesOf(Protocol* protocol,
                                  EFI_STATUS(EFIAPI* list)(Protocol*, size_t*, EFI_HANDLE**)) {
  size_t count = 0;
  EFI_HANDLE* handles = nullptr;
  if (EFI_ERROR(list(protocol, &count, &handles))) return {};
  const PoolPtr<EFI_HANDLE> owner(handles);
  return std::vector<EFI_HANDLE>(handles, handles + count);
}

// The link's own interface. Each service lists the interfaces by itself, in an order of its own.
EFI_HANDLE PickDevice(const std::vector<EFI_HANDLE>& devices) {
  if (std::find(devices.begin(), devices.end(), gLink.controller) != devices.end())
    return gLink.controller;
  return gLink.interface_index < devices.size() ? devices[gLink.interface_index] : nullptr;
}

// Tries the first interface and, when there are exactly two, the second.
template <typename Attempt>
Outcome OnEitherInterface(const std::vector<EFI_HANDLE>& controllers, const Attempt& attempt) {
  const size_t count = controllers.size() <= 2 ? controllers.size() : 1;
  Outcome outcome = NetworkFailure::kNoLink;
  for (size_t i = 0; i < count && outcome; ++i) {
    gLink.interface_index = i;
    gLink.controller = controllers[i];
    outcome = attempt();
  }
  return outcome;
}

Outcome StartCable() {
  gLink.dns_server = gFallbackDnsServer;
  return EFI_ERROR(gCable->Start(gCable, gLink.controller, &gLink.addresses))
             ? Outcome(NetworkFailure::kNoLink)
             : std::nullopt;
}

void StopPppoe() { gPppoe->Stop(gPppoe, std::exchange(gLink.pppoe, nullptr)); }

Outcome StartPppoe(const PPPOE_CONFIG& account) {
  StopPppoe();  // The attempt on the other interface.
  if (EFI_ERROR(gPppoe->PPPOEInit(gPppoe, gLink.controller, &gLink.pppoe, &account)))
    return NetworkFailure::kNoLink;
  if (EFI_ERROR(gPppoe->Discovery(gPppoe, gLink.pppoe))) {
    PPPOEService* failed = gLink.pppoe;
    StopPppoe();
    UnconfigurePppoeLink(failed);
    return NetworkFailure::kNoServer;
  }
  gLink.addresses.SubnetMask = kPointToPointMask;
  if (EFI_ERROR(
          gPppoe->Session(gPppoe, gLink.pppoe, &gLink.addresses.StationAddress, &gLink.dns_server)))
    return NetworkFailure::kNoServer;
  return std::nullopt;
}

bool LookUpServer() {
  EFI_HANDLE device = PickDevice(DevicesOf(gDns, gDns->DNSDeviceHandle));
  gUpdateStationAddress = gLink.addresses.StationAddress;
  gUpdateDnsServer = gLink.dns_server;
  // A query that cannot be sent (a server on the subnet that never answers ARP) gets no answer
  // either, so it counts as a time-out; only a reply that was rejected ends the lookups.
  EFI_STATUS status = EFI_TIMEOUT;
  for (size_t i = 0; i < kNameLookups && EFI_ERROR(status); ++i) {
    DNSptr* instance = nullptr;
    if (EFI_ERROR(gDns->DNSInit(gDns, &instance, gLink.addresses.SubnetMask)) ||
        EFI_ERROR(gDns->DNSConnect(gDns, device, gLink.routes(), instance)))
      return false;
    status = gDns->GetIPbyName(gDns, instance, UpdateHostName());
    gUpdateDnsServer = gFallbackDnsServer;
  }
  return status == EFI_SUCCESS;
}

Outcome ReachServer() {
  HTTPptr* instance = nullptr;
  if (!LookUpServer() ||
      EFI_ERROR(gHttp->HTTPInit(gHttp, &instance, gLink.addresses.StationAddress,
                                gLink.addresses.SubnetMask)) ||
      gHttp->HTTPConnect(gHttp, PickDevice(DevicesOf(gHttp, gHttp->DeviceHandle)), gLink.routes(),
                         instance) != EFI_SUCCESS) {
    return NetworkFailure::kNoServer;
  }
  gHttp->Instance = gDownload->Instance = instance;
  gUpdateConnected = true;
  return std::nullopt;
}

// With a fixed address, only the server's answer shows whether an interface has a link.
Outcome ReachServerFromFixedAddress(const LinkSettings& settings) {
  gLink.addresses = {
      settings.station, settings.subnet_mask, {{.GatewayAddress = settings.gateway}}};
  gLink.dns_server = settings.dns_server;
  return OnEitherInterface(LocateHandles(kIp4ConfigProtocolGuid), ReachServer)
             ? Outcome(NetworkFailure::kNoLink)
             : std::nullopt;
}

}  // namespace

std::optional<NetworkFailure> ConnectUpdateServer(ConnectionType type,
                                                  const LinkSettings& settings) {
  InstallUpdateProtocols();
  TakeUpdateLinkDown();
  gLink = {.type = type};
  if (type == ConnectionType::kFixedIp) return ReachServerFromFixedAddress(settings);
  const Outcome no_link =
      type == ConnectionType::kDhcp
          ? OnEitherInterface(DevicesOf(gCable, gCable->DeviceHandle), StartCable)
          : OnEitherInterface(DevicesOf(gPppoe, gPppoe->DeviceHandle),
                              [&] { return StartPppoe(settings.account); });
  return no_link ? no_link : ReachServer();
}

void TakeUpdateLinkDown() {
  if (gLink.type == ConnectionType::kDhcp) gCable->Stop(gCable);
  StopPppoe();
  gUpdateConnected = false;
}

const IdexData* FetchNewestRelease() {
  const std::string path = Format("/pub/TAVO/mb/idx%a%a.idx",
                                  UsesUploadServer() ? "/AM4/private/" : "/Z2/", kBoardFileName);
  if (EFI_ERROR(gHttp->GetIdx(gHttp, gHttp->Instance, UpdateHostName(), path.c_str())))
    return nullptr;
  const std::vector<IdexData>& releases = IndexOf(gHttp->Instance);
  return releases.empty() ? nullptr : &releases.front();
}

std::optional<ByteSpan> DownloadUpdateImage(const std::string& path) {
  uint8_t* image = nullptr;
  uint64_t size = 0;
  if (EFI_ERROR(gDownload->DownloadFile(gDownload, UpdateHostName(), path.c_str(), /*unzip=*/true,
                                        /*copy_to_usb=*/false, &image, &size)))
    return std::nullopt;
  return ByteSpan(image, size);
}

void CopyUpdateImageToUsb() { CopyImageToUsb(gDownload->Instance); }
