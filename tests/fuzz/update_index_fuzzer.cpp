// The update server's list of releases.
#include "update_client/download/update_index.h"

#include "simulator/firmware.h"
#include "tests/fuzz/fuzzer.h"
#include "update_client/transport/scanner.h"

// Also the size of the longest seed, so an input with one release too many is a small mutation
// away.
constexpr size_t kMostReleases = 20;

std::vector<Bytes> MakeSeeds() {
  std::string many;
  for (size_t i = 0; i < kMostReleases; ++i) {
    // The versions rise from 0 to 19, so the newest stands last in this text, while FuzzOne
    // requires it at the front of the parsed list.
    many += "<version>" + std::to_string(i) + "\r\n<release-date>1/2/2018\r\n<path>/a/b.zip\r\n";
  }
  return {TextBytes("<version> 4020\r\n<release-date>\t14/11/2017\r\n<path>\\pub\\a\\X.zip\r\n"),
          TextBytes(many),
          TextBytes("<version>4100\n<release-date>1/2/2026\n<path>/pub/new.zip\n")};
}

void FuzzOne(ConstByteSpan input) {
  static sim::Firmware firmware;
  const UpdateIndex index = AnalyzeIdx(AsText(input));
  Require(index.count() <= kMostReleases, "the list has a limit");
  for (const IdexData& release : index.releases()) {
    // An empty list passes, as the loop body, and with it front(), is reached only when there is a
    // release.
    Require(release.Version <= index.releases().front().Version, "the first release is the newest");
    Require(release.Name && release.ROMPath, "a release has its texts");
  }
}
