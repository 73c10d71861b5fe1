// The system table with the boot and runtime services, and this image's pointers to them.
#pragma once

#include "platform/uefi/base.h"

inline constexpr EFI_TPL TPL_APPLICATION = 4;
inline constexpr EFI_TPL TPL_CALLBACK = 8;
inline constexpr EFI_TPL TPL_NOTIFY = 16;
inline constexpr EFI_TPL TPL_HIGH_LEVEL = 31;

inline constexpr uint32_t EVT_TIMER = 0x80000000;
inline constexpr uint32_t EVT_NOTIFY_WAIT = 0x100;
inline constexpr uint32_t EVT_NOTIFY_SIGNAL = 0x200;
inline constexpr uint32_t EVT_SIGNAL_EXIT_BOOT_SERVICES = 0x201;

inline constexpr EFI_GUID kReadyToBootEventGuid = "7CE88FB3-4BD7-4679-87A8-A8D8DEE50D2B"_guid;
inline constexpr EFI_GUID kLegacyBootEventGuid = "2A571201-4966-47F6-8B86-F31E41F32F10"_guid;
inline constexpr EFI_GUID kExitBootServicesEventGuid = "27ABF055-B1B8-4C26-8048-748F37BAA2DF"_guid;

using EFI_EVENT_NOTIFY = void(EFIAPI*)(EFI_EVENT event, void* context);
using EFI_IMAGE_ENTRY_POINT = EFI_STATUS(EFIAPI*)(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);

enum EFI_TIMER_DELAY { TimerCancel, TimerPeriodic, TimerRelative };
enum EFI_ALLOCATE_TYPE { AllocateAnyPages, AllocateMaxAddress, AllocateAddress };
enum EFI_INTERFACE_TYPE { EFI_NATIVE_INTERFACE };
enum EFI_LOCATE_SEARCH_TYPE { AllHandles, ByRegisterNotify, ByProtocol };
enum EFI_RESET_TYPE { EfiResetCold, EfiResetWarm, EfiResetShutdown, EfiResetPlatformSpecific };

enum EFI_MEMORY_TYPE : uint32_t {
  EfiReservedMemoryType,
  EfiLoaderCode,
  EfiLoaderData,
  EfiBootServicesCode,
  EfiBootServicesData,
  EfiRuntimeServicesCode,
  EfiRuntimeServicesData,
  EfiConventionalMemory,
  EfiUnusableMemory,
  EfiACPIReclaimMemory,
  EfiACPIMemoryNVS,
  EfiMemoryMappedIO,
};

inline constexpr size_t EFI_PAGE_SIZE = 4096;
constexpr size_t EFI_SIZE_TO_PAGES(size_t size) {
  return (size + EFI_PAGE_SIZE - 1) / EFI_PAGE_SIZE;
}

struct EFI_MEMORY_DESCRIPTOR {
  EFI_MEMORY_TYPE Type;
  EFI_PHYSICAL_ADDRESS PhysicalStart;
  uint64_t VirtualStart;
  uint64_t NumberOfPages;
  uint64_t Attribute;
};

inline constexpr uint32_t EFI_OPEN_PROTOCOL_BY_HANDLE_PROTOCOL = 0x01;
inline constexpr uint32_t EFI_OPEN_PROTOCOL_GET_PROTOCOL = 0x02;
inline constexpr uint32_t EFI_OPEN_PROTOCOL_TEST_PROTOCOL = 0x04;
inline constexpr uint32_t EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER = 0x08;
inline constexpr uint32_t EFI_OPEN_PROTOCOL_BY_DRIVER = 0x10;
inline constexpr uint32_t EFI_OPEN_PROTOCOL_EXCLUSIVE = 0x20;

struct EFI_OPEN_PROTOCOL_INFORMATION_ENTRY {
  EFI_HANDLE AgentHandle;
  EFI_HANDLE ControllerHandle;
  uint32_t Attributes;
  uint32_t OpenCount;
};

