// The update client's public face: five protocols, called in this order.
//
//   link        cable: Start; or PPPoE: PPPOEInit, Discovery, Session
//   name        DNSInit, DNSConnect, GetIPbyName
//   connection  HTTPInit, HTTPConnect
//   files       GetIdx, DownloadFile
//
// Every operation blocks, for a bounded time, and only GetRomImage may be called from a
// notification. Texts are ASCII unless they are char16_t. A DeviceHandle operation returns a pool
// array that the caller frees. An instance lasts until the next Init of its kind.
#pragma once

#include <cstddef>

#include "platform/uefi/network.h"

// What GetIPbyName returns for a reply that it does not accept. EFI_ERROR is false for it.
inline constexpr EFI_STATUS kDnsReplyRejected = 1;

// What the HTTP operations return when a request cannot be sent or its reply is not a plain 200.
inline constexpr EFI_STATUS kHttpFailed = ~EFI_STATUS{0};

// The records below cross the protocols, and another driver may fill or read them: their layouts
// are fixed.

// A route whose gateway is 0.0.0.0 is ignored.
struct [[gnu::packed]] UPDATE_ROUTE {
  EFI_IPv4_ADDRESS SubnetAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  EFI_IPv4_ADDRESS GatewayAddress;
};
static_assert(sizeof(UPDATE_ROUTE) == 12 && offsetof(UPDATE_ROUTE, SubnetMask) == 4 &&
              offsetof(UPDATE_ROUTE, GatewayAddress) == 8);

// The addresses of a link. The route table of a lease that Start gives is a pool block that belongs
// to the caller; the sessions copy what they need of a record.
struct [[gnu::packed]] UPDATE_IP_CONFIG {
  EFI_IPv4_ADDRESS StationAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  uint32_t RouteTableSize;
  UPDATE_ROUTE* RouteTable;
};
static_assert(sizeof(UPDATE_IP_CONFIG) == 12 + sizeof(void*) &&
              offsetof(UPDATE_IP_CONFIG, SubnetMask) == 4 &&
              offsetof(UPDATE_IP_CONFIG, RouteTableSize) == 8 &&
              offsetof(UPDATE_IP_CONFIG, RouteTable) == 12);

// The settings of a PPPoE service. The caller allocates the record zero-filled and puts the account
// in it; PPPOEInit fills in the rest and keeps a pointer to it, so it must last until Stop. The
// three texts are pool blocks of the service's, which Stop frees. Each part of the PPP
// negotiation copies the account when the service starts, so the caller may wipe the password
// once PPPOEInit has returned.
struct [[gnu::packed]] PPPOE_CONFIG {
  static constexpr size_t kMaximumLoginLength = 40;

  uint8_t* ServiceName;  // Sent in PADI and PADR.
  uint32_t ServiceNameLength;
  uint8_t* ACName;  // Of the first offer that was taken.
  uint32_t ACNameLength;
  uint8_t* ACCookie;  // The same.
  uint32_t ACCookieLength;
  uint32_t RetryCount;   // Of the discovery step under way.
  uint16_t PppProtocol;  // Of the PPP phase under way.
  uint16_t LcpRequestLength;
  uint16_t Mru;
  uint8_t AccmEnable;
  uint8_t MruEnable;
  uint8_t LoginNameLength;
  uint8_t PasswordLength;
  char Login_Name[kMaximumLoginLength + 1];  // NUL-terminated.
  char Login_Password[kMaximumLoginLength + 1];
  // What IPCP first asks for.
  EFI_IPv4_ADDRESS IpAddress;
  EFI_IPv4_ADDRESS PrimaryDns;
  EFI_IPv4_ADDRESS SecondaryDns;
};
// Pointers are a word each: 144 bytes on a 64-bit machine.
static_assert(sizeof(PPPOE_CONFIG) == 3 * sizeof(void*) + 120);
static_assert(offsetof(PPPOE_CONFIG, ServiceNameLength) == sizeof(void*) &&
              offsetof(PPPOE_CONFIG, ACNameLength) == 2 * sizeof(void*) + 4 &&
              offsetof(PPPOE_CONFIG, ACCookieLength) == 3 * sizeof(void*) + 8 &&
              offsetof(PPPOE_CONFIG, RetryCount) == 3 * sizeof(void*) + 12);
