/*
 * Fills two protocol tables for collation and one for device path text with functions that keep no
 * state, and installs all three. Comparison, pattern matching and case conversion rest on the same
 * Latin-1 letter test, so they agree on which letters are equal. Path text is built in a local
 * string and handed out as a copy.
 */
#include "simulator/services/text_services.h"

#include "platform/device_path.h"
#include "platform/format.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/uefi/collation.h"
#include "support/text.h"

namespace sim {
namespace {

using Collation = EFI_UNICODE_COLLATION_PROTOCOL;

constexpr char16_t kCaseDistance = u'a' - u'A';

// The sign ÷ lies within the range but is no letter: without the exception it would turn into ×,
// which is 32 below it.
bool IsLower(char16_t c) { return IsAsciiLower(c) || (c >= u'à' && c <= u'þ' && c != u'÷'); }
char16_t Upper(char16_t c) { return IsLower(c) ? c - kCaseDistance : c; }
char16_t Lower(char16_t c) { return IsLower(c + kCaseDistance) ? c + kCaseDistance : c; }

intptr_t EFIAPI Compare(Collation*, const char16_t* a, const char16_t* b) {
  // A shorter b also ends the loop, as its terminator differs from the character in a, so neither
  // string is read past its end.
  for (; *a && Upper(*a) == Upper(*b); ++a) ++b;
  return Upper(*a) - Upper(*b);
}

// `set` is what stands between the brackets of "[a-f0]".
bool IsInSet(char16_t c, std::u16string_view set) {
  for (size_t i = 0; i < set.size(); ++i) {
    const char16_t first = set[i];
    // In "a-f0" this step takes a to f as one range and leaves 0 as a single character; a hyphen
    // at the end stands for itself.
    if (i + 2 < set.size() && set[i + 1] == u'-') i += 2;
    if (Upper(c) >= Upper(first) && Upper(c) <= Upper(set[i])) return true;
  }
  return false;
}

bool Matches(std::u16string_view text, std::u16string_view pattern) {
  if (pattern.empty()) return text.empty();
  // The star first stands for nothing, else takes one character and stays in the pattern for the
  // rest.
  if (pattern[0] == u'*')
    return Matches(text, pattern.substr(1)) || (!text.empty() && Matches(text.substr(1), pattern));
  if (text.empty()) return false;
  if (pattern[0] == u'[') {
    const size_t close = pattern.find(u']');
    return close != std::u16string_view::npos && IsInSet(text[0], pattern.substr(1, close - 1)) &&
           Matches(text.substr(1), pattern.substr(close + 1));
  }
  return (pattern[0] == u'?' || Upper(pattern[0]) == Upper(text[0])) &&
         Matches(text.substr(1), pattern.substr(1));
}

bool EFIAPI Match(Collation*, const char16_t* text, const char16_t* pattern) {
  return Matches(text, pattern);
}

template <char16_t (*kConvert)(char16_t)>
void EFIAPI ConvertCase(Collation*, char16_t* text) {
  for (; *text; ++text) *text = kConvert(*text);
}

std::u16string NodeText(const DevicePathNode* node) {
  if (IsNode(node, MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP)) return Utf16FromBytes(NodeData(node));
  std::u16string data;
  // Bytes 01 0A in a node of type 3 and subtype 5 give "Path(3,5,010A)".
  for (const uint8_t byte : NodeData(node)) data += Format(u"%02X", byte);
  return Format(u"Path(%d,%d,%s)", node->Type, node->SubType, data);
}

char16_t* EFIAPI NodeToText(const DevicePathNode* node, bool, bool) {
  return node ? DuplicateWideString(NodeText(node)) : nullptr;
}

char16_t* EFIAPI PathToText(const DevicePathNode* path, bool, bool) {
  if (!path) return nullptr;
  std::u16string text;
  for (const DevicePathNode* node : NodesOf(path))
    text += (text.empty() ? u"" : u"/") + NodeText(node);
  return DuplicateWideString(text);
}

Collation gCollation = {Compare, Match, ConvertCase<Lower>, ConvertCase<Upper>, nullptr,
                        nullptr, "en"};
Collation gCollation1 = {Compare, Match, ConvertCase<Lower>, ConvertCase<Upper>, nullptr,
                         nullptr, "eng"};
EFI_DEVICE_PATH_TO_TEXT_PROTOCOL gPathToText = {NodeToText, PathToText};

}  // namespace

void InstallTextServices() {
  EFI_HANDLE handle = nullptr;
  InstallProtocol(handle, &gCollation);
  // Both collation tables have the same C++ type, so this edition is told apart by naming its
  // GUID.
  InstallProtocol(handle, &gCollation1, kUnicodeCollation1ProtocolGuid);
  InstallProtocol(handle, &gPathToText);
}

}  // namespace sim
