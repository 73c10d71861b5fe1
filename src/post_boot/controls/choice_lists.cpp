#include "post_boot/controls/choice_lists.h"

#include <map>
#include <vector>

#include "platform/heap_places.h"
#include "post_boot/options/option_names.h"
#include "post_boot/options/option_tables.h"
#include "resources/strings/common.h"
#include "setup_core/boot/legacy_order.h"
#include "setup_core/controls/control_options.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/hii/languages.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/ifr/ifr_walk.h"
#include "setup_core/variables/variable_cache.h"
#include "support/byte_writer.h"

namespace {

struct Choice {
  uint16_t string_id;
  uint16_t value;
  bool is_default = false;
};

// The string ids that a table's names have in one package, so that building a page again does not
// pile up new strings.
class NameCache {
 public:
  void BelongTo(EFI_HII_HANDLE package) {
    if (package != package_) ids_.clear();
    package_ = package;
  }

  uint16_t IdOf(EFI_HII_HANDLE package, size_t index, const std::u16string& name) {
    if (package != package_) return AddStringInAllLanguages(package, name);
    uint16_t& id = ids_.try_emplace(index, kNoString).first->second;
    if (id != kNoString && GetHiiString(package, id) == name) return id;
    // After a change, rows that are on the screen may still show the old string.
    id = id == kNoString || gValueChanged ? AddStringInAllLanguages(package, name)
                                          : SetStringInAllLanguages(package, id, name);
    return id;
  }

 private:
  EFI_HII_HANDLE package_ = nullptr;
  std::map<size_t, uint16_t> ids_;
};

NameCache gBootOptionNames;
NameCache gDriverOptionNames;

// False for a control without an opcode.
bool ReplaceChoices(CONTROL_RECORD& control, const std::vector<Choice>& choices) {
  const ScopedKeptHeap kept_heap;  // The copied control lasts as the forms do.
  IfrOp* opcode = CopyControlIfr(choices.size(), control);
  if (!opcode) return false;
  opcode->Scope = 1;

  ByteWriter scope;
  for (const Choice& choice : choices) {
    const uint8_t flags =
        EFI_IFR_TYPE_NUM_SIZE_16 | (choice.is_default ? EFI_IFR_OPTION_DEFAULT : 0);
    scope.U8(EFI_IFR_ONE_OF_OPTION_OP).U8(sizeof(EFI_IFR_ONE_OF_OPTION) + sizeof(choice.value));
    scope.Le16(choice.string_id).U8(flags).U8(EFI_IFR_TYPE_NUM_SIZE_16).Le16(choice.value);
  }
  scope.U8(EFI_IFR_END_OP).U8(sizeof(IfrOp));
  std::memcpy(reinterpret_cast<uint8_t*>(opcode) + opcode->Length, scope.bytes().data(),
              scope.size());
  control.help_id = GetIfrHelpId(opcode);
  return true;
}

std::vector<Choice> ListOptions(const OptionKind& kind, EFI_HII_HANDLE package, size_t current) {
  const bool boot = &kind == &kBootOptionKind;
  (boot ? gBootOptionNames : gDriverOptionNames).BelongTo(package);
  std::vector<Choice> choices;
  for (size_t index = 0; index < kind.table.size(); ++index) {
    if (kind.table[index].is_hidden()) continue;
    choices.push_back(
        {boot ? GetBootOptionStringId(package, index) : GetDriverOptionStringId(package, index),
         kind.table[index].number, index == current});
  }
  return choices;
}

Choice DisabledChoice(EFI_HII_HANDLE package, uint16_t marker) {
  return {AddStringInAllLanguages(package, GetOwnText(StringId::kDisabled)), marker};
}

void BuildOrderRow(CONTROL_RECORD& control, const OptionKind& kind, size_t current) {
  std::vector<Choice> choices = ListOptions(kind, control.hii_handle, current);
  choices.push_back(DisabledChoice(control.hii_handle, kind.disabled_marker));
  ReplaceChoices(control, choices);
}

void BuildDeleteList(CONTROL_RECORD& control, const OptionKind& kind) {
  if (!control.opcode) return;
  std::vector<Choice> choices = ListOptions(kind, control.hii_handle, SIZE_MAX);
  if (const IfrOp* own = FindInScope(control.opcode, EFI_IFR_ONE_OF_OPTION_OP)) {
    choices.insert(choices.begin(), {IfrField<uint16_t>(own, ifr_offset::kOptionText),
                                     IfrField<uint16_t>(own, ifr_offset::kOptionValue), true});
  }
  ReplaceChoices(control, choices);
}

uint16_t CopyToOwnPackage(EFI_HII_HANDLE package, uint16_t id) {
  return AddStringInAllLanguages(gEngineHiiHandle, GetHiiText(package, id));
}

}  // namespace

