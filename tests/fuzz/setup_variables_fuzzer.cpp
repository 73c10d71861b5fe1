// What the graphical setup keeps in variables, read while it runs. The parts of the input are the
// favourites, the log of the last save, the user defaults, and whether to look at their pages too.
#include "front_end/change_log/change_log.h"
#include "front_end/change_log/change_log_pages.h"
#include "front_end/favourites/favourite_list.h"
#include "front_end/favourites/favourites_page.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/variables/user_defaults.h"
#include "setup_core/variables/variable_cache.h"
#include "tests/fuzz/fuzzer.h"
#include "tests/harness/setup_machine.h"

namespace {

enum Part { kFavourites, kChangeLog, kUserDefaults, kRequest, kPartCount };

// Drawing is slow, so few inputs are to have it.
constexpr std::string_view kShowPages = "show the pages";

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
  LoadFavourites();
  WriteChangeLog({u"Fast Boot [Enabled]->[Disabled]", u"Second"});
  SaveUserDefaults();
  const Bytes favourites = CopyBytes(ElementBytes(gFavourites));
  const Bytes log = nvram.Read(kChangeLogName, kFrontEndVariableGuid);
  return {JoinParts({favourites, log}), JoinParts({favourites, log, {}, TextBytes(kShowPages)}),
          JoinParts({{}, {}, CopyVariableCacheEntry(kUserDefaultsVariable)})};
}

void FuzzOne(ConstByteSpan input) {
  Setup& machine = TheMachine();
  const std::vector<Bytes> parts = SplitParts(input, kPartCount);
  gVariableCache = machine.sound;

  machine.nvram().Write(kFavouritesName, kFrontEndVariableGuid, parts[kFavourites]);
  LoadFavourites();
  for (const MyFavEntry& favourite : gFavourites) ResolveFavourite(favourite);

  machine.nvram().Write(kChangeLogName, kFrontEndVariableGuid, parts[kChangeLog]);
  ReadChangeLog();

  gVariableCache.Assign(kUserDefaultsVariable, parts[kUserDefaults]);
  RestoreUserDefaults();
  BuildChangeLog();

  if (parts[kRequest] != TextBytes(kShowPages)) return;
  for (const auto show : {ShowLastModifiedPage, ShowFavouritesPage}) {
    machine.Call(show).Press(Key::kEnd).Press(Key::kEscape);
  }
  machine.Open("My Favorites").Press(Key::kEnd).Open("Main");
  Require(machine.FormTitle() == "Main", "the pages can be left");
}
