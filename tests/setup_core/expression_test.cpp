#include "platform/format.h"
#include "setup_core/expressions/evaluator.h"
#include "setup_core/hii/hii_protocols.h"
#include "support/text.h"
#include "tests/setup_core/engine_fixture.h"

namespace {

class Expressions : public EngineTest {
 protected:
  struct Case {
    Bytes code;
    std::string expected;
  };

  void SetUp() override { EnterSetup(); }

  static Bytes N(uint64_t number) { return Op(EFI_IFR_UINT64_OP, number); }
  uint16_t Id(std::u16string_view text) {
    return AddStringInAllLanguages(demo_.hii_handle(), text);
  }
  Bytes S(std::u16string_view text) { return Op(EFI_IFR_STRING_REF1_OP, Id(text)); }

  // A number in hexadecimal, a text in quotes, a boolean, "undefined", or the error.
  std::string Evaluate(const Bytes& code) {
    const Bytes value_op = Scope(Op(EFI_IFR_VALUE_OP), code);
    EXPRESSION_VALUE value;
    const EFI_STATUS status = EvaluateExpression(
        Control(u"Limit"), reinterpret_cast<const IfrOp*>(value_op.data()), &value);
    if (EFI_ERROR(status)) return Error(status);
    if (value.is_string()) return "'" + ToUtf8(GetHiiText(demo_.hii_handle(), value.number)) + "'";
    if (value.is_boolean()) return value.number ? "true" : "false";
    return value.is_defined() ? Format("%X", value.number) : "undefined";
  }

  static std::string Error(EFI_STATUS status) { return Format("%r", status); }

  void Check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(Evaluate(c.code), c.expected) << &c - cases.begin();
  }

  const std::string kInvalid = Error(EFI_INVALID_PARAMETER);
  const std::string kUnsupported = Error(EFI_UNSUPPORTED);
  const Bytes kTrue = Op(EFI_IFR_TRUE_OP);
  const Bytes kFalse = Op(EFI_IFR_FALSE_OP);
};

TEST_F(Expressions, ComputeWithNumbersAndBooleans) {
  Check({
      {N(1) + N(2) + Op(EFI_IFR_SUBTRACT_OP), "FFFFFFFFFFFFFFFF"},
      {N(3) + N(0x100000002) + Op(EFI_IFR_MULTIPLY_OP), "6"},
      {N(17) + N(5) + Op(EFI_IFR_MODULO_OP), "2"},
      {N(1) + N(0x100000000) + Op(EFI_IFR_DIVIDE_OP), kInvalid},
      {N(1) + N(65) + Op(EFI_IFR_SHIFT_LEFT_OP), "2"},
      {Op(EFI_IFR_ONES_OP) + N(60) + Op(EFI_IFR_SHIFT_RIGHT_OP), "F"},
      {N(6) + Op(EFI_IFR_BITWISE_NOT_OP) + N(7) + Op(EFI_IFR_BITWISE_AND_OP), "1"},
      {N(4) + Op(EFI_IFR_DUP_OP) + Op(EFI_IFR_ADD_OP), "8"},
      {Op(EFI_IFR_ONES_OP) + Op(EFI_IFR_ZERO_OP) + Op(EFI_IFR_LESS_THAN_OP), "true"},
      {Op(EFI_IFR_VERSION_OP), "231"},
      {kTrue + N(1) + N(2) + Op(EFI_IFR_CONDITIONAL_OP), "2"},
      {N(1) + N(1) + N(2) + Op(EFI_IFR_CONDITIONAL_OP), kInvalid},
      {kTrue + kFalse + Op(EFI_IFR_OR_OP) + Op(EFI_IFR_NOT_OP), "false"},
      {kTrue + N(1) + Op(EFI_IFR_AND_OP), kInvalid},
      {Op(EFI_IFR_UNDEFINED_OP) + N(1) + Op(EFI_IFR_EQUAL_OP), kInvalid},
      {N(1) + N(2), kInvalid},
      {N(1) + Op(EFI_IFR_ADD_OP), Error(EFI_ACCESS_DENIED)},
      {Op(EFI_IFR_RULE_REF_OP, uint8_t{9}), "undefined"},
  });
}

