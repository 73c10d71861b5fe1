#include "update_client/download/update_index.h"

#include "platform/debug.h"
#include "update_client/transport/scanner.h"

namespace {

constexpr size_t kMostReleases = 20;
constexpr int kFirstYear = 2000;

// Moves `text` behind the next `tag` and gives the rest of that line, without its LF.
std::optional<std::string_view> FindValue(std::string_view& text, std::string_view tag) {
  if (!TakeUntil(text, tag)) {
    DebugPrint("can't find %a\n", tag);
    return std::nullopt;
  }
  std::string_view line = text;
  SkipAnyOf(line, " \t");
  return TakeUntil(line, "\n");
}

uint64_t LeadingNumber(std::optional<std::string_view> text) {
  return text ? TakeDecimal(*text).value_or(0) : 0;
}

void ReadDate(std::string_view date, IdexData& release) {
  release.Day = LeadingNumber(TakeUntil(date, "/"));
  release.Month = LeadingNumber(TakeUntil(date, "/"));
  release.Year = static_cast<uint8_t>(LeadingNumber(date) - kFirstYear);
  DebugPrint("Day=%d    Month=%d    Year=%d\n", release.Day, release.Month, release.Year);
}

bool ReadPath(std::string_view path, IdexData& release) {
  if (!path.empty()) path.remove_suffix(1);  // The CR.
  const char separator = path.find('\\') != std::string_view::npos ? '\\' : '/';
  const size_t first = path.find(separator);
  if (first == std::string_view::npos) {
    DebugPrint("GetPath: can't find symbol\n");
    return false;
  }
  const size_t last = path.rfind(separator);
  release.ROMPath = AsciiToWideString(path.substr(first, last - first));
  release.Name = AsciiToWideString(path.substr(last + 1));
  DebugPrint("Rom path is %s\nRom name is %s\n", release.ROMPath, release.Name);
  return !release.Name.empty();
}

void NoteIfNewest(const IdexData& release, IdexData& summary) {
  if (release.Version <= summary.Version) return;
  summary.Version = release.Version;
  summary.Name = release.Name;
  summary.ROMPath = release.ROMPath;
  DebugPrint("Now version is :%04d\n", summary.Version);
}

}  // namespace

std::vector<IdexData> AnalyzeIdx(std::string_view text) {
  const std::string rule(46, '=');
  DebugPrint("%a\nAnalyzeIdx\n%a\n", rule, rule);
  std::vector<IdexData> releases;
  while (releases.size() < kMostReleases) {
    const auto version = FindValue(text, "<version>");
    const auto date = version ? FindValue(text, "<release-date>") : std::nullopt;
    const auto path = date ? FindValue(text, "<path>") : std::nullopt;
    if (!path) break;

    IdexData release{.Version = LeadingNumber(version)};
    DebugPrint("Version=%04d\n", release.Version);
    ReadDate(*date, release);
    if (!ReadPath(*path, release)) continue;
    releases.push_back(release);
    NoteIfNewest(release, releases.front());
  }
  return releases;
}
