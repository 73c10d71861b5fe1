/*
 * Drives the BIOS update over the Internet, from the flash utility's menu to the copy on the USB
 * drive, against a simulated network. The fixture plays the peers: one name server answers, the
 * first TCP request gets the release index, and later ones get what later_reply holds at that
 * moment. Requests and name queries are recorded, so tests can check what went out as well as the
 * screen, the stored variables and the debug text. Replies must be set before the click that makes
 * the client ask, and the network is attached anew after each power-on.
 */
#include <gmock/gmock.h>

#include "platform/format.h"
#include "platform/variables/boot_flow.h"
#include "platform/variables/front_end.h"
#include "platform/variables/network_stack.h"
#include "platform/variables/setup.h"
#include "simulator/network/network.h"
#include "tests/harness/setup_machine.h"
#include "tests/harness/update_image.h"
#include "tests/harness/update_server.h"
#include "update_client/protocols.h"
#include "update_client/transport/address.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr EFI_IPv4_ADDRESS kServer = {192, 0, 2, 80};
constexpr size_t kNetworkRomPolicy = offsetof(SETUP_VARIABLE, network_rom_policy);

// Counts matches that do not overlap, so "aa" is found twice in "aaaa". The part must not be
// empty, or the search would never move on.
size_t Count(std::string_view text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != text.npos; at = text.find(part, at + part.size()))
    ++count;
  return count;
}

// The path has backslashes, as the index gives it; the client asks for this one as /pub/a/X.zip.
std::string Index(const std::string& version) {
  return HttpReply("<version>" + version +
                   "\r\n<release-date>1/2/2026\r\n<path>\\pub\\a\\X.zip\r\n");
}

class InternetUpdate : public ::testing::Test {
 protected:
  InternetUpdate() {
    network.peers.dhcp = sim::Lease{{192, 0, 2, 10}, {255, 255, 255, 0}, {192, 0, 2, 1}};
    network.peers.udp = [this](EFI_IPv4_ADDRESS server,
                               ConstByteSpan query) -> std::optional<Bytes> {
      // Noted before the server is judged, so that queries left without an answer are in the list
      // too.
      name_servers.push_back(server);
      if (server != gFallbackDnsServer) return std::nullopt;
      return DnsReply(query, kServer);
    };
    network.peers.tcp = [this](const std::string& request) {
      requests.push_back(request);
      // The request has been added already, so a count of 1 means the first. Both replies are
      // looked up at the time of the call, which lets a test change them between two clicks.
      return requests.size() == 1 ? sim::TcpReply{index} : later_reply;
    };
  }

  SetupMachine& ChooseInternet() {
    machine.PowerOn();
    network.Attach();
    machine.EnterSetup().Open("Tool").Open("LUMO Flash Utility");
    return machine.Click("via Internet").Click("Next");
  }

  // Agrees to the restart, if the board's defaults call for one.
  SetupMachine& OpenNetworkPage() {
    // Coming straight to the connection page means that the network stack is already on. Otherwise
    // the question about the restart is on the screen, and Yes must reset the machine.
    if (ChooseInternet().ShownPage() == "network connection") return machine;
    EXPECT_TRUE(machine.Click("Yes").AwaitReset());
    machine.PowerOn();
    network.Attach();
    // Nothing enters setup after this restart: the machine comes up in the updater by itself, and
    // the test waits for its first page.
    Await("via Internet");
    return machine.Click("via Internet").Click("Next");
  }

  // 10.0.0.2/8 behind 10.0.0.1, with the name server 10.0.0.53.
  SetupMachine& EnterFixedAddress() {
    OpenNetworkPage().Click("Fixed IP").Click("Next");
    for (const char* octet :
         {"10", "0", "0", "2", "255", "0", "0", "0", "10", "0", "0", "1", "10", "0", "0", "53"}) {
      machine.Type(octet).Press(Key::kTab);
    }
    return machine;
  }

  // Looks once a second for up to 60 seconds and goes on as soon as the text is there. A text
  // still on the screen from an earlier step ends the wait at once, so choose one that is new.
  void Await(const char* text) {
    for (int second = 0; second < 60 && !machine.Shows(text); ++second) machine.Wait(1s);
    EXPECT_TRUE(machine.Shows(text)) << text;
  }

