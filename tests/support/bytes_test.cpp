#include <gtest/gtest.h>

#include "support/byte_reader.h"
#include "support/byte_writer.h"
#include "support/text.h"

namespace {

TEST(ByteReader, StaysFailedAfterReadingPastTheEnd) {
  const Bytes bytes = ByteWriter().Be16(0x0102).Utf16z(u"ab").U8('x').Take();
  ByteReader in(bytes);
  EXPECT_EQ(in.Le16(), 0x0201);
  EXPECT_EQ(in.Utf16z(), u"ab");
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(in.Asciiz(), "");  // No terminator.
  in.Seek(0);
  EXPECT_EQ(in.U8(), 0);
  EXPECT_FALSE(in.ok());
}

TEST(Text, ConvertsBetweenUtf8AndUtf16) {
  EXPECT_EQ(ToUtf8(u"aé語\U0001F600"), "aé語\U0001F600");
  EXPECT_EQ(FromUtf8("aé語\U0001F600"), u"aé語\U0001F600");
  EXPECT_EQ(FromUtf8("\xE8\xAA!"), u"\uFFFD!");
}

}  // namespace
