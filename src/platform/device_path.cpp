#include "platform/device_path.h"

#include <algorithm>

#include "platform/pool.h"
#include "platform/protocol.h"
#include "support/byte_reader.h"
#include "support/byte_writer.h"
#include "support/text.h"

namespace {

constexpr DevicePathNode kEndNode = {END_DEVICE_PATH_TYPE, END_ENTIRE_DEVICE_PATH_SUBTYPE,
                                     sizeof(DevicePathNode)};

bool IsEnd(const DevicePathNode& node) { return IsNode(&node, kEndNode.Type, kEndNode.SubType); }

}  // namespace

std::vector<const DevicePathNode*> NodesOf(const DevicePathNode* path) {
  std::vector<const DevicePathNode*> nodes;
  while (path && !IsEnd(*path) && path->Length >= sizeof(*path)) {
    nodes.push_back(path);
    path = reinterpret_cast<const DevicePathNode*>(NodeBytes(path).data() + path->Length);
  }
  return nodes;
}

const DevicePathNode* FindNode(const DevicePathNode* path, uint8_t type, uint8_t sub_type) {
  for (const DevicePathNode* node : NodesOf(path)) {
    if (IsNode(node, type, sub_type)) return node;
  }
  return nullptr;
}

const DevicePathNode* DevicePathOf(EFI_HANDLE handle) {
  return HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(handle);
}

bool IsUsbDriveOnRootBus(EFI_HANDLE volume) {
  const std::vector<const DevicePathNode*> nodes = NodesOf(DevicePathOf(volume));
  return nodes.size() >= 3 && NodeAs<ACPI_HID_DEVICE_PATH>(nodes[0]) &&
         NodeAs<PCI_DEVICE_PATH>(nodes[1]) && NodeAs<USB_DEVICE_PATH>(nodes[2]);
}

EFI_HANDLE LocateDevice(const EFI_GUID& protocol, const DevicePathNode* path,
                        const DevicePathNode** rest) {
  EFI_HANDLE handle = nullptr;
  if (!path || EFI_ERROR(gBS->LocateDevicePath(&protocol, &path, &handle))) return nullptr;
  if (rest) *rest = path;
  return handle;
}

std::u16string DevicePathToText(const DevicePathNode* path, bool display_only,
                                bool allow_shortcuts) {
  auto* converter = LocateProtocol<EFI_DEVICE_PATH_TO_TEXT_PROTOCOL>();
  if (!converter || !path) return {};
  const PoolPtr<char16_t> text(
      converter->ConvertDevicePathToText(path, display_only, allow_shortcuts));
  return std::u16string(ViewOf(text.get()));
}

DevicePath::DevicePath() : bytes_(CopyBytes(BytesOf(kEndNode))) {}

DevicePath::DevicePath(const DevicePathNode* path) : DevicePath() { Append(path); }

std::optional<DevicePath> DevicePath::Parse(ConstByteSpan bytes) {
  ByteReader in(bytes);
  DevicePath path;
  for (;;) {
    const auto node = in.Read<DevicePathNode>();
    if (node.Length < sizeof(node)) return std::nullopt;
    const ConstByteSpan data = in.Bytes(node.Length - sizeof(node));
    if (!in.ok()) return std::nullopt;
    if (IsEnd(node)) return path;
    path.AppendNode(node.Type, node.SubType, data);
  }
}

DevicePath& DevicePath::Append(const DevicePathNode* path) {
  for (const DevicePathNode* node : NodesOf(path))
    AppendNode(node->Type, node->SubType, NodeData(node));
  return *this;
}

DevicePath& DevicePath::AppendNode(uint8_t type, uint8_t sub_type, ConstByteSpan data) {
  ByteWriter node;
  node.U8(type).U8(sub_type).Le16(sizeof(DevicePathNode) + data.size()).Append(data);
  bytes_.insert(bytes_.end() - sizeof(kEndNode), node.bytes().begin(), node.bytes().end());
  return *this;
}

DevicePath& DevicePath::AppendFile(std::u16string_view name) {
  return AppendNode(MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP, ByteWriter().Utf16z(name).bytes());
}

DevicePath& DevicePath::AppendFirmwareFile(const EFI_GUID& name) {
  return AppendNode(MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_FILE_DP, BytesOf(name));
}

DevicePath& DevicePath::RemoveLastNode() {
  if (empty()) return *this;
  const auto end_node = bytes_.end() - sizeof(kEndNode);
  bytes_.erase(end_node - NodesOf(get()).back()->Length, end_node);
  return *this;
}

bool DevicePath::StartsWith(const DevicePath& prefix) const {
  return prefix.bytes_.size() <= bytes_.size() &&
         std::equal(prefix.bytes_.begin(), prefix.bytes_.end() - sizeof(kEndNode), bytes_.begin());
}
