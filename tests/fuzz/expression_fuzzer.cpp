// The expressions of form packages, far faster than form_package_fuzzer gets to them. Each operator
// of the input is its opcode, the size of its operands, and those.
#include "setup_core/expressions/evaluator.h"
#include "simulator/hii/package_list.h"
#include "support/byte_reader.h"
#include "tests/fuzz/fuzzer.h"
#include "tests/setup_core/engine_fixture.h"

namespace {

constexpr uint8_t kLongestOperands = 31;

// Text operators add their results to the form set's strings, which then take longer to search.
constexpr int kInputsOfASession = 500;

class Session : public EngineTest {
 public:
  Session() : EngineTest(sim::PackageList().Serialise()) {
    EnterSetup();
    control_ = &Control(u"Label");
  }

  void Evaluate(const Bytes& operators) {
    const Bytes expression = Scope(Op(EFI_IFR_VALUE_OP), operators);
    EXPRESSION_VALUE value;
    EvaluateExpression(*control_, reinterpret_cast<const IfrOp*>(expression.data()), &value);
  }

 private:
  void TestBody() override {}

  const CONTROL_RECORD* control_;
};

Bytes ReadOperators(ConstByteSpan input) {
  ByteWriter operators;
  for (ByteReader in(input); !in.at_end();) {
    const uint8_t opcode = in.U8();
    const ConstByteSpan operands = in.Bytes(in.U8() & kLongestOperands);
    if (!in.ok()) break;
    operators.U8(opcode).U8(sizeof(IfrOp) + operands.size()).Append(operands);
  }
  return operators.Take();
}

}  // namespace

std::vector<Bytes> MakeSeeds() {
  const Bytes number = {EFI_IFR_UINT64_OP, 8, 2, 0, 0, 0, 0, 0, 0, 0};
  const Bytes text = {EFI_IFR_STRING_REF1_OP, 2, 2, 0};
  std::vector<Bytes> seeds;
  for (uint8_t opcode = EFI_IFR_EQ_ID_VAL_OP; opcode <= EFI_IFR_CATENATE_OP; ++opcode) {
    seeds.push_back(text + text + number + Bytes{opcode, 2, 1, 0});
  }
  return seeds;
}

void FuzzOne(ConstByteSpan input) {
  static std::optional<Session> session;
  static int inputs = 0;
  if (inputs++ % kInputsOfASession == 0) session.emplace();
  session->Evaluate(ReadOperators(input));
}
