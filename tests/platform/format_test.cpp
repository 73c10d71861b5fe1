/*
 * Compares formatted text with literals, then walks the status codes to pin down which have a
 * name. A code without one prints as its hex digits, and the second test uses that to tell the two
 * kinds apart.
 */
#include "platform/format.h"

#include <gtest/gtest.h>

#include "platform/uefi/network.h"

namespace {

TEST(Format, KnowsTheFirmwaresConversions) {
  // The last two rows show that a missing argument prints as nothing and that unknown conversions
  // stay in the text.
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

// A log that reads "cut short, 8000000000000068" tells nobody that the server closed.
TEST(Format, NamesEveryStandardStatus) {
  const std::pair<EFI_STATUS, const char*> cases[] = {
      {EFI_CONNECTION_FIN, "Connection Fin"},
      {EFI_CONNECTION_RESET, "Connection Reset"},
      {EFI_CONNECTION_REFUSED, "Connection Refused"},
      {EFI_HOST_UNREACHABLE, "Host Unreachable"},
      {EFI_HTTP_ERROR, "HTTP Error"},
      {EFI_WARN_RESET_REQUIRED, "Warning Reset Required"},
      // Codes that the list leaves out.
      {kEfiErrorBit | 29, "800000000000001D"},
      {kEfiErrorBit | 107, "800000000000006B"},
      {8, "8"},
  };
  for (const auto& [status, name] : cases) EXPECT_EQ(Format("%r", status), name) << status;

  // The list: warnings 1 to 7, errors 1 to 28, 31 to 35 and 100 to 106.
  const auto is_named = [](EFI_STATUS status) {
    // For 8 both sides give "8", so it has no name; for 1 the left side is a text and they differ.
    return Format("%r", status) != Format("%X", status);
  };
  // Zero is left out, since it is success and not a warning; the error half uses the same numbers
  // with the top bit set.
  for (EFI_STATUS code = 1; code <= 106; ++code) {
    EXPECT_EQ(is_named(code), code <= 7) << code;
    EXPECT_EQ(is_named(kEfiErrorBit | code),
              code <= 28 || (code >= 31 && code <= 35) || code >= 100)
        << code;
  }
}

}  // namespace
