#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/uefi/network.h"
#include "simulator/core/thunk.h"
#include "support/ethernet.h"

namespace sim {

struct Lease {
  EFI_IPv4_ADDRESS address;
  EFI_IPv4_ADDRESS mask;
  EFI_IPv4_ADDRESS router;
};

// What a TCP server does about one request.
struct TcpReply {
  std::string bytes;
  bool then_close = false;
  size_t segment_size = 1460;
  // Once this many bytes are out, nothing more comes for `pause`, as over a link that drops.
  size_t pause_at = SIZE_MAX;
  std::chrono::nanoseconds pause{};
};

// The far side of a network interface. A peer that is left empty never answers.
struct Peers {
  std::optional<Lease> dhcp;
  std::function<std::optional<Bytes>(EFI_IPv4_ADDRESS server, ConstByteSpan datagram)> udp;
  std::function<TcpReply(const std::string& request)> tcp;
  // Neighbours that never answer ARP: a datagram to one of them cannot be sent.
  std::vector<EFI_IPv4_ADDRESS> unresolved;
  // A TCP server that answers every connection with a reset.
  bool refuses_connections = false;
  // Frames sent through Managed Network.
  std::function<void(const EthernetFrame&)> frames;
};

class NetworkChild;

// A network interface with the services that the stock stack puts on it. There is no IP layer:
// datagrams and streams go straight to the peers.
class Network {
 public:
  static constexpr MacAddress kAddress = {0x52, 0x54, 0x00, 0x12, 0x34, 0x56};

  Network();
  ~Network();

  // Once after each power-on.
  void Attach();
  EFI_HANDLE handle() const { return handle_; }

  // Arrives a millisecond later, at a Managed Network child that then listens for its type.
  void Inject(const EthernetFrame& frame) { arriving_.push_back(frame.Serialise()); }

  size_t child_count() const { return children_.size(); }

  Peers peers;
  // The servers of all TCP connections made, and the gateways of all routes added.
  std::vector<EFI_IPv4_ADDRESS> connections;
  std::vector<EFI_IPv4_ADDRESS> gateways;

  // What the stack answers when a UDP child is configured and when a route is added.
  EFI_STATUS udp_configure_status = EFI_SUCCESS;
  EFI_STATUS route_status = EFI_SUCCESS;

 private:
  template <typename Child>
  EFI_STATUS CreateChild(EFI_HANDLE* handle);
  template <typename Child>
  void Offer();
  EFI_STATUS DestroyChild(EFI_HANDLE handle);
  static void EFIAPI OnTick(EFI_EVENT event, void* network);

  EFI_HANDLE handle_ = nullptr;
  std::list<Implemented<EFI_SERVICE_BINDING_PROTOCOL>> bindings_;
  std::map<EFI_HANDLE, std::unique_ptr<NetworkChild>> children_;
  std::deque<Bytes> arriving_;
};

}  // namespace sim