static_assert(offsetof(PPPOE_CONFIG, PppProtocol) == 3 * sizeof(void*) + 16 &&
              offsetof(PPPOE_CONFIG, LcpRequestLength) == 3 * sizeof(void*) + 18 &&
              offsetof(PPPOE_CONFIG, Mru) == 3 * sizeof(void*) + 20 &&
              offsetof(PPPOE_CONFIG, AccmEnable) == 3 * sizeof(void*) + 22 &&
              offsetof(PPPOE_CONFIG, MruEnable) == 3 * sizeof(void*) + 23 &&
              offsetof(PPPOE_CONFIG, LoginNameLength) == 3 * sizeof(void*) + 24 &&
              offsetof(PPPOE_CONFIG, PasswordLength) == 3 * sizeof(void*) + 25);
static_assert(offsetof(PPPOE_CONFIG, Login_Name) == 3 * sizeof(void*) + 26 &&
              offsetof(PPPOE_CONFIG, Login_Password) == 3 * sizeof(void*) + 67 &&
              offsetof(PPPOE_CONFIG, IpAddress) == 3 * sizeof(void*) + 108 &&
              offsetof(PPPOE_CONFIG, PrimaryDns) == 3 * sizeof(void*) + 112 &&
              offsetof(PPPOE_CONFIG, SecondaryDns) == 3 * sizeof(void*) + 116);

// A release in the update index. The texts are UTF-16 and belong to the instance.
struct [[gnu::packed]] IdexData {
  char16_t* Module_name;  // The index names none: always null.
  char16_t* Name;         // Of the archive.
  uint64_t Version;
  uint16_t Year;  // Since 2000, in eight bits.
  uint8_t Month;
  uint8_t Day;
  char16_t* ROMPath;  // The folder, without its last separator.
};
static_assert(sizeof(IdexData) == 3 * sizeof(void*) + 12 &&
              offsetof(IdexData, Name) == sizeof(void*) &&
              offsetof(IdexData, Version) == 2 * sizeof(void*) &&
              offsetof(IdexData, Year) == 2 * sizeof(void*) + 8 &&
              offsetof(IdexData, Month) == 2 * sizeof(void*) + 10 &&
              offsetof(IdexData, Day) == 2 * sizeof(void*) + 11 &&
              offsetof(IdexData, ROMPath) == 2 * sizeof(void*) + 12);

// An HTTP session. The rest of it is the client's own; the caller reads only these. Unlike the
// records above it is not packed: its fields lie as a C compiler lays them out.
struct HTTPptr {
  static constexpr size_t kMostReleases = 20;
  static constexpr size_t kLongestFileName = 127;

  // After GetIdx: the releases, of which the first has the version, name and folder of the newest.
  // At most kMostReleases; none when the index could not be fetched or lists none.
  uint8_t IdexCount = 0;
  IdexData* IdexDataptr = nullptr;
  // The name of the archive's entry that DownloadFile last unzipped.
  char16_t outFileName[kLongestFileName + 1] = {};
};
static_assert(offsetof(HTTPptr, IdexDataptr) == alignof(IdexData*) &&
              offsetof(HTTPptr, outFileName) == 2 * sizeof(void*) &&
              sizeof(HTTPptr) == 2 * sizeof(void*) + 2 * (HTTPptr::kLongestFileName + 1));

class PPPOEService;
class DNSptr;

// Each interface is its header words, then its operations: a word each.
struct TavoCableProtocol {
  static constexpr EFI_GUID kGuid = "AD5308BB-8507-4A42-A917-45370EDBCFFB"_guid;

  EFI_HANDLE AgentHandle;
  EFI_STATUS(EFIAPI* DeviceHandle)(TavoCableProtocol*, size_t* count, EFI_HANDLE** handles);
  // Takes a DHCP lease, whose one route is the default route. EFI_TIMEOUT after 10 to 11 seconds.
  EFI_STATUS(EFIAPI* Start)(TavoCableProtocol*, EFI_HANDLE controller, UPDATE_IP_CONFIG* lease);
  EFI_STATUS(EFIAPI* Stop)(TavoCableProtocol*);
};
static_assert(sizeof(TavoCableProtocol) == 4 * sizeof(void*));

struct TavoPppoeProtocol {
  static constexpr EFI_GUID kGuid = "22F737C9-F55B-4DAF-AC4E-D75EB60FE65A"_guid;

