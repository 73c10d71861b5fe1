/*
 * Finds what the user has changed by comparing gSetupEntrySnapshot, a copy of the variables at
 * entry, with the working values in gVariableCache. TakeSetupEntrySnapshot() has to come first;
 * until then the functions that adopt values do nothing. Those functions move a driver's own
 * changes into the snapshot, so that both sides agree and no line results. BuildChangeLines()
 * walks the pages and turns the remaining differences into text, which WriteChangeLog() and
 * ReadChangeLog() keep in NVRAM.
 */
#include "front_end/change_log/change_log.h"

#include <algorithm>

#include "front_end/change_log/setting_text.h"
#include "front_end/forms/engine_pages.h"
#include "platform/format.h"
#include "platform/heap_places.h"
#include "platform/variable.h"
#include "platform/variables/front_end.h"
#include "setup_core/actions/form_actions.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/controls/control_value.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/parser/form_sets.h"
#include "setup_core/variables/unstored_variable.h"
#include "setup_core/variables/variable_cache.h"
#include "support/text.h"

namespace {

constexpr size_t kMaxLineLength = 99;
constexpr size_t kMaxLinesShown = 255;

constexpr EFI_GUID kProcessorFormSetGuid = "B04535E3-3004-4946-9EB7-149428983053"_guid;

// Though its form set has no prebuilt pages, this top page holds settings of the board.
constexpr uint16_t kProcessorTopForm = 0x7000;

using form_id::kNeverShown, form_id::kSmallPrint;

// Forms that show information, or that act at once.
constexpr uint16_t kUnloggedForms[] = {kNeverShown, 10022, 10023,       10024, 10025,
                                       10039,       10074, kSmallPrint, 10251, 10267};

VariableCache gSetupEntrySnapshot;

bool IsBoardFormSet(const PAGE_RECORD& page) {
  return IsInFormSet(page, kSetupFormSetGuid) || IsInFormSet(page, kProcessorFormSetGuid);
}

bool IsScanned(const PAGE_RECORD& page) {
  if (!page.is_bound() || page.form_id == 0) return false;
  // Other drivers' forms are saved as the board's are.
  if (!IsBoardFormSet(page)) return true;
  // Dynamic pages of the board's form sets are passed over, apart from the processor's top page.
  if ((page.flags & kPageDynamic) && page.form_id != kProcessorTopForm) return false;
  return std::count(std::begin(kUnloggedForms), std::end(kUnloggedForms), page.form_id) == 0;
}

// Compares the whole variable, not just the control's bytes. One changed byte therefore lets every
// control of that variable through, and AddChangeLine() narrows it down by comparing the texts.
bool HasChangedVariable(const CONTROL_RECORD& control) {
  const std::span<const uint8_t> before = gSetupEntrySnapshot[control.variable_index];
  const std::span<const uint8_t> now = gVariableCache[control.variable_index];
  return control.variable_index < gSetupEntrySnapshot.count() &&
         !std::equal(before.begin(), before.end(), now.begin(), now.end());
}

// A driver that rebuilds its form gives a new question without a store a new place, beyond what
// the snapshot holds.
bool IsQuestionSinceEntry(const CONTROL_RECORD& control) {
  // With a snapshot entry of 16 bytes, a question at offset 14 of width 4 ends at 18 and is new
  // since entry; one at offset 12 ends at 16 and was there already.
  const uint32_t index = control.variable_index;
  return IsUnstoredVariable(index) && index < gSetupEntrySnapshot.count() &&
         GetIfrVarOffset(control) + GetIfrStorageWidth(control.opcode) >
             gSetupEntrySnapshot[index].size();
}

bool IsChangeLineListed(const std::u16string& line, const std::vector<ChangeLine>& lines) {
  return std::ranges::find(lines, line, &ChangeLine::text) != lines.end();
}

// Another driver's settings are known by its form set, the board's by their page.
std::u16string PlaceOf(const PAGE_RECORD& page) {
  if (!IsBoardFormSet(page)) {
    if (const std::optional<FormSetTexts> texts = GetFormSetTitle(page.hii_handle)) {
      return GetHiiText(page.hii_handle, texts->title_id);
    }
  }
  // Also reached when another driver's form set yields no title.
  return GetPageTitle(page);
}

void AddChangeLine(const PAGE_RECORD& page, const CONTROL_RECORD& control,
                   std::vector<ChangeLine>& lines) {
  // Such a question has no old value in the snapshot to show.
  if (IsQuestionSinceEntry(control)) return;
  if (!HasChangedVariable(control) || !IsListedSetting(control)) return;
  const std::u16string before = FormatSettingValue(control, gSetupEntrySnapshot);
  const std::u16string now = FormatSettingValue(control, gVariableCache);
  // Different bytes can read the same, for instance two values that are both missing from the
  // options, and then there is nothing to list.
  if (before == now) return;
  std::u16string line =
      Format(u"%s [%s]->[%s]", GetSettingPrompt(control), before, now).substr(0, kMaxLineLength);
  // A setting that appears on several pages gives the same line each time; it is listed once, with
  // the place of the first page.
  if (IsChangeLineListed(line, lines)) return;
  lines.push_back({.text = std::move(line),
                   .place = PlaceOf(page),
                   .variable_index = control.variable_index,
                   .offset = GetIfrVarOffset(control),
                   .width = GetControlStorageWidth(control)});
}

// What the store gave when it was last read or sent, or at the setup's start.
Bytes LastKnownStoreValue(uint32_t index) {
  const std::span<const uint8_t> known = LastStoredValue(index);
  return CopyBytes(known.empty() ? gSetupEntrySnapshot[index] : known);
}

// Merges byte by byte between the last known store value, the store as it is now and the working
// value. With base 01 02 03, store 01 05 07 and working 01 02 09, the second byte becomes 05 in
// both the working value and the snapshot, while the third stays 09 because the user changed it.
void AdoptStoredChanges(uint32_t index) {
  if (!gSetupEntrySnapshot.loaded() || index >= gSetupEntrySnapshot.count()) return;
  if (HoldsToldChange(index)) return;
  const Bytes stored = ReadSetupVariable(index);
  if (stored.empty()) return;
  // Copied before NoteStoredValue() records the new bytes. Taken afterwards, the base would equal
  // `stored` and no byte would be adopted.
  const Bytes base = LastKnownStoreValue(index);
  NoteStoredValue(index, stored);
  const std::span<uint8_t> entry = gSetupEntrySnapshot[index];
  Bytes working = CopyVariableCacheEntry(index);
  bool adopted = false;
  // The lengths can differ; only bytes that all three have are compared.
  for (size_t i = 0; i < std::min({stored.size(), base.size(), working.size()}); ++i) {
    if (stored[i] == base[i] || working[i] != base[i]) continue;
    working[i] = stored[i];
    // Changing the old side too keeps the driver's byte out of the change log.
    if (i < entry.size()) entry[i] = stored[i];
    adopted = true;
  }
  if (adopted) gVariableCache.Assign(index, working);
}

// Copies `bytes` into the part of the entry that it already has.
void CopyIntoEntry(VariableCache& cache, uint32_t index, size_t offset,
                   std::span<const uint8_t> bytes) {
  if (index >= cache.count()) return;
  const std::span<uint8_t> entry = cache[index];
  if (offset >= entry.size()) return;
  // The check above keeps this subtraction from wrapping. For an entry of 8 bytes, 4 bytes at
  // offset 6 are cut to 2.
  const size_t width = std::min(bytes.size(), entry.size() - offset);
  std::copy_n(bytes.begin(), width, entry.begin() + offset);
}

}  // namespace

