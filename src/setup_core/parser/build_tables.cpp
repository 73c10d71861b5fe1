#include "setup_core/parser/build_tables.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/uefi/console.h"
#include "platform/uefi/services.h"
#include "setup_core/controls/control_value.h"
#include "setup_core/data/setup_data.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/host.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/ifr/ifr_walk.h"
#include "setup_core/parser/control_store.h"
#include "setup_core/parser/reference_targets.h"
#include "setup_core/parser/refresh_events.h"
#include "setup_core/parser/retired_memory.h"
#include "setup_core/variables/default_caches.h"
#include "setup_core/variables/unstored_variable.h"
#include "support/byte_writer.h"

namespace {

constexpr size_t kMaxVariables = 299;
constexpr size_t kMaxControlsOnPage = 0xFFFD;
constexpr unsigned kErrorBoxSeconds = 20;

// A driver that rebuilds a list may give a row's question id to another item. Its prompt tells
// them apart, so a value stays with what it was chosen for.
struct UnstoredPlace {
  EFI_HII_HANDLE hii_handle;
  uint16_t question_id;
  size_t width;
  std::u16string prompt;
  uint16_t offset;
};

Bytes gFormSetBlock;
Bytes gVariableBlock;
Bytes gPageBlock;
std::optional<uint32_t> gUnstoredVariableIndex;
std::vector<UnstoredPlace> gUnstoredPlaces;

void ShowUnrecoverableError(const char16_t* text) {
  const EFI_STATUS status =
      setup_host::ShowTimedMessage(u" Unrecoverable Error", text, kErrorBoxSeconds);
  if (EFI_ERROR(status) && gST->ConOut) gST->ConOut->OutputString(gST->ConOut, text);
}

template <typename Record>
std::vector<Record> CopyRecords(OFFSET_TABLE* table) {
  std::vector<Record> records;
  for (const Record& record : RecordRange<Record>(table, table)) records.push_back(record);
  return records;
}

template <typename Record>
void WriteRecord(ByteWriter& out, const Record& record) {
  out.Write(record);
}

void WriteRecord(ByteWriter& out, const BuildPage& page) {
  PAGE_RECORD header = page.header;
  header.control_count = page.control_offsets.size();
  out.Write(header).Append(ElementBytes(page.control_offsets));
}

// Replaces `block` by an offset table that is followed by the records.
template <typename Record>
OFFSET_TABLE* WriteTable(Bytes& block, const std::vector<Record>& records) {
  const size_t table_size = sizeof(OFFSET_TABLE) + records.size() * sizeof(uint32_t);
  ByteWriter table, body;
  table.Le32(records.size());
  for (const Record& record : records) {
    table.Le32(table_size + body.size());
    WriteRecord(body, record);
  }
  RetireBlock(std::exchange(block, table.Append(body.bytes()).Take()));
  return reinterpret_cast<OFFSET_TABLE*>(block.data());
}

// Which of a list's options are suppressed cannot be asked in the middle of a parse.
size_t GetUnstoredWidth(const CONTROL_RECORD& control) {
  const size_t width = control.kind == CONTROL_KIND_ORDERED_LIST
                           ? GetControlValueWidth(control) * sizeof(uint64_t)
                           : GetIfrStorageWidth(control.opcode);
  return std::max<size_t>(width, control.value_width);
}

}  // namespace

BuildTables BuildTables::FromSetupData() {
  return {CopyRecords<FORM_SET_ID>(gSetupDataFormSets),
          CopyRecords<VARIABLE_RECORD>(gSetupDataVariableList)};
}

BuildTables BuildTables::ReopenBuildTables() {
  BuildTables tables{CopyRecords<FORM_SET_ID>(gFormSetTable),
                     CopyRecords<VARIABLE_RECORD>(gVariableList)};
  for (const PAGE_RECORD& page : Pages()) {
    tables.pages.push_back({page, {page.control_offsets().begin(), page.control_offsets().end()}});
  }
  return tables;
}

uint16_t BuildTables::GetFormSetIndex(const FORM_SET_ID& id) {
  const size_t index = std::find(form_sets.begin(), form_sets.end(), id) - form_sets.begin();
  if (index == form_sets.size()) form_sets.push_back(id);
  return index;
}

uint32_t BuildTables::AppendVariableRecord(const VARIABLE_RECORD& record) {
  variables.push_back(record);
  if (variables.size() > kMaxVariables) {
    ShowUnrecoverableError(u"Reached NXB Maximum supported variables");
  }
  return variables.size() - 1;
}

uint16_t BuildTables::AppendPageRecord(BuildPage page) {
  if (page.control_offsets.size() > kMaxControlsOnPage) {
    ShowUnrecoverableError(u"Reached NXB Maximum supported Controls");
  }
  pages.push_back(std::move(page));
  return pages.size() - 1;
}

void BuildTables::PlaceUnstoredValue(CONTROL_RECORD& control) {
  const size_t width = GetUnstoredWidth(control);
  if (width == 0 || !IsIfrQuestion(control.opcode)) return;
  if (!gUnstoredVariableIndex)
    gUnstoredVariableIndex = AppendVariableRecord(MakeUnstoredVariable());

  std::u16string prompt = GetHiiText(control.hii_handle, GetIfrPromptId(control.opcode));
  auto place = std::find_if(gUnstoredPlaces.begin(), gUnstoredPlaces.end(), [&](const auto& known) {
    return known.hii_handle == control.hii_handle && known.question_id == control.question_id &&
           known.width == width && known.prompt == prompt;
  });
  if (place == gUnstoredPlaces.end()) {
    uint16_t& used = variables[*gUnstoredVariableIndex].size;
    place = gUnstoredPlaces.insert(
        place, {control.hii_handle, control.question_id, width, std::move(prompt), used});
    used = std::min<size_t>(used + width, UINT16_MAX);
  }
  control.variable_index = *gUnstoredVariableIndex;
  SetIfrField(control.opcode, ifr_offset::kStoreInfo, place->offset);
}

void BuildTables::Finish() {
  const ScopedTpl held = HoldRefreshEvents();
  FinishFormSetTable();
  FinishVariableTable();
  FinishPageTable();
}

void BuildTables::FinishFormSetTable() { gFormSetTable = WriteTable(gFormSetBlock, form_sets); }

void BuildTables::FinishVariableTable() {
  gVariableList = WriteTable(gVariableBlock, variables);
  MatchCachesToVariableTable();
}

void BuildTables::FinishPageTable() {
  gPageList = WriteTable(gPageBlock, pages);
  gPageData = gPageBlock.data();
  gControlData = GetControlStoreBase();
  ForEachBoundControl(ResolveReferenceTarget);
}

void FreeRebuiltTables() {
  UsePrebuiltTables();
  // The next parse may give the added variables other indices.
  MatchCachesToVariableTable();
  for (Bytes* block : {&gFormSetBlock, &gVariableBlock, &gPageBlock}) *block = Bytes();
  gUnstoredVariableIndex.reset();
  gUnstoredPlaces.clear();
  FreeControlStore();
  FreeRetiredBlocks();
}