  sim::Network network;
  SetupMachine machine;
  std::string index = Index("4020");
  sim::TcpReply later_reply = {Index("4020")};
  std::vector<std::string> requests;
  std::vector<EFI_IPv4_ADDRESS> name_servers;
};

TEST_F(InternetUpdate, TurnsTheNetworkStackOnOnlyWhenTheUserAgrees) {
  machine.nvram().Write(kNetworkStackName, kNetworkStackGuid, Bytes(8), kStoredBootVariable);
  ChooseInternet();
  const auto before = machine.nvram().Stored();
  Bytes setup = machine.nvram().Read(kSetupVariableName, kSetupVariableGuid);
  machine.Click("No");
  EXPECT_EQ(machine.nvram().Stored(), before);

  OpenNetworkPage().Screenshot("network_types");
  // The whole variable is compared below, so this byte must be the one setting that changed.
  setup[kNetworkRomPolicy] = 6;
  EXPECT_EQ(machine.nvram().Read(kSetupVariableName, kSetupVariableGuid), setup);
  EXPECT_EQ(machine.nvram().Read(kNetworkStackName, kNetworkStackGuid)[0], 1);
  // The request to start in the updater is used up, so the next start is a normal one.
  EXPECT_THAT(machine.nvram().Read(kEnterUpdaterName, kEnterUpdaterGuid), ElementsAre(0));
  EXPECT_EQ(machine.ShownPage(), "network connection");
}

TEST_F(InternetUpdate, SaysSoWhenTheSettingsCannotBeChanged) {
  constexpr char kRefusal[] =
      "The network settings cannot be changed, so the BIOS cannot be updated via the Internet.";
  const std::pair<const char16_t*, const char*> cases[] = {
      {kNetworkStackName, "\"NetworkStackVar\" cannot be written"},
      {kSetupVariableName, "\"Setup\" cannot be written"},
      {kEnterUpdaterName, "\"EnterLumoUpdate\" cannot be written"}};
  for (const auto& [refused, reason] : cases) {
    SCOPED_TRACE(reason);
    machine.nvram().Write(kNetworkStackName, kNetworkStackGuid, Bytes(8), kStoredBootVariable);
    ChooseInternet();
    const auto before = machine.nvram().Stored();
    machine.nvram().RefuseWrites(
        [refused = refused](std::u16string_view name) { return name == refused; });
    EXPECT_FALSE(machine.Click("Yes").AwaitReset(2s));
    EXPECT_TRUE(machine.Shows(kRefusal));
    EXPECT_THAT(machine.status_codes().debug_text(), HasSubstr(reason));
    // What was written before the refusal is put back, so that the next attempt asks again.
    EXPECT_EQ(machine.nvram().Stored(), before);
    machine.nvram().RefuseWrites({});
  }

  // Without "Setup" there is nothing to ask.
  machine.PowerOn();
  network.Attach();
  machine.EnterSetup().Open("Tool").Open("LUMO Flash Utility");
  // An empty write deletes the variable. It comes after the utility is open, so that what fails is
  // the utility's own reading of it.
  machine.nvram().Write(kSetupVariableName, kSetupVariableGuid, {});
  machine.Click("via Internet").Click("Next").Screenshot("network_stack_refused");
  EXPECT_TRUE(machine.Shows(kRefusal));
  EXPECT_FALSE(machine.Shows("Continue?"));
  EXPECT_THAT(machine.status_codes().debug_text(), HasSubstr("\"Setup\" cannot be read"));
}

TEST_F(InternetUpdate, KeepsTheLinkWhenTheFirmwareIsUpToDate) {
  machine.nvram().Write(kFactoryModeName, kFrontEndVariableGuid, Bytes{0});
  // The first request finds 4014, which counts as up to date. The second gets later_reply with
  // 4020, so the same link then brings an offer.
  index = Index("4014");
  OpenNetworkPage().Click("DHCP");
  EXPECT_THAT(requests, IsEmpty());
  machine.Click("DHCP");
  Await("BIOS version is already up to date!");
  EXPECT_THAT(requests, ElementsAre(StartsWith("GET /pub/TAVO/mb/idx/Z2/HALOX-K720M-R.idx ")));

  machine.Click("OK").Click("Internet (Online)");
  Await("X.zip");
  machine.Screenshot("network_offer");
  EXPECT_EQ(network.connections.size(), 1);
}

