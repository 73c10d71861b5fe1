// The firmware's network stack, from raw frames up to TCP.
#pragma once

#include <array>

#include "platform/uefi/base.h"

inline constexpr EFI_STATUS EFI_NETWORK_UNREACHABLE = kEfiErrorBit | 100;
inline constexpr EFI_STATUS EFI_HOST_UNREACHABLE = kEfiErrorBit | 101;
inline constexpr EFI_STATUS EFI_PROTOCOL_UNREACHABLE = kEfiErrorBit | 102;
inline constexpr EFI_STATUS EFI_PORT_UNREACHABLE = kEfiErrorBit | 103;
inline constexpr EFI_STATUS EFI_CONNECTION_FIN = kEfiErrorBit | 104;
inline constexpr EFI_STATUS EFI_CONNECTION_RESET = kEfiErrorBit | 105;
inline constexpr EFI_STATUS EFI_CONNECTION_REFUSED = kEfiErrorBit | 106;

using EFI_IPv4_ADDRESS = std::array<uint8_t, 4>;
using EFI_MAC_ADDRESS = std::array<uint8_t, 32>;

// Each protocol below that has a kServiceBindingGuid lives on children that this creates.
struct EFI_SERVICE_BINDING_PROTOCOL {
  EFI_STATUS(EFIAPI* CreateChild)(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE* child);
  EFI_STATUS(EFIAPI* DestroyChild)(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE child);
};

struct EFI_NETWORK_FRAGMENT {
  uint32_t FragmentLength;
  void* FragmentBuffer;
};

// The firmware sets Status and signals Event when an operation has ended.
struct EFI_COMPLETION_TOKEN {
  EFI_EVENT Event;
  EFI_STATUS Status;
};

template <typename Received, typename Transmitted>
struct EFI_IO_TOKEN : EFI_COMPLETION_TOKEN {
  union {
    Received* RxData;
    Transmitted* TxData;
  };
};

struct EFI_SIMPLE_NETWORK_MODE {
  uint32_t State;
  uint32_t HwAddressSize;
  uint32_t MediaHeaderSize;
  uint32_t MaxPacketSize;
  uint32_t NvRamSize;
  uint32_t NvRamAccessSize;
  uint32_t ReceiveFilterMask;
  uint32_t ReceiveFilterSetting;
  uint32_t MaxMCastFilterCount;
  uint32_t MCastFilterCount;
  EFI_MAC_ADDRESS MCastFilter[16];
  EFI_MAC_ADDRESS CurrentAddress;
  EFI_MAC_ADDRESS BroadcastAddress;
  EFI_MAC_ADDRESS PermanentAddress;
  uint8_t IfType;
  bool MacAddressChangeable;
  bool MultipleTxSupported;
  bool MediaPresentSupported;
  bool MediaPresent;
};
static_assert(sizeof(EFI_SIMPLE_NETWORK_MODE) == 656);

struct EFI_SIMPLE_NETWORK_PROTOCOL {
  static constexpr EFI_GUID kGuid = "A19832B9-AC25-11D3-9A2D-0090273FC14D"_guid;

  uint64_t Revision;
  void* ControlServices[10];
  // Gives back one buffer whose transmission has ended, or null.
  EFI_STATUS(EFIAPI* GetStatus)
  (EFI_SIMPLE_NETWORK_PROTOCOL*, uint32_t* interrupts, void** sent_buffer);
  // With a `header_size`, the interface fills in the header from the last three arguments.
  EFI_STATUS(EFIAPI* Transmit)
  (EFI_SIMPLE_NETWORK_PROTOCOL*, size_t header_size, size_t size, void* buffer,
   EFI_MAC_ADDRESS* source, EFI_MAC_ADDRESS* destination, uint16_t* protocol);
  EFI_STATUS(EFIAPI* Receive)
  (EFI_SIMPLE_NETWORK_PROTOCOL*, size_t* header_size, size_t* size, void* buffer,
   EFI_MAC_ADDRESS* source, EFI_MAC_ADDRESS* destination, uint16_t* protocol);
  EFI_EVENT WaitForPacket;
  EFI_SIMPLE_NETWORK_MODE* Mode;
};
static_assert(sizeof(EFI_SIMPLE_NETWORK_PROTOCOL) == 128);