void BuildBootOptionOneOf(CONTROL_RECORD& control, size_t current) {
  BuildOrderRow(control, kBootOptionKind, current);
}

void BuildDriverOptionOneOf(CONTROL_RECORD& control, size_t current) {
  BuildOrderRow(control, kDriverOptionKind, current);
}

void BuildLegacyDeviceOneOf(CONTROL_RECORD& control, size_t current) {
  const BOOT_OPTION* option = GetBootOverrideOption();
  if (!option) return;
  std::vector<Choice> choices;
  for (const LEGACY_DEVICE_RECORD& device : option->devices) {
    choices.push_back({AddStringInAllLanguages(control.hii_handle, device.name), device.bbs_index,
                       choices.size() == current});
  }
  choices.push_back(DisabledChoice(control.hii_handle, gBootOrderDisabledMarker));

  if (!ReplaceChoices(control, choices) || control.opcode->OpCode != EFI_IFR_ONE_OF_OP) return;
  const uint16_t offset = IfrField<uint16_t>(control.opcode, ifr_offset::kStoreInfo) +
                          option->group_offset + LEGACY_DEV_ORDER_GROUP::kHeaderSize;
  SetIfrField(control.opcode, ifr_offset::kStoreInfo, offset);
}

void BuildDeleteBootOptionOneOf(CONTROL_RECORD& control) {
  BuildDeleteList(control, kBootOptionKind);
}

void BuildDeleteDriverOptionOneOf(CONTROL_RECORD& control) {
  BuildDeleteList(control, kDriverOptionKind);
}

void BuildOneOfFromTable(CONTROL_RECORD& control) {
  std::vector<Choice> choices;
  for (PLATFORM_LANGUAGE& language : gLanguageList) {
    language.name_id = SetStringInAllLanguages(gEngineHiiHandle, language.name_id, language.name);
    choices.push_back({language.name_id, static_cast<uint16_t>(choices.size())});
  }
  if (!ReplaceChoices(control, choices)) return;

  // The names are strings of our own package, and a control has only one.
  control.prompt_id = CopyToOwnPackage(control.hii_handle, GetIfrPromptId(control.opcode));
  control.help_id = CopyToOwnPackage(control.hii_handle, control.help_id);
  if (IsIfrQuestion(control.opcode)) {
    SetIfrField(control.opcode, ifr_offset::kPrompt, control.prompt_id);
    SetIfrField(control.opcode, ifr_offset::kHelp, control.help_id);
  }
  control.hii_handle = gEngineHiiHandle;
}

uint16_t GetBootOptionStringId(EFI_HII_HANDLE package, size_t index) {
  if (index >= gBootOptions.size()) return kNoString;
  return gBootOptionNames.IdOf(package, index, GetBootOptionDisplayName(gBootOptions[index]));
}

uint16_t GetDriverOptionStringId(EFI_HII_HANDLE package, size_t index) {
  if (index >= gDriverOptions.size()) return kNoString;
  return gDriverOptionNames.IdOf(package, index, gDriverOptions[index].name);
}