TEST_F(InternetUpdate, AnIndexWithoutReleasesIsNotUpToDate) {
  index = HttpReply("<html>Welcome to the hotel's network</html>");
  OpenNetworkPage().Click("DHCP").Click("Next");
  Await("File not found!");
  // The connection to the server ends with the link; only the name service's session is left,
  // since nothing but the next lookup can end it.
  EXPECT_EQ(network.child_count(), 1);
}

TEST_F(InternetUpdate, AFixedAddressFallsBackToTheOtherNameServer) {
  const Bytes earlier = MakeUpdateImage("4015");
  machine.usb().files[u"\\X.CAP"] = earlier;
  // Sixty characters of the reply and then a closed connection: the client has been promised more
  // than it gets.
  later_reply = {HttpReply(ZipArchive("X.CAP", Bytes(5000, 1))).substr(0, 60), true};
  EnterFixedAddress();
  machine.Screenshot("network_fixed_ip");
  machine.Click("OK");
  Await("X.zip");
  EXPECT_THAT(name_servers, ElementsAre(EFI_IPv4_ADDRESS{10, 0, 0, 53}, gFallbackDnsServer));
  EXPECT_EQ(network.gateways.back(), (EFI_IPv4_ADDRESS{10, 0, 0, 1}));
  // Only the fallback's reply was received.
  EXPECT_EQ(Count(machine.status_codes().debug_text(), "UDP DEBUG: Rx Flag is set"), 1);

  // The connection is lost in the middle of the download.
  machine.Click("OK");
  Await("File not found!");
  machine.Screenshot("network_download_failed");
  EXPECT_THAT(requests.back(), StartsWith("GET /pub/a/X.zip "));
  // The download has the same name as the image already on the drive, so a failure must neither
  // add a file nor touch that one.
  EXPECT_EQ(machine.usb().files.size(), 1);
  EXPECT_TRUE(machine.usb().files[u"\\X.CAP"] == earlier);
  EXPECT_TRUE(machine.Click("OK").Shows("Internet (Offline)"));
}

decltype(EFI_BOOT_SERVICES::OpenProtocol) gOpenProtocol;
EFI_STATUS EFIAPI RefuseTheHttpProtocol(EFI_HANDLE handle, const EFI_GUID* guid, void** interface,
                                        EFI_HANDLE agent, EFI_HANDLE controller,
                                        uint32_t attributes) {
  if (*guid == TavoHttpProtocol::kGuid) return EFI_ACCESS_DENIED;
  return gOpenProtocol(handle, guid, interface, agent, controller, attributes);
}

TEST_F(InternetUpdate, AnUpdateProtocolThatCannotBeOpenedIsANetworkWithoutDevice) {
  OpenNetworkPage();
  gOpenProtocol = std::exchange(gBS->OpenProtocol, RefuseTheHttpProtocol);
  machine.Click("DHCP").Click("Next");
  gBS->OpenProtocol = gOpenProtocol;
  Await("Connection Failed.");
  EXPECT_THAT(machine.status_codes().debug_text(), HasSubstr("not opened, Access Denied"));
  EXPECT_THAT(requests, IsEmpty());

  // The next attempt opens what the last one could not.
  machine.Click("OK").Click("Internet (Offline)").Click("DHCP").Click("Next");
  Await("X.zip");
}

TEST_F(InternetUpdate, ANameServerThatNeverAnswersArpFallsBackToTheOtherNameServer) {
  // Without an ARP answer the query cannot be sent, so this server is missing from name_servers,
  // unlike one that gets the query and stays silent.
  network.peers.unresolved = {{10, 0, 0, 53}};
  EnterFixedAddress();
  machine.Click("OK");
  Await("X.zip");
  EXPECT_THAT(name_servers, ElementsAre(gFallbackDnsServer));
}

