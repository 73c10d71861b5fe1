#include "front_end/forms/control_row.h"

#include "front_end/forms/control_item.h"
#include "front_end/forms/control_values.h"
#include "front_end/forms/dynamic_controls.h"
#include "front_end/forms/engine_pages.h"
#include "front_end/forms/readout_labels.h"
#include "front_end/page_model/items.h"
#include "resources/pages/form_page.h"
#include "resources/strings/advanced_mode.h"
#include "setup_core/data/tables.h"

namespace {

using namespace form_page;

// The prompt of a text statement that stands for a line.
constexpr std::u16string_view kSeparatorPrompt = u":--:";

// The engine's countdown is five times the form's interval in seconds.
constexpr uint8_t kClockCountsPerTick = 5;
constexpr uint8_t kValueCountsPerTick = 10;
constexpr uint8_t kReadingInterval = 3;

bool IsShown(const CONTROL_RECORD& control) {
  return control.opcode && control.kind != CONTROL_KIND_MARKER && control.kind != CONTROL_KIND_RULE;
}

bool IsButton(const CONTROL_RECORD& control) {
  return control.kind == CONTROL_KIND_REF || control.kind == CONTROL_KIND_PASSWORD ||
         control.kind == CONTROL_KIND_ACTION || control.kind == CONTROL_KIND_ORDERED_LIST;
}

bool IsSubtitleOpcode(const CONTROL_RECORD& control) {
  return control.opcode->OpCode == EFI_IFR_SUBTITLE_OP;
}

NodeId RowId(const CONTROL_RECORD& control) {
  if (IsSubtitleOpcode(control)) return kTextRow;
  switch (control.kind) {
    case CONTROL_KIND_SUBTITLE:
    case CONTROL_KIND_TEXT:
      return kTextRow;
    case CONTROL_KIND_DATE:
    case CONTROL_KIND_TIME:
      return kDateTimeRow;
    case CONTROL_KIND_REF:
      return kReferenceRow;
    default:
      return kControlRow;
  }
}

NodeId PromptId(const MirroredControl& mirror, uint16_t form_id, const Readouts& readouts) {
  const CONTROL_RECORD& control = mirror.record;
  const bool small = form_id == form_id::kSmallPrint;
  if (IsButton(control)) return mirror.value ? kReportingButtonPrompt : kButtonPrompt;
  if (IsSubtitleOpcode(control) && small) return kSmallSubtitle;
  if (control.kind == CONTROL_KIND_SUBTITLE || IsSubtitleOpcode(control)) return kSubtitle;
  switch (control.kind) {
    case CONTROL_KIND_TEXT:
      return small ? kSmallTextPrompt : kTextPrompt;
    case CONTROL_KIND_ONE_OF:
      return kOneOfPrompt + readouts.PromptVariant();
    default:
      return kPrompt + readouts.PromptVariant();
  }
}

uint8_t RefreshInterval(const CONTROL_RECORD& control, uint16_t form_id) {
  const uint8_t countdown = control.refresh_countdown();
  if (countdown == 0 && control.has_flag(kControlRefreshId)) return 1;
  if (control.kind == CONTROL_KIND_DATE || control.kind == CONTROL_KIND_TIME) {
    return countdown / kClockCountsPerTick;
  }
  if (control.kind == CONTROL_KIND_ACTION) return countdown;
  const bool is_reading = form_id == form_id::kMonitor && control.kind == CONTROL_KIND_ONE_OF &&
                          control.is_interactive();
  if (countdown == 0) return is_reading ? kReadingInterval : 0;
  // An interval of one second must not round down to "never".
  return std::max(countdown / kValueCountsPerTick, 1);
}

}  // namespace

void AddEngineControlNodes(PageModelNode& list, const Ref<MirroredControl>& control,
                           uint16_t form_id) {
  const CONTROL_RECORD& record = control->record;
  if (!IsShown(record)) return;

  PageModelNode& row = AppendChildNode(list, WidgetType::kPackPanel, RowId(record));
  row.SetItem<ControlRowItem>(control).SetRefreshInterval(RefreshInterval(record, form_id));

  if (record.kind == CONTROL_KIND_TEXT && control->Prompt() == kSeparatorPrompt) {
    AppendChildNode(row, WidgetType::kShape, kSeparator);
    return;
  }
  if (record.kind == CONTROL_KIND_REF) AppendChildNode(row, WidgetType::kStateImage, kArrow);

  const Readouts readouts = FindReadouts(record, form_id);
  const WidgetType prompt_type =
      IsButton(record) ? WidgetType::kTextButton : WidgetType::kStaticText;
  AppendChildNode(row, prompt_type, PromptId(*control, form_id, readouts))
      .SetItem<PromptItem>(control);
  AppendReadoutLabels(row, control, readouts);
  if (!IsSubtitleOpcode(record)) SetItemPresentation(row, control, form_id);
}

bool AddEnginePageRows(PageModelNode& list, const PAGE_RECORD& page) {
  bool has_changing_list = false;
  bool shows_a_row = false;
  const auto add = [&](const Ref<MirroredControl>& control) {
    AddEngineControlNodes(list, control, page.form_id);
    shows_a_row |=
        IsShown(control->record) && GetItemConditionState(control->record) != ControlState::kHidden;
  };
  for (const CONTROL_RECORD& record : PageControls(page)) {
    const Ref<MirroredControl> control = new MirroredControl(record);
    if (!control->is_dynamic()) {
      add(control);
      continue;
    }
    has_changing_list |= control->special->type != SpecialControlType::kLanguage;
    for (const Ref<MirroredControl>& entry : ExpandDynamicControl(*control)) add(entry);
  }
  // A driver's list may be empty, as Driver Health is while every device is well.
  if (!shows_a_row) {
    PageModelNode& row = AppendChildNode(list, WidgetType::kPackPanel, kTextRow);
    AppendChildNode(row, WidgetType::kStaticText, kTextPrompt)
        .SetItem<TextItem>(StringId::kNothingListed);
  }
  return has_changing_list;
}
