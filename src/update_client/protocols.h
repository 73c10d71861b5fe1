// The update client's public face: five protocols, called in this order.
//
//   link        cable: Start; or PPPoE: PPPOEInit, Discovery, Session
//   name        DNSInit, DNSConnect, GetIPbyName
//   connection  HTTPInit, HTTPConnect
//   files       GetIdx, DownloadFile
//
// Every operation blocks, for a bounded time, and only GetRomImage may be called from a
// notification. Texts are ASCII unless they are char16_t. A DeviceHandle operation returns a pool
// array that the caller frees. Instances stay valid for the life of the driver.
#pragma once

#include <string>
#include <vector>

#include "platform/uefi/network.h"

// What GetIPbyName returns for a reply that it does not accept. EFI_ERROR is false for it.
inline constexpr EFI_STATUS kDnsReplyRejected = 1;

// What the HTTP operations return when a request cannot be sent or its reply is not a plain 200.
inline constexpr EFI_STATUS kHttpFailed = ~EFI_STATUS{0};

// A route whose gateway is 0.0.0.0 is ignored.
struct UPDATE_ROUTE {
  EFI_IPv4_ADDRESS SubnetAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  EFI_IPv4_ADDRESS GatewayAddress;
};

struct UPDATE_IP_CONFIG {
  EFI_IPv4_ADDRESS StationAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  std::vector<UPDATE_ROUTE> RouteTable;
};

// The caller fills in the account. PPPOEInit copies the record, so the caller can wipe it at once.
struct PPPOE_CONFIG {
  static constexpr size_t kMaximumLoginLength = 40;

  char Login_Name[kMaximumLoginLength + 1];
  char Login_Password[kMaximumLoginLength + 1];

  // What IPCP first asks for.
  EFI_IPv4_ADDRESS PrimaryDns;
  EFI_IPv4_ADDRESS SecondaryDns;
};

// A release in the update index.
struct IdexData {
  std::u16string Name;
  uint64_t Version = 0;
  uint16_t Year = 0;  // Since 2000.
  uint8_t Month = 0;
  uint8_t Day = 0;
  std::u16string ROMPath;  // The folder, without its last separator.
};

class PPPOEService;
class DNSptr;
struct HTTPptr;

struct TavoCableProtocol {
  static constexpr EFI_GUID kGuid = "AD5308BB-8507-4A42-A917-45370EDBCFFB"_guid;

  EFI_HANDLE AgentHandle;
  EFI_STATUS(EFIAPI* DeviceHandle)(TavoCableProtocol*, size_t* count, EFI_HANDLE** handles);
  // Takes a DHCP lease, whose one route is the default route. EFI_TIMEOUT after 10 to 11 seconds.
  EFI_STATUS(EFIAPI* Start)(TavoCableProtocol*, EFI_HANDLE controller, UPDATE_IP_CONFIG* lease);
  EFI_STATUS(EFIAPI* Stop)(TavoCableProtocol*);
};

struct TavoPppoeProtocol {
  static constexpr EFI_GUID kGuid = "22F737C9-F55B-4DAF-AC4E-D75EB60FE65A"_guid;

  EFI_HANDLE AgentHandle;
  EFI_HANDLE ProtocolHandle;
  EFI_STATUS(EFIAPI* DeviceHandle)(TavoPppoeProtocol*, size_t* count, EFI_HANDLE** handles);
  // Every service that this starts must be stopped, whether or not it got a session. On failure it
  // leaves no child of the interface open.
  EFI_STATUS(EFIAPI* PPPOEInit)
  (TavoPppoeProtocol*, EFI_HANDLE controller, PPPOEService** service, const PPPOE_CONFIG*);
  // EFI_UNSUPPORTED when no access concentrator grants a session.
  EFI_STATUS(EFIAPI* Discovery)(TavoPppoeProtocol*, PPPOEService*);
  // EFI_NOT_READY before Discovery has succeeded, EFI_INVALID_PARAMETER when the account is not
  // accepted, EFI_UNSUPPORTED when the negotiation fails.
  EFI_STATUS(EFIAPI* Session)
  (TavoPppoeProtocol*, PPPOEService*, EFI_IPv4_ADDRESS* local_address,
   EFI_IPv4_ADDRESS* dns_server);
  // Ends the session and destroys the service's children of the interface. Accepts null, a service
  // whose PPPOEInit failed, and one that is already stopped.
  EFI_STATUS(EFIAPI* Stop)(TavoPppoeProtocol*, PPPOEService*);
};

struct TavoDnsProtocol {
  static constexpr EFI_GUID kGuid = "523E5D4F-0EEA-44E3-9513-D15B92D20F96"_guid;

