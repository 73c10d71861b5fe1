// Translates between a network stack that knows only Ethernet and a PPPoE session. Each function
// gives a whole Ethernet frame, or nothing for input that it is not meant for.
#pragma once

#include "platform/protocols/pppoe_data.h"

namespace board {

// Every address lies behind the access concentrator, so it is the answer to every ARP request.
std::optional<Bytes> AnswerArp(const TavoPppoeData& session, ConstByteSpan arp_packet);

// Both lower the segment size that a TCP SYN announces to what fits the session.
std::optional<Bytes> WrapIpPacket(const TavoPppoeData& session, ConstByteSpan ip_packet);
std::optional<Bytes> UnwrapIpPacket(const TavoPppoeData& session, ConstByteSpan frame);

}  // namespace board