struct EFI_BOOT_SERVICES {
  EFI_TABLE_HEADER Hdr;
  EFI_TPL(EFIAPI* RaiseTPL)(EFI_TPL new_tpl);
  void(EFIAPI* RestoreTPL)(EFI_TPL old_tpl);
  EFI_STATUS(EFIAPI* AllocatePages)
  (EFI_ALLOCATE_TYPE, EFI_MEMORY_TYPE, size_t pages, EFI_PHYSICAL_ADDRESS* memory);
  EFI_STATUS(EFIAPI* FreePages)(EFI_PHYSICAL_ADDRESS memory, size_t pages);
  EFI_STATUS(EFIAPI* GetMemoryMap)
  (size_t* size, EFI_MEMORY_DESCRIPTOR* map, size_t* key, size_t* descriptor_size,
   uint32_t* descriptor_version);
  EFI_STATUS(EFIAPI* AllocatePool)(EFI_MEMORY_TYPE, size_t size, void** buffer);
  EFI_STATUS(EFIAPI* FreePool)(void* buffer);
  EFI_STATUS(EFIAPI* CreateEvent)
  (uint32_t type, EFI_TPL, EFI_EVENT_NOTIFY, void* context, EFI_EVENT*);
  EFI_STATUS(EFIAPI* SetTimer)(EFI_EVENT, EFI_TIMER_DELAY, uint64_t units_of_100ns);
  EFI_STATUS(EFIAPI* WaitForEvent)(size_t count, EFI_EVENT* events, size_t* index);
  EFI_STATUS(EFIAPI* SignalEvent)(EFI_EVENT);
  EFI_STATUS(EFIAPI* CloseEvent)(EFI_EVENT);
  EFI_STATUS(EFIAPI* CheckEvent)(EFI_EVENT);
  EFI_STATUS(EFIAPI* InstallProtocolInterface)
  (EFI_HANDLE*, const EFI_GUID*, EFI_INTERFACE_TYPE, void* interface);
  EFI_STATUS(EFIAPI* ReinstallProtocolInterface)
  (EFI_HANDLE, const EFI_GUID*, void* old_interface, void* new_interface);
  EFI_STATUS(EFIAPI* UninstallProtocolInterface)(EFI_HANDLE, const EFI_GUID*, void* interface);
  EFI_STATUS(EFIAPI* HandleProtocol)(EFI_HANDLE, const EFI_GUID*, void** interface);
  void* Reserved;
  EFI_STATUS(EFIAPI* RegisterProtocolNotify)(const EFI_GUID*, EFI_EVENT, void** registration);
  EFI_STATUS(EFIAPI* LocateHandle)
  (EFI_LOCATE_SEARCH_TYPE, const EFI_GUID*, void* search_key, size_t* size, EFI_HANDLE* handles);
  EFI_STATUS(EFIAPI* LocateDevicePath)
  (const EFI_GUID*, const EFI_DEVICE_PATH_PROTOCOL** path, EFI_HANDLE* device);
  EFI_STATUS(EFIAPI* InstallConfigurationTable)(const EFI_GUID*, void* table);
  EFI_STATUS(EFIAPI* LoadImage)
  (bool boot_policy, EFI_HANDLE parent, const EFI_DEVICE_PATH_PROTOCOL*, const void* source,
   size_t source_size, EFI_HANDLE* image);
  EFI_STATUS(EFIAPI* StartImage)(EFI_HANDLE image, size_t* exit_data_size, char16_t** exit_data);
  EFI_STATUS(EFIAPI* Exit)
  (EFI_HANDLE image, EFI_STATUS, size_t exit_data_size, char16_t* exit_data);
  EFI_STATUS(EFIAPI* UnloadImage)(EFI_HANDLE image);
  EFI_STATUS(EFIAPI* ExitBootServices)(EFI_HANDLE image, size_t map_key);
  EFI_STATUS(EFIAPI* GetNextMonotonicCount)(uint64_t* count);
  EFI_STATUS(EFIAPI* Stall)(size_t microseconds);
  EFI_STATUS(EFIAPI* SetWatchdogTimer)
  (size_t seconds, uint64_t code, size_t data_size, const char16_t* data);
  EFI_STATUS(EFIAPI* ConnectController)
  (EFI_HANDLE controller, EFI_HANDLE* drivers, const EFI_DEVICE_PATH_PROTOCOL* remaining,
   bool recursive);
  EFI_STATUS(EFIAPI* DisconnectController)
  (EFI_HANDLE controller, EFI_HANDLE driver, EFI_HANDLE child);
  EFI_STATUS(EFIAPI* OpenProtocol)
  (EFI_HANDLE, const EFI_GUID*, void** interface, EFI_HANDLE agent, EFI_HANDLE controller,
   uint32_t attributes);
  EFI_STATUS(EFIAPI* CloseProtocol)
  (EFI_HANDLE, const EFI_GUID*, EFI_HANDLE agent, EFI_HANDLE controller);
  EFI_STATUS(EFIAPI* OpenProtocolInformation)
  (EFI_HANDLE, const EFI_GUID*, EFI_OPEN_PROTOCOL_INFORMATION_ENTRY** entries, size_t* count);
  EFI_STATUS(EFIAPI* ProtocolsPerHandle)(EFI_HANDLE, EFI_GUID*** protocols, size_t* count);
  EFI_STATUS(EFIAPI* LocateHandleBuffer)
  (EFI_LOCATE_SEARCH_TYPE, const EFI_GUID*, void* search_key, size_t* count, EFI_HANDLE** handles);
  EFI_STATUS(EFIAPI* LocateProtocol)(const EFI_GUID*, void* registration, void** interface);
  EFI_STATUS(EFIAPI* InstallMultipleProtocolInterfaces)(EFI_HANDLE*, ...);
  EFI_STATUS(EFIAPI* UninstallMultipleProtocolInterfaces)(EFI_HANDLE, ...);
  EFI_STATUS(EFIAPI* CalculateCrc32)(const void* data, size_t size, uint32_t* crc);
  void(EFIAPI* CopyMem)(void* destination, const void* source, size_t size);
  void(EFIAPI* SetMem)(void* buffer, size_t size, uint8_t value);
  EFI_STATUS(EFIAPI* CreateEventEx)
  (uint32_t type, EFI_TPL, EFI_EVENT_NOTIFY, void* context, const EFI_GUID* group, EFI_EVENT*);
};
static_assert(sizeof(EFI_BOOT_SERVICES) == 376);