  EFI_HANDLE AgentHandle;
  EFI_HANDLE ProtocolHandle;
  EFI_STATUS(EFIAPI* DNSDeviceHandle)(TavoDnsProtocol*, size_t* count, EFI_HANDLE** handles);
  // Takes its addresses from gUpdateStationAddress and gUpdateDnsServer. Ends the session of the
  // instance before, which stays valid but answers no more.
  EFI_STATUS(EFIAPI* DNSInit)(TavoDnsProtocol*, DNSptr** instance, EFI_IPv4_ADDRESS subnet_mask);
  // A failure leaves no child open.
  EFI_STATUS(EFIAPI* DNSConnect)
  (TavoDnsProtocol*, EFI_HANDLE device, const UPDATE_IP_CONFIG* routes, DNSptr*);
  // One query. Only EFI_SUCCESS has set gUpdateServerAddress; EFI_TIMEOUT after 10 seconds.
  EFI_STATUS(EFIAPI* GetIPbyName)(TavoDnsProtocol*, DNSptr*, const char* host);
  // The same for the built-in name of the index server.
  EFI_STATUS(EFIAPI* GetIdxIPbyName)(TavoDnsProtocol*, DNSptr*);
};

struct TavoHttpProtocol {
  static constexpr EFI_GUID kGuid = "91B026B9-6411-4E82-8426-3AB17C27FC56"_guid;

  EFI_HANDLE AgentHandle;
  EFI_HANDLE ProtocolHandle;
  HTTPptr* Instance;
  EFI_STATUS(EFIAPI* DeviceHandle)(TavoHttpProtocol*, size_t* count, EFI_HANDLE** handles);
  // Always succeeds, and leaves *address alone unless the text is a dotted quad.
  EFI_STATUS(EFIAPI* StrToIPv4)(const char16_t* text, EFI_IPv4_ADDRESS* address);
  // Ends the connection of the instance before, as DNSInit does.
  EFI_STATUS(EFIAPI* HTTPInit)
  (TavoHttpProtocol*, HTTPptr** instance, EFI_IPv4_ADDRESS station, EFI_IPv4_ADDRESS subnet_mask);
  // Connects to gUpdateServerAddress. A failure leaves no child open.
  EFI_STATUS(EFIAPI* HTTPConnect)
  (TavoHttpProtocol*, EFI_HANDLE device, const UPDATE_IP_CONFIG* routes, HTTPptr*);
  // Fetches the index; see IndexOf.
  EFI_STATUS(EFIAPI* GetIdx)(TavoHttpProtocol*, HTTPptr*, const char* host, const char* path);
  void* Reserved;
  EFI_STATUS(EFIAPI* Disconnect)(TavoHttpProtocol*, HTTPptr*);
};

struct TavoDownloadProtocol {
  static constexpr EFI_GUID kGuid = "F43B7AC1-F230-4037-B208-095D64858CB6"_guid;

  HTTPptr* Instance;
  // The image is the archive's first entry, given only with `unzip`. It belongs to the instance and
  // lasts until its next download. A failed copy to USB does not change the result.
  EFI_STATUS(EFIAPI* DownloadFile)
  (TavoDownloadProtocol*, const char* host, const char* path, bool unzip, bool copy_to_usb,
   uint8_t** image, uint64_t* image_size);
  // The progress of the body being received; zeros when there is none.
  EFI_STATUS(EFIAPI* GetRomImage)(TavoDownloadProtocol*, uint64_t* expected, uint64_t* received);
};

// The interfaces to install. The installer fills in their handles.
extern TavoCableProtocol gTavoCableProtocol;
extern TavoPppoeProtocol gTavoPppoeProtocol;
extern TavoDnsProtocol gTavoDnsProtocol;
extern TavoHttpProtocol gTavoHttpProtocol;
extern TavoDownloadProtocol gTavoDownloadProtocol;

// The caller sets these two before DNSInit.
extern EFI_IPv4_ADDRESS gUpdateStationAddress;
extern EFI_IPv4_ADDRESS gUpdateDnsServer;

// From the name lookup to HTTPConnect.
extern EFI_IPv4_ADDRESS gUpdateServerAddress;

// The device of the last DNSConnect or HTTPConnect.
extern EFI_HANDLE gUpdateDeviceHandle;

// A build setting.
extern const EFI_IPv4_ADDRESS gFallbackDnsServer;

// The releases that the last GetIdx found, possibly none. The first one has the version, name and
// folder of the newest.
const std::vector<IdexData>& IndexOf(const HTTPptr* instance);

// DownloadFile's copy to USB, for a caller that first wants to check the unzipped image.
void CopyImageToUsb(const HTTPptr* instance);