struct EFI_MANAGED_NETWORK_CONFIG_DATA {
  uint32_t ReceivedQueueTimeoutValue;
  uint32_t TransmitQueueTimeoutValue;
  uint16_t ProtocolTypeFilter;
  bool EnableUnicastReceive;
  bool EnableMulticastReceive;
  bool EnableBroadcastReceive;
  bool EnablePromiscuousReceive;
  bool FlushQueuesOnReset;
  bool EnableReceiveTimestamps;
  bool DisableBackgroundPolling;
};

struct EFI_MANAGED_NETWORK_RECEIVE_DATA {
  EFI_TIME Timestamp;
  EFI_EVENT RecycleEvent;
  uint32_t PacketLength;
  uint32_t HeaderLength;
  uint32_t AddressLength;
  uint32_t DataLength;
  bool BroadcastFlag;
  bool MulticastFlag;
  bool PromiscuousFlag;
  uint16_t ProtocolType;
  uint8_t* DestinationAddress;
  uint8_t* SourceAddress;
  uint8_t* MediaHeader;
  uint8_t* PacketData;
};
static_assert(sizeof(EFI_MANAGED_NETWORK_RECEIVE_DATA) == 80);

struct EFI_MANAGED_NETWORK_TRANSMIT_DATA {
  EFI_MAC_ADDRESS* DestinationAddress;
  EFI_MAC_ADDRESS* SourceAddress;
  uint16_t ProtocolType;
  uint32_t DataLength;
  uint16_t HeaderLength;
  uint16_t FragmentCount;
  EFI_NETWORK_FRAGMENT FragmentTable[1];
};
static_assert(sizeof(EFI_MANAGED_NETWORK_TRANSMIT_DATA) == 48);

using EFI_MANAGED_NETWORK_COMPLETION_TOKEN =
    EFI_IO_TOKEN<EFI_MANAGED_NETWORK_RECEIVE_DATA, EFI_MANAGED_NETWORK_TRANSMIT_DATA>;

struct EFI_MANAGED_NETWORK_PROTOCOL {
  static constexpr EFI_GUID kGuid = "7AB33A91-ACE5-4326-B572-E7EE33D39F16"_guid;
  static constexpr EFI_GUID kServiceBindingGuid = "F36FF770-A7E1-42CF-9ED2-56F0F271F44C"_guid;

  EFI_STATUS(EFIAPI* GetModeData)
  (EFI_MANAGED_NETWORK_PROTOCOL*, EFI_MANAGED_NETWORK_CONFIG_DATA*, EFI_SIMPLE_NETWORK_MODE*);
  EFI_STATUS(EFIAPI* Configure)
  (EFI_MANAGED_NETWORK_PROTOCOL*, const EFI_MANAGED_NETWORK_CONFIG_DATA*);
  void* MulticastServices[2];
  EFI_STATUS(EFIAPI* Transmit)
  (EFI_MANAGED_NETWORK_PROTOCOL*, EFI_MANAGED_NETWORK_COMPLETION_TOKEN*);
  EFI_STATUS(EFIAPI* Receive)(EFI_MANAGED_NETWORK_PROTOCOL*, EFI_MANAGED_NETWORK_COMPLETION_TOKEN*);
  EFI_STATUS(EFIAPI* Cancel)(EFI_MANAGED_NETWORK_PROTOCOL*, EFI_MANAGED_NETWORK_COMPLETION_TOKEN*);
  EFI_STATUS(EFIAPI* Poll)(EFI_MANAGED_NETWORK_PROTOCOL*);
};

struct EFI_IP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = "41D94CD2-35B6-455A-8258-D4E51334AADD"_guid;
  static constexpr EFI_GUID kServiceBindingGuid = "C51711E7-B4BF-404A-BFB8-0A048EF1FFE4"_guid;

  void* Services[8];
};

// The first IPv4 configuration protocol, since replaced. Its handles are only counted.
inline constexpr EFI_GUID kIp4ConfigProtocolGuid = "3B95AA31-3793-434B-8667-C8070892E05E"_guid;

enum EFI_DHCP4_STATE : uint32_t {
  Dhcp4Stopped,
  Dhcp4Init,
  Dhcp4Selecting,
  Dhcp4Requesting,
  Dhcp4Bound,
};

