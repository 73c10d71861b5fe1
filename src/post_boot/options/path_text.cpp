#include "post_boot/options/path_text.h"

#include "platform/format.h"
#include "support/byte_reader.h"
#include "support/text.h"

namespace {

constexpr size_t kMaxTextLength = 511;
constexpr uint8_t kPcCardSubType = 2;
constexpr uint8_t kSeparatorType = 0xFF;

// Format takes its arguments by reference, and the fields of a node need not be aligned: each
// wider one is passed as a copy.
std::u16string DescribePartition(const HARDDRIVE_DEVICE_PATH& node) {
  ByteReader signature(node.Signature);
  const uint32_t number = node.PartitionNumber;
  switch (node.SignatureType) {
    case SIGNATURE_TYPE_MBR:
      return Format(u"HD(Part%d,Sig%08X)", number, signature.Le32());
    case SIGNATURE_TYPE_GUID:
      return Format(u"HD(Part%d,Sig%g)", number, signature.Guid());
    default:
      return Format(u"HD(Part%d,MBRType=%02x,SigType=%02x)", number, node.MBRType,
                    node.SignatureType);
  }
}

std::u16string DescribeNode(const DevicePathNode* node) {
  if (node->Type == ACPI_DEVICE_PATH || node->Type == END_DEVICE_PATH_TYPE) return {};
  if (node->Type == kSeparatorType) return u"|";

  if (const auto* pci = NodeAs<PCI_DEVICE_PATH>(node)) {
    return Format(u"PCI(%X|%X)\\", pci->Device, pci->Function);
  }
  if (const auto* ata = NodeAs<ATAPI_DEVICE_PATH>(node)) {
    return Format(u"ATA(%s,%s)\\", ata->PrimarySecondary ? u"Sec" : u"Pri",
                  ata->SlaveMaster ? u"Sl" : u"Ma");
  }
  if (const auto* scsi = NodeAs<SCSI_DEVICE_PATH>(node)) {
    return Format(u"SCSI(%x,%x)\\", uint16_t{scsi->Pun}, uint16_t{scsi->Lun});
  }
  if (const auto* usb = NodeAs<USB_DEVICE_PATH>(node)) {
    return Format(u"USB(%x,%x)\\", usb->ParentPortNumber, usb->InterfaceNumber);
  }
  if (const auto* partition = NodeAs<HARDDRIVE_DEVICE_PATH>(node))
    return DescribePartition(*partition);
  if (const auto* cd = NodeAs<CDROM_DEVICE_PATH>(node)) {
    return Format(u"CDROM(Entry%x)\\", uint32_t{cd->BootEntry});
  }

  ByteReader in(NodeData(node));
  if (IsNode(node, HARDWARE_DEVICE_PATH, kPcCardSubType))
    return Format(u"Pccard(Socket %x)\\", in.U8());
  if (IsNode(node, HARDWARE_DEVICE_PATH, HW_VENDOR_DP)) return Format(u"VenHw(%g)\\", in.Guid());
  if (IsNode(node, MESSAGING_DEVICE_PATH, MSG_VENDOR_DP)) return Format(u"VenMsg(%g)\\", in.Guid());
  if (IsNode(node, MEDIA_DEVICE_PATH, MEDIA_VENDOR_DP)) return Format(u"VenMedia(%g)\\", in.Guid());
  if (IsNode(node, MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP)) return Utf16FromBytes(in.Rest()) + u'\\';
  return Format(u"DevicePath(Type %x, SubType %x)", node->Type, node->SubType);
}

}  // namespace

std::u16string DescribeDevicePath(const DevicePathNode* path) {
  std::u16string text;
  for (const DevicePathNode* node : NodesOf(path)) text += DescribeNode(node);
  return text.substr(0, kMaxTextLength);
}
