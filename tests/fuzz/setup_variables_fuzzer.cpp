// What the graphical setup keeps in variables, read while it runs. The parts of the input are the
// favourites, the log of the last save, and the user defaults.
#include "front_end/change_log/change_log.h"
#include "front_end/favourites/favourite_list.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/variables/user_defaults.h"
#include "setup_core/variables/variable_cache.h"
#include "tests/fuzz/fuzzer.h"
#include "tests/harness/setup_machine.h"

namespace {

enum Part { kFavourites, kChangeLog, kUserDefaults, kPartCount };

struct Setup : SetupMachine {
  Setup() {
    PowerOnIntoSetup();
    sound = gVariableCache;
  }

  VariableCache sound;
};

Setup& TheMachine() {
  static Setup machine;
  return machine;
}

}  // namespace

std::vector<Bytes> MakeSeeds() {
  sim::Nvram& nvram = TheMachine().nvram();
  LoadFavouriteList();
  WriteChangeLog({u"Fast Boot [Enabled]->[Disabled]", u"Second"});
  SaveUserDefaults();
  const Bytes favourites = CopyBytes(ElementBytes(gFavourites));
  const Bytes log = nvram.Read(kChangeLogName, kFrontEndVariableGuid);
  return {JoinParts({favourites, log}),
          JoinParts({{}, {}, CopyVariableCacheEntry(kUserDefaultsVariable)})};
}

void FuzzOne(ConstByteSpan input) {
  Setup& machine = TheMachine();
  const std::vector<Bytes> parts = SplitParts(input, kPartCount);
  gVariableCache = machine.sound;

  machine.nvram().Write(kFavouritesName, kFrontEndVariableGuid, parts[kFavourites]);
  LoadFavouriteList();
  for (const MyFavEntry& favourite : gFavourites) ResolveFavourite(favourite);

  machine.nvram().Write(kChangeLogName, kFrontEndVariableGuid, parts[kChangeLog]);
  ReadChangeLog();

  gVariableCache.Assign(kUserDefaultsVariable, parts[kUserDefaults]);
  RestoreUserDefaults();
  BuildChangeLog();
}
