#include "update_client/protocols.h"

#include <new>
#include <utility>

#include "platform/build_settings.h"
#include "platform/debug.h"
#include "platform/pool.h"
#include "support/text.h"
#include "update_client/dns/resolver.h"
#include "update_client/download/download.h"
#include "update_client/http/http_client.h"
#include "update_client/http/http_instance.h"
#include "update_client/link/cable.h"
#include "update_client/pppoe/pppoe_service.h"
#include "update_client/transport/address.h"

namespace {

// One name server and one update server are spoken to at a time: a new session ends the one before.
DNSptr* gDnsSession;
HttpInstance* gHttpSession;
PPPOEService* gPppoeService;

// Null, after the log line, when there is no memory.
template <typename Instance, typename... Arguments>
Instance* NewInstance(const char* failure, Arguments&&... arguments) {
  auto* instance = new (std::nothrow) Instance(std::forward<Arguments>(arguments)...);
  if (!instance) DebugWrite(failure);
  return instance;
}

// A pool block of its own, where the firmware's accounting of memory sees it, as it sees the record
// that the caller holds for it.
PPPOEService* NewPppoeService() {
  static_assert(alignof(PPPOEService) <= alignof(uint64_t), "beyond what a pool block promises");
  void* block = AllocateZeroPool(sizeof(PPPOEService));
  if (!block) DebugWrite("EFI OUT OF RESOURCES\n");
  return block ? new (block) PPPOEService : nullptr;
}

void DeletePppoeService(PPPOEService* service) {
  if (!service) return;
  service->~PPPOEService();
  FreePool(service);
}

template <typename Protocol>
EFI_STATUS LocateDevices(size_t* count, EFI_HANDLE** handles, const char* failure) {
  const EFI_STATUS status =
      gBS->LocateHandleBuffer(ByProtocol, &Protocol::kServiceBindingGuid, nullptr, count, handles);
  if (EFI_ERROR(status)) DebugPrint(failure, status);
  return status;
}

EFI_STATUS EFIAPI CableDevices(TavoCableProtocol*, size_t* count, EFI_HANDLE** handles) {
  return LocateDevices<EFI_DHCP4_PROTOCOL>(count, handles,
                                           "Locate Handle Buffer support Ip4 Config2 = %r\n");
}

EFI_STATUS EFIAPI CableStart(TavoCableProtocol* self, EFI_HANDLE controller,
                             UPDATE_IP_CONFIG* lease) {
  if (!self || !controller || !lease) {
    DebugPrint("Cable_Init invalid parameters!\n");
    return EFI_INVALID_PARAMETER;
  }
  return Cable_Init(self->AgentHandle, controller, *lease);
}

EFI_STATUS EFIAPI CableStop(TavoCableProtocol*) { return EFI_SUCCESS; }

EFI_STATUS EFIAPI PppoeDevices(TavoPppoeProtocol*, size_t* count, EFI_HANDLE** handles) {
  return LocateDevices<EFI_MANAGED_NETWORK_PROTOCOL>(count, handles,
                                                     "Error: Locate Handle Buffer = %r\n");
}

EFI_STATUS EFIAPI PppoeInit(TavoPppoeProtocol* self, EFI_HANDLE controller, PPPOEService** service,
                            PPPOE_CONFIG* config) {
  DebugPrint("PPPOE Start\n");
  if (!controller) return EFI_ABORTED;
  if (!config) return EFI_INVALID_PARAMETER;
  DebugPrint("PPPOE Environment Init\n");
  // Each try of a link makes a service, and nothing holds the one before any more.
  DeletePppoeService(std::exchange(gPppoeService, nullptr));
  *service = gPppoeService = NewPppoeService();
  if (!*service) return EFI_OUT_OF_RESOURCES;
  return (*service)->Init(self->AgentHandle, controller, config);
}

EFI_STATUS EFIAPI PppoeDiscover(TavoPppoeProtocol*, PPPOEService* service) {
  return service->Discovery();
}

EFI_STATUS EFIAPI PppoeSession(TavoPppoeProtocol*, PPPOEService* service,
                               EFI_IPv4_ADDRESS* local_address, EFI_IPv4_ADDRESS* dns_server) {
  return service->Session(*local_address, *dns_server);
}

EFI_STATUS EFIAPI PppoeStop(TavoPppoeProtocol*, PPPOEService* service) {
  return service ? service->Stop() : EFI_SUCCESS;
}

EFI_STATUS EFIAPI DnsDevices(TavoDnsProtocol*, size_t* count, EFI_HANDLE** handles) {
  return LocateDevices<EFI_UDP4_PROTOCOL>(count, handles, "DNS : Locate Handle Buffer = %r\n");
}

EFI_STATUS EFIAPI DnsInit(TavoDnsProtocol* self, DNSptr** instance, EFI_IPv4_ADDRESS subnet_mask) {
  DebugPrint("DNS Init Start\n");
  // Each lookup starts afresh, and nothing holds the earlier instance any more.
  if (gDnsSession) gDnsSession->session().Close();
  delete std::exchange(gDnsSession, nullptr);
  *instance = gDnsSession =
      NewInstance<DNSptr>("Allocate memory fail\n", self->AgentHandle, gUpdateStationAddress,
                          subnet_mask, gUpdateDnsServer);
  return *instance ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS EFIAPI DnsConnect(TavoDnsProtocol*, EFI_HANDLE device, const UPDATE_IP_CONFIG* routes,
                             DNSptr* instance) {
  if (!device) return EFI_ABORTED;
  DebugPrint("DNS Connect start\n");
  gUpdateDeviceHandle = device;
  return instance->session().Connect(device, routes);
}

EFI_STATUS EFIAPI DNS_GetIPbyName(TavoDnsProtocol*, DNSptr* instance, const char* host) {
  return instance->Resolve("DNS_GetIPbyName", host, gUpdateServerAddress);
}

EFI_STATUS EFIAPI DNS_GetIdxIPbyName(TavoDnsProtocol*, DNSptr* instance) {
  return instance->Resolve("DNS_GetIdxIPbyName", kIndexServerName, gUpdateServerAddress);
}

EFI_STATUS EFIAPI HttpDevices(TavoHttpProtocol*, size_t* count, EFI_HANDLE** handles) {
  return LocateDevices<EFI_TCP4_PROTOCOL>(count, handles, "Locate Handle Buffer = %r\n");
}

EFI_STATUS EFIAPI StrToIPv4(const char16_t* text, EFI_IPv4_ADDRESS* address) {
  *address = ParseIpv4(ToUtf8(ViewOf(text))).value_or(*address);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI HttpInit(TavoHttpProtocol* self, HTTPptr** instance, EFI_IPv4_ADDRESS station,
                           EFI_IPv4_ADDRESS subnet_mask) {
  DebugPrint("HTTP Init Start\n");
  // A new connection replaces the earlier one, and with it what that one downloaded.
  if (gHttpSession) gHttpSession->session.Abort();
  delete std::exchange(gHttpSession, nullptr);
  *instance = gHttpSession =
      NewInstance<HttpInstance>("Allocate memory fail\n", self->AgentHandle, station, subnet_mask);
  return *instance ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS EFIAPI HttpConnect(TavoHttpProtocol*, EFI_HANDLE device, const UPDATE_IP_CONFIG* routes,
                              HTTPptr* instance) {
  if (!device) return EFI_ABORTED;
  DebugPrint("HTTP Connect\n");
  gUpdateDeviceHandle = device;
  return HttpInstance::Of(instance).session.Connect(device, routes, gUpdateServerAddress);
}

EFI_STATUS EFIAPI GetIdx(TavoHttpProtocol*, HTTPptr* instance, const char* host, const char* path) {
  return FetchIndex(HttpInstance::Of(instance), host, path);
}

EFI_STATUS EFIAPI HttpDisconnect(TavoHttpProtocol*, HTTPptr* instance) {
  return HttpInstance::Of(instance).session.Disconnect();
}

EFI_STATUS EFIAPI DownloadFile(TavoDownloadProtocol* self, const char* host, const char* path,
                               uint8_t unzip, uint8_t copy_to_usb, uint8_t** image,
                               uint64_t* image_size) {
  DebugPrint("Download_File\n");
  if (!path || !self->Instance) return EFI_INVALID_PARAMETER;
  HttpInstance& instance = HttpInstance::Of(self->Instance);
  EFI_STATUS status = FetchArchive(instance, host, path);
  if (!EFI_ERROR(status) && unzip) {
    status = UnzipArchive(instance);
    *image = instance.image.data();
    *image_size = instance.image.size();
  }
  if (!EFI_ERROR(status) && copy_to_usb) CopyDownloadToUsb(instance, unzip != 0);
  return status;
}

EFI_STATUS EFIAPI GetRomImage(TavoDownloadProtocol*, uint64_t* expected, uint64_t* received) {
  *expected = gUpdateDownloadProgress.expected;
  *received = gUpdateDownloadProgress.received;
  return EFI_SUCCESS;
}

}  // namespace

TavoCableProtocol gTavoCableProtocol = {nullptr, CableDevices, CableStart, CableStop};
TavoPppoeProtocol gTavoPppoeProtocol = {nullptr,       nullptr,      PppoeDevices, PppoeInit,
                                        PppoeDiscover, PppoeSession, PppoeStop};
TavoDnsProtocol gTavoDnsProtocol = {nullptr,    nullptr,         DnsDevices,        DnsInit,
                                    DnsConnect, DNS_GetIPbyName, DNS_GetIdxIPbyName};
TavoHttpProtocol gTavoHttpProtocol = {nullptr,  nullptr,     nullptr, HttpDevices, StrToIPv4,
                                      HttpInit, HttpConnect, GetIdx,  nullptr,     HttpDisconnect};
TavoDownloadProtocol gTavoDownloadProtocol = {nullptr, DownloadFile, GetRomImage};

EFI_IPv4_ADDRESS gUpdateStationAddress;
EFI_IPv4_ADDRESS gUpdateDnsServer;
EFI_IPv4_ADDRESS gUpdateServerAddress;
EFI_HANDLE gUpdateDeviceHandle;
