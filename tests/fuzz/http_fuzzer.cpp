// A web server's replies, through TCP. The first byte says how the server sends the rest.
#include "simulator/firmware.h"
#include "simulator/network/network.h"
#include "support/byte_reader.h"
#include "tests/fuzz/fuzzer.h"
#include "tests/harness/update_server.h"
#include "update_client/http/http_client.h"
#include "update_client/transport/scanner.h"

namespace {

struct Delivery {
  uint8_t then_close : 1;
  uint8_t segment_size_root : 7;
};

}  // namespace

std::vector<Bytes> MakeSeeds() {
  return {
      TextBytes("\x01" + HttpReply("in single bytes")),
      TextBytes("\x50" + HttpReply(std::string(5000, 'x'))),
      TextBytes("\x11HTTP/1.1 200 OK\r\nServer: a\r\n\r\nwithout a length"),
      TextBytes("\x11HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\ncontent-length:1\r\n\r\na"),
      TextBytes("\x11HTTP/1.0 404 Not Found\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n"),
  };
}

void FuzzOne(ConstByteSpan input) {
  ByteReader in(input);
  const auto delivery = in.Read<Delivery>();
  const sim::TcpReply reply = {
      std::string(AsText(in.Rest())), delivery.then_close != 0,
      size_t{1} + delivery.segment_size_root * delivery.segment_size_root};

  sim::Network network;
  sim::Firmware firmware;
  firmware.memory().pool_block_limit = 1 << 20;
  network.Attach();
  network.peers.tcp = [&](const std::string&) { return reply; };

  Tcp4pack session(gImageHandle, {192, 0, 2, 10}, {255, 255, 255, 0}, 80);
  Require(!EFI_ERROR(session.Connect(network.handle(), nullptr, {192, 0, 2, 80})), "it connects");
  PoolBuffer body;
  if (EFI_ERROR(HTTP_GET(session, "host.test", "/a", body))) return;
  Require(reply.bytes.find("\r\n\r\n" + std::string(AsText(body.bytes()))) != std::string::npos,
          "the body is what came behind the head");
}
