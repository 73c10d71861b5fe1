/*
 * Tests how text gets from the screen buffer to the console, and how boot messages share the
 * screen with a logo. Drawing only changes the buffer; a flush compares the dirty rows with what
 * was last written and sends the difference. Tests therefore draw, flush and then read the
 * simulated console, or put a recorder in its place to see the calls themselves. The message tests
 * add a logo, print lines before or after RedrawScreen and check the rows on which they land.
 */
#include <random>

#include "platform/format.h"
#include "support/text.h"
#include "tests/text_ui/text_screen.h"
#include "text_ui/post_state.h"
#include "text_ui/screen/ansi_escape.h"
#include "text_ui/screen/drawing.h"
#include "text_ui/screen/graphics_screen.h"
#include "text_ui/screen/post_message_area.h"
#include "text_ui/screen/screen_buffer.h"
#include "text_ui/screen/text_layout.h"
#include "text_ui/screen/text_mode.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Takes the console's place for a scope and writes down the calls.
class ConsoleRecorder : public EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL {
 public:
  // Only these four functions are set and the rest of the protocol stays null, so code that runs
  // within the scope may use no others.
  ConsoleRecorder() : EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL{} {
    OutputString = Output;
    SetAttribute = Colors;
    SetCursorPosition = Move;
    EnableCursor = Cursor;
  }
  ~ConsoleRecorder() { gST->ConOut = real_; }

  std::vector<std::string> calls;

