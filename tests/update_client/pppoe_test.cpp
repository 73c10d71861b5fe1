#include <gmock/gmock.h>

#include "board/network/pppoe_tunnel.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "simulator/firmware.h"
#include "simulator/network/network.h"
#include "support/byte_writer.h"
#include "tests/harness/from_hex.h"
#include "update_client/pppoe/pppoe_service.h"
#include "update_client/protocols.h"
#include "update_client/transport/address.h"

namespace {

using namespace std::chrono_literals;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

constexpr MacAddress kConcentrator = {2, 0, 0, 0, 0, 0xAC};
constexpr uint16_t kSession = 0x1234;

std::string Hex(ConstByteSpan bytes) {
  std::string text;
  for (const uint8_t byte : bytes) text += Format("%02X", byte);
  return text;
}

std::string Hex(const char* spaced) { return Hex(FromHex(spaced)); }

// The test plays the access concentrator, packet by packet.
class Pppoe : public ::testing::Test {
 protected:
  using Packets = std::vector<std::string>;

  Pppoe() {
    network.Attach();
    network.peers.frames = [this](const EthernetFrame& frame) {
      const bool is_session = frame.type == EtherType::kPppoeSession;
      sent.push_back(Hex(frame.payload.subspan(is_session ? PppoePacket::kHeaderSize : 0)));
    };
    firmware.Start([this] {
      pppoe.PPPOEInit(&pppoe, network.handle(), &service, &config);
      EFI_STATUS status = pppoe.Discovery(&pppoe, service);
      if (!EFI_ERROR(status)) status = pppoe.Session(&pppoe, service, &address, &name_server);
      result = status;
    });
  }

  // What the client sends within `time`.
  Packets Wait(sim::Duration time = 20ms) {
    firmware.RunFor(time);
    return std::exchange(sent, {});
  }

  void Queue(PppoeCode code, uint16_t session, const std::string& payload) {
    const EtherType type =
        code == PppoeCode::kSession ? EtherType::kPppoeSession : EtherType::kPppoeDiscovery;
    network.Inject({sim::Network::kAddress, kConcentrator, type,
                    PppoePacket{code, session, FromHex(payload)}.Serialise()});
  }

  Packets Send(PppoeCode code, uint16_t session, const std::string& payload) {
    Queue(code, session, payload);
    return Wait();
  }

  Packets Ppp(const std::string& payload) { return Send(PppoeCode::kSession, kSession, payload); }

  Packets Offer(const std::string& more_tags = "") {
    return Send(PppoeCode::kPado, 0, kService + "0102 0002 4143 0103 0004 01000000" + more_tags);
  }

  // Gives the client's first LCP request.
  std::string Discover() {
    Wait();
    Offer();
    return Send(PppoeCode::kPads, kSession, kService + "0103 0004 02000000").at(0);
  }

  // Gives what the client sends once the link is open.
  Packets OpenLink(const std::string& options = "") {
    Discover();
    Ppp(Format("C021 01 07 %04X", 4 + FromHex(options).size()) + options);
    return Ppp("C021 02 01 0004");
  }

