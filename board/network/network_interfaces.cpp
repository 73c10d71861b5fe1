#include "board/network/network_interfaces.h"

#include <deque>
#include <list>
#include <map>

#include "board/network/pppoe_tunnel.h"
#include "platform/event.h"
#include "platform/protocol.h"
#include "platform/uefi/network.h"
#include "support/byte_reader.h"

namespace board {
namespace {

using Network = EFI_SIMPLE_NETWORK_PROTOCOL;

// Sits between the network stack and one interface, and does nothing while there is no session.
struct Shim {
  Network* network;
  Network original;

  // The stack's buffers whose frames have been dealt with, to be given back to it.
  std::deque<void*> finished;
  // Wrapped frames that the interface is still reading.
  std::map<void*, Bytes> in_flight;
  // Answers made up for the stack.
  std::deque<Bytes> inbound;
};

std::list<Shim> shims;

Shim& ShimOf(const Network* network) {
  auto shim = shims.begin();
  while (shim->network != network) ++shim;
  return *shim;
}

MacAddress Shortened(const EFI_MAC_ADDRESS& address) {
  return ByteReader(address).Read<MacAddress>();
}

const TavoPppoeData* SessionOn(const Network* network) {
  const auto* session = LocateProtocol<TavoPppoeData>();
  return session && session->Active &&
                 session->ClientAddress == Shortened(network->Mode->CurrentAddress)
             ? session
             : nullptr;
}

EFI_STATUS SendWrapped(Shim& shim, Bytes frame) {
  void* buffer = frame.data();
  const EFI_STATUS status =
      shim.original.Transmit(shim.network, 0, frame.size(), buffer, nullptr, nullptr, nullptr);
  if (!EFI_ERROR(status)) shim.in_flight[buffer] = std::move(frame);
  return status;
}

EFI_STATUS EFIAPI Transmit(Network* network, size_t header_size, size_t size, void* buffer,
                           EFI_MAC_ADDRESS* source, EFI_MAC_ADDRESS* destination,
                           uint16_t* protocol) {
  const ScopedTpl raised(TPL_CALLBACK);
  Shim& shim = ShimOf(network);
  const TavoPppoeData* session = SessionOn(network);
  auto frame = session ? EthernetFrame::Parse({static_cast<uint8_t*>(buffer), size}) : std::nullopt;
  if (frame && header_size != 0 && protocol) frame->type = EtherType{*protocol};
  if (!frame || (frame->type != EtherType::kArp && frame->type != EtherType::kIpv4)) {
    return shim.original.Transmit(network, header_size, size, buffer, source, destination,
                                  protocol);
  }

  EFI_STATUS status = EFI_SUCCESS;
  if (frame->type == EtherType::kArp) {
    if (auto answer = AnswerArp(*session, frame->payload))
      shim.inbound.push_back(std::move(*answer));
  } else {
    auto wrapped = WrapIpPacket(*session, frame->payload);
    status = wrapped ? SendWrapped(shim, std::move(*wrapped)) : EFI_INVALID_PARAMETER;
  }
  if (!EFI_ERROR(status)) shim.finished.push_back(buffer);
  return status;
}

EFI_STATUS EFIAPI GetStatus(Network* network, uint32_t* interrupts, void** sent_buffer) {
  const ScopedTpl raised(TPL_CALLBACK);
  Shim& shim = ShimOf(network);
  EFI_STATUS status = shim.original.GetStatus(network, interrupts, sent_buffer);
  if (!sent_buffer) return status;
  while (!EFI_ERROR(status) && shim.in_flight.erase(*sent_buffer) != 0) {
    status = shim.original.GetStatus(network, nullptr, sent_buffer);
  }
  if (!EFI_ERROR(status) && !*sent_buffer && !shim.finished.empty()) {
    *sent_buffer = shim.finished.front();
    shim.finished.pop_front();
  }
  return status;
}

// Puts `frame` in the place of whatever the interface received.
EFI_STATUS Deliver(ConstByteSpan frame, size_t* header_size, size_t* size, void* buffer,
                   EFI_MAC_ADDRESS* source, EFI_MAC_ADDRESS* destination, uint16_t* protocol) {
  if (std::exchange(*size, frame.size()) < frame.size()) return EFI_BUFFER_TOO_SMALL;
  CopyInto({static_cast<uint8_t*>(buffer), frame.size()}, frame);
  const EthernetFrame header = *EthernetFrame::Parse(frame);
  if (header_size) *header_size = kEthernetHeaderSize;
  if (source) CopyInto(*source, header.source);
  if (destination) CopyInto(*destination, header.destination);
  if (protocol) *protocol = static_cast<uint16_t>(header.type);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Receive(Network* network, size_t* header_size, size_t* size, void* buffer,
                          EFI_MAC_ADDRESS* source, EFI_MAC_ADDRESS* destination,
                          uint16_t* protocol) {
  const ScopedTpl raised(TPL_CALLBACK);
  Shim& shim = ShimOf(network);
  if (!shim.inbound.empty()) {
    const EFI_STATUS status =
        Deliver(shim.inbound.front(), header_size, size, buffer, source, destination, protocol);
    if (!EFI_ERROR(status)) shim.inbound.pop_front();
    return status;
  }
  const EFI_STATUS status =
      shim.original.Receive(network, header_size, size, buffer, source, destination, protocol);
  const TavoPppoeData* session = EFI_ERROR(status) ? nullptr : SessionOn(network);
  const auto unwrapped =
      session ? UnwrapIpPacket(*session, {static_cast<uint8_t*>(buffer), *size}) : std::nullopt;
  return unwrapped ? Deliver(*unwrapped, header_size, size, buffer, source, destination, protocol)
                   : status;
}

}  // namespace

void AdoptNetworkInterfaces() {
  for (EFI_HANDLE handle : LocateHandles(EFI_IP4_PROTOCOL::kServiceBindingGuid)) {
    InstallProtocol<void>(handle, nullptr, kIp4ConfigProtocolGuid);
    Network* network = HandleProtocol<Network>(handle);
    if (!network) continue;
    const ScopedTpl raised(TPL_CALLBACK);
    shims.push_back({network, *network});
    network->Transmit = Transmit;
    network->Receive = Receive;
    network->GetStatus = GetStatus;
  }
}

}  // namespace board
