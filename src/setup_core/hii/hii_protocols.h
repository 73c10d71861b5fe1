#pragma once

#include <optional>
#include <string>

#include "platform/uefi/hii.h"

extern EFI_HII_FONT_PROTOCOL* gHiiFont;
extern EFI_HII_DATABASE_PROTOCOL* gHiiDatabase;
extern EFI_HII_STRING_PROTOCOL* gHiiString;
extern EFI_HII_CONFIG_ROUTING_PROTOCOL* gHiiConfigRouting;

// Fills the four pointers above. Returns the first failure.
EFI_STATUS LocateHiiProtocols();

// The handle of the driver that published a package list.
EFI_STATUS GetPackageListDriver(EFI_HII_HANDLE handle, EFI_HANDLE* driver);

// That driver's Config Access protocol.
EFI_STATUS GetConfigAccess(EFI_HII_HANDLE handle, EFI_HII_CONFIG_ACCESS_PROTOCOL** access);

// The device path of the driver that installed the package list; null when it has none.
const EFI_DEVICE_PATH_PROTOCOL* GetPackageListDevicePath(EFI_HII_HANDLE handle);

// That driver's device path as text.
std::optional<std::u16string> GetPackageListPathText(EFI_HII_HANDLE handle);
