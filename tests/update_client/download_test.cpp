#include <gmock/gmock.h>

#include <numeric>

#include "simulator/firmware.h"
#include "simulator/network/network.h"
#include "support/byte_writer.h"
#include "tests/harness/update_server.h"
#include "update_client/protocols.h"

namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr EFI_IPv4_ADDRESS kServer = {192, 0, 2, 80};
constexpr sim::Lease kLease = {{192, 0, 2, 10}, {255, 255, 255, 0}, {192, 0, 2, 1}};

class UpdateClient : public ::testing::Test {
 protected:
  UpdateClient() {
    network.Attach();
    std::iota(image.begin(), image.end(), 0);
  }

  EFI_STATUS Resolve(const char* host) {
    DNSptr* instance = nullptr;
    dns.DNSInit(&dns, &instance, kLease.mask);
    dns.DNSConnect(&dns, network.handle(), nullptr, instance);
    return dns.GetIPbyName(&dns, instance, host);
  }

  EFI_STATUS Connect() {
    http.HTTPInit(&http, &download.Instance, kLease.address, kLease.mask);
    return http.HTTPConnect(&http, network.handle(), nullptr, download.Instance);
  }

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
    received = CopyBytes({data, size});
    return status;
  }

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
  EXPECT_GE(firmware.now(), 10s);
  EXPECT_LE(firmware.now(), 11500ms);

  network.peers.dhcp = kLease;
  ASSERT_EQ(cable.Start(&cable, network.handle(), &lease), EFI_SUCCESS);
  EXPECT_EQ(lease.StationAddress, kLease.address);
  EXPECT_EQ(network.child_count(), 0);

  lease.RouteTable.push_back({});  // Without a gateway.
  DNSptr* instance = nullptr;
  dns.DNSInit(&dns, &instance, lease.SubnetMask);
  EXPECT_EQ(dns.DNSConnect(&dns, network.handle(), &lease, instance), EFI_SUCCESS);
  EXPECT_THAT(network.gateways, ElementsAre(kLease.router));
}

