// What an update server and its name server send, for the simulated network's peers.
#pragma once

#include <string>

#include "platform/uefi/network.h"
#include "support/bytes.h"

// The reply to `query` with one address, its name compressed.
Bytes DnsReply(ConstByteSpan query, const EFI_IPv4_ADDRESS& address);

// A "200 OK" with a length.
std::string HttpReply(std::string_view body);
std::string HttpReply(ConstByteSpan body);

// `body` as a "200 OK" in the chunked coding, in pieces of `piece` bytes, the first with an
// extension, and a trailer behind the last chunk.
std::string ChunkedHttpReply(std::string_view body, size_t piece);

// An archive with one deflated entry.
Bytes ZipArchive(std::string_view name, ConstByteSpan content);
