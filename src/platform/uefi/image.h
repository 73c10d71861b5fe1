// Loaded images and the driver model.
#pragma once

#include "platform/uefi/services.h"

struct EFI_LOADED_IMAGE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "5B1B31A1-9562-11D2-8E3F-00A0C969723B"_guid;

  uint32_t Revision;
  EFI_HANDLE ParentHandle;
  EFI_SYSTEM_TABLE* SystemTable;
  EFI_HANDLE DeviceHandle;
  EFI_DEVICE_PATH_PROTOCOL* FilePath;
  void* Reserved;
  uint32_t LoadOptionsSize;
  void* LoadOptions;
  void* ImageBase;
  uint64_t ImageSize;
  EFI_MEMORY_TYPE ImageCodeType;
  EFI_MEMORY_TYPE ImageDataType;
  EFI_STATUS(EFIAPI* Unload)(EFI_HANDLE image);
};
static_assert(sizeof(EFI_LOADED_IMAGE_PROTOCOL) == 96);

struct EFI_DRIVER_BINDING_PROTOCOL {
  static constexpr EFI_GUID kGuid = "18A031AB-B443-4D1A-A5C0-0C09261E9F71"_guid;

  EFI_STATUS(EFIAPI* Supported)
  (EFI_DRIVER_BINDING_PROTOCOL*, EFI_HANDLE controller, const EFI_DEVICE_PATH_PROTOCOL* remaining);
  EFI_STATUS(EFIAPI* Start)
  (EFI_DRIVER_BINDING_PROTOCOL*, EFI_HANDLE controller, const EFI_DEVICE_PATH_PROTOCOL* remaining);
  EFI_STATUS(EFIAPI* Stop)
  (EFI_DRIVER_BINDING_PROTOCOL*, EFI_HANDLE controller, size_t child_count, EFI_HANDLE* children);
  uint32_t Version;
  EFI_HANDLE ImageHandle;
  EFI_HANDLE DriverBindingHandle;
};

struct EFI_COMPONENT_NAME2_PROTOCOL {
  static constexpr EFI_GUID kGuid = "6A7A5CFF-E8D9-4F70-BADA-75AB3025CE14"_guid;

  EFI_STATUS(EFIAPI* GetDriverName)
  (EFI_COMPONENT_NAME2_PROTOCOL*, const char* language, const char16_t** name);
  EFI_STATUS(EFIAPI* GetControllerName)
  (EFI_COMPONENT_NAME2_PROTOCOL*, EFI_HANDLE controller, EFI_HANDLE child, const char* language,
   const char16_t** name);
  const char* SupportedLanguages;
};

// The first edition has the same layout and takes three-letter language codes.
inline constexpr EFI_GUID kComponentNameProtocolGuid = "107A772C-D5E1-11D4-9A46-0090273FC14D"_guid;

enum EFI_DRIVER_HEALTH_STATUS : uint32_t {
  EfiDriverHealthStatusHealthy,
  EfiDriverHealthStatusRepairRequired,
  EfiDriverHealthStatusConfigurationRequired,
  EfiDriverHealthStatusFailed,
  EfiDriverHealthStatusReconnectRequired,
  EfiDriverHealthStatusRebootRequired,
};

struct EFI_DRIVER_HEALTH_HII_MESSAGE {
  void* HiiHandle;
  uint16_t StringId;
  uint64_t MessageCode;
};

using EFI_DRIVER_HEALTH_REPAIR_NOTIFY = EFI_STATUS(EFIAPI*)(size_t value, size_t limit);

struct EFI_DRIVER_HEALTH_PROTOCOL {
  static constexpr EFI_GUID kGuid = "2A534210-9280-41D8-AE79-CADA01A2B127"_guid;

  EFI_STATUS(EFIAPI* GetHealthStatus)
  (EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE controller, EFI_HANDLE child, EFI_DRIVER_HEALTH_STATUS*,
   EFI_DRIVER_HEALTH_HII_MESSAGE** messages, void** form_hii_handle);
  EFI_STATUS(EFIAPI* Repair)
  (EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE controller, EFI_HANDLE child,
   EFI_DRIVER_HEALTH_REPAIR_NOTIFY);
};

// Attributes of "Boot####" and "Driver####".
inline constexpr uint32_t LOAD_OPTION_ACTIVE = 0x0001;
inline constexpr uint32_t LOAD_OPTION_FORCE_RECONNECT = 0x0002;
inline constexpr uint32_t LOAD_OPTION_HIDDEN = 0x0008;
inline constexpr uint32_t LOAD_OPTION_CATEGORY = 0x1F00;
inline constexpr uint32_t LOAD_OPTION_CATEGORY_APP = 0x0100;

inline constexpr uint64_t EFI_OS_INDICATIONS_BOOT_TO_FW_UI = 0x01;