 private:
  using Self = EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL;
  // The protocol passes itself to its functions, and the cast leads back to the recorder. Calls
  // are not passed on, so the real console misses whatever is flushed in the meantime.
  static EFI_STATUS Note(Self* self, std::string call) {
    static_cast<ConsoleRecorder*>(self)->calls.push_back(std::move(call));
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI Output(Self* self, const char16_t* text) {
    return Note(self, ToUtf8(text));
  }
  static EFI_STATUS EFIAPI Colors(Self* self, size_t colors) {
    return Note(self, Format("colors %x", colors));
  }
  static EFI_STATUS EFIAPI Move(Self* self, size_t column, size_t row) {
    return Note(self, Format("at %d,%d", column, row));
  }
  static EFI_STATUS EFIAPI Cursor(Self* self, bool on) {
    return Note(self, on ? "cursor on" : "cursor off");
  }

  // Taking over happens in this initializer, and the destructor puts the old console back.
  Self* const real_ = std::exchange(gST->ConOut, this);
};

// Marking the whole screen makes the flush look at every row; cells that have not changed are
// still not written.
void Flush() {
  MarkScreenDirty();
  FlushScreenBuffer();
}

std::vector<std::string> CallsOfFlush() {
  ConsoleRecorder recorder;
  Flush();
  return recorder.calls;
}

TEST_F(TextScreen, FlushWritesOnlyWhatChanged) {
  DrawString(11, 2, u"X", 7);
  // Eleven unchanged cells lie before the X, and these are skipped by a second move of the cursor.
  EXPECT_THAT(CallsOfFlush(), ElementsAre("cursor off", "at 0,2", "colors 7", "at 11,2", "X"));
  EXPECT_THAT(CallsOfFlush(), IsEmpty());

  // Ten unchanged cells are cheaper to write than to skip.
  DrawString(10, 3, u"Y", 7);
  EXPECT_EQ(CallsOfFlush().back(), "          Y");
}

TEST_F(TextScreen, FlushNeverWritesTheLastCell) {
  DrawString(0, 0, u"top", 7);
  // The c would fall on column 99 of row 30. Writing there makes a console scroll, which would
  // push "top" out of row 0.
  DrawString(97, 30, u"abcdef", 0x1F);
  Flush();
  EXPECT_EQ(TextAt(97, 30, 3), "ab");
  EXPECT_EQ(console().Row(0), "top");
}

TEST_F(TextScreen, ControlCharactersAndMissingGlyphsNeverReachTheConsole) {
  // Each of these characters still takes a cell and becomes a blank, so the text after it keeps
  // its column.
  DrawString(0, 30, u"a\r\nb\b\x1Bz\uE000y", 0x1F);
  EXPECT_THAT(CallsOfFlush(), testing::Contains("a  b  z y"));
}

TEST_F(TextScreen, WithoutMemoryTheFlushWritesCellByCellAndTriesAgainLater) {
  DrawString(0, 5, u"ab", 0x1F);
  MarkRowsDirty(5, 5);
  // With so low a limit the flush cannot get its memory.
  const size_t limit = std::exchange(memory().pool_block_limit, 8);
  {
    ConsoleRecorder recorder;
    FlushScreenBuffer();
    ASSERT_GE(recorder.calls.size(), 5u);
    EXPECT_THAT(std::vector(recorder.calls.begin(), recorder.calls.begin() + 5),
                ElementsAre("at 0,5", "colors 1f", "a", "b", "colors 7"));
  }
  // The row stays dirty although its cells were sent, and that is what makes the next flush try
  // again.
  EXPECT_EQ(gDirtyRowFirst, 5u);

  memory().pool_block_limit = limit;
  FlushScreenBuffer();
  EXPECT_EQ(gDirtyRowFirst, kNoDirtyRow);
  // The recorder swallowed the first attempt, so this text can only come from the second flush.
  EXPECT_EQ(TextAt(0, 5, 10), "ab");
}

// A wide glyph covers two cells, and drawing over one half of it must not leave the other half
// behind on the console. The fixed seed makes a failure repeatable.
TEST_F(TextScreen, ConsoleFollowsTheBufferThroughRandomOverdrawing) {
  const std::u16string_view texts[] = {u"a", u"日", u"日日b日", u"   ", u"a longer run of letters"};
  std::mt19937 random(1);
  for (int turn = 0; turn < 400; ++turn) {
    DrawString(random() % 40, 0, texts[random() % std::size(texts)], random() % 8 ? 0x07 : 0x1F);
    MarkRowsDirty(0, 0);
    FlushScreenBuffer();
    for (size_t column = 0; column < gScreenColumns;) {
      const char16_t character = gScreenBuffer->characters[column];
      ASSERT_EQ(console().At(column, 0).character, character) << turn << " " << column;
      ASSERT_EQ(ColorsAt(column, 0), gScreenBuffer->attributes[column]);
      // The second cell of a wide glyph holds no character of its own to compare.
      column += IsWideGlyph(character) ? 2 : 1;
    }
  }
}

TEST_F(TextScreen, EscapesColourWhatFollowsAndTakeNoCell) {
  DrawString(0, 0, u"A\x1B[1;33;mB\uFFF1\x1B[0;37;44mC", 7);
  Flush();
  EXPECT_EQ(console().Row(0), "ABC");
  // ANSI and EFI number colours differently: 1;33 is bright yellow, 0x0E, with the empty last
  // field giving black behind it, and 37;44 is light grey on blue, 0x17.
  EXPECT_THAT((std::array{ColorsAt(0, 0), ColorsAt(1, 0), ColorsAt(2, 0)}),
              ElementsAre(0x07, 0x0E, 0x17));
}

TEST_F(TextScreen, AnEscapeFieldThatNamesNoColourGivesTheFirst) {
  // The bad fields look like colours to a careless parser: 287 cut to a byte is 31, "2=" adds up
  // to 20 + 13 = 33, and "3>" to 30 + 14 = 44. Each must give colour 0 instead.
  const std::pair<std::u16string_view, uint8_t> cases[] = {
      {u"\x1B[1;33;44m", 0x1E},
      {u"\x1B[0;287;44m", 0x10},  // 287 is no byte
      {u"\x1B[0;2=;44m", 0x10},
      {u"\x1B[0;37;3>m", 0x07},
  };
  for (size_t row = 0; row < std::size(cases); ++row) {
    DrawString(0, row, u"A" + std::u16string(cases[row].first) + u"B", 0x07);
  }
  Flush();
  for (size_t row = 0; row < std::size(cases); ++row) {
    EXPECT_EQ(console().Row(row), "AB");
    EXPECT_EQ(ColorsAt(1, row), cases[row].second) << row;
  }
}

TEST(AnsiEscapes, StrippingKeepsWhatIsNoEscape) {
  // An escape may begin with the real character or with its spelling \x1b. One without its final
  // m, or with four fields, stays in the text.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"a\x1B[1;33;mb\x1B[m", u"ab"},          {u"a\\x1b[1;31;47mb", u"ab"},
      {u"a\\x1b[1;31", u"a\\x1b[1;31"},         {u"\x1B[", u"\x1B["},
      {u"\x1B[1;33;44;5m", u"\x1B[1;33;44;5m"},
  };
  for (const auto& [text, stripped] : cases) EXPECT_EQ(StripAnsiEscapes(text), stripped);
}