void TakeSetupEntrySnapshot() {
  const ScopedKeptHeap kept_heap;  // The settings at entry, for the whole setup.
  // A later call keeps the first copy, so changes are still measured from the first entry.
  if (!gSetupEntrySnapshot.loaded()) gSetupEntrySnapshot = gVariableCache;
}

void AdoptDriverChanges(const PAGE_RECORD& page) {
  if (IsInFormSet(page, kSetupFormSetGuid)) return;
  std::vector<uint32_t> read;
  for (const CONTROL_RECORD& control : PageControls(page)) {
    const uint32_t index = control.variable_index;
    // Controls often share a variable, so each index is taken once. Controls without storage, and
    // those whose variable has no store or is not in the table, have nothing to read.
    if (!GetControlStorageWidth(control) || IsUnstoredVariable(index) ||
        index >= Variables().size() || std::ranges::count(read, index) != 0) {
      continue;
    }
    read.push_back(index);
    AdoptStoredChanges(index);
  }
}

void AdoptRefreshedValue(uint32_t index, size_t offset, std::span<const uint8_t> bytes) {
  if (!gSetupEntrySnapshot.loaded()) return;
  // The engine has noted the bytes as stored, so that AdoptStoredChanges() later compares the
  // store with what it held at this refresh.
  CopyIntoEntry(gSetupEntrySnapshot, index, offset, bytes);
}

void AdoptDriverSetValue(uint32_t index, size_t offset, std::span<const uint8_t> bytes) {
  if (gSetupEntrySnapshot.loaded()) CopyIntoEntry(gSetupEntrySnapshot, index, offset, bytes);
}

std::vector<ChangeLine> BuildChangeLines() {
  std::vector<ChangeLine> lines;
  for (const PAGE_RECORD& page : Pages()) {
    if (!IsScanned(page)) continue;
    for (const CONTROL_RECORD& control : PageControls(page)) AddChangeLine(page, control, lines);
  }
  return lines;
}

std::vector<std::u16string> BuildChangeLog() {
  std::vector<std::u16string> texts;
  for (ChangeLine& line : BuildChangeLines()) texts.push_back(std::move(line.text));
  return texts;
}

void WriteChangeLog(const std::vector<std::u16string>& lines) {
  if (lines.empty()) return;
  // The time and each line end with a null character, which is what ReadChangeLog() splits on.
  std::u16string log = FormatTimeStamp() + u'\0';
  for (const std::u16string& line : lines) log += line + u'\0';
  WriteNvram(kChangeLogName, kFrontEndVariableGuid, kStoredRuntimeVariable, ElementBytes(log));
}

std::vector<std::u16string> ReadChangeLog() {
  // A variable that is missing reads as an empty log, which gives no lines.
  const Bytes log = ReadNvram(kChangeLogName, kFrontEndVariableGuid).value_or(Bytes());
  std::vector<std::u16string> lines;
  for (ConstByteSpan rest = log;
       rest.size() >= sizeof(char16_t) && lines.size() < kMaxLinesShown;) {
    const std::u16string line = Utf16FromBytes(rest);
    // Steps over the line and its null: for "ab" that is 6 bytes. The minimum covers a last line
    // that has no null, where only 4 bytes are left.
    rest = rest.subspan(std::min(rest.size(), (line.size() + 1) * sizeof(char16_t)));
    lines.push_back(line.substr(0, kMaxLineLength));
  }
  return lines;
}