  const std::string kService = "0101 0004 42494F53";
  sim::Network network;
  sim::Firmware firmware;
  TavoPppoeProtocol& pppoe = gTavoPppoeProtocol;
  PPPOE_CONFIG config = {.Login_Name = "user", .Login_Password = "secret"};
  PPPOEService* service = nullptr;
  Packets sent;
  std::optional<EFI_STATUS> result;
  EFI_IPv4_ADDRESS address{};
  EFI_IPv4_ADDRESS name_server{};
};

TEST_F(Pppoe, GivesUpAfterSixInitiationsForBiosAndSixForAnyServiceDespiteUselessOffers) {
  EXPECT_THAT(Wait(), ElementsAre(Hex("11 09 0000 0010 0101 0004 42494F53 0103 0004 01000000")));
  EXPECT_THAT(Send(PppoeCode::kPado, 0, kService + "0103 0004 01000000"), IsEmpty());  // Nameless.
  EXPECT_THAT(Offer("0203 0000"), IsEmpty());
  EXPECT_THAT(Offer("0104 00FF 00"), IsEmpty());
  EXPECT_THAT(Send(PppoeCode::kPado, 0, "0101 0003 495350 0102 0002 4143 0103 0004 01000000"),
              IsEmpty());  // Another service.
  const Packets initiations = Wait(3s);
  EXPECT_EQ(initiations.size(), 6);
  EXPECT_EQ(initiations.back(), Hex("11 09 0000 000C 0101 0000 0103 0004 07000000"));
  // An offer must still name a service.
  EXPECT_THAT(Send(PppoeCode::kPado, 0, "0102 0002 4143 0103 0004 07000000"), IsEmpty());
  EXPECT_FALSE(result);
  EXPECT_EQ(Wait(3s).size(), 5);
  EXPECT_EQ(result, EFI_UNSUPPORTED);
}

// As a concentrator does that has no services of its own: it offers one without a name.
std::string Text(const uint8_t* bytes, uint32_t size) {
  return bytes ? std::string(reinterpret_cast<const char*>(bytes), size) : "(none)";
}

TEST_F(Pppoe, TakesTheServiceThatAConcentratorOffersWhenNoneOffersBios) {
  EXPECT_THAT(Wait(3100ms), Contains(Hex("11 09 0000 000C 0101 0000 0103 0004 07000000")));
  EXPECT_THAT(
      Send(PppoeCode::kPado, 0, "0101 0000 0101 0003 495350 0102 0002 4143 0103 0004 07000000"),
      ElementsAre(Hex("11 19 0000 000C 0101 0000 0103 0004 08000000")));
  EXPECT_THAT(Send(PppoeCode::kPads, kSession, "0101 0000 0103 0004 08000000"),
              ElementsAre(StartsWith(Hex("C021 01"))));
  EXPECT_FALSE(result);
}

// After the fallback the request names the service offered, and the confirmation must agree.
TEST_F(Pppoe, AsksForTheServiceOfferedAfterTheFallbackAndHoldsTheConfirmationToIt) {
  Wait(3100ms);
  EXPECT_THAT(Send(PppoeCode::kPado, 0, "0101 0003 495350 0102 0002 4143 0103 0004 07000000"),
              ElementsAre(Hex("11 19 0000 000F 0101 0003 495350 0103 0004 08000000")));
  EXPECT_EQ(Text(config.ServiceName, config.ServiceNameLength), "ISP");
  EXPECT_THAT(Send(PppoeCode::kPads, kSession, "0101 0001 58 0103 0004 08000000"),
              ElementsAre(Hex("11 A7 1234 0000")));
  EXPECT_EQ(result, EFI_UNSUPPORTED);
}

TEST_F(Pppoe, EchoesALargeCookieAndEndsASessionOfAnotherService) {
  Wait();
  const std::string cookie = "01040100" + std::string(512, 'C');
  EXPECT_THAT(Offer(cookie), ElementsAre(AllOf(StartsWith("1119"), EndsWith(cookie))));
  EXPECT_THAT(Send(PppoeCode::kPads, kSession, "0101 0001 58 0103 0004 02000000"),
              ElementsAre(Hex("11 A7 1234 0000")));
  EXPECT_EQ(result, EFI_UNSUPPORTED);
}

// The caller's record is filled in and kept: discovery goes on writing to it.
TEST_F(Pppoe, FillsInTheCallersConfiguration) {
  Discover();
  EXPECT_EQ(Text(config.ServiceName, config.ServiceNameLength), "BIOS");
  EXPECT_EQ(Text(config.ACName, config.ACNameLength), "AC");
  EXPECT_EQ(Text(config.ACCookie, config.ACCookieLength), "(none)");
  EXPECT_EQ(std::tuple(+config.LcpRequestLength, +config.Mru, +config.MruEnable, +config.AccmEnable,
                       +config.LoginNameLength, +config.PasswordLength),
            std::tuple(14, 1492, 1, 0, 4, 6));
  EXPECT_EQ(+config.PppProtocol, 0xC021);
  EXPECT_EQ(pppoe.Stop(&pppoe, service), EFI_SUCCESS);
  EXPECT_EQ(Text(config.ServiceName, config.ServiceNameLength), "(none)");
  EXPECT_EQ(Text(config.ACName, config.ACNameLength), "(none)");
}

TEST_F(Pppoe, ConnectsByPapThroughLossRejectionAndRepetition) {
  const std::string request = Discover();
  EXPECT_THAT(request, StartsWith(Hex("C021 01 01 000E 0104 05D4 0506")));
  EXPECT_THAT(Wait(3s), ElementsAre(StartsWith("C0210102")));
  EXPECT_THAT(Ppp("C021 04 02 0008 0104 05D4"),
              ElementsAre(StartsWith(Hex("C021 01 03 000A 0506"))));
  EXPECT_THAT(Ppp("C021 01 07 0008 0304 C023"), ElementsAre(Hex("C021 02 07 0008 0304 C023")));
  EXPECT_THAT(Ppp("C021 02 03 0004"),
              ElementsAre(Hex("C023 01 04 0010 04 75736572 06 736563726574")));
  EXPECT_THAT(Ppp("C021 09 08 000A 11111111 ABCD"),
              ElementsAre("C0210A08000A" + request.substr(request.size() - 8) + "ABCD"));

  Ppp("C023 02 04 0005 00");
  const std::string peer_request = "8021 01 01 000A 0306 0A000001";
  EXPECT_THAT(Ppp(peer_request),
              ElementsAre(StartsWith("802102"),
                          Hex("8021 01 05 0016 0306 0A000001 8106 00000000 8306 00000000")));
  EXPECT_THAT(Ppp("8021 04 05 000A 8306 00000000"),
              ElementsAre(Hex("8021 01 06 0010 0306 0A000001 8106 00000000")));
  Ppp("8021 03 06 0010 0306 0A000002 8106 0A000035");
  Ppp(peer_request);
  Ppp("8021 02 07 0004");
  EXPECT_EQ(result, EFI_SUCCESS);
  EXPECT_THAT(address, ElementsAre(10, 0, 0, 2));
  EXPECT_THAT(name_server, ElementsAre(10, 0, 0, 53));
  EXPECT_THAT(firmware.status_codes().debug_text(),
              AllOf(Not(HasSubstr("secret")), Not(HasSubstr("73 65 63"))));

  const auto* published = LocateProtocol<TavoPppoeData>();
  EXPECT_EQ(Hex(BytesOf(*published)), Hex("01 525400123456 0200000000AC 00 6488 11 00 1234 2100"));
  EXPECT_EQ(pppoe.Stop(&pppoe, service), EFI_SUCCESS);
  EXPECT_THAT(Wait(1s), ElementsAre(Hex("11 A7 1234 0000")));
  EXPECT_FALSE(published->Active);
}

TEST_F(Pppoe, ConnectsByChapWhenIpcpFollowsTheSuccessAtOnce) {
  OpenLink("0305 C223 05");
  EXPECT_THAT(Ppp("C223 01 01 0006 10 00"), IsEmpty());  // The value is cut short.
  EXPECT_THAT(Ppp("C223 01 01 0015 10 000102030405060708090A0B0C0D0E0F"),
              ElementsAre(Hex("C223 02 01 0019 10 740e86463bda3a4d7017d6e0fba0699d 75736572")));
  Queue(PppoeCode::kSession, kSession, "C223 03 01 0004");
  Ppp("8021 01 01 000A 0306 0A000001");
  // Both name servers rejected: the request that follows holds the address alone.
  EXPECT_THAT(Ppp("8021 04 02 0010 8106 00000000 8306 00000000"),
              ElementsAre(Hex("8021 01 03 000A 0306 0A000001")));
  Ppp("8021 02 03 0004");
  EXPECT_EQ(result, EFI_SUCCESS);
  EXPECT_EQ(name_server, gFallbackDnsServer);
}

TEST_F(Pppoe, AnswersEachKindOfLinkPacket) {
  Discover();
  const std::pair<const char*, const char*> cases[] = {
      {"C021 01 01 0009 0305 C223 80", "C021 03 01 0009 0305 C223 05"},
      {"C021 01 02 000C 0304 C227 0404 C025", "C021 03 02 0009 0305 C223 05"},
      {"C021 01 03 000A 0702 0404 C025", "C021 04 03 0008 0404 C025"},
      {"C021 08 04 0006 80FD", "C021 07 04 000A 08 04 0006 80FD"},
      {"8057 01 05 0004", "C021 08 05 000A 8057 01 05 0004"},
      {"C021 05 06 0004", "C021 06 06 0004"},
      // Lengths that do not fit, and a rejection of a code that does not matter.
      {"C021 01 07 0006 0100", ""},
      {"C021 01 08 0006 0109", ""},
      {"C021 09 09 05DC 00000000", ""},
      {"C021 07 0A 0005 0C", ""},
  };
  for (const auto& [packet, answer] : cases) {
    EXPECT_EQ(Ppp(packet), *answer ? Packets{Hex(answer)} : Packets{}) << packet;
  }
  EXPECT_FALSE(result);
  Wait(30s);
  EXPECT_EQ(result, EFI_UNSUPPORTED);
}

TEST_F(Pppoe, ReportsARefusedAccount) {
  OpenLink("0304 C023");
  Ppp("C023 03 02 0005 00");
  EXPECT_EQ(result, EFI_INVALID_PARAMETER);
}

TEST_F(Pppoe, AsksForAnAddressWithoutAuthenticationAndReportsItsRefusal) {
  OpenLink();
  EXPECT_THAT(Wait(3s), ElementsAre(StartsWith("802101")));
  Ppp("8021 04 02 000A 0306 00000000");
  EXPECT_EQ(result, EFI_UNSUPPORTED);
}

TEST_F(Pppoe, StopsWaitingWhenTheConcentratorEndsTheSession) {
  Wait();
  Offer();
  // The interface would filter a later one out: it then listens for session frames only.
  auto* port = LocateProtocol<EFI_MANAGED_NETWORK_PROTOCOL>();
  Send(PppoeCode::kPads, kSession, kService + "0103 0004 02000000");
  const EFI_MANAGED_NETWORK_CONFIG_DATA discovery = {.ProtocolTypeFilter = 0x8863};
  port->Configure(port, &discovery);
  Send(PppoeCode::kPadt, kSession + 1, "");
  EXPECT_FALSE(result);
  Send(PppoeCode::kPadt, kSession, "");
  EXPECT_EQ(result, EFI_UNSUPPORTED);
}

// A concentrator that grants every request a session at once.
void GrantSessions(sim::Network& network) {
  network.peers.frames = [&network](const EthernetFrame& frame) {
    const auto request = PppoePacket::Parse(frame.payload);
    const bool answered =
        request && (request->code == PppoeCode::kPadi || request->code == PppoeCode::kPadr);
    if (frame.type != EtherType::kPppoeDiscovery || !answered) return;
    // The Host-Uniq tag comes last.
    const std::string host_uniq = "0103 0004 " + Hex(request->payload.last(4));
    const std::string service = "0101 0004 42494F53 ";
    const auto answer = [&](PppoeCode code, uint16_t session, const std::string& tags) {
      network.Inject({sim::Network::kAddress, kConcentrator, EtherType::kPppoeDiscovery,
                      PppoePacket{code, session, FromHex(tags)}.Serialise()});
    };
    if (request->code == PppoeCode::kPadi) {
      answer(PppoeCode::kPado, 0, service + "0102 0002 4143 " + host_uniq);
    } else {
      answer(PppoeCode::kPads, kSession, service + host_uniq);
    }
  };
}

// Each try of a PPPoE link makes a new service, and must not keep the last one's, whether the
// caller stopped it or left that to the next try.
TEST(PppoeService, ANewServiceGivesBackTheOneBefore) {
  sim::Network network;
  sim::Firmware firmware;
  network.Attach();
  GrantSessions(network);
  TavoPppoeProtocol& pppoe = gTavoPppoeProtocol;
  // A service uses its caller's record until it is stopped.
  PPPOE_CONFIG configs[5] = {};
  std::vector<std::pair<size_t, size_t>> pool_and_children_in_session;
  size_t pool_before = 0;
  firmware.Start([&] {
    pool_before = firmware.memory().pool_bytes();
    PPPOEService* service = nullptr;
    for (int i = 0; i < 5; ++i) {
      PPPOE_CONFIG& config = configs[i];
      config = {.Login_Name = "user", .Login_Password = "secret"};
      EXPECT_EQ(pppoe.PPPOEInit(&pppoe, network.handle(), &service, &config), EFI_SUCCESS);
      EXPECT_EQ(pppoe.Discovery(&pppoe, service), EFI_SUCCESS);
      pool_and_children_in_session.emplace_back(firmware.memory().pool_bytes(),
                                                network.child_count());
      // The later ones are stopped by the next Init.
      if (i < 2) EXPECT_EQ(pppoe.Stop(&pppoe, service), EFI_SUCCESS);
    }
    EXPECT_EQ(pppoe.Stop(&pppoe, service), EFI_SUCCESS);
  });
  firmware.RunFor(5s);
  ASSERT_EQ(pool_and_children_in_session.size(), 5);
  EXPECT_THAT(pool_and_children_in_session, Each(pool_and_children_in_session.front()));
  // The measure sees the service itself.
  EXPECT_GE(pool_and_children_in_session.front().first, pool_before + sizeof(PPPOEService));
  EXPECT_EQ(network.child_count(), 0);
}

decltype(EFI_BOOT_SERVICES::CreateEvent) gCreateEvent = nullptr;

// Refuses every timer, as a firmware out of memory would.
EFI_STATUS EFIAPI CreateNoTimer(uint32_t type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, void* context,
                                EFI_EVENT* event) {
  return (type & EVT_TIMER) ? EFI_OUT_OF_RESOURCES
                            : gCreateEvent(type, tpl, notify, context, event);
}

// A service whose Init fails lives on until the next try, and must not keep the password there.
TEST(PppoeService, AFailedInitKeepsNoCopyOfThePassword) {
  sim::Network network;
  sim::Firmware firmware;
  network.Attach();
  TavoPppoeProtocol& pppoe = gTavoPppoeProtocol;
  PPPOE_CONFIG config = {.Login_Name = "user", .Login_Password = "secret"};
  PPPOEService* service = nullptr;
  std::optional<EFI_STATUS> status;
  firmware.Start([&] {
    // The service's retry timer is the last thing that it makes.
    gCreateEvent = std::exchange(gBS->CreateEvent, CreateNoTimer);
    status = pppoe.PPPOEInit(&pppoe, network.handle(), &service, &config);
    gBS->CreateEvent = gCreateEvent;
  });
  firmware.RunFor(10ms);
  EXPECT_EQ(status, EFI_OUT_OF_RESOURCES);
  ASSERT_NE(service, nullptr);
  const std::string_view bytes(reinterpret_cast<const char*>(service), sizeof(PPPOEService));
  EXPECT_EQ(bytes.find("secret"), std::string_view::npos);
}

TEST(PppoeTunnel, AnswersArpAndCarriesASynWithASmallerSegmentSize) {
  TavoPppoeData session{};
  CopyInto(WritableBytesOf(session),
           FromHex("01 525400123456 0200000000AC 00 6488 11 00 1234 2100"));
  EXPECT_EQ(
      Hex(*board::AnswerArp(
          session, FromHex("0001 0800 0604 0001 525400123456 0A000002 000000000000 C0000250"))),
      Hex("525400123456 0200000000AC 0806 0001 0800 0604 0002 0200000000AC C0000250 525400123456 "
          "0A000002"));

  const std::string ip =
      "4500002C 00000000 40060000 0A000002 C0000250 0400 0050 00000000 00000000 6002 FFFF";
  Bytes frame = *board::WrapIpPacket(session, FromHex(ip + "1000 0000 020405B4"));
  const std::string clamped = Hex(FromHex(ip + "1008 0000 020405AC"));
  EXPECT_EQ(Hex(frame), Hex("0200000000AC 525400123456 8864 11 00 1234 002E 0021") + clamped);

  EXPECT_FALSE(board::UnwrapIpPacket(session, frame));  // Not from the concentrator.
  std::swap_ranges(frame.begin(), frame.begin() + 6, frame.begin() + 6);
  EXPECT_EQ(Hex(*board::UnwrapIpPacket(session, frame)),
            Hex("525400123456 0200000000AC 0800") + clamped);
}

}  // namespace
