/*
 * Assembles DNS, HTTP and ZIP data field by field from the caller's values, with no state kept
 * between calls. The span form of HttpReply goes through the text one.
 */
#include "tests/harness/update_server.h"

#include <zlib.h>

#include "platform/format.h"
#include "simulator/core/png.h"
#include "support/byte_writer.h"

Bytes DnsReply(ConstByteSpan query, const EFI_IPv4_ADDRESS& address) {
  ByteWriter reply;
  // The question is copied from offset 12, right behind the header, so the answer can name it with
  // the pointer 0xC00C: offset 12 again.
  reply.Append(query.first(2)).Be16(0x8180).Be16(1).Be16(1).Fill(4).Append(query.subspan(12));
  return reply.Be16(0xC00C).Be16(1).Be16(1).Be32(60).Be16(address.size()).Write(address).Take();
}

std::string HttpReply(std::string_view body) {
  return Format("HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n", body.size()).append(body);
}

std::string HttpReply(ConstByteSpan body) {
  return HttpReply(std::string(body.begin(), body.end()));
}

std::string ChunkedHttpReply(std::string_view body, size_t piece) {
  std::string coded;
  for (size_t at = 0; at < body.size(); at += piece) {
    const std::string_view part = body.substr(at, piece);
    // The size is in hex, and the first chunk's extension has a semicolon inside its quotes.
    coded += Format("%x%a\r\n", part.size(), at == 0 ? " ;name=\"a;b\"" : "");
    coded.append(part).append("\r\n");
  }
  return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + coded +
         "0\r\nExpires: 0\r\n\r\n";
}

Bytes ZipArchive(std::string_view name, ConstByteSpan content) {
  uLongf size = compressBound(content.size());
  Bytes stream(size);
  compress2(stream.data(), &size, content.data(), content.size(), Z_BEST_SPEED);
  // compress2 has set `size` to the real length; 2 bytes of header and 4 of checksum go, so 50
  // bytes leave 44.
  const ConstByteSpan deflated = std::span(stream).subspan(2, size - 6);  // Without zlib's frame.

  ByteWriter archive;
  archive.Le32(0x04034B50).Le16(20).Le16(0).Le16(Z_DEFLATED).Le32(0).Le32(sim::Crc32(content));
  archive.Le32(deflated.size()).Le32(content.size()).Le16(name.size()).Le16(0);
  return archive.Append(ElementBytes(name)).Append(deflated).Take();
}