TEST_F(TextScreen, Wrapping) {
  const struct {
    std::u16string text;
    size_t width;
    std::vector<std::u16string> lines;
  } cases[] = {
      {u"abc def", 5, {u"abc", u"def"}},
      {u"abcdefghijkl", 5, {u"abcde", u"fghij", u"kl"}},
      {u"a\r\n\nb\rc", 5, {u"a", u"", u"b", u"c"}},
      {u"日日日", 5, {u"日日", u"日"}},
      {u"日日", 1, {u"日", u"日"}},
      {u"\x1B[44mab\ncd", 20, {u"\x1B[44mab", u"\x1B[44mcd"}},
  };
  for (const auto& [text, width, lines] : cases) EXPECT_EQ(WrapString(text, width), lines);
}

TEST_F(TextScreen, DrawingIsClippedToTheGrid) {
  DrawString(90, 30, std::u16string(500, u'x'), 0x1F);
  DrawAlignedString(50, 10, 29, Justification::kCentre, u"backwards", 7);
  DrawFrame(95, 28, 400, 400, 0x1F, true, true);
  DrawFrame(5000, 5000, 1, 1, 0x1F, true, true);
  // This index is one past the last cell the buffer can hold.
  PutScreenCell(u'Z', kMaxScreenCells);
  EXPECT_EQ(gScreenBuffer->characters[0], u' ');

  // Cells are numbered row by row: 2 * 100 + 5 is column 5 of row 2.
  PutScreenCell(u'Z', 2 * 100 + 5);
  Flush();
  EXPECT_EQ(TextAt(5, 2, 1), "Z");
  EXPECT_EQ(ColorsAt(5, 2), 0x0F);

  ResetScreenBuffer();
  FillTextRect(0, 0, 100, 31, 0x1F);
  Flush();
  // A fill as large as the grid leaves out its last column and last row.
  EXPECT_THAT((std::array{ColorsAt(98, 29), ColorsAt(99, 29), ColorsAt(98, 30)}),
              ElementsAre(0x1F, 0x07, 0x07));
}

TEST_F(TextScreen, FallsBackTo80By24WithoutAMatchingMode) {
  // No mode has 100 by 30 cells. The fallback counts as success and changes both size variables,
  // so later drawing fits the console.
  gScreenRows = 30;
  EXPECT_EQ(SetTextModeForScreenSize(), EFI_SUCCESS);
  EXPECT_THAT((std::array{gScreenColumns, gScreenRows, console().columns()}),
              ElementsAre(80, 24, 80));
}

TEST_F(TextScreen, PicksTheClosestGraphicsMode) {
  LocateGraphicsOutput();
  SetClosestGraphicsMode(780, 640);
  EXPECT_EQ(GetGraphicsResolution(), (GraphicsResolution{800, 600}));
}

class PostMessages : public TextScreen {
 protected:
  // The file only has to exist, as its single byte is never decoded; the height, in pixels, is
  // what moves the text.
  void AddLogo(size_t height) {
    constexpr EFI_GUID kLogoFile = "63819805-67BB-46EF-AA8D-1524A19A01E4"_guid;
    volume().AddSection(kLogoFile, EFI_SECTION_RAW, Bytes{1});
    host_.logo_height = height;
    LocateGraphicsOutput();
  }

  static void PrintLines(int count, int first = 1) {
    for (int line = first; line < first + count; ++line) {
      PrintPostMessage(Format(u"line %d", line), PostMessageMode::kLine);
    }
  }

  // The first pixel of the text grid, where the logo is drawn.
  static bool LogoIsShown() {
    const SavedGraphicsScreen screen = CopyGraphicsScreen();
    const auto [width, height] = screen.resolution;
    // The grid is 100 by 31 cells of 8 by 19 pixels and is centred. On a screen of 800 by 600 it
    // starts at line (600 - 589) / 2 = 5, column 0.
    return screen.pixels[(height - 31 * 19) / 2 * width + (width - 800) / 2].Red == 0xFF;
  }
};

