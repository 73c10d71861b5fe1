/*
 * Drives the update client's protocols against a simulated network, from the lease and name lookup
 * through HTTP and PPPoE to the files written on USB drives. A test sets the peers that answer,
 * calls a protocol, and checks the status, the bytes, the log and what is left open. A peer that
 * is not set gives no answer, which is how the time-outs are reached, and they cost only virtual
 * time. HTTP requests and downloads share the connection held in download.Instance. Tests for
 * leaks take the counts after one attempt as the measure for the later ones.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>

#include "platform/format.h"
#include "platform/pool.h"
#include "simulator/firmware.h"
#include "simulator/network/network.h"
#include "support/byte_writer.h"
#include "support/text.h"
#include "tests/harness/update_server.h"
#include "update_client/pppoe/discovery_tags.h"
#include "update_client/protocols.h"
#include "update_client/transport/scanner.h"

namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr EFI_IPv4_ADDRESS kServer = {192, 0, 2, 80};
constexpr MacAddress kConcentrator = {2, 0, 0, 0, 0, 0xAC};
constexpr sim::Lease kLease = {{192, 0, 2, 10}, {255, 255, 255, 0}, {192, 0, 2, 1}};

class UpdateClient : public ::testing::Test {
 protected:
  UpdateClient() {
    network.Attach();
    // Each byte is its index modulo 256, so a piece that is lost or shifted by anything but a
    // multiple of 256 shows up in a comparison.
    std::iota(image.begin(), image.end(), 0);
  }

  // Opens a new name session on each call and returns the status of the lookup itself.
  EFI_STATUS Resolve(const char* host) {
    DNSptr* instance = nullptr;
    dns.DNSInit(&dns, &instance, kLease.mask);
    dns.DNSConnect(&dns, network.handle(), nullptr, instance);
    return dns.GetIPbyName(&dns, instance, host);
  }

  // HTTPInit puts the new connection into download.Instance, where GetIndex and Download find it.
  // Calling this again replaces that pointer.
  EFI_STATUS Connect() {
    http.HTTPInit(&http, &download.Instance, kLease.address, kLease.mask);
    return http.HTTPConnect(&http, network.handle(), nullptr, download.Instance);
  }

  // Sets the answer to every request from now on and records each request's text. The reply is
  // captured by value, as callers pass temporaries. Only the first call connects: later ones
  // change the answer and leave the connection to the client.
  void Serve(const sim::TcpReply& reply) {
    network.peers.tcp = [this, reply](const std::string& request) {
      requests.push_back(request);
      return reply;
    };
    if (!download.Instance) Connect();
  }

  EFI_STATUS GetIndex(const char* path = "/a.idx") {
    return http.GetIdx(&http, download.Instance, "host.test", path);
  }

  EFI_STATUS Download(bool unzip = true) {
    uint8_t* data = nullptr;
    uint64_t size = 0;
    const EFI_STATUS status =
        download.DownloadFile(&download, "host.test", "/x.zip", unzip, true, &data, &size);
    // Overwritten on failure too, so a test can check that a failed download hands out no bytes.
    // The copy stays valid after the client has released its own block.
    received = CopyBytes({data, size});
    return status;
  }

  // Declared before the firmware, so it is destroyed after it.
  sim::Network network;
  sim::Firmware firmware;
  TavoCableProtocol& cable = gTavoCableProtocol;
  TavoDnsProtocol& dns = gTavoDnsProtocol;
  TavoHttpProtocol& http = gTavoHttpProtocol;
  TavoDownloadProtocol& download = gTavoDownloadProtocol;
  std::vector<std::string> requests;
  Bytes image = Bytes(100'000);
  Bytes received;
};

TEST_F(UpdateClient, TakesALeaseOrGivesUpAfterTenSeconds) {
  UPDATE_IP_CONFIG lease{};
  EXPECT_EQ(cable.Start(&cable, network.handle(), &lease), EFI_TIMEOUT);
  // The clock is read from the start of the simulation, so the upper bound leaves room for the
  // start-up as well as the wait itself.
  EXPECT_GE(firmware.now(), 10s);
  EXPECT_LE(firmware.now(), 11500ms);

  network.peers.dhcp = kLease;
  ASSERT_EQ(cable.Start(&cable, network.handle(), &lease), EFI_SUCCESS);
  // The route table is the caller's to free, which the pointer does at the end of the test.
  const PoolPtr<UPDATE_ROUTE> leased_routes(lease.RouteTable);
  EXPECT_EQ(lease.StationAddress, kLease.address);
  EXPECT_EQ(lease.SubnetMask, kLease.mask);
  ASSERT_EQ(uint32_t{lease.RouteTableSize}, 1);
  // Subnet and mask of all zeros match every address, which makes this the default route through
  // the lease's router.
  EXPECT_EQ(leased_routes->SubnetAddress, EFI_IPv4_ADDRESS{});
  EXPECT_EQ(leased_routes->SubnetMask, EFI_IPv4_ADDRESS{});
  EXPECT_EQ(leased_routes->GatewayAddress, kLease.router);
  EXPECT_EQ(network.child_count(), 0);

  // The second route must be passed over without failing the connection, so that just one gateway
  // reaches the network.
  UPDATE_ROUTE routes[] = {*leased_routes, {}};  // The second has no gateway.
  const UPDATE_IP_CONFIG two_routes = {lease.StationAddress, lease.SubnetMask, 2, routes};
  DNSptr* instance = nullptr;
  dns.DNSInit(&dns, &instance, lease.SubnetMask);
  EXPECT_EQ(dns.DNSConnect(&dns, network.handle(), &two_routes, instance), EFI_SUCCESS);
  EXPECT_THAT(network.gateways, ElementsAre(kLease.router));
}

// Each attempt ends what it opened, or the one after: the interface's children are few.
TEST_F(UpdateClient, AHundredAttemptsLeaveWhatOneLeaves) {
  network.peers.dhcp = kLease;
  network.peers.udp = [](EFI_IPv4_ADDRESS, ConstByteSpan query) {
    return DnsReply(query, kServer);
  };
  network.peers.tcp = [](const std::string&) { return sim::TcpReply{HttpReply("")}; };
  // A concentrator that offers a session of another service, which the client then ends.
  size_t sessions_ended = 0;
  network.peers.frames = [&](const EthernetFrame& frame) {
    const auto packet = PppoePacket::Parse(frame.payload);
    // Counted before the tags are looked at, so that a PADT without a host_uniq counts as well.
    sessions_ended += packet->code == PppoeCode::kPadt;
    const auto tags = DiscoveryTags::Parse(packet->payload);
    if (!tags || !tags->host_uniq) return;
    const bool initiation = packet->code == PppoeCode::kPadi;
    DiscoveryTags answer = {.service_names = {ElementBytes(std::string_view("other"))},
                            .concentrator_name = ElementBytes(std::string_view("AC")),
                            .host_uniq = tags->host_uniq};
    // The offer repeats the service asked for, so the client goes on to request a session. The
    // confirmation then names "other", which makes Discovery return EFI_UNSUPPORTED at a point
    // where session 1 already exists and has to be ended.
    if (initiation) answer.service_names = tags->service_names;
    network.Inject({frame.source, kConcentrator, EtherType::kPppoeDiscovery,
                    PppoePacket{initiation ? PppoeCode::kPado : PppoeCode::kPads,
                                uint16_t(initiation ? 0 : 1), answer.Serialise()}
                        .Serialise()});
  };
  TavoPppoeProtocol& pppoe = gTavoPppoeProtocol;
  const auto attempt = [&] {
    UPDATE_IP_CONFIG lease{};
    EXPECT_EQ(cable.Start(&cable, network.handle(), &lease), EFI_SUCCESS);
    const PoolPtr<UPDATE_ROUTE> leased_routes(lease.RouteTable);
    EXPECT_EQ(Resolve("update.tavo.test"), EFI_SUCCESS);
    EXPECT_EQ(Connect(), EFI_SUCCESS);
    EXPECT_EQ(GetIndex(), EFI_SUCCESS);
    PPPOEService* service = nullptr;
    PPPOE_CONFIG account = {.Login_Name = "user", .Login_Password = "secret"};
    EXPECT_EQ(pppoe.PPPOEInit(&pppoe, network.handle(), &service, &account), EFI_SUCCESS);
    EXPECT_EQ(pppoe.Discovery(&pppoe, service), EFI_UNSUPPORTED);
    EXPECT_EQ(pppoe.Stop(&pppoe, service), EFI_SUCCESS);
  };
  // The first attempt sets the measure. What it leaves open is allowed, since the next attempt
  // closes it. With the 99 below there are 100 attempts, each of which must end one session.
  attempt();
  const size_t children = network.child_count();
  const size_t events = firmware.events().open_count();
  EXPECT_EQ(children, 2);  // The last UDP and TCP sessions.
  for (int i = 1; i < 100; ++i) attempt();
  EXPECT_EQ(sessions_ended, 100);
  EXPECT_EQ(network.child_count(), children);
  EXPECT_EQ(firmware.events().open_count(), events);
}

// Grants a session for any service: LCP with no options of its own, so no authentication, and IPCP
// with the addresses 10.0.0.2 and the name server 10.0.0.53.
class Concentrator {
 public:
  static constexpr uint16_t kSession = 0x1234;

  explicit Concentrator(sim::Network& network) : network_(network) {}

  // Discovery frames are answered here and session frames go to Negotiate. The call operator lets
  // an object of this class be used directly as the network's frame peer.
  void operator()(const EthernetFrame& frame) {
    const auto packet = PppoePacket::Parse(frame.payload);
    if (!packet) return;
    if (packet->code == PppoeCode::kSession) return Negotiate(frame.source, packet->payload);
    const auto tags = DiscoveryTags::Parse(packet->payload);
    // A PADT needs no answer. Without a host_uniq the client could not match an answer to its
    // request, so none is sent.
    if (packet->code == PppoeCode::kPadt || !tags || !tags->host_uniq) return;
    const bool initiation = packet->code == PppoeCode::kPadi;
    const DiscoveryTags answer = {.service_names = tags->service_names,
                                  .concentrator_name = ElementBytes(std::string_view("AC")),
                                  .host_uniq = tags->host_uniq};
    // Discovery starts the negotiation afresh. Without this, a second session on the same object
    // would never get the concentrator's own LCP and IPCP requests.
    requested_ = {};
    Send(frame.source, EtherType::kPppoeDiscovery, initiation ? PppoeCode::kPado : PppoeCode::kPads,
         initiation ? 0 : kSession, answer.Serialise());
  }

 private:
  static constexpr uint8_t kConfigureRequest = 1, kConfigureAck = 2, kConfigureNak = 3;

  void Send(const MacAddress& client, EtherType type, PppoeCode code, uint16_t session,
            const Bytes& payload) {
    network_.Inject({client, kConcentrator, type, PppoePacket{code, session, payload}.Serialise()});
  }

  // Acknowledges each request, but first fills in the addresses that IPCP leaves empty.
  void Negotiate(const MacAddress& client, ConstByteSpan payload) {
    Bytes ppp = CopyBytes(payload);
    // Acknowledgements from the client end here. Answering them too would keep the exchange going
    // for ever.
    if (ppp.size() < 6 || ppp[2] != kConfigureRequest) return;
    const bool ipcp = ppp[0] == 0x80 && ppp[1] == 0x21;
    // 0x8021 is IPCP and 0xC021 is LCP. Packets of other protocols get no answer.
    if (!ipcp && !(ppp[0] == 0xC0 && ppp[1] == 0x21)) return;
    ppp[2] = kConfigureAck;
    // An address option has a type, the length 6 and four address bytes. The walk stops at the
    // first option of another length or one that does not fit whole.
    for (size_t at = 6; ipcp && at + 6 <= ppp.size() && ppp[at + 1] == 6; at += 6) {
      if (std::all_of(ppp.begin() + at + 2, ppp.begin() + at + 6,
                      [](uint8_t byte) { return byte == 0; })) {
        ppp[at + 2] = 10;
        ppp[at + 5] = ppp[at] == 3 ? 2 : 53;
        ppp[2] = kConfigureNak;
      }
    }
    Send(client, EtherType::kPppoeSession, PppoeCode::kSession, kSession, ppp);
    // The exchange returns the earlier value, so each protocol's own request goes out once per
    // discovery. The bool serves as the index: 0 for LCP and 1 for IPCP.
    if (std::exchange(requested_[ipcp], true)) return;
    // The IPCP length of 10 is a 4-byte header and one 6-byte option with the address 10.0.0.1.
    // The LCP request has the header only, hence 4.
    const Bytes request =
        ipcp ? ByteWriter()
                   .Be16(0x8021)
                   .U8(kConfigureRequest)
                   .U8(1)
                   .Be16(10)
                   .U8(3)
                   .U8(6)
                   .U8(10)
                   .U8(0)
                   .U8(0)
                   .U8(1)
                   .Take()
             : ByteWriter().Be16(0xC021).U8(kConfigureRequest).U8(1).Be16(4).Take();
    Send(client, EtherType::kPppoeSession, PppoeCode::kSession, kSession, request);
  }

  sim::Network& network_;
  std::array<bool, 2> requested_{};  // LCP's and IPCP's own request.
};

// The clean-up of each failure: whatever the first attempt leaves, the later ones leave no more.
TEST_F(UpdateClient, RepeatedFailuresLeaveWhatOneLeaves) {
  const UPDATE_ROUTE route = {.GatewayAddress = kLease.router};
  const UPDATE_IP_CONFIG routes = {kLease.address, kLease.mask, 1,
                                   const_cast<UPDATE_ROUTE*>(&route)};
  const auto name_session = [&](EFI_STATUS expected) {
    // The status is captured by value because the parameter is gone by the time the returned
    // function runs. The references are to the test's own locals and members, which outlive the
    // table.
    return [&, expected] {
      DNSptr* instance = nullptr;
      ASSERT_EQ(dns.DNSInit(&dns, &instance, kLease.mask), EFI_SUCCESS);
      EXPECT_EQ(dns.DNSConnect(&dns, network.handle(), &routes, instance), expected);
    };
  };
  const auto connection = [&](EFI_STATUS expected) {
    return [&, expected] { EXPECT_EQ(Connect(), expected); };
  };
  TavoPppoeProtocol& pppoe = gTavoPppoeProtocol;
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> attempt;
    // Checked as a fixed number both after the first attempt and after the last.
    size_t children;  // What the first attempt leaves.
  };
  const Case cases[] = {
      {"a refused connection", [&] { network.peers.refuses_connections = true; },
       connection(EFI_CONNECTION_REFUSED), 0},
      {"a connection that is never accepted", [] {}, connection(EFI_TIMEOUT), 0},
      {"a reply that stops in the middle",
       [&] {
         network.peers.tcp = [](const std::string&) {
           return sim::TcpReply{"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc"};
         };
       },
       [&] {
         EXPECT_EQ(Connect(), EFI_SUCCESS);
         EXPECT_EQ(GetIndex(), kHttpFailed);
       },
       0},
      {"a UDP child that cannot be configured",
       [&] { network.udp_configure_status = EFI_NO_MAPPING; }, name_session(EFI_NO_MAPPING), 0},
      {"a route that cannot be added", [&] { network.route_status = EFI_NO_MAPPING; },
       name_session(EFI_NO_MAPPING), 0},
      {"a PPP session that is stopped", [&] { network.peers.frames = Concentrator(network); },
       [&] {
         PPPOEService* service = nullptr;
         PPPOE_CONFIG account = {.Login_Name = "user", .Login_Password = "secret"};
         EFI_IPv4_ADDRESS address{}, name_server{};
         ASSERT_EQ(pppoe.PPPOEInit(&pppoe, network.handle(), &service, &account), EFI_SUCCESS);
         EXPECT_EQ(pppoe.Discovery(&pppoe, service), EFI_SUCCESS);
         EXPECT_EQ(pppoe.Session(&pppoe, service, &address, &name_server), EFI_SUCCESS);
         EXPECT_EQ(address, (EFI_IPv4_ADDRESS{10, 0, 0, 2}));
         EXPECT_EQ(pppoe.Stop(&pppoe, service), EFI_SUCCESS);
       },
       0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Each case starts from working peers and statuses and without a connection, so a failure set
    // up by an earlier case cannot cause the one expected here. This has to come before prepare,
    // which sets the case's own failure.
    network.peers = {};
    network.udp_configure_status = network.route_status = EFI_SUCCESS;
    download.Instance = nullptr;
    test.prepare();
    test.attempt();
    // An attempt may leave some events open, so their number is taken after the first one, and
    // five more must not raise it.
    const size_t events = firmware.events().open_count();
    EXPECT_EQ(network.child_count(), test.children);
    for (int i = 1; i < 6; ++i) test.attempt();
    EXPECT_EQ(network.child_count(), test.children);
    EXPECT_EQ(firmware.events().open_count(), events);
  }
}

TEST_F(UpdateClient, APppoeServiceThatCannotStartLeavesNoChild) {
  void* ip_binding = nullptr;
  // Uninstalling needs the very interface pointer that was installed, so it is fetched first.
  // Without IP's service binding PPPOEInit has to fail part of the way through.
  gBS->HandleProtocol(network.handle(), &EFI_IP4_PROTOCOL::kServiceBindingGuid, &ip_binding);
  gBS->UninstallProtocolInterface(network.handle(), &EFI_IP4_PROTOCOL::kServiceBindingGuid,
                                  ip_binding);
  TavoPppoeProtocol& pppoe = gTavoPppoeProtocol;
  PPPOEService* service = nullptr;
  PPPOE_CONFIG account = {.Login_Name = "user", .Login_Password = "secret"};
  EXPECT_TRUE(EFI_ERROR(pppoe.PPPOEInit(&pppoe, network.handle(), &service, &account)));
  EXPECT_EQ(network.child_count(), 0);
  // Stop has to accept what a failed PPPOEInit leaves in `service`, so a caller can clean up in
  // the same way after success and failure.
  EXPECT_EQ(pppoe.Stop(&pppoe, service), EFI_SUCCESS);
  EXPECT_EQ(network.child_count(), 0);
}

TEST_F(UpdateClient, RunsOutOfMemoryWithoutAHalfFilledRecordOrASilentFailure) {
  network.peers.dhcp = kLease;
  // Refusing by exact size fails just the route table and lets the allocations of other sizes
  // through, so the error comes late, when the lease has already been obtained.
  firmware.memory().refuse = [](size_t size) { return size == sizeof(UPDATE_ROUTE); };
  UPDATE_IP_CONFIG lease{};
  EXPECT_EQ(cable.Start(&cable, network.handle(), &lease), EFI_OUT_OF_RESOURCES);
  EXPECT_THAT(firmware.status_codes().debug_text(), HasSubstr("Cable_Init allocate route table"));
  // A caller that frees the table whatever the status must find no pointer here.
  EXPECT_TRUE(lease.RouteTable == nullptr);

  // The copy of the service's name.
  firmware.memory().refuse = [](size_t size) { return size == 4; };
  TavoPppoeProtocol& pppoe = gTavoPppoeProtocol;
  PPPOEService* service = nullptr;
  PPPOE_CONFIG account = {.Login_Name = "user", .Login_Password = "secret"};
  // Kept to show that a failed start leaves the caller's account byte for byte as it was.
  const PPPOE_CONFIG typed = account;
  EXPECT_EQ(pppoe.PPPOEInit(&pppoe, network.handle(), &service, &account), EFI_OUT_OF_RESOURCES);
  // Lifted before the checks, so that cleaning up does not run out of memory as well.
  firmware.memory().refuse = {};
  EXPECT_EQ(std::memcmp(&account, &typed, sizeof(account)), 0);
  EXPECT_EQ(network.child_count(), 0);
  EXPECT_EQ(pppoe.Stop(&pppoe, service), EFI_SUCCESS);
}

TEST_F(UpdateClient, ResolvesNamesAndRejectsBadReplies) {
  using Edit = void (*)(Bytes&);
  // The edits work on a DNS message: the id is in bytes 0 and 1, the flags in 2 and 3, the answer
  // count in 6 and 7, and the name starts at 12 with a length byte, so byte 13 is its first
  // letter.
  const std::tuple<const char*, Edit, EFI_STATUS> cases[] = {
      {"plain", [](Bytes&) {}, EFI_SUCCESS},
      {"a long alias with an uncompressed name first",
       [](Bytes& reply) {
         const Bytes alias =
             ByteWriter().U8(1).U8('a').U8(0).Be16(5).Be16(1).Be32(0).Be16(200).Fill(200).Take();
         // The address record is the last 16 bytes: a 2-byte name pointer, 10 bytes of type,
         // class, lifetime and length, and the 4 address bytes. The alias goes in front of it, and
         // the count becomes 2, so the client has to step over 200 bytes of alias data to find the
         // address.
         reply.insert(reply.end() - 16, alias.begin(), alias.end());
         reply[7] = 2;
       },
       EFI_SUCCESS},
      {"another id", [](Bytes& reply) { reply[1] ^= 1; }, kDnsReplyRejected},
      {"no recursion", [](Bytes& reply) { reply[3] = 0; }, kDnsReplyRejected},
      {"another name", [](Bytes& reply) { reply[13] = 'x'; }, kDnsReplyRejected},
      {"no answer", [](Bytes& reply) { reply[7] = 0; }, kDnsReplyRejected},
      {"cut short", [](Bytes& reply) { reply.pop_back(); }, kDnsReplyRejected},
  };
  for (const auto& [name, edit, expected] : cases) {
    SCOPED_TRACE(name);
    // Cleared so that an address found by an earlier case cannot pass for this one's. A rejected
    // reply must not set it.
    gUpdateServerAddress = {};
    network.peers.udp = [edit = edit](EFI_IPv4_ADDRESS, ConstByteSpan query) {
      Bytes reply = DnsReply(query, kServer);
      edit(reply);
      return reply;
    };
    EXPECT_EQ(Resolve("update.tavo.test"), expected);
    EXPECT_EQ(gUpdateServerAddress == kServer, expected == EFI_SUCCESS);
  }
  // The empty label between the dots cannot be encoded in a query, so the name itself is refused.
  EXPECT_EQ(Resolve("a..b"), EFI_INVALID_PARAMETER);
}

TEST_F(UpdateClient, AsksAgainOnTheSameSessionAfterATimeOut) {
  DNSptr* instance = nullptr;
  dns.DNSInit(&dns, &instance, kLease.mask);
  dns.DNSConnect(&dns, network.handle(), nullptr, instance);
  EXPECT_EQ(dns.GetIdxIPbyName(&dns, instance), EFI_TIMEOUT);
  // Whole seconds, rounded down, so the little time spent outside the wait does not matter.
  EXPECT_EQ(firmware.now() / 1s, 10);
  network.peers.udp = [](EFI_IPv4_ADDRESS, ConstByteSpan query) {
    return DnsReply(query, kServer);
  };
  // The session that timed out is used again without a new DNSInit or DNSConnect.
  EXPECT_EQ(dns.GetIdxIPbyName(&dns, instance), EFI_SUCCESS);
}

TEST_F(UpdateClient, ParsesOnlyWholeDottedQuads) {
  const std::pair<const char16_t*, EFI_IPv4_ADDRESS> cases[] = {
      {u"255.255.255.255", {255, 255, 255, 255}},
      {u" 1.2.3.4 x", {1, 2, 3, 4}},
      {u"1.2.3", kServer},
      {u"1.2.3.256", kServer},
      {u"1.2.3.4.5", kServer},
      {u"1x.2.3.4", kServer}};
  for (const auto& [text, expected] : cases) {
    // Preset to a known address, so a text that is refused can be seen to leave the variable
    // untouched. Space before the numbers and text after a space are accepted, but a fifth number,
    // a part over 255 or a letter within a part is not.
    EFI_IPv4_ADDRESS address = kServer;
    http.StrToIPv4(text, &address);
    EXPECT_EQ(address, expected);
  }
}

TEST_F(UpdateClient, FindsTheNewestReleaseInAnIndexThatArrivesByteByByte) {
  // Segments of one byte split every tag, number and line end. Version 4030 has a path without a
  // separator and 9999 has no path at all, so neither counts, although both numbers are higher
  // than 4020.
  Serve({.bytes = HttpReply("<version> 4010\r\n<release-date>\t14/11/2017\r\n<path>/pub/old.zip\r\n"
                            "<version>4020\r\n<release-date>1/2/2018\r\n<path>\\pub\\a\\X.zip\r\n"
                            "<version>4030\r\n<release-date>1/3/2018\r\n<path>pathless\r\n"
                            // As a Unix tool writes it.
                            "<version>4015\n<release-date>1/1/2018\n<path>/pub/mid.zip\n"
                            "<version>9999\r\n"),
         .segment_size = 1});
  ASSERT_EQ(GetIndex(), EFI_SUCCESS);
  EXPECT_THAT(requests,
              ElementsAre("GET /a.idx HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: identity\r\n"
                          "Host: host.test\r\nConnection: Keep-Alive\r\n\r\n"));
  // Three of the five entries remain. The newest comes first, but the rest are not in order of
  // version: entry 2 is mid.zip with 4015, after old.zip with 4010.
  ASSERT_EQ(download.Instance->IdexCount, 3);
  const IdexData& newest = download.Instance->IdexDataptr[0];
  EXPECT_EQ(uint64_t{newest.Version}, 4020);
  // The path is split at its last separator, whichever slash it uses, and the separator belongs to
  // neither part.
  EXPECT_EQ(ViewOf(newest.ROMPath), u"\\pub\\a");
  EXPECT_EQ(ViewOf(newest.Name), u"X.zip");
  EXPECT_EQ(std::tuple(+newest.Day, +newest.Month, +newest.Year), std::tuple(14, 11, 17));
  EXPECT_TRUE(newest.Module_name == nullptr);
  EXPECT_EQ(ViewOf(download.Instance->IdexDataptr[2].Name), u"mid.zip");
  EXPECT_EQ(ViewOf(download.Instance->IdexDataptr[2].ROMPath), u"/pub");
  EXPECT_EQ(+download.Instance->IdexDataptr[2].Year, 18);
  EXPECT_EQ(http.Disconnect(&http, download.Instance), EFI_SUCCESS);
  EXPECT_EQ(network.child_count(), 0);
}

TEST_F(UpdateClient, TellsGoodRepliesFromBadOnesAndLogsWhyItRefusesOne) {
  struct Case {
    sim::TcpReply reply;
    EFI_STATUS expected;
    const char* logged;
  };
  // The second field of a reply closes the connection after the bytes. It decides the status of a
  // short body: 3 of 9 bytes give EFI_CONNECTION_FIN when the server closes and kHttpFailed when
  // it just falls silent. Chunk sizes are hexadecimal: 00A announces ten bytes, and 10000001 is
  // one more than 256 MiB. In the chunk of 3 that holds "abcd", the d stands where the line end
  // should be.
  const Case cases[] = {
      {{"HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nabc"}, kHttpFailed, "status 404"},
      {{"HTTP/1.1 200 OK\r\ncontent-length:0\r\n\r\n"}, EFI_SUCCESS, "lists no release"},
      {{"HTTP/1.1 302 Found\r\nContent-Length: 0\r\n\r\n"}, kHttpFailed, "status 302"},
      {{"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 1\r\n\r\na"},
       kHttpFailed,
       "its body is encoded"},
      {{"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc", true},
       EFI_CONNECTION_FIN,
       "cut short: 3 of 9 bytes"},
      {{"HTTP/1.1 200 OK\r\n\r\nabc", true}, EFI_CONNECTION_FIN, "no Content-Length"},
      {{"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc"}, kHttpFailed, "cut short"},
      {{"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n"},
       EFI_OUT_OF_RESOURCES,
       "too large"},
      {{std::string(5000, 'x')}, kHttpFailed, "head is over 4096 bytes"},
      {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab", true},
       EFI_CONNECTION_FIN,
       "cut short: 2 bytes"},
      {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", true},
       EFI_CONNECTION_FIN,
       "cut short: 3 bytes"},
      {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcd\r\n0\r\n\r\n"},
       kHttpFailed,
       "malformed after 3 bytes"},
      {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nx\r\n"}, kHttpFailed, "malformed"},
      {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + std::string(5000, '0')},
       kHttpFailed,
       "malformed"},
      {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10000001\r\n"},
       EFI_OUT_OF_RESOURCES,
       "too large"},
      // Past 64 bits, which must not wrap around to a chunk of 1 byte.
      {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10000000000000001\r\nx\r\n0\r\n\r\n"},
       EFI_OUT_OF_RESOURCES,
       "too large"},
      // Some servers write the size in capitals, or with leading zeros.
      {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n00A\r\n0123456789\r\n0\r\n\r\n"},
       EFI_SUCCESS,
       "lists no release"},
      {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n"},
       kHttpFailed,
       "its body is encoded"},
      {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Encoding: gzip\r\n\r\n"
        "0\r\n\r\n"},
       kHttpFailed,
       "its body is encoded"},
  };
  for (const auto& [reply, expected, logged] : cases) {
    SCOPED_TRACE(reply.bytes.substr(0, 80));
    // The log goes on growing through the test, so only the part written after this point can
    // prove that this reply was explained.
    const size_t log_start = firmware.status_codes().debug_text().size();
    Serve(reply);
    EXPECT_EQ(GetIndex(), expected);
    // Zero for the accepted replies too, as their bodies hold no entry.
    EXPECT_EQ(download.Instance->IdexCount, 0);
    EXPECT_THAT(firmware.status_codes().debug_text().substr(log_start), HasSubstr(logged));
  }
  requests.clear();
  // The path holds a space and a line break, which would end the request line early and add a
  // header. It must be refused before anything is sent, hence the empty list of requests.
  EXPECT_EQ(GetIndex("/a HTTP/1.0\r\nEvil: 1"), kHttpFailed);
  EXPECT_THAT(requests, IsEmpty());
}

// As a server sends what a program makes as it goes, with no length. The chunks' lines, and the
// archive's chunks, are split across segments.
TEST_F(UpdateClient, TakesAnIndexAndAnArchiveOutOfTheirChunks) {
  const std::string index =
      "<version>4100\r\n<release-date>14/11/2025\r\n<path>/pub/new.zip\r\n"
      "<version>4010\r\n<release-date>14/11/2024\r\n<path>/pub/old.zip\r\n";
  // With chunks of 7 bytes and segments of 5, both the size lines and the data are cut at changing
  // places.
  Serve({.bytes = ChunkedHttpReply(index, 7), .segment_size = 5});
  ASSERT_EQ(GetIndex(), EFI_SUCCESS);
  ASSERT_EQ(download.Instance->IdexCount, 2);
  EXPECT_EQ(ViewOf(download.Instance->IdexDataptr[0].Name), u"new.zip");
  EXPECT_EQ(ViewOf(download.Instance->IdexDataptr[1].Name), u"old.zip");

  const Bytes archive = ZipArchive("NEW.CAP", image);
  // The length that may come with the chunks does not count.
  std::string coded = ChunkedHttpReply(AsText(archive), 3000);
  // Inserted right after the status line, as the first header. If the 5 were believed, the archive
  // would end after five bytes.
  coded.insert(coded.find("\r\n") + 2, "Content-Length: 5\r\n");
  Serve({.bytes = coded});
  ASSERT_EQ(Download(), EFI_SUCCESS);
  EXPECT_EQ(received, image);
}

// A body in chunks is collected in a block that grows by doubling; once whole, it keeps no more
// than a body with a length. The archive is kept until it is unzipped.
TEST_F(UpdateClient, AnArchiveInChunksCostsWhatOneWithALengthDoes) {
  Bytes noise(300'000);
  uint32_t state = 1;
  // A pseudo-random sequence that deflate can hardly shrink, so the archive stays about as large
  // as its content. The state wraps at 32 bits, and the top byte is taken because the low bits of
  // such a generator repeat after short periods.
  for (uint8_t& byte : noise)
    byte = static_cast<uint8_t>((state = state * 1103515245 + 12345) >> 24);
  const Bytes archive = ZipArchive("NEW.CAP", noise);
  Serve({HttpReply(archive)});
  ASSERT_EQ(Download(/*unzip=*/false), EFI_SUCCESS);
  // Measured while the client still holds the archive. The download in chunks then takes that
  // archive's place, so equal totals mean that no spare room from the doubling is kept.
  const size_t counted = firmware.memory().pool_bytes();
  Serve({ChunkedHttpReply(AsText(archive), 4000)});
  ASSERT_EQ(Download(/*unzip=*/false), EFI_SUCCESS);
  EXPECT_EQ(firmware.memory().pool_bytes(), counted);
  ASSERT_EQ(Download(), EFI_SUCCESS);
  EXPECT_EQ(received, noise);
}

