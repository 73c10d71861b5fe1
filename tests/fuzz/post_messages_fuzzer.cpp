// What other drivers print at POST, on the text screen. Each part of the input is a UTF-16 text
// behind one byte that says what is done with it: printed as a line or continued, wrapped or
// aligned into a box, or taken as the row below the logo where the message area is placed.
#include "platform/uefi/console.h"
#include "simulator/firmware.h"
#include "support/text.h"
#include "tests/fuzz/fuzzer.h"
#include "text_ui/screen/drawing.h"
#include "text_ui/screen/post_message_area.h"
#include "text_ui/screen/screen_buffer.h"
#include "text_ui/screen/text_layout.h"

namespace {

enum class Step : uint8_t { kLine, kContinue, kWrapped, kAligned, kPlaceArea, kCount };
// The low bits of a part's first byte hold its step, and the bits above them a number for it.
constexpr int kStepBits = 3;
constexpr uint8_t kWhiteOnBlue = EFI_WHITE | EFI_BACKGROUND_BLUE;
constexpr size_t kJustifications = 3;  // centre, left and right

Bytes Part(Step step, uint8_t detail, std::u16string_view text) {
  Bytes part = {static_cast<uint8_t>(static_cast<uint8_t>(step) | detail << kStepBits)};
  const ConstByteSpan bytes = ElementBytes(text);
  part.insert(part.end(), bytes.begin(), bytes.end());
  return part;
}

void ResetArea() {
  gPostMessageTop = gPostMessageLeft = gPostMessageRow = gPostMessageColumn = 0;
  gPostMessageBottom = kMaxScreenRows;
  gPostMessageRight = kMaxScreenColumns;
  gPostMessageAreaPlaced = false;
}

}  // namespace

std::vector<Bytes> MakeSeeds() {
  return {
      JoinParts({Part(Step::kLine, 0, u"line one\r\nline two"), Part(Step::kPlaceArea, 3, u"")}),
      JoinParts({Part(Step::kContinue, 0, u"10%\r25%"), Part(Step::kLine, 0, u" done")}),
      JoinParts({Part(Step::kLine, 0, u"\x1B[1;32;40mOK\x1B[m plain \\x1b[1;31mred")}),
      JoinParts({Part(Step::kWrapped, 5, u"a very long word without blanks, and 日本語 text")}),
      JoinParts({Part(Step::kAligned, 2, u"\uFFF1wide\uFFF0 \u2500\u2502 \uE000\b\x07")}),
      JoinParts({Part(Step::kPlaceArea, 30, u""), Part(Step::kLine, 0, std::u16string(500, u'x'))}),
  };
}

void FuzzOne(ConstByteSpan input) {
  static sim::Firmware firmware;
  static const bool allocated = !EFI_ERROR(AllocateScreenBuffers());
  Require(allocated, "the screen buffers are there");
  ResetScreenBuffer();
  ResetArea();

  for (const Bytes& part : SplitParts(input)) {
    if (part.empty()) continue;
    const uint8_t step_bits = part[0] & ((1 << kStepBits) - 1);
    const auto step = static_cast<Step>(step_bits % static_cast<uint8_t>(Step::kCount));
    const size_t detail = part[0] >> kStepBits;
    // A text ends at its terminator, as the protocol's callers give it.
    const std::u16string text = Utf16FromBytes(ConstByteSpan(part).subspan(1));
    switch (step) {
      case Step::kLine:
      case Step::kContinue:
        PrintPostMessage(text,
                         step == Step::kLine ? PostMessageMode::kLine : PostMessageMode::kContinue);
        break;
      case Step::kWrapped:
        DrawWrappedString(detail, detail, detail, detail, text, kWhiteOnBlue);
        break;
      case Step::kAligned:
        DrawAlignedString(detail, kMaxScreenColumns - detail, detail,
                          static_cast<Justification>(detail % kJustifications), text, kWhiteOnBlue);
        break;
      case Step::kPlaceArea:
        MovePostMessageArea(detail);
        break;
      case Step::kCount:
        break;
    }
    Require(gPostMessageRow <= gScreenRows && gPostMessageColumn <= gScreenColumns,
            "the message cursor stays on the screen");
    Require(gPostMessageTop <= gPostMessageBottom && gPostMessageBottom <= gScreenRows,
            "the message area stays on the screen");
  }
  MarkScreenDirty();
  FlushScreenBuffer();
  Require(gDirtyRowFirst == kNoDirtyRow, "the flush gets through");
}
