#include "front_end/internet_update/update_link.h"

#include <algorithm>
#include <utility>

#include "platform/build_settings.h"
#include "platform/debug.h"
#include "platform/firmware_identity.h"
#include "platform/format.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/usb_copy.h"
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
  PoolPtr<UPDATE_ROUTE> leased_routes;  // Of a lease, whose table is the caller's.
  UPDATE_ROUTE fixed_route{};
  EFI_IPv4_ADDRESS dns_server{};
  PPPOEService* pppoe = nullptr;
  // Filled in by the service, which keeps it until it is stopped.
  PoolPtr<PPPOE_CONFIG> pppoe_config;

  // PPPoE has no routes: everything lies behind the access concentrator.
  const UPDATE_IP_CONFIG* routes() const {
    return type == ConnectionType::kPppoe ? nullptr : &addresses;
  }
};

Link gLink;
EFI_HANDLE gUpdateProtocolHandle;

// As opened on gUpdateProtocolHandle.
TavoCableProtocol* gCable;
TavoPppoeProtocol* gPppoe;
TavoDnsProtocol* gDns;
TavoHttpProtocol* gHttp;
TavoDownloadProtocol* gDownload;

ByteSpan gDownloadedImage;
std::u16string gDownloadedName;  // As the image is named in its archive.

// Boards that have not left the factory's test mode take their images from the upload server.
bool UsesUploadServer() {
  return ReadNvramAs<uint8_t>(kFactoryModeName, kFrontEndVariableGuid).value_or(1) == 1;
}

const char* UpdateHostName() {
  return UsesUploadServer() ? kUploadServerName : kDownloadServerName;
}

// The pointer is set only once the interface is open, so that a failed open leaves nothing to
// call through; a later attempt installs what is missing and opens it again.
template <typename Protocol>
bool InstallAndOpen(Protocol* interface, Protocol*& opened) {
  if (opened) return true;
  if (!gUpdateProtocolHandle || !HandleProtocol<Protocol>(gUpdateProtocolHandle))
    InstallProtocol(gUpdateProtocolHandle, interface);
  void* found = nullptr;
  const EFI_STATUS status =
      gUpdateProtocolHandle
          ? gBS->OpenProtocol(gUpdateProtocolHandle, &Protocol::kGuid, &found, gImageHandle,
                              gUpdateProtocolHandle, EFI_OPEN_PROTOCOL_BY_DRIVER)
          : EFI_NOT_FOUND;
  if (EFI_ERROR(status) || !found) {
    DebugPrint("Setup: update protocol %g not opened, %r\n", Protocol::kGuid,
               EFI_ERROR(status) ? status : EFI_LOAD_ERROR);
    return false;
  }
  opened = static_cast<Protocol*>(found);
  return true;
}

// False when one of the five cannot be opened: to the user, there is no network device.
bool InstallUpdateProtocols() {
  // All five are tried, in their order, whatever an earlier one gave.
  bool opened = InstallAndOpen(&gTavoDnsProtocol, gDns);
  opened &= InstallAndOpen(&gTavoHttpProtocol, gHttp);
  opened &= InstallAndOpen(&gTavoPppoeProtocol, gPppoe);
  opened &= InstallAndOpen(&gTavoCableProtocol, gCable);
  opened &= InstallAndOpen(&gTavoDownloadProtocol, gDownload);
  if (!opened) return false;
  gCable->AgentHandle = gPppoe->AgentHandle = gDns->AgentHandle = gHttp->AgentHandle = gImageHandle;
  gPppoe->ProtocolHandle = gDns->ProtocolHandle = gHttp->ProtocolHandle = gUpdateProtocolHandle;
  return true;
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
  gLink.dns_server = kFallbackDnsServer;
  if (EFI_ERROR(gCable->Start(gCable, gLink.controller, &gLink.addresses)))
    return NetworkFailure::kNoLink;
  gLink.leased_routes.reset(gLink.addresses.RouteTable);
  return std::nullopt;
}

// The account goes into a record of its own, which only the service fills in further.
bool MakePppoeConfig(const PPPOE_CONFIG& account) {
  gLink.pppoe_config.reset(static_cast<PPPOE_CONFIG*>(AllocateZeroPool(sizeof(PPPOE_CONFIG))));
  if (!gLink.pppoe_config) return false;
  std::copy(std::begin(account.Login_Name), std::end(account.Login_Name),
            gLink.pppoe_config->Login_Name);
  std::copy(std::begin(account.Login_Password), std::end(account.Login_Password),
            gLink.pppoe_config->Login_Password);
  return true;
}

