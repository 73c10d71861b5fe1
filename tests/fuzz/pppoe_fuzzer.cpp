// All that an access concentrator sends, from its offer to the addresses. Each part of the input is
// a byte that says when a packet comes, its PPPoE code, and its payload.
#include "simulator/firmware.h"
#include "simulator/network/network.h"
#include "support/byte_reader.h"
#include "tests/fuzz/fuzzer.h"
#include "tests/harness/from_hex.h"
#include "update_client/protocols.h"

namespace {

using namespace std::chrono_literals;

constexpr MacAddress kConcentrator = {2, 0, 0, 0, 0, 0xAC};
constexpr uint16_t kSession = 0x1234;
// As the first byte of a part: long enough a silence for a request to be repeated.
constexpr uint8_t kAfterSilence = 'S';

Bytes Conversation(std::initializer_list<std::string> session_packets) {
  std::vector<Bytes> parts = {
      FromHex("00 07 0101 0004 42494F53 0102 0002 4143 0103 0004 01000000 0104 0002 CCCC"),
      FromHex("00 65 0101 0004 42494F53 0103 0004 02000000")};
  for (const std::string& packet : session_packets) parts.push_back(FromHex("00 00" + packet));
  return JoinParts(parts);
}

void Deliver(ConstByteSpan part, sim::Firmware& firmware, sim::Network& network) {
  ByteReader in(part);
  firmware.RunFor(in.U8() == kAfterSilence ? 3100ms : 10ms);
  const auto code = in.Read<PppoeCode>();
  const uint16_t session = code == PppoeCode::kPado ? 0 : kSession;
  Bytes packet = PppoePacket{code, session, in.Rest()}.Serialise();
  // A code that only the client sends stands for a packet whose header is the input's too.
  if (code == PppoeCode::kPadi)
    packet.erase(packet.begin(), packet.begin() + PppoePacket::kHeaderSize);
  network.Inject(
      {sim::Network::kAddress, kConcentrator,
       code == PppoeCode::kSession ? EtherType::kPppoeSession : EtherType::kPppoeDiscovery,
       packet});
}

}  // namespace

std::vector<Bytes> MakeSeeds() {
  const std::string link_open = "C021 02 01 0004";
  const std::string peer_address = "8021 01 01 000A 0306 0A000001";
  return {
      Conversation({"C021 01 07 0008 0304 C023", link_open, "C021 09 08 000A 11111111 ABCD",
                    "C023 02 02 0005 00", peer_address, "8021 04 03 000A 8306 00000000",
                    "8021 03 04 0010 0306 0A000002 8106 0A000035", "8021 02 05 0004"}),
      Conversation({"C021 01 07 0009 0305 C223 05", link_open,
                    "C223 01 01 0015 10 000102030405060708090A0B0C0D0E0F", "C223 03 01 0004",
                    peer_address, "8021 02 02 0004"}),
      Conversation({"C021 04 01 0008 0104 05D4", "C021 03 02 000A 0506 01020304",
                    "C021 01 03 000A 0702 0404 C025", "C021 08 04 0006 80FD", "8057 01 05 0004",
                    "C021 07 0A 0005 0C", "C021 05 06 0004"}),
      Conversation({"C021 01 07 0004", link_open, peer_address, "8021 05 02 0004",
                    "8021 06 02 0004", "C021 07 03 0005 01", "C021 06 02 0004"}),
      FromHex("00 09 11 07 0000 0004 0203 0000"),
  };
}

void FuzzOne(ConstByteSpan input) {
  sim::Network network;
  sim::Firmware firmware(sim::Firmware::kTinyDisplay);
  network.Attach();
  network.peers.frames = [](const EthernetFrame& frame) {
    Require(frame.payload.size() <= PppoePacket::kHeaderSize + sizeof(PppProtocol) + kPppoeMru,
            "an answer fits a frame");
  };

  TavoPppoeProtocol& pppoe = gTavoPppoeProtocol;
  firmware.Start([&] {
    PPPOE_CONFIG config = {.Login_Name = "user", .Login_Password = "secret"};
    PPPOEService* service = nullptr;
    EFI_IPv4_ADDRESS address, name_server;
    pppoe.PPPOEInit(&pppoe, network.handle(), &service, &config);
    if (!EFI_ERROR(pppoe.Discovery(&pppoe, service))) {
      pppoe.Session(&pppoe, service, &address, &name_server);
    }
    pppoe.Stop(&pppoe, service);
  });
  for (const Bytes& part : SplitParts(input)) Deliver(part, firmware, network);
  firmware.RunFor(20ms);
}