// A server's retransmissions after a break of the link come at ever longer intervals.
TEST_F(UpdateClient, SitsOutABreakOfTheLinkButReportsAServerThatIsGoneWithinAMinute) {
  const std::string reply = HttpReply(ZipArchive("NEW.CAP", image));
  // The server stops after a third of the reply and sends the rest 36 seconds later. The client
  // must wait at least that long, while the second half of the test limits its patience to less
  // than a minute.
  Serve({.bytes = reply, .pause_at = reply.size() / 3, .pause = 36s});
  ASSERT_EQ(Download(), EFI_SUCCESS);
  EXPECT_EQ(received, image);

  // The clock already includes the first pause, so the second wait is measured from here.
  const auto started = firmware.now();
  Serve({.bytes = reply, .pause_at = reply.size() / 3, .pause = 1h});
  EXPECT_EQ(Download(), kHttpFailed);
  EXPECT_LT(firmware.now() - started, 60s);
  EXPECT_THAT(firmware.status_codes().debug_text(), HasSubstr("cut short"));
}

TEST_F(UpdateClient, GivesUpOnAServerThatNeverAccepts) {
  EXPECT_EQ(Connect(), EFI_TIMEOUT);
  // Whole seconds, so anything from 15 up to just under 16 passes.
  EXPECT_EQ(firmware.now() / 1s, 15);
}

