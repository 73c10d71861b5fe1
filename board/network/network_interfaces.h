#pragma once

namespace board {

// Gives every network interface what the update client expects and the stock stack lacks: the first
// IPv4 configuration protocol, as a marker, and the carrying of IP through a PPPoE session.
void AdoptNetworkInterfaces();

}  // namespace board