struct EFI_DHCP4_CONFIG_DATA {
  uint32_t DiscoverTryCount;
  uint32_t* DiscoverTimeout;
  uint32_t RequestTryCount;
  uint32_t* RequestTimeout;
  EFI_IPv4_ADDRESS ClientAddress;
  void* Dhcp4Callback;
  void* CallbackContext;
  uint32_t OptionCount;
  const uint8_t** OptionList;  // Each option as on the wire.
};

struct EFI_DHCP4_MODE_DATA {
  EFI_DHCP4_STATE State;
  EFI_DHCP4_CONFIG_DATA ConfigData;
  EFI_IPv4_ADDRESS ClientAddress;
  EFI_MAC_ADDRESS ClientMacAddress;
  EFI_IPv4_ADDRESS ServerAddress;
  EFI_IPv4_ADDRESS RouterAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  uint32_t LeaseTime;
  void* ReplyPacket;
};
static_assert(sizeof(EFI_DHCP4_MODE_DATA) == 144);

struct EFI_DHCP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = "8A219718-4EF5-4761-91C8-C0F04BDA9E56"_guid;
  static constexpr EFI_GUID kServiceBindingGuid = "9D9A39D8-BD42-4A73-A4D5-8EE94BE11380"_guid;

  EFI_STATUS(EFIAPI* GetModeData)(EFI_DHCP4_PROTOCOL*, EFI_DHCP4_MODE_DATA*);
  EFI_STATUS(EFIAPI* Configure)(EFI_DHCP4_PROTOCOL*, const EFI_DHCP4_CONFIG_DATA*);
  EFI_STATUS(EFIAPI* Start)(EFI_DHCP4_PROTOCOL*, EFI_EVENT completion);
  void* LeaseServices[2];
  EFI_STATUS(EFIAPI* Stop)(EFI_DHCP4_PROTOCOL*);
  void* PacketServices[3];
};

struct EFI_UDP4_CONFIG_DATA {
  bool AcceptBroadcast;
  bool AcceptPromiscuous;
  bool AcceptAnyPort;
  bool AllowDuplicatePort;
  uint8_t TypeOfService;
  uint8_t TimeToLive;
  bool DoNotFragment;
  uint32_t ReceiveTimeout;
  uint32_t TransmitTimeout;
  bool UseDefaultAddress;
  EFI_IPv4_ADDRESS StationAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  uint16_t StationPort;
  EFI_IPv4_ADDRESS RemoteAddress;
  uint16_t RemotePort;
};
static_assert(sizeof(EFI_UDP4_CONFIG_DATA) == 36);

struct EFI_UDP4_SESSION_DATA {
  EFI_IPv4_ADDRESS SourceAddress;
  uint16_t SourcePort;
  EFI_IPv4_ADDRESS DestinationAddress;
  uint16_t DestinationPort;
};

struct EFI_UDP4_RECEIVE_DATA {
  EFI_TIME TimeStamp;
  EFI_EVENT RecycleSignal;
  EFI_UDP4_SESSION_DATA UdpSession;
  uint32_t DataLength;
  uint32_t FragmentCount;
  EFI_NETWORK_FRAGMENT FragmentTable[1];
};
static_assert(sizeof(EFI_UDP4_RECEIVE_DATA) == 64);

struct EFI_UDP4_TRANSMIT_DATA {
  EFI_UDP4_SESSION_DATA* UdpSessionData;
  EFI_IPv4_ADDRESS* GatewayAddress;
  uint32_t DataLength;
  uint32_t FragmentCount;
  EFI_NETWORK_FRAGMENT FragmentTable[1];
};

using EFI_UDP4_COMPLETION_TOKEN = EFI_IO_TOKEN<EFI_UDP4_RECEIVE_DATA, EFI_UDP4_TRANSMIT_DATA>;

struct EFI_UDP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = "3AD9DF29-4501-478D-B1F8-7F7FE70E50F3"_guid;
  static constexpr EFI_GUID kServiceBindingGuid = "83F01464-99BD-45E5-B383-AF6305D8E9E6"_guid;

  EFI_STATUS(EFIAPI* GetModeData)
  (EFI_UDP4_PROTOCOL*, EFI_UDP4_CONFIG_DATA*, void* ip4_mode, void* mnp_config, void* snp_mode);
  EFI_STATUS(EFIAPI* Configure)(EFI_UDP4_PROTOCOL*, const EFI_UDP4_CONFIG_DATA*);
  void* Groups;
  EFI_STATUS(EFIAPI* Routes)
  (EFI_UDP4_PROTOCOL*, bool remove, const EFI_IPv4_ADDRESS* subnet, const EFI_IPv4_ADDRESS* mask,
   const EFI_IPv4_ADDRESS* gateway);
  EFI_STATUS(EFIAPI* Transmit)(EFI_UDP4_PROTOCOL*, EFI_UDP4_COMPLETION_TOKEN*);
  EFI_STATUS(EFIAPI* Receive)(EFI_UDP4_PROTOCOL*, EFI_UDP4_COMPLETION_TOKEN*);
  EFI_STATUS(EFIAPI* Cancel)(EFI_UDP4_PROTOCOL*, EFI_UDP4_COMPLETION_TOKEN*);
  EFI_STATUS(EFIAPI* Poll)(EFI_UDP4_PROTOCOL*);
};

