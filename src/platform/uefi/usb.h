// One interface of a USB device.
#pragma once

#include "platform/uefi/base.h"

struct [[gnu::packed]] EFI_USB_DEVICE_REQUEST {
  uint8_t RequestType;
  uint8_t Request;
  uint16_t Value;
  uint16_t Index;
  uint16_t Length;
};

struct [[gnu::packed]] EFI_USB_DEVICE_DESCRIPTOR {
  uint8_t Length;
  uint8_t DescriptorType;
  uint16_t BcdUSB;
  uint8_t DeviceClass;
  uint8_t DeviceSubClass;
  uint8_t DeviceProtocol;
  uint8_t MaxPacketSize0;
  uint16_t IdVendor;
  uint16_t IdProduct;
  uint16_t BcdDevice;
  uint8_t StrManufacturer;
  uint8_t StrProduct;
  uint8_t StrSerialNumber;
  uint8_t NumConfigurations;
};
static_assert(sizeof(EFI_USB_DEVICE_DESCRIPTOR) == 18);

struct [[gnu::packed]] EFI_USB_INTERFACE_DESCRIPTOR {
  uint8_t Length;
  uint8_t DescriptorType;
  uint8_t InterfaceNumber;
  uint8_t AlternateSetting;
  uint8_t NumEndpoints;
  uint8_t InterfaceClass;
  uint8_t InterfaceSubClass;
  uint8_t InterfaceProtocol;
  uint8_t Interface;
};
static_assert(sizeof(EFI_USB_INTERFACE_DESCRIPTOR) == 9);

struct [[gnu::packed]] EFI_USB_ENDPOINT_DESCRIPTOR {
  uint8_t Length;
  uint8_t DescriptorType;
  uint8_t EndpointAddress;
  uint8_t Attributes;
  uint16_t MaxPacketSize;
  uint8_t Interval;
};
static_assert(sizeof(EFI_USB_ENDPOINT_DESCRIPTOR) == 7);

inline constexpr uint8_t USB_CLASS_HID = 0x03;
inline constexpr uint8_t USB_CLASS_MASS_STORAGE = 0x08;
inline constexpr uint8_t USB_ENDPOINT_DIR_IN = 0x80;
inline constexpr uint8_t USB_ENDPOINT_TYPE_MASK = 0x03;
inline constexpr uint8_t USB_ENDPOINT_INTERRUPT = 0x03;

enum EFI_USB_DATA_DIRECTION { EfiUsbDataIn, EfiUsbDataOut, EfiUsbNoData };

using EFI_ASYNC_USB_TRANSFER_CALLBACK = EFI_STATUS(EFIAPI*)(void* data, size_t size, void* context,
                                                            uint32_t result);

struct EFI_USB_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "2B2F68D6-0CD2-44CF-8E8B-BBA20B1B5B75"_guid;

  EFI_STATUS(EFIAPI* UsbControlTransfer)
  (EFI_USB_IO_PROTOCOL*, EFI_USB_DEVICE_REQUEST*, EFI_USB_DATA_DIRECTION, uint32_t timeout_ms,
   void* data, size_t size, uint32_t* result);
  EFI_STATUS(EFIAPI* UsbBulkTransfer)
  (EFI_USB_IO_PROTOCOL*, uint8_t endpoint, void* data, size_t* size, size_t timeout_ms,
   uint32_t* result);
  EFI_STATUS(EFIAPI* UsbAsyncInterruptTransfer)
  (EFI_USB_IO_PROTOCOL*, uint8_t endpoint, bool is_new, size_t interval_ms, size_t size,
   EFI_ASYNC_USB_TRANSFER_CALLBACK, void* context);
  EFI_STATUS(EFIAPI* UsbSyncInterruptTransfer)
  (EFI_USB_IO_PROTOCOL*, uint8_t endpoint, void* data, size_t* size, size_t timeout_ms,
   uint32_t* result);
  void* IsochronousTransfers[2];
  EFI_STATUS(EFIAPI* UsbGetDeviceDescriptor)(EFI_USB_IO_PROTOCOL*, EFI_USB_DEVICE_DESCRIPTOR*);
  EFI_STATUS(EFIAPI* UsbGetConfigDescriptor)(EFI_USB_IO_PROTOCOL*, void* descriptor);
  EFI_STATUS(EFIAPI* UsbGetInterfaceDescriptor)
  (EFI_USB_IO_PROTOCOL*, EFI_USB_INTERFACE_DESCRIPTOR*);
  EFI_STATUS(EFIAPI* UsbGetEndpointDescriptor)
  (EFI_USB_IO_PROTOCOL*, uint8_t index, EFI_USB_ENDPOINT_DESCRIPTOR*);
  // The caller frees *text.
  EFI_STATUS(EFIAPI* UsbGetStringDescriptor)
  (EFI_USB_IO_PROTOCOL*, uint16_t language, uint8_t index, char16_t** text);
  EFI_STATUS(EFIAPI* UsbGetSupportedLanguages)
  (EFI_USB_IO_PROTOCOL*, uint16_t** languages, uint16_t* table_size);
  EFI_STATUS(EFIAPI* UsbPortReset)(EFI_USB_IO_PROTOCOL*);
};
static_assert(sizeof(EFI_USB_IO_PROTOCOL) == 104);
