// Another driver's form package with its expressions: parsed, evaluated, changed and saved. The
// input is the package's opcodes, behind a byte that says whose package it replaces, and when.
#include "setup_core/actions/form_actions.h"
#include "setup_core/actions/prepare_setup.h"
#include "setup_core/actions/question_callback.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/controls/conditions.h"
#include "setup_core/controls/control_defaults.h"
#include "setup_core/controls/control_options.h"
#include "setup_core/controls/control_value.h"
#include "setup_core/parser/form_sets.h"
#include "setup_core/parser/package_updates.h"
#include "setup_core/variables/default_caches.h"
#include "simulator/hii/package_list.h"
#include "tests/fuzz/form_opcodes.h"
#include "tests/fuzz/fuzzer.h"
#include "tests/setup_core/engine_fixture.h"

namespace {

// The bits of the first byte.
constexpr uint8_t kHasPrebuiltPages = 1;
constexpr uint8_t kArrivesDuringSetup = 2;

// Run asks for the set with the same bit by which it picks the driver, so the replaced package and
// its driver stay together.
const board::CompiledFormSet& ReplacedSet(uint8_t mode) {
  return mode & kHasPrebuiltPages ? demo_forms::demo_set::kFormSet : demo_forms::card_set::kFormSet;
}

// A form set in which each operator hides a text, given operands of these kinds.
Bytes OperatorSeed(const Bytes& operands) {
  Bytes texts;
  for (uint8_t opcode = EFI_IFR_EQ_ID_VAL_OP; opcode <= EFI_IFR_CATENATE_OP; ++opcode) {
    // The operands come first because the expressions are in postfix order. Three numbers of 1
    // follow each opcode, whether or not the operator reads that many.
    const Bytes expression = operands + Op(opcode, uint16_t{1}, uint16_t{1}, uint16_t{1});
    // The end opcode lies within this range, but here it would close the scope in the middle of
    // the expression.
    if (opcode == EFI_IFR_END_OP) continue;
    texts = texts + Scope(Op(EFI_IFR_SUPPRESS_IF_OP), expression + TextOp());
  }
  const Bytes form = Scope(Op(EFI_IFR_FORM_OP, uint16_t{1}, uint16_t{2}), texts);
  // The leading zero is the mode byte: neither bit is set, so this replaces the card set, whose
  // GUID it bears, before setup starts.
  return Bytes{0} + Scope(Op(EFI_IFR_FORM_SET_OP, demo_forms::card_set::kGuid, uint16_t{2},
                             uint16_t{2}, uint8_t{0}),
                          form);
}

// Puts one control through what setup does with it: conditions, options, text, default and value.
// The callback comes last, and just for controls that can be changed, with the old value saved
// before it runs.
void UseControl(const CONTROL_RECORD& control) {
  EvaluateControlConditions(control);
  GetControlOptions(control);
  GetControlText(control);
  ComputeDefaultExpression(control);
  RefreshControlValue(control);
  if (control.is_interactive()) {
    SaveOldQuestionValue(&control);
    InvokeQuestionCallback(control, control.question_id, EngineAction::kChanging);
  }
}

class Session : public EngineTest {
 public:
  // Installing the driver's own strings would take longer than all the rest.
  Session() : EngineTest(sim::PackageList().Serialise()) {}

  void Run(uint8_t mode, ConstByteSpan opcodes) {
    const board::FormSetDriver& driver = mode & kHasPrebuiltPages ? demo_ : card_;
    const Bytes packages = WithOpcodes(ReplacedSet(mode), opcodes);

    // The two ways a package can reach setup. During setup, the update is held as a pending notify
    // until it is applied; otherwise it is in place before the engine loads, and PrepareSetupData
    // meets it with all the others.
    if (mode & kArrivesDuringSetup) {
      EnterSetup();
      Update(driver, packages);
      ApplyPendingPackageNotifies();
    } else {
      Update(driver, packages);
      LoadEngine(demo_forms::kForms.setup_data);
      // Refusing the package is a permitted outcome, and leaves no pages to use.
      if (EFI_ERROR(PrepareSetupData())) return;
    }
    UsePagesOf(driver.hii_handle());
    // Runs after the pages have been used, so that the save covers the defaults of the whole setup
    // and not just those of one page.
    LoadDefaults(gStdDefaultsCache, nullptr);
    SaveAllSettings();
    FreeParsedFormSets();
  }

 private:
  // Google Test leaves this abstract. Defining it lets FuzzOne create a Session directly, without
  // the test runner.
  void TestBody() override {}

  static void UsePagesOf(EFI_HII_HANDLE handle) {
    for (uint32_t index = 0; index < Pages().size(); ++index) {
      const PAGE_RECORD* page = FindBoundPage(index);
      // Skips indexes without a bound page and the pages of other drivers, which the input did not
      // replace.
      if (!page || page->hii_handle != handle) continue;
      for (const CONTROL_RECORD& control : PageControls(*page)) UseControl(control);
      // The defaults are loaded through the page's first control, so a page without controls has
      // to be passed over.
      if (!PageControls(*page).empty()) {
        LoadPageDefaults(PageControls(*page)[0], EFI_HII_DEFAULT_CLASS_STANDARD);
      }
      ShowInconsistencyError(*page);
      // Applied before it is discarded, as discarding first would leave no changes to apply.
      ApplyForm(index);
      DiscardForm(index);
    }
  }
};

}  // namespace

std::vector<Bytes> MakeSeeds() {
  std::vector<Bytes> seeds;
  // Runs from 0 to 3, which is both form sets, each arriving before and during setup.
  for (uint8_t mode = 0; mode <= (kHasPrebuiltPages | kArrivesDuringSetup); ++mode) {
    seeds.push_back(Bytes{mode} + OpcodesOf(ReplacedSet(mode)));
  }
  const Bytes number = Op(EFI_IFR_UINT64_OP, uint64_t{2});
  const Bytes text = Op(EFI_IFR_STRING_REF1_OP, uint16_t{2});
  // The pairings give operators both operands of the type they want and ones of the wrong type.
  for (const Bytes& operands :
       {number + number, text + text + number, text + number + number, text + text}) {
    seeds.push_back(OperatorSeed(operands));
  }
  return seeds;
}

void FuzzOne(ConstByteSpan input) {
  // Each input gets a new Session, so no parsed form or changed value carries over to the next. An
  // empty input has no mode byte and is passed over.
  if (!input.empty()) Session().Run(input[0], input.subspan(1));
}