struct EFI_TCP4_ACCESS_POINT {
  bool UseDefaultAddress;
  EFI_IPv4_ADDRESS StationAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  uint16_t StationPort;
  EFI_IPv4_ADDRESS RemoteAddress;
  uint16_t RemotePort;
  bool ActiveFlag;
};

// Times are in seconds.
struct EFI_TCP4_OPTION {
  uint32_t ReceiveBufferSize;
  uint32_t SendBufferSize;
  uint32_t MaxSynBackLog;
  uint32_t ConnectionTimeout;
  uint32_t DataRetries;
  uint32_t FinTimeout;
  uint32_t TimeWaitTimeout;
  uint32_t KeepAliveProbes;
  uint32_t KeepAliveTime;
  uint32_t KeepAliveInterval;
  bool EnableNagle;
  bool EnableTimeStamp;
  bool EnableWindowScaling;
  bool EnableSelectiveAck;
  bool EnablePathMtuDiscovery;
};

struct EFI_TCP4_CONFIG_DATA {
  uint8_t TypeOfService;
  uint8_t TimeToLive;
  EFI_TCP4_ACCESS_POINT AccessPoint;
  const EFI_TCP4_OPTION* ControlOption;
};
static_assert(sizeof(EFI_TCP4_CONFIG_DATA) == 32);

struct EFI_TCP4_RECEIVE_DATA {
  bool UrgentFlag;
  uint32_t DataLength;
  uint32_t FragmentCount;
  EFI_NETWORK_FRAGMENT FragmentTable[1];
};

struct EFI_TCP4_TRANSMIT_DATA {
  bool Push;
  bool Urgent;
  uint32_t DataLength;
  uint32_t FragmentCount;
  EFI_NETWORK_FRAGMENT FragmentTable[1];
};

using EFI_TCP4_IO_TOKEN = EFI_IO_TOKEN<EFI_TCP4_RECEIVE_DATA, EFI_TCP4_TRANSMIT_DATA>;

struct EFI_TCP4_CLOSE_TOKEN : EFI_COMPLETION_TOKEN {
  bool AbortOnClose;
};

struct EFI_TCP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = "65530BC7-A359-410F-B010-5AADC7EC2B62"_guid;
  static constexpr EFI_GUID kServiceBindingGuid = "00720665-67EB-4A99-BAF7-D3C33A1C7CC9"_guid;

  void* GetModeData;
  // Null resets the connection and ends every pending token.
  EFI_STATUS(EFIAPI* Configure)(EFI_TCP4_PROTOCOL*, const EFI_TCP4_CONFIG_DATA*);
  EFI_STATUS(EFIAPI* Routes)
  (EFI_TCP4_PROTOCOL*, bool remove, const EFI_IPv4_ADDRESS* subnet, const EFI_IPv4_ADDRESS* mask,
   const EFI_IPv4_ADDRESS* gateway);
  EFI_STATUS(EFIAPI* Connect)(EFI_TCP4_PROTOCOL*, EFI_COMPLETION_TOKEN*);
  void* Accept;
  EFI_STATUS(EFIAPI* Transmit)(EFI_TCP4_PROTOCOL*, EFI_TCP4_IO_TOKEN*);
  EFI_STATUS(EFIAPI* Receive)(EFI_TCP4_PROTOCOL*, EFI_TCP4_IO_TOKEN*);
  EFI_STATUS(EFIAPI* Close)(EFI_TCP4_PROTOCOL*, EFI_TCP4_CLOSE_TOKEN*);
  void* Cancel;
  EFI_STATUS(EFIAPI* Poll)(EFI_TCP4_PROTOCOL*);
};
