// A name server's replies.
#include "simulator/firmware.h"
#include "tests/fuzz/fuzzer.h"
#include "tests/harness/from_hex.h"
#include "tests/harness/update_server.h"
#include "update_client/dns/message.h"

namespace {

// The seeds answer this same query, so they carry its id and get past the first comparison.
const Bytes& Query() {
  static const Bytes query = *BuildDnsQuery(0x1234, "update.tavo.test");
  return query;
}

}  // namespace

std::vector<Bytes> MakeSeeds() {
  constexpr size_t kAnswerCountLowByte = 7;
  const Bytes plain = DnsReply(Query(), {192, 0, 2, 80});
  const Bytes alias = FromHex("016100 0005 0001 00000000 0004 0162 C00C");
  Bytes aliased = plain;
  // The extra record goes in right behind the question, ahead of the plain answer, so the answer
  // count in the header has to grow by one.
  aliased.insert(aliased.begin() + Query().size(), alias.begin(), alias.end());
  ++aliased[kAnswerCountLowByte];
  return {plain, aliased};
}

void FuzzOne(ConstByteSpan input) {
  static sim::Firmware firmware;
  if (!ParseDnsReply(Query(), input)) return;
  // Reading two bytes needs no size check here, as a shorter input cannot have been accepted as a
  // reply.
  Require(input[0] == Query()[0] && input[1] == Query()[1], "a reply has its query's id");
}