TEST_F(PostMessages, EarlyLinesAppearBelowTheLogo) {
  // 39 pixels reach into a third row of 19, so the first line goes to row 3.
  AddLogo(39);
  PrintLines(2);
  PrintPostMessage(u"begun", PostMessageMode::kContinue);
  EXPECT_FALSE(Shows("line"));

  RedrawScreen();
  // The open line was kept from before the redraw and is continued in place.
  PrintPostMessage(u", ended", PostMessageMode::kLine);
  EXPECT_EQ(console().Row(0), "");
  EXPECT_EQ(console().Row(3), "line 1");
  EXPECT_EQ(console().Row(5), "begun, ended");
  EXPECT_TRUE(LogoIsShown());
  EXPECT_EQ(gPostState, PostState::kTextScreen);
}

TEST_F(PostMessages, DirtyBlankRowsDoNotWipeTheLogo) {
  AddLogo(39);
  MarkScreenDirty();
  RedrawScreen();
  // The buffer and the console both hold blanks here, so nothing is sent that would paint over the
  // pixels.
  EXPECT_THAT(CallsOfFlush(), IsEmpty());
}

TEST_F(PostMessages, ADialogThatClosesLeavesTheLogo) {
  AddLogo(39);
  RedrawScreen();
  SavedScreen beneath = SaveScreenBuffer();
  // The dialog reaches into the logo's last row.
  DrawFrame(30, 2, 20, 5, 0x1F, /*border=*/true, /*shadow=*/true);
  Flush();

  // Only the cells that the dialog covered are written again: no blanks go over the logo.
  ConsoleRecorder recorder;
  RestoreScreenBuffer(beneath);
  EXPECT_THAT(recorder.calls, testing::Contains("at 30,2"));
  // The frame is 20 cells wide and its shadow adds two, so a longer text would reach beyond the
  // dialog.
  for (const std::string& call : recorder.calls) EXPECT_LE(call.size(), 22u) << call;
}

TEST_F(PostMessages, LinesSurviveARedraw) {
  RedrawScreen();
  PrintLines(1);
  RedrawScreen();
  EXPECT_EQ(console().Row(0), "line 1");
}

TEST_F(PostMessages, ALogoTallerThanTheGridLeavesTheLatestLine) {
  AddLogo(5000);
  PrintLines(5);
  RedrawScreen();
  EXPECT_EQ(console().Row(30), "line 5");
  // Nothing is checked after this; printing on in the single row left must simply work.
  PrintLines(3);
}

TEST_F(PostMessages, TheAreaScrollsAtItsBottomAndAtTheScreens) {
  RedrawScreen();
  PrintLines(40);
  EXPECT_EQ(console().Row(0), "line 10");
  EXPECT_EQ(console().Row(30), "line 40");

  ClearScreen();
  gPostMessageRow = 0;
  gPostMessageBottom = 24;
  PrintLines(26);
  // The bottom row belongs to the area: rows 0 to 24 hold 25 of the 26 lines.
  EXPECT_EQ(console().Row(0), "line 2");
  EXPECT_EQ(console().Row(24), "line 26");
}

TEST_F(PostMessages, LinesKeptAtPlacingStayInsideTheArea) {
  gPostMessageBottom = 24;
  gPostMessageRight = 80;
  AddLogo(40);  // three rows
  PrintLines(26);
  RedrawScreen();
  PrintLines(2, 27);
  for (size_t row = 3; row <= 24; ++row) {
    EXPECT_EQ(console().Row(row), Format("line %d", row + 4)) << row;
  }
  for (size_t row = 25; row < 31; ++row) EXPECT_EQ(console().Row(row), "") << row;
}

TEST_F(PostMessages, LineEndsAndWrapping) {
  gPostMessageRight = 10;
  RedrawScreen();
  // A lone carriage return goes back to the start of the line: "25" covers "10" and the percent
  // sign stays. WrapString, in contrast, breaks the line there.
  PrintPostMessage(u"10%\r25\r\n0123456789abc", PostMessageMode::kLine);
  EXPECT_EQ(console().Row(0), "25%");
  EXPECT_EQ(console().Row(1), "0123456789");
  EXPECT_EQ(console().Row(2), "abc");
  EXPECT_EQ(gPostMessageRow, 3u);
}

TEST_F(PostMessages, LinesAreRepackedForANarrowerConsole) {
  PrintLines(3);
  // The kept rows are repacked while gScreenColumns still holds the old width, before the console
  // becomes narrower.
  RepackPostMessageRows(80);
  gScreenColumns = 80;
  gScreenRows = 25;
  SetTextModeForScreenSize();
  RedrawScreen();
  EXPECT_EQ(console().Row(2), "line 3");
}

}  // namespace