TEST_F(Expressions, ComputeWithTexts) {
  const auto with = [](uint8_t opcode, uint8_t option) { return Op(opcode, option); };
  Check({
      {S(u"a--b--c") + S(u"--") + N(2) + Op(EFI_IFR_TOKEN_OP), "'c'"},
      {S(u"a--b--c") + S(u"--") + N(3) + Op(EFI_IFR_TOKEN_OP), "''"},
      {S(u"abc") + S(u"B") + N(0) + with(EFI_IFR_FIND_OP, 1), "1"},
      {S(u"abc") + S(u"B") + N(0) + with(EFI_IFR_FIND_OP, 0), "FFFFFFFFFFFFFFFF"},
      {S(u"abcd") + N(1) + N(2) + Op(EFI_IFR_MID_OP), "'bc'"},
      {S(u"abcd") + N(9) + N(2) + Op(EFI_IFR_MID_OP), "''"},
      {N(1) + N(1) + N(2) + Op(EFI_IFR_MID_OP), kUnsupported},
      {S(u"ab1c") + S(u"09") + N(0) + with(EFI_IFR_SPAN_OP, 0), "2"},
      {S(u"abc") + S(u"az") + N(0) + with(EFI_IFR_SPAN_OP, 1), "3"},
      {S(u"a") + S(u"b") + Op(EFI_IFR_CATENATE_OP) + Op(EFI_IFR_TO_UPPER_OP), "'AB'"},
      {S(u"a*c") + S(u"abbc") + Op(EFI_IFR_MATCH_OP), "true"},
      {S(u"abc") + S(u"abd") + Op(EFI_IFR_LESS_THAN_OP), "true"},
      {S(u"abc") + Op(EFI_IFR_LENGTH_OP), "3"},
      {N(1) + Op(EFI_IFR_LENGTH_OP), kInvalid},
      {S(u"true") + Op(EFI_IFR_TO_BOOLEAN_OP), "true"},
      {S(u"True") + Op(EFI_IFR_TO_BOOLEAN_OP), "undefined"},
      {S(u"is 0x1f") + Op(EFI_IFR_TO_UINT_OP), "1F"},
      {S(u"31") + Op(EFI_IFR_TO_UINT_OP), "0"},
      {S(u"0x11112222333344445") + Op(EFI_IFR_TO_UINT_OP), Error(EFI_BUFFER_TOO_SMALL)},
      {N(-2) + with(EFI_IFR_TO_STRING_OP, 0), "'-2'"},
      {N(255) + with(EFI_IFR_TO_STRING_OP, 2), "'ff'"},
      {kFalse + with(EFI_IFR_TO_STRING_OP, 0), "'False'"},
      {N(0x7000) + Op(EFI_IFR_STRING_REF2_OP), "''"},
  });
}

TEST_F(Expressions, ReadQuestions) {
  const uint16_t limit = demo_forms::demo_set::kLimitQuestion;
  const uint16_t depth = demo_forms::card_set::kDepthQuestion;
  const uint16_t card_path = Id(*GetPackageListPathText(card_.hii_handle()));
  Check({
      {Op(EFI_IFR_THIS_OP), "14"},
      {Op(EFI_IFR_EQ_ID_ID_OP, limit, limit), "true"},
      {Op(EFI_IFR_EQ_ID_VAL_LIST_OP, limit, uint16_t{2}, uint16_t{1}, uint16_t{20}), "true"},
      {Op(EFI_IFR_EQ_ID_VAL_LIST_OP, limit, uint16_t{900}, uint16_t{1}), kInvalid},
      {Op(EFI_IFR_QUESTION_REF1_OP, uint16_t{0x6000}), "0"},
      {N(limit) + Op(EFI_IFR_QUESTION_REF2_OP), "14"},
      {N(0x10000) + Op(EFI_IFR_QUESTION_REF2_OP), Error(EFI_NOT_FOUND)},
      {N(depth) + Op(EFI_IFR_QUESTION_REF3_OP, uint16_t{0}, demo_forms::card_set::kGuid), "5"},
      {N(depth) + Op(EFI_IFR_QUESTION_REF3_OP, card_path), "5"},
  });
}

}  // namespace