TEST_F(InternetUpdate, OnlyAGenuineImageIsCopiedToTheUsbDrive) {
  const Bytes genuine = MakeUpdateImage("4020");
  Bytes forged = genuine;
  forged.back() ^= 1;
  later_reply = {HttpReply(ZipArchive("X.CAP", forged))};
  OpenNetworkPage().Click("DHCP").Click("Next");
  Await("X.zip");
  machine.Click("OK");
  Await("Selected file is not a proper BIOS!");
  EXPECT_THAT(machine.usb().files, IsEmpty());

  // The link is still up, so the next request is for the index and must not get the archive. The
  // archive is set again once X.zip is on offer, before OK starts the download.
  later_reply = {Index("4020")};
  machine.Press(Key::kEnter).Click("Internet (Online)");
  Await("X.zip");
  later_reply = {HttpReply(ZipArchive("X.CAP", genuine))};
  machine.Click("OK");
  Await("Yes");
  EXPECT_TRUE(machine.usb().files[u"\\X.CAP"] == genuine);
}

// The box gives the share that has come in where the server sends a length, and the amount where
// it sends none. Each server stops for a while in mid-download.
TEST_F(InternetUpdate, TheProgressBoxCountsWhatComesInWhereTheServerSendsNoLength) {
  const Bytes zipped = ZipArchive("X.CAP", MakeUpdateImage("4020"));
  const std::string archive(zipped.begin(), zipped.end());
  // The pauses at 470,000 bytes below have to fall inside the archive.
  ASSERT_GT(archive.size(), 600'000);
  // This test fetches the index three times, so replies go by what is asked for and not by the
  // count of requests.
  network.peers.tcp = [this](const std::string& request) {
    return request.find(".idx") != request.npos ? sim::TcpReply{index} : later_reply;
  };
  const std::string counted = HttpReply(archive);
  const size_t half = archive.size() / 2;
  // The pause is counted from the start of the reply, so the length of its header is added to half
  // the archive.
  later_reply = {.bytes = counted, .pause_at = counted.size() - archive.size() + half, .pause = 5s};
  OpenNetworkPage().Click("DHCP").Click("Next");
  Await("X.zip");
  machine.Click("OK");
  // The share is rounded down like the integer division here: an even size gives 50, but 700,001
  // bytes with a half of 350,000 give 49.
  Await(Format("Progress: %d%%", half * 100 / archive.size()).c_str());
  Await("Yes");

  // 470,000 bytes, of which the chunks' sizes take less than 2,000, are 0.4 MiB and more.
  later_reply = {.bytes = ChunkedHttpReply(archive, 4000), .pause_at = 470'000, .pause = 5s};
  machine.Click("No").Click("Internet (Online)");
  Await("X.zip");
  machine.Click("OK");
  Await("0.4 MB received");
  Await("Yes");

  // Neither a length nor chunks: nothing tells a whole body from a cut one, so it is refused once
  // the server closes, but what comes in is counted until then.
  later_reply = {.bytes = "HTTP/1.1 200 OK\r\n\r\n" + archive,
                 .then_close = true,
                 .pause_at = 470'000,
                 .pause = 5s};
  machine.Click("No").Click("Internet (Online)");
  Await("X.zip");
  machine.Click("OK");
  Await("0.4 MB received");
  Await("File not found!");
}

// The copy is a spare: the update goes on without it, and what the drive held stays as it was.
TEST_F(InternetUpdate, AUsbDriveThatIsPulledOutDuringTheCopyKeepsItsEarlierImage) {
  const Bytes earlier = MakeUpdateImage("4015");
  machine.usb().files[u"\\X.CAP"] = earlier;
  machine.usb().pulled_after_bytes = 4096;
  later_reply = {HttpReply(ZipArchive("X.CAP", MakeUpdateImage("4020")))};
  OpenNetworkPage().Click("DHCP").Click("Next");
  Await("X.zip");
  machine.Click("OK");
  Await("Do you really want to update BIOS?");
  // The old value false proves that the drive really was pulled out; the same step plugs it in
  // again.
  EXPECT_FALSE(std::exchange(machine.usb().plugged, true));
  EXPECT_TRUE(machine.usb().files[u"\\X.CAP"] == earlier);
}

}  // namespace