TEST_F(UpdateClient, ResolvesNamesAndRejectsBadReplies) {
  using Edit = void (*)(Bytes&);
  const std::tuple<const char*, Edit, EFI_STATUS> cases[] = {
      {"plain", [](Bytes&) {}, EFI_SUCCESS},
      {"a long alias with an uncompressed name first",
       [](Bytes& reply) {
         const Bytes alias =
             ByteWriter().U8(1).U8('a').U8(0).Be16(5).Be16(1).Be32(0).Be16(200).Fill(200).Take();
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
    gUpdateServerAddress = {};
    network.peers.udp = [edit = edit](EFI_IPv4_ADDRESS, ConstByteSpan query) {
      Bytes reply = DnsReply(query, kServer);
      edit(reply);
      return reply;
    };
    EXPECT_EQ(Resolve("update.tavo.test"), expected);
    EXPECT_EQ(gUpdateServerAddress == kServer, expected == EFI_SUCCESS);
  }
  EXPECT_EQ(Resolve("a..b"), EFI_INVALID_PARAMETER);
}

TEST_F(UpdateClient, AsksAgainOnTheSameSessionAfterATimeOut) {
  DNSptr* instance = nullptr;
  dns.DNSInit(&dns, &instance, kLease.mask);
  dns.DNSConnect(&dns, network.handle(), nullptr, instance);
  EXPECT_EQ(dns.GetIdxIPbyName(&dns, instance), EFI_TIMEOUT);
  EXPECT_EQ(firmware.now() / 1s, 10);
  network.peers.udp = [](EFI_IPv4_ADDRESS, ConstByteSpan query) {
    return DnsReply(query, kServer);
  };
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
    EFI_IPv4_ADDRESS address = kServer;
    http.StrToIPv4(text, &address);
    EXPECT_EQ(address, expected);
  }
}

TEST_F(UpdateClient, FindsTheNewestReleaseInAnIndexThatArrivesByteByByte) {
  Serve({.bytes = HttpReply("<version> 4010\r\n<release-date>\t14/11/2017\r\n<path>/pub/old.zip\r\n"
                            "<version>4020\r\n<release-date>1/2/2018\r\n<path>\\pub\\a\\X.zip\r\n"
                            "<version>4030\r\n<release-date>1/3/2018\r\n<path>pathless\r\n"
                            "<version>4015\r\n<release-date>1/1/2018\r\n<path>/pub/mid.zip\r\n"
                            "<version>9999\r\n"),
         .segment_size = 1});
  ASSERT_EQ(GetIndex(), EFI_SUCCESS);
  EXPECT_THAT(requests,
              ElementsAre("GET /a.idx HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: identity\r\n"
                          "Host: host.test\r\nConnection: Keep-Alive\r\n\r\n"));
  const std::vector<IdexData>& index = IndexOf(download.Instance);
  ASSERT_EQ(index.size(), 3);
  EXPECT_EQ(index[0].Version, 4020);
  EXPECT_EQ(index[0].ROMPath + u'|' + index[0].Name, u"\\pub\\a|X.zip");
  EXPECT_EQ(std::tuple(index[0].Day, index[0].Month, index[0].Year), std::tuple(14, 11, 17));
  EXPECT_EQ(http.Disconnect(&http, download.Instance), EFI_SUCCESS);
  EXPECT_EQ(network.child_count(), 0);
}

TEST_F(UpdateClient, TellsGoodRepliesFromBadOnes) {
  const std::pair<sim::TcpReply, EFI_STATUS> cases[] = {
      {{"HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nabc"}, kHttpFailed},
      {{"HTTP/1.1 200 OK\r\ncontent-length:0\r\n\r\n"}, EFI_SUCCESS},
      {{"HTTP/1.1 302 Found\r\nContent-Length: 0\r\n\r\n"}, kHttpFailed},
      {{"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 1\r\n\r\na"}, kHttpFailed},
      {{"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc", true}, EFI_CONNECTION_FIN},
      {{"HTTP/1.1 200 OK\r\n\r\nabc", true}, EFI_CONNECTION_FIN},
      {{"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc"}, kHttpFailed},  // Then silence.
      {{"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n"}, EFI_OUT_OF_RESOURCES},
      {{std::string(5000, 'x')}, kHttpFailed},
  };
  for (const auto& [reply, expected] : cases) {
    Serve(reply);
    EXPECT_EQ(GetIndex(), expected) << reply.bytes;
    EXPECT_THAT(IndexOf(download.Instance), IsEmpty());
  }
  requests.clear();
  EXPECT_EQ(GetIndex("/a HTTP/1.0\r\nEvil: 1"), kHttpFailed);
  EXPECT_THAT(requests, IsEmpty());
}

TEST_F(UpdateClient, GivesUpOnAServerThatNeverAccepts) {
  EXPECT_EQ(Connect(), EFI_TIMEOUT);
  EXPECT_EQ(firmware.now() / 1s, 15);
}

TEST_F(UpdateClient, DownloadsToEveryUsbDriveAfterTheServerClosedTheConnection) {
  sim::Drive& first =
      firmware.AddDrive({.bus = sim::Bus::kUsb, .files = {{u"\\NEW.CAP", Bytes(200'000)}}});
  sim::Drive& second = firmware.AddDrive({.bus = sim::Bus::kUsb, .partitioned = true});
  sim::Drive& internal = firmware.AddDrive({});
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

  ASSERT_EQ(Download(false), EFI_SUCCESS);
  EXPECT_EQ(second.files[u"\\Download.zip"], archive);
}

TEST_F(UpdateClient, LeavesAnEarlierFileWholeOnADriveThatIsFullOrPulled) {
  const Bytes earlier(50'000, 0xEE);
  sim::Drive& full = firmware.AddDrive(
      {.bus = sim::Bus::kUsb, .files = {{u"\\NEW.CAP", earlier}}, .capacity = 90'000});
  sim::Drive& pulled =
      firmware.AddDrive({.bus = sim::Bus::kUsb, .files = {{u"\\NEW.CAP", earlier}}});
  pulled.pulled_after_bytes = 1000;
  const sim::Drive& good = firmware.AddDrive({.bus = sim::Bus::kUsb});

  Serve({HttpReply(ZipArchive("NEW.CAP", image))});
  EXPECT_EQ(Download(), EFI_SUCCESS);
  EXPECT_EQ(received, image);
  EXPECT_TRUE(good.files.at(u"\\NEW.CAP") == image);
  EXPECT_TRUE(full.files.at(u"\\NEW.CAP") == earlier);
  EXPECT_EQ(full.files.size(), 1);
  EXPECT_TRUE(pulled.files.at(u"\\NEW.CAP") == earlier);
}

TEST_F(UpdateClient, LeavesTheDrivesAloneWhenTheLinkIsLostInMidDownload) {
  const Bytes earlier(50'000, 0xEE);
  const sim::Drive& usb =
      firmware.AddDrive({.bus = sim::Bus::kUsb, .files = {{u"\\Download.zip", earlier}}});
  const std::string reply = HttpReply(ZipArchive("NEW.CAP", image));
  for (const bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "closed" : "silent");
    Serve({reply.substr(0, reply.size() / 2), closed});
    EXPECT_TRUE(EFI_ERROR(Download(false)));
    EXPECT_THAT(received, IsEmpty());
    EXPECT_EQ(usb.files.size(), 1);
    EXPECT_TRUE(usb.files.at(u"\\Download.zip") == earlier);
  }
}

TEST_F(UpdateClient, WritesNothingOfAHostileArchive) {
  const sim::Drive& usb = firmware.AddDrive({.bus = sim::Bus::kUsb});
  const Bytes good = ZipArchive("NEW.CAP", image);
  const auto with = [&](size_t offset, uint8_t value) {
    Bytes archive = good;
    archive[offset] = value;
    return archive;
  };
  const std::pair<Bytes, EFI_STATUS> cases[] = {
      {with(14, ~good[14]), EFI_CRC_ERROR},
      {with(8, 0), EFI_UNSUPPORTED},           // Stored.
      {with(6, 8), EFI_UNSUPPORTED},           // With a data descriptor.
      {with(25, 0xFF), EFI_VOLUME_CORRUPTED},  // 4 GiB.
      {Bytes(good.begin(), good.end() - 1), EFI_VOLUME_CORRUPTED},
      {Bytes(5), EFI_VOLUME_CORRUPTED},
      {ZipArchive("empty", {}), EFI_VOLUME_CORRUPTED},
      {ZipArchive("..\\x", image), EFI_INVALID_PARAMETER},
      {ZipArchive("EFI/BOOT/BOOTX64.EFI", image), EFI_INVALID_PARAMETER},
      {ZipArchive("..", image), EFI_INVALID_PARAMETER},
  };
  for (const auto& [archive, expected] : cases) {
    Serve({HttpReply(archive)});
    EXPECT_EQ(Download(), expected);
    EXPECT_THAT(received, IsEmpty());
    EXPECT_THAT(usb.files, IsEmpty());
  }
}

}  // namespace
