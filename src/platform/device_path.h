// Walking and building device paths.
#pragma once

#include <optional>
#include <string>

#include "platform/uefi/device_path.h"
#include "support/bytes.h"

using DevicePathNode = EFI_DEVICE_PATH_PROTOCOL;

// The nodes of a path, without its end node. The path is the firmware's own or a DevicePath; null
// has none.
std::vector<const DevicePathNode*> NodesOf(const DevicePathNode* path);

inline bool IsNode(const DevicePathNode* node, uint8_t type, uint8_t sub_type) {
  return node && node->Type == type && node->SubType == sub_type;
}

inline ConstByteSpan NodeBytes(const DevicePathNode* node) {
  return {reinterpret_cast<const uint8_t*>(node), node->Length};
}

// What follows a node's header.
inline ConstByteSpan NodeData(const DevicePathNode* node) {
  return NodeBytes(node).subspan(sizeof(*node));
}

// The node as a `Node`; null when it is of another type or too short.
template <typename Node>
const Node* NodeAs(const DevicePathNode* node) {
  if (!IsNode(node, Node::kType, Node::kSubType) || node->Length < sizeof(Node)) return nullptr;
  return reinterpret_cast<const Node*>(node);
}

// The first node of a kind, or null.
const DevicePathNode* FindNode(const DevicePathNode* path, uint8_t type, uint8_t sub_type);

template <typename Node>
const Node* FindNode(const DevicePathNode* path) {
  return NodeAs<Node>(FindNode(path, Node::kType, Node::kSubType));
}

// Null when the handle has no path.
const DevicePathNode* DevicePathOf(EFI_HANDLE handle);

// A USB device on a controller of the root bus: not behind a hub or a bridge.
bool IsUsbDriveOnRootBus(EFI_HANDLE volume);

// The handle with the protocol that lies furthest along the path, or null. `rest` receives the
// nodes of the path beyond that handle.
EFI_HANDLE LocateDevice(const EFI_GUID& protocol, const DevicePathNode* path,
                        const DevicePathNode** rest = nullptr);

// Empty when the firmware cannot convert paths.
std::u16string DevicePathToText(const DevicePathNode* path, bool display_only = false,
                                bool allow_shortcuts = false);

// A path that is known to be well formed, and always ends in an end node.
class DevicePath {
 public:
  DevicePath();
  explicit DevicePath(const DevicePathNode* path);

  // The path at the start of outside bytes; nothing unless every node and the end node fit.
  static std::optional<DevicePath> Parse(ConstByteSpan bytes);

  DevicePath& Append(const DevicePathNode* path);
  DevicePath& AppendNode(uint8_t type, uint8_t sub_type, ConstByteSpan data);
  DevicePath& AppendFile(std::u16string_view name);
  DevicePath& AppendFirmwareFile(const EFI_GUID& name);

  // The node's header need not be filled in.
  template <typename Node>
  DevicePath& AppendNode(const Node& node) {
    return AppendNode(Node::kType, Node::kSubType, BytesOf(node).subspan(sizeof(DevicePathNode)));
  }

  DevicePath& RemoveLastNode();

  bool empty() const { return bytes_.size() == sizeof(DevicePathNode); }
  const DevicePathNode* get() const {
    return reinterpret_cast<const DevicePathNode*>(bytes_.data());
  }
  DevicePathNode* get() { return reinterpret_cast<DevicePathNode*>(bytes_.data()); }
  ConstByteSpan bytes() const { return bytes_; }

  bool StartsWith(const DevicePath& prefix) const;
  bool operator==(const DevicePath&) const = default;

 private:
  Bytes bytes_;
};
