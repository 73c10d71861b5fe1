#include "front_end/forms/dynamic_controls.h"

#include "front_end/forms/engine_pages.h"
#include "platform/format.h"
#include "post_boot/controls/choice_lists.h"
#include "post_boot/controls/driver_health.h"
#include "post_boot/controls/order_moves.h"
#include "post_boot/options/boot_menu_items.h"
#include "post_boot/security/hdd_security.h"
#include "resources/strings/common.h"
#include "setup_core/actions/question_callback.h"
#include "setup_core/controls/condition_compare.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/ifr/ifr_walk.h"
#include "setup_core/parser/form_sets.h"
#include "setup_core/variables/variable_cache.h"
#include "support/byte_reader.h"

namespace {

using enum SpecialControlType;

bool IsSingleChoice(SpecialControlType type) {
  return type == kLanguage || type == kDeleteBootOption || type == kDeleteDriverOption;
}

uint16_t ReadListWord(uint32_t variable, size_t index) {
  uint16_t word = 0;
  GetVariableValue(variable, index * sizeof(word), sizeof(word), &word);
  return word;
}

size_t CountEntries(SpecialControlType type, uint32_t variable) {
  if (IsSingleChoice(type)) return 1;
  // These are written straight to their stores.
  if (variable == kFrontEndListVariable || type == kControllerHealth) {
    RefreshVariableCacheEntry(variable);
  }
  return ReadListWord(variable, 0);
}

bool IsLeftOut(const CONTROL_RECORD& control, SpecialControlType type, uint32_t variable,
               size_t entry) {
  if (IsSingleChoice(type)) return false;
  const bool is_menu_item =
      variable == kBootOptionCountVariable || variable == kBootMenuItemCountVariable;
  if (is_menu_item && control.kind != CONTROL_KIND_ONE_OF) {
    return !GetBootMenuItemName(entry) || IsBootMenuItemDisabled(entry);
  }
  if (!is_menu_item && variable != kDriverOptionCountVariable) return false;
  const std::vector<BOOT_OPTION>& options = is_menu_item ? gBootOptions : gDriverOptions;
  return entry >= options.size() || options[entry].is_hidden();
}

void BuildChoices(CONTROL_RECORD& control, SpecialControlType type, size_t row) {
  switch (type) {
    case kBootOption:
      return BuildBootOptionOneOf(control, row);
    case kDriverOption:
      return BuildDriverOptionOneOf(control, row);
    case kLegacyOrder:
      return BuildLegacyDeviceOneOf(control, row);
    case kLanguage:
      return BuildOneOfFromTable(control);
    case kDeleteBootOption:
      return BuildDeleteBootOptionOneOf(control);
    case kDeleteDriverOption:
      return BuildDeleteDriverOptionOneOf(control);
    default:
      return;
  }
}

// Makes the entry the one-of of a row, with that row's choices, place in the order and number.
void ResolveChoiceRow(MirroredControl& entry, size_t row) {
  CONTROL_RECORD& control = entry.record;
  const SpecialControlType type = entry.special->type;
  const IfrOp* const shared_opcode = control.opcode;
  if (!IsSingleChoice(type)) entry.prompt = Format(GetControlPrompt(control), row + 1);

  BuildChoices(control, type, row);
  if (control.opcode == shared_opcode || IsSingleChoice(type)) return;
  const auto first_row = IfrField<uint16_t>(control.opcode, ifr_offset::kStoreInfo);
  SetIfrField<uint16_t>(control.opcode, ifr_offset::kStoreInfo, first_row + row * sizeof(uint16_t));
}

std::u16string LegacyGroupTitle(const BOOT_OPTION& option) {
  constexpr uint16_t kBevDevice = 0x80;
  constexpr uint16_t kUsbDevice = 5;
  // By BBS device type, from 1.
  constexpr uint16_t kTitles[] = {StringId::kFloppyPriorities, StringId::kHardDiskPriorities,
                                  StringId::kCdRomPriorities,  StringId::kPcmciaPriorities,
                                  StringId::kUsbPriorities,    StringId::kNetworkPriorities};
  ByteReader node(option.device_path);
  node.Le32();  // The node's header.
  const uint16_t type = node.Le16();

  if (type == kUsbDevice && option.name.starts_with(u"USB")) return option.name;
  if (type >= 1 && type <= std::size(kTitles)) return GetOwnText(kTitles[type - 1]);
  return GetOwnText(type == kBevDevice ? StringId::kBevPriorities : StringId::kUnknownPriorities);
}

const PAGE_RECORD* FindDynamicFormSetPage(size_t index) {
  for (const PAGE_RECORD& page : Pages()) {
    if (page.is_bound() && (page.flags & kPageDynamic) && index-- == 0) return &page;
  }
  return nullptr;
}

void LeadToPage(MirroredControl& entry, const PAGE_RECORD* page) {
  if (!page) return;
  entry.record.target_page_id = page->page_id;
  entry.prompt = GetPageTitle(*page);
}

void LeadToFormSet(MirroredControl& entry) {
  const PAGE_RECORD* page = FindDynamicFormSetPage(entry.key);
  LeadToPage(entry, page);
  if (const auto texts = page ? GetFormSetTitle(page->hii_handle) : std::nullopt) {
    entry.prompt = GetHiiText(page->hii_handle, texts->title_id);
    entry.help = GetHiiText(page->hii_handle, texts->help_id);
  }
}

void ShowHealth(MirroredControl& entry, const std::optional<HealthEntryText>& health) {
  if (!health) return;
  entry.prompt = health->name;
  entry.value = health->state;
}

// Gives a reference the prompt of its entry. Returns false when there is no such entry.
bool ResolveDynamicPrompt(MirroredControl& entry) {
  switch (entry.special->type) {
    case kBootOption:
      entry.prompt = GetBootMenuItemName(entry.key);
      break;
    case kPageList:
      LeadToPage(entry, FindBoundPage(ReadListWord(kFrontEndListVariable, entry.key + 1)));
      break;
    case kLegacyOrder:
      if (const BOOT_OPTION* option = FindLegacyOption(entry.key)) {
        entry.prompt = LegacyGroupTitle(*option);
      }
      break;
    case kHddSecurity:
      if (const uint16_t name = LoadIdeSecDev(entry.key)) entry.prompt = GetOwnText(name);
      break;
    case kDynamicFormSet:
      LeadToFormSet(entry);
      break;
    case kDriverHealth:
      ShowHealth(entry, DescribeHealthDriver(entry.key));
      break;
    case kControllerHealth:
      ShowHealth(entry, DescribeHealthController(entry.key));
      break;
    default:
      return true;
  }
  return entry.prompt.has_value();
}

}  // namespace

std::vector<Ref<MirroredControl>> ExpandDynamicControl(const MirroredControl& control) {
  const CONTROL_RECORD& record = control.record;
  if (!record.opcode) return {};
  if (control.special->flags & kSpecialNotifyFirst) {
    NotifyQuestionChanged(record.hii_handle, record.question_id, kNoSpecialKey);
  }

  const SpecialControlType type = control.special->type;
  const uint32_t variable = FindConditionCompare(record).variable_index;
  const size_t count = CountEntries(type, variable);
  std::vector<Ref<MirroredControl>> entries;
  for (size_t i = 0; i < count && i < kNoSpecialKey; ++i) {
    if (IsLeftOut(record, type, variable, i)) continue;
    Ref<MirroredControl> entry = new MirroredControl(record);
    entry->key = i;
    if (record.kind == CONTROL_KIND_ONE_OF) ResolveChoiceRow(*entry, entries.size());
    if (record.kind == CONTROL_KIND_REF && !ResolveDynamicPrompt(*entry)) continue;
    entries.push_back(std::move(entry));
  }
  return entries;
}
