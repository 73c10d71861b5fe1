#include "platform/format.h"

#include <gtest/gtest.h>

namespace {

TEST(Format, KnowsTheFirmwaresConversions) {
  const std::pair<std::string, const char*> cases[] = {
      {Format("%s/%a/%c", u"wide", "ascii", u'!'), "wide/ascii/!"},
      {Format("Boot%04X %02x", uint16_t{0xAB}, int8_t{-1}), "Boot00AB ff"},
      {Format("[%3d|%-3d|%03d|%ld]", 7, 7, -7, UINT64_MAX), "[  7|7  |-07|18446744073709551615]"},
      {Format("%r, %r", EFI_SUCCESS, EFI_COMPROMISED_DATA), "Success, Compromised Data"},
      {Format("%g", "8be4df61-93ca-11d2-aa0d-00e098032b8c"_guid),
       "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"},
      {Format("%.2s 5%%", "abc"), "ab 5%"},
      // Formats from other drivers' strings.
      {Format("%d %s %d", 1), "1  "},
      {Format("100% of %q%", 1), "100% of %q%"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

}  // namespace
