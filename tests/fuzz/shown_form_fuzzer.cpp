// Another driver's forms as the graphical setup shows and edits them. The input is the package's
// opcodes, behind a byte that says on which row the editing begins.
#include "board/setup/form_set_driver.h"
#include "forms/demo.h"
#include "front_end/advanced_mode/form_pages.h"
#include "setup_core/data/tables.h"
#include "tests/fuzz/form_opcodes.h"
#include "tests/fuzz/fuzzer.h"
#include "tests/harness/setup_machine.h"
#include "tests/setup_core/ifr_builder.h"

namespace {

constexpr int kRowChoices = 8;
constexpr int kRowsEdited = 3;
constexpr size_t kPagesShown = 4;

std::vector<uint16_t> PagesOf(EFI_HII_HANDLE handle) {
  std::vector<uint16_t> pages;
  for (const PAGE_RECORD& page : Pages()) {
    if (page.is_bound() && page.hii_handle == handle && pages.size() < kPagesShown) {
      pages.push_back(page.page_id);
    }
  }
  return pages;
}

// The keys may have opened a dialog, or ended the setup.
bool ShowsForms(SetupMachine& machine) {
  return machine.state() == sim::RunState::kRunning && machine.ShownPage() == "advanced mode";
}

void EditRows(SetupMachine& machine, int first_row) {
  machine.Press(Key::kDown, first_row);
  for (int row = 0; row < kRowsEdited; ++row) {
    machine.Press('+').Press(Key::kEnter).Press('1').Press(Key::kEnter).Press(Key::kDown);
  }
}

}  // namespace

std::vector<Bytes> MakeSeeds() {
  return {Bytes{0} + OpcodesOf(demo_forms::card_set::kFormSet),
          Bytes{3} + OpcodesOf(demo_forms::card_set::kFormSet)};
}

void FuzzOne(ConstByteSpan input) {
  if (input.empty()) return;
  board::CompiledFormSet forms = demo_forms::card_set::kFormSet;
  const Bytes packages = WithOpcodes(forms, input.subspan(1));
  forms.package_list = packages;

  // A start takes as long as many inputs, so the setup stays open while the card comes and goes.
  static SetupMachine machine;
  if (!ShowsForms(machine)) machine.PowerOnIntoSetup();
  board::FormSetDriver driver(forms);
  machine.Call([&] { driver.Install(); });
  for (const uint16_t page : PagesOf(driver.hii_handle())) {
    if (!ShowsForms(machine)) break;
    machine.Call([=] { ShowEnginePage(page); });
    EditRows(machine, input[0] % kRowChoices);
    if (!ShowsForms(machine)) machine.Press(Key::kEscape);
  }
  driver.Uninstall();
  machine.Wait(Machine::kSettleTime);
}