  EFI_HANDLE AgentHandle;
  EFI_HANDLE ProtocolHandle;
  EFI_STATUS(EFIAPI* DeviceHandle)(TavoPppoeProtocol*, size_t* count, EFI_HANDLE** handles);
  // Every service that this starts must be stopped, whether or not it got a session. On failure it
  // leaves no child of the interface open. Frees the service of the call before, and stops it first
  // if it still runs.
  EFI_STATUS(EFIAPI* PPPOEInit)
  (TavoPppoeProtocol*, EFI_HANDLE controller, PPPOEService** service, PPPOE_CONFIG* config);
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
static_assert(sizeof(TavoPppoeProtocol) == 7 * sizeof(void*));

struct TavoDnsProtocol {
  static constexpr EFI_GUID kGuid = "523E5D4F-0EEA-44E3-9513-D15B92D20F96"_guid;

  EFI_HANDLE AgentHandle;
  EFI_HANDLE ProtocolHandle;
  EFI_STATUS(EFIAPI* DNSDeviceHandle)(TavoDnsProtocol*, size_t* count, EFI_HANDLE** handles);
  // Takes its addresses from gUpdateStationAddress and gUpdateDnsServer. Ends the session of the
  // instance before, and frees it.
  EFI_STATUS(EFIAPI* DNSInit)(TavoDnsProtocol*, DNSptr** instance, EFI_IPv4_ADDRESS subnet_mask);
  // A failure leaves no child open.
  EFI_STATUS(EFIAPI* DNSConnect)
  (TavoDnsProtocol*, EFI_HANDLE device, const UPDATE_IP_CONFIG* routes, DNSptr*);
  // One query. Only EFI_SUCCESS has set gUpdateServerAddress; EFI_TIMEOUT after 10 seconds.
  EFI_STATUS(EFIAPI* GetIPbyName)(TavoDnsProtocol*, DNSptr*, const char* host);
  // The same for the built-in name of the index server.
  EFI_STATUS(EFIAPI* GetIdxIPbyName)(TavoDnsProtocol*, DNSptr*);
};
static_assert(sizeof(TavoDnsProtocol) == 7 * sizeof(void*));

struct TavoHttpProtocol {
  static constexpr EFI_GUID kGuid = "91B026B9-6411-4E82-8426-3AB17C27FC56"_guid;

  EFI_HANDLE AgentHandle;
  EFI_HANDLE ProtocolHandle;
  HTTPptr* Instance;
  EFI_STATUS(EFIAPI* DeviceHandle)(TavoHttpProtocol*, size_t* count, EFI_HANDLE** handles);
  // Always succeeds, and leaves *address alone unless the text is a dotted quad.
  EFI_STATUS(EFIAPI* StrToIPv4)(const char16_t* text, EFI_IPv4_ADDRESS* address);
  // Ends the connection of the instance before and frees it, with what it downloaded.
  EFI_STATUS(EFIAPI* HTTPInit)
  (TavoHttpProtocol*, HTTPptr** instance, EFI_IPv4_ADDRESS station, EFI_IPv4_ADDRESS subnet_mask);
  // Connects to gUpdateServerAddress. A failure leaves no child open.
  EFI_STATUS(EFIAPI* HTTPConnect)
  (TavoHttpProtocol*, EFI_HANDLE device, const UPDATE_IP_CONFIG* routes, HTTPptr*);
  // Fetches the index into the instance.
  EFI_STATUS(EFIAPI* GetIdx)(TavoHttpProtocol*, HTTPptr*, const char* host, const char* path);
  void* Reserved;
  EFI_STATUS(EFIAPI* Disconnect)(TavoHttpProtocol*, HTTPptr*);
};
static_assert(sizeof(TavoHttpProtocol) == 10 * sizeof(void*));

struct TavoDownloadProtocol {
  static constexpr EFI_GUID kGuid = "F43B7AC1-F230-4037-B208-095D64858CB6"_guid;
  // The size that GetRomImage gives for a body whose length the server does not send.
  static constexpr uint64_t kUnknownSize = UINT64_MAX;

  HTTPptr* Instance;
  // The image is the archive's first entry, given only with `unzip`. It belongs to the instance and
  // lasts until its next download, or until the next HTTPInit. The copy goes to the USB drives on
  // the root bus, before anyone has checked the image; a failed copy does not change the result.
  EFI_STATUS(EFIAPI* DownloadFile)
  (TavoDownloadProtocol*, const char* host, const char* path, uint8_t unzip, uint8_t copy_to_usb,
   uint8_t** image, uint64_t* image_size);
  // The progress of the body being received; zeros when there is none. Bytes are counted as they
  // come also where the size is kUnknownSize.
  EFI_STATUS(EFIAPI* GetRomImage)(TavoDownloadProtocol*, uint64_t* expected, uint64_t* received);
};
static_assert(sizeof(TavoDownloadProtocol) == 3 * sizeof(void*));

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
