// A web server's replies, through TCP. The first byte sets the size of the segments.
#include "simulator/firmware.h"
#include "simulator/network/network.h"
#include "support/byte_reader.h"
#include "tests/fuzz/fuzzer.h"
#include "tests/harness/update_server.h"
#include "update_client/http/chunked_coding.h"
#include "update_client/http/http_client.h"
#include "update_client/http/message.h"
#include "update_client/transport/scanner.h"

std::vector<Bytes> MakeSeeds() {
  return {
      TextBytes('\0' + HttpReply("in single bytes")),
      TextBytes("\x26" + HttpReply(std::string(5000, 'x'))),
      TextBytes("\x03HTTP/1.1 200 OK\r\nServer: a\r\n\r\nwithout a length"),
      TextBytes("\x03HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\ncontent-length:1\r\n\r\na"),
      TextBytes("\x03HTTP/1.0 404 Not Found\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n"),
      TextBytes("\x01HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 2\r\n\r\n"
                "5;a=b\r\nhello\r\n1\nx\n0\r\nTrailer: 1\r\n\r\n"),
      TextBytes("\x07HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip,chunked\r\n\r\n"
                "fffffff\r\nab\r\n"),
  };
}

namespace {

// The chunks undone at once, as against piece by piece from the segments.
std::optional<Bytes> Unchunked(std::string_view reply) {
  // Called once HTTP_GET has accepted the reply, so the end of the head is there to be found. The
  // 4 steps over its two line ends.
  ConstByteSpan rest = ElementBytes(reply.substr(reply.find(kEndOfHttpHead) + 4));
  ChunkedDecoder decoder(UINT64_MAX);
  Bytes body;
  for (ConstByteSpan data; !rest.empty();) {
    const ChunkedDecoder::Step step = decoder.Take(rest, data);
    // Added before the step is looked at, so that data handed out along with the last step is not
    // lost.
    body.insert(body.end(), data.begin(), data.end());
    if (step == ChunkedDecoder::Step::kEnd) return body;
    if (step != ChunkedDecoder::Step::kMore) break;
  }
  // Reached when the decoder refuses the chunks, and also when the bytes run out before the
  // closing chunk.
  return std::nullopt;
}

}  // namespace

void FuzzOne(ConstByteSpan input) {
  static sim::Network network;
  static sim::Firmware firmware;
  // Holds a pool block to 1 MiB, so that a huge length claimed by a short reply cannot take up the
  // host's memory.
  firmware.memory().pool_block_limit = 1 << 20;
  // The network outlives the input, so it is attached the first time only.
  if (!network.handle()) network.Attach();
  firmware.RunFor({});  // Or the waits of all inputs together would count as one endless wait.

  ByteReader in(input);
  const size_t root = in.U8();
  // Squaring lets one byte cover both tiny and large segments: 0 gives 1 byte, 3 gives 10, 0x26
  // gives 1445 and 0xFF gives 65026.
  const sim::TcpReply reply = {
      .bytes = std::string(AsText(in.Rest())), .then_close = true, .segment_size = 1 + root * root};
  // Holds a reference to this call's reply, so it has to be set anew for each input before the
  // session connects.
  network.peers.tcp = [&](const std::string&) { return reply; };

  Tcp4pack session(gImageHandle, {192, 0, 2, 10}, {255, 255, 255, 0}, 80);
  // The input supplies just what the server sends once connected, so no input may make the
  // connection itself fail.
  Require(!EFI_ERROR(session.Connect(network.handle(), nullptr, {192, 0, 2, 80})), "it connects");
  PoolBuffer body;
  // A refused reply is a fair result; the promises below concern the body of an accepted one.
  if (EFI_ERROR(HTTP_GET(session, "host.test", "/a", {nullptr, ""}, body))) return;
  const std::string_view head =
      std::string_view(reply.bytes).substr(0, reply.bytes.find(kEndOfHttpHead) + 4);
  if (HttpReplyHead::Parse(head).is_chunked) {
    const std::optional<Bytes> whole = Unchunked(reply.bytes);
    Require(whole && std::ranges::equal(*whole, body.bytes()),
            "the body is what the chunks carry, however the segments cut them");
    return;
  }
  // Looks for the body right behind a blank line without asking that it reach the end of the
  // reply, since a Content-Length may end it sooner.
  Require(reply.bytes.find("\r\n\r\n" + std::string(AsText(body.bytes()))) != std::string::npos,
          "the body is what came behind the head");
}