inline constexpr EFI_GUID kGlobalVariableGuid = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid;
inline constexpr EFI_GUID kImageSecurityDatabaseGuid = "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid;

inline constexpr uint32_t EFI_VARIABLE_NON_VOLATILE = 0x01;
inline constexpr uint32_t EFI_VARIABLE_BOOTSERVICE_ACCESS = 0x02;
inline constexpr uint32_t EFI_VARIABLE_RUNTIME_ACCESS = 0x04;
inline constexpr uint32_t EFI_VARIABLE_TIME_BASED_AUTHENTICATED_WRITE_ACCESS = 0x20;
inline constexpr uint32_t EFI_VARIABLE_APPEND_WRITE = 0x40;

struct EFI_TIME_CAPABILITIES {
  uint32_t Resolution;
  uint32_t Accuracy;
  bool SetsToZero;
};

struct EFI_CAPSULE_HEADER {
  EFI_GUID CapsuleGuid;
  uint32_t HeaderSize;
  uint32_t Flags;
  uint32_t CapsuleImageSize;
};

struct EFI_RUNTIME_SERVICES {
  EFI_TABLE_HEADER Hdr;
  EFI_STATUS(EFIAPI* GetTime)(EFI_TIME*, EFI_TIME_CAPABILITIES*);
  EFI_STATUS(EFIAPI* SetTime)(const EFI_TIME*);
  EFI_STATUS(EFIAPI* GetWakeupTime)(bool* enabled, bool* pending, EFI_TIME*);
  EFI_STATUS(EFIAPI* SetWakeupTime)(bool enable, const EFI_TIME*);
  EFI_STATUS(EFIAPI* SetVirtualAddressMap)
  (size_t size, size_t descriptor_size, uint32_t descriptor_version, EFI_MEMORY_DESCRIPTOR* map);
  EFI_STATUS(EFIAPI* ConvertPointer)(size_t disposition, void** address);
  EFI_STATUS(EFIAPI* GetVariable)
  (const char16_t* name, const EFI_GUID* vendor, uint32_t* attributes, size_t* size, void* data);
  EFI_STATUS(EFIAPI* GetNextVariableName)(size_t* name_size, char16_t* name, EFI_GUID* vendor);
  EFI_STATUS(EFIAPI* SetVariable)
  (const char16_t* name, const EFI_GUID* vendor, uint32_t attributes, size_t size,
   const void* data);
  EFI_STATUS(EFIAPI* GetNextHighMonotonicCount)(uint32_t* count);
  void(EFIAPI* ResetSystem)(EFI_RESET_TYPE, EFI_STATUS, size_t data_size, const void* data);
  EFI_STATUS(EFIAPI* UpdateCapsule)
  (EFI_CAPSULE_HEADER** capsules, size_t count, EFI_PHYSICAL_ADDRESS scatter_gather_list);
  EFI_STATUS(EFIAPI* QueryCapsuleCapabilities)
  (EFI_CAPSULE_HEADER** capsules, size_t count, uint64_t* maximum_size, EFI_RESET_TYPE*);
  EFI_STATUS(EFIAPI* QueryVariableInfo)
  (uint32_t attributes, uint64_t* storage_size, uint64_t* remaining_size,
   uint64_t* maximum_variable_size);
};
static_assert(sizeof(EFI_RUNTIME_SERVICES) == 136);

struct EFI_CONFIGURATION_TABLE {
  EFI_GUID VendorGuid;
  void* VendorTable;
};

struct EFI_SIMPLE_TEXT_INPUT_PROTOCOL;
struct EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL;

struct EFI_SYSTEM_TABLE {
  EFI_TABLE_HEADER Hdr;
  const char16_t* FirmwareVendor;
  uint32_t FirmwareRevision;
  EFI_HANDLE ConsoleInHandle;
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* ConIn;
  EFI_HANDLE ConsoleOutHandle;
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* ConOut;
  EFI_HANDLE StandardErrorHandle;
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* StdErr;
  EFI_RUNTIME_SERVICES* RuntimeServices;
  EFI_BOOT_SERVICES* BootServices;
  size_t NumberOfTableEntries;
  EFI_CONFIGURATION_TABLE* ConfigurationTable;
};
static_assert(sizeof(EFI_SYSTEM_TABLE) == 120);

// Set before an image's constructors and its entry run.
extern EFI_HANDLE gImageHandle;
extern EFI_SYSTEM_TABLE* gST;
extern EFI_BOOT_SERVICES* gBS;
extern EFI_RUNTIME_SERVICES* gRT;

void BindFirmwareServices(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);

// The configuration table published under `guid`, or null.
void* FindConfigurationTable(const EFI_GUID& guid);