void ForgetPppoeConfig() {
  if (!gLink.pppoe_config) return;
  WipeMemory(gLink.pppoe_config.get(), sizeof(PPPOE_CONFIG));
  gLink.pppoe_config.reset();
}

void StopPppoe() {
  if (!gPppoe) return;
  gPppoe->Stop(gPppoe, std::exchange(gLink.pppoe, nullptr));
  ForgetPppoeConfig();
}

Outcome StartPppoe(const PPPOE_CONFIG& account) {
  StopPppoe();  // The attempt on the other interface.
  if (!MakePppoeConfig(account) ||
      EFI_ERROR(
          gPppoe->PPPOEInit(gPppoe, gLink.controller, &gLink.pppoe, gLink.pppoe_config.get())))
    return NetworkFailure::kNoLink;
  // Stopping the service also ends what it had configured on the interface.
  if (EFI_ERROR(gPppoe->Discovery(gPppoe, gLink.pppoe))) {
    StopPppoe();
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
    gUpdateDnsServer = kFallbackDnsServer;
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
  gLink.fixed_route = {.GatewayAddress = settings.gateway};
  gLink.addresses = {settings.station, settings.subnet_mask, 1, &gLink.fixed_route};
  gLink.dns_server = settings.dns_server;
  return OnEitherInterface(LocateHandles(kIp4ConfigProtocolGuid), ReachServer)
             ? Outcome(NetworkFailure::kNoLink)
             : std::nullopt;
}

}  // namespace

std::optional<NetworkFailure> ConnectUpdateServer(ConnectionType type,
                                                  const LinkSettings& settings) {
  TakeUpdateLinkDown();
  if (!InstallUpdateProtocols()) return NetworkFailure::kNoLink;
  gLink = {.type = type};
  if (type == ConnectionType::kFixedIp) return ReachServerFromFixedAddress(settings);
  const Outcome no_link =
      type == ConnectionType::kDhcp
          ? OnEitherInterface(DevicesOf(gCable, gCable->DeviceHandle), StartCable)
          : OnEitherInterface(DevicesOf(gPppoe, gPppoe->DeviceHandle),
                              [&] { return StartPppoe(settings.account); });
  // The negotiation has its own copy of the account by now.
  if (gLink.pppoe_config) {
    WipeMemory(gLink.pppoe_config->Login_Password, sizeof(gLink.pppoe_config->Login_Password));
  }
  return no_link ? no_link : ReachServer();
}

void TakeUpdateLinkDown() {
  // The connection to the server ends with the link. The name service offers no way to end its
  // session: the next lookup ends it.
  if (gHttp && gHttp->Instance) {
    gHttp->Disconnect(gHttp, gHttp->Instance);
    gHttp->Instance = nullptr;
    if (gDownload) gDownload->Instance = nullptr;
  }
  if (gCable && gLink.type == ConnectionType::kDhcp) gCable->Stop(gCable);
  StopPppoe();
  gUpdateConnected = false;
}

const IdexData* FetchNewestRelease() {
  const std::string path = Format("/pub/TAVO/mb/idx%a%a.idx",
                                  UsesUploadServer() ? "/AM4/private/" : "/Z2/", kBoardFileName);
  HTTPptr* instance = gHttp->Instance;
  if (EFI_ERROR(gHttp->GetIdx(gHttp, instance, UpdateHostName(), path.c_str()))) return nullptr;
  return instance->IdexCount == 0 ? nullptr : &instance->IdexDataptr[0];
}

std::optional<ByteSpan> DownloadUpdateImage(const std::string& path) {
  uint8_t* image = nullptr;
  uint64_t size = 0;
  gDownloadedImage = {};
  if (EFI_ERROR(gDownload->DownloadFile(gDownload, UpdateHostName(), path.c_str(), /*unzip=*/1,
                                        /*copy_to_usb=*/0, &image, &size)))
    return std::nullopt;
  gDownloadedImage = ByteSpan(image, size);
  gDownloadedName = gDownload->Instance->outFileName;
  return gDownloadedImage;
}

// As the download's own copy would, but only once the image has been checked.
void CopyUpdateImageToUsb() {
  CopyToUsbDrives(gDownloadedName.c_str(), gDownloadedImage,
                  {.written = "Setup: update image copied to a USB drive, %r\n"});
}

void ReadDownloadProgress(uint64_t& expected, uint64_t& received) {
  expected = received = 0;
  if (gDownload) gDownload->GetRomImage(gDownload, &expected, &received);
}
