#include "update_client/dns/resolver.h"

#include "update_client/dns/message.h"
#include "update_client/transport/random.h"

EFI_STATUS DNSptr::Resolve(const char* operation, std::string_view host,
                           EFI_IPv4_ADDRESS& address) {
  const auto id = static_cast<uint16_t>(ClockRandom());
  DebugPrint("%a TransactionID = %X\n", operation, id);
  const auto query = BuildDnsQuery(id, host);
  if (!query) return EFI_INVALID_PARAMETER;
  EFI_STATUS status = session_.Transmit(*query);
  if (LogFailure(status, "DNSTransmit Fail\n")) return status;

  DebugPrint("DNS Receive\n");
  Bytes reply;
  status = session_.Receive(reply);
  if (LogFailure(status, "DNS Receive Fail: %r\n")) return status;
  DebugPrint("RxData size = %d\n", reply.size());
  LogBytes("RxData = ", reply);

  const auto answer = ParseDnsReply(*query, reply);
  if (!answer) return kDnsReplyRejected;
  address = *answer;
  return EFI_SUCCESS;
}
