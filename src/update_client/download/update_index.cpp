#include "update_client/download/update_index.h"

#include "platform/debug.h"
#include "update_client/transport/scanner.h"

namespace {

constexpr int kFirstYear = 2000;

// Moves `text` behind the next `tag` and gives the rest of that line, without its LF or CR LF:
// indexes are written with either.
std::optional<std::string_view> FindValue(std::string_view& text, std::string_view tag) {
  if (!TakeUntil(text, tag)) {
    DebugPrint("can't find %a\n", tag);
    return std::nullopt;
  }
  std::string_view line = text;
  SkipAnyOf(line, " \t");
  std::optional<std::string_view> value = TakeUntil(line, "\n");
  if (value && value->ends_with('\r')) value->remove_suffix(1);
  return value;
}

uint64_t LeadingNumber(std::optional<std::string_view> text) {
  return text ? TakeDecimal(*text).value_or(0) : 0;
}

void ReadDate(std::string_view date, IdexData& release) {
  release.Day = LeadingNumber(TakeUntil(date, "/"));
  release.Month = LeadingNumber(TakeUntil(date, "/"));
  release.Year = static_cast<uint8_t>(LeadingNumber(date) - kFirstYear);
  DebugPrint("Day=%d    Month=%d    Year=%d\n", uint8_t{release.Day}, uint8_t{release.Month},
             uint16_t{release.Year});
}

// The folder and the name.
std::optional<std::pair<std::string_view, std::string_view>> ReadPath(std::string_view path) {
  const char separator = path.find('\\') != std::string_view::npos ? '\\' : '/';
  const size_t first = path.find(separator);
  if (first == std::string_view::npos) {
    DebugPrint("GetPath: can't find symbol\n");
    return std::nullopt;
  }
  const size_t last = path.rfind(separator);
  const std::string_view folder = path.substr(first, last - first);
  const std::string_view name = path.substr(last + 1);
  DebugPrint("Rom path is %a\nRom name is %a\n", folder, name);
  if (name.empty()) {
    DebugPrint("Update index: a release without a file name is left out\n");
    return std::nullopt;
  }
  return std::pair(folder, name);
}

void NoteIfNewest(const IdexData& release, IdexData& summary) {
  if (release.Version <= summary.Version) return;
  summary.Version = release.Version;
  summary.Name = release.Name;
  summary.ROMPath = release.ROMPath;
  DebugPrint("Now version is :%04d\n", uint64_t{summary.Version});
}

}  // namespace

char16_t* UpdateIndex::Keep(std::string_view text) {
  return texts_.emplace_back(AsciiToWideString(text)).data();
}

UpdateIndex AnalyzeIdx(std::string_view text) {
  const std::string rule(46, '=');
  DebugPrint("%a\nAnalyzeIdx\n%a\n", rule, rule);
  UpdateIndex index;
  while (index.count_ < index.entries_.size()) {
    const auto version = FindValue(text, "<version>");
    const auto date = version ? FindValue(text, "<release-date>") : std::nullopt;
    const auto path = date ? FindValue(text, "<path>") : std::nullopt;
    if (!path) break;

    IdexData release{.Version = LeadingNumber(version)};
    DebugPrint("Version=%04d\n", uint64_t{release.Version});
    ReadDate(*date, release);
    const auto folder_and_name = ReadPath(*path);
    if (!folder_and_name) continue;
    release.ROMPath = index.Keep(folder_and_name->first);
    release.Name = index.Keep(folder_and_name->second);
    index.entries_[index.count_++] = release;
    NoteIfNewest(release, index.entries_.front());
  }
  return index;
}