// After a failure that took the link down, or when the user picks a connection again, the next
// attempt is made on a new connection, which must not keep the last one's image of several MiB.
TEST_F(UpdateClient, ANewConnectionGivesBackWhatTheLastOneDownloaded) {
  network.peers.udp = [](EFI_IPv4_ADDRESS, ConstByteSpan query) {
    return DnsReply(query, kServer);
  };
  Serve({HttpReply(ZipArchive("NEW.CAP", image))});
  const auto attempt = [&] {
    ASSERT_EQ(Resolve("host.test"), EFI_SUCCESS);
    // Opens a new connection although Serve has made one already. This is the step that must
    // release the image of the attempt before.
    ASSERT_EQ(Connect(), EFI_SUCCESS);
    ASSERT_EQ(Download(), EFI_SUCCESS);
    EXPECT_EQ(received, image);
  };
  attempt();
  // One image is still held at this point. If a new connection kept the old one, each further
  // round would add at least 100,000 bytes.
  const size_t after_one = firmware.memory().pool_bytes();
  for (int i = 0; i < 3; ++i) attempt();
  EXPECT_EQ(firmware.memory().pool_bytes(), after_one);
}

TEST_F(UpdateClient, DownloadsToEveryUsbDriveAfterTheServerClosedTheConnection) {
  // The existing file is twice as long as the new image, so the comparison below also shows that
  // no old tail remains after the new content.
  sim::Drive& first =
      firmware.AddDrive({.bus = sim::Bus::kUsb, .files = {{u"\\NEW.CAP", Bytes(200'000)}}});
  sim::Drive& second = firmware.AddDrive({.bus = sim::Bus::kUsb, .partitioned = true});
  // Not on USB, so it must stay empty.
  sim::Drive& internal = firmware.AddDrive({});
  // The server closes after the index even though the client asked to keep the connection. The
  // download then has to open another by itself, which makes the two connections counted below.
  Serve({HttpReply(""), true});
  ASSERT_EQ(GetIndex(), EFI_SUCCESS);

  const Bytes archive = ZipArchive("NEW.CAP", image);
  Serve({HttpReply(archive)});
  ASSERT_EQ(Download(), EFI_SUCCESS);
  EXPECT_EQ(network.connections.size(), 2);
  EXPECT_EQ(received, image);
  EXPECT_EQ(first.files[u"\\NEW.CAP"], image);
  EXPECT_EQ(second.files[u"\\NEW.CAP"], image);
  EXPECT_THAT(internal.files, IsEmpty());

  // Without unzipping, the archive is written as it came, under a fixed name instead of the one
  // inside it.
  ASSERT_EQ(Download(false), EFI_SUCCESS);
  EXPECT_EQ(second.files[u"\\Download.zip"], archive);
}

TEST_F(UpdateClient, LeavesAnEarlierFileWholeOnADriveThatIsFullOrPulled) {
  const Bytes earlier(50'000, 0xEE);
  // The image of 100,000 bytes is larger than the whole capacity of 90,000, so not even deleting
  // the old file first would make room. The old file has to survive the attempt.
  sim::Drive& full = firmware.AddDrive(
      {.bus = sim::Bus::kUsb, .files = {{u"\\NEW.CAP", earlier}}, .capacity = 90'000});
  sim::Drive& pulled =
      firmware.AddDrive({.bus = sim::Bus::kUsb, .files = {{u"\\NEW.CAP", earlier}}});
  // The drive disappears while the new file is being written, after the first 1000 bytes.
  pulled.pulled_after_bytes = 1000;
  const sim::Drive& good = firmware.AddDrive({.bus = sim::Bus::kUsb});

  Serve({HttpReply(ZipArchive("NEW.CAP", image))});
  // The failures of two drives do not fail the download, and the third still gets its file.
  EXPECT_EQ(Download(), EFI_SUCCESS);
  EXPECT_EQ(received, image);
  EXPECT_TRUE(good.files.at(u"\\NEW.CAP") == image);
  EXPECT_TRUE(full.files.at(u"\\NEW.CAP") == earlier);
  // One file means that no partly written one was left beside the old.
  EXPECT_EQ(full.files.size(), 1);
  EXPECT_TRUE(pulled.files.at(u"\\NEW.CAP") == earlier);
}

TEST_F(UpdateClient, LeavesTheDrivesAloneWhenTheLinkIsLostInMidDownload) {
  const Bytes earlier(50'000, 0xEE);
  const sim::Drive& usb =
      firmware.AddDrive({.bus = sim::Bus::kUsb, .files = {{u"\\Download.zip", earlier}}});
  const std::string reply = HttpReply(ZipArchive("NEW.CAP", image));
  // Half of a reply arrives, and then the server either closes or goes silent. In both cases the
  // drive must not be touched before the whole body is there, so the earlier file of the same name
  // keeps its content.
  for (const bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "closed" : "silent");
    Serve({reply.substr(0, reply.size() / 2), closed});
    EXPECT_TRUE(EFI_ERROR(Download(false)));
    EXPECT_THAT(received, IsEmpty());
    EXPECT_EQ(usb.files.size(), 1);
    EXPECT_TRUE(usb.files.at(u"\\Download.zip") == earlier);
  }
}

TEST_F(UpdateClient, WritesNothingOfAHostileArchiveAndLogsWhy) {
  const sim::Drive& usb = firmware.AddDrive({.bus = sim::Bus::kUsb});
  const Bytes good = ZipArchive("NEW.CAP", image);
  // Patches a copy of the good archive at an offset in its first local header: 6 holds the flags,
  // 8 the method, 14 the CRC-32, 18 the compressed size and 22 the size once inflated. Offset 25
  // is the top byte of that last field, so 0xFF there claims nearly 4 GiB. The eight bytes from 18
  // fill both sizes, which is the mark of ZIP64.
  const auto with = [&](size_t offset, std::initializer_list<uint8_t> values) {
    Bytes archive = good;
    std::copy(values.begin(), values.end(), archive.begin() + offset);
    return archive;
  };
  const std::tuple<Bytes, EFI_STATUS, const char*> cases[] = {
      {with(14, {uint8_t(~good[14])}), EFI_CRC_ERROR, "Check CRC32 error"},
      {with(8, {0}), EFI_UNSUPPORTED, "it is not deflated (method 0"},  // Stored.
      {with(6, {8}), EFI_UNSUPPORTED, "in a data descriptor"},
      {with(6, {1}), EFI_UNSUPPORTED, "it is encrypted"},
      {with(18, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), EFI_UNSUPPORTED, "ZIP64"},
      {with(25, {0xFF}), EFI_VOLUME_CORRUPTED, "cannot inflate to"},  // 4 GiB.
      {Bytes(good.begin(), good.end() - 1), EFI_VOLUME_CORRUPTED, "cut short"},
      {Bytes(5), EFI_VOLUME_CORRUPTED, "cut short"},
      {ZipArchive("empty", {}), EFI_VOLUME_CORRUPTED, "it is empty"},
      {ZipArchive("..\\x", image), EFI_INVALID_PARAMETER, "not that of a plain file"},
      {ZipArchive("EFI/BOOT/BOOTX64.EFI", image), EFI_INVALID_PARAMETER, "plain file"},
      {ZipArchive("..", image), EFI_INVALID_PARAMETER, "plain file"},
  };
  for (const auto& [archive, expected, logged] : cases) {
    SCOPED_TRACE(logged);
    const size_t log_start = firmware.status_codes().debug_text().size();
    Serve({HttpReply(archive)});
    EXPECT_EQ(Download(), expected);
    EXPECT_THAT(received, IsEmpty());
    // The cases share one drive, so a file written by one of them would show up in the later ones
    // as well.
    EXPECT_THAT(usb.files, IsEmpty());
    EXPECT_THAT(firmware.status_codes().debug_text().substr(log_start), HasSubstr(logged));
  }
}

}  // namespace
