#include "setup_core/parser/prebuilt_pages.h"

#include "setup_core/data/setup_data.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/parser/control_store.h"
#include "setup_core/parser/parsed_form_sets.h"
#include "setup_core/parser/question_scope.h"
#include "setup_core/parser/refresh_events.h"
#include "setup_core/parser/root_page.h"

namespace {

bool HasChanged(const FormPackage& package) {
  const RecordRange<FORM_SET_ID> prebuilt(gSetupDataFormSets, gSetupDataFormSets);
  for (size_t index = 1; index < prebuilt.size() && index <= gFormPackageLengths.size(); ++index) {
    if (prebuilt[index] == package.id() &&
        gFormPackageLengths[index - 1].length != package.length()) {
      return true;
    }
  }
  return false;
}

// In the blob the two opcode fields hold offsets: from the package, and from the first of them.
void Relocate(CONTROL_RECORD& control, const FormPackage& package) {
  const auto opcode = reinterpret_cast<intptr_t>(control.opcode);
  const auto condition = reinterpret_cast<intptr_t>(control.condition);
  control.opcode = package.OpcodeAt(opcode);
  control.condition = condition != 0 ? package.OpcodeAt(opcode + condition) : nullptr;
}

class PageBinder {
 public:
  explicit PageBinder(BuildTables& tables) : tables_(tables) {}

  void BindAll() {
    StartRootPage(tables_);
    new_indices_.push_back(kRootPage);
    // Entries added to the root page from here on have their final targets.
    prebuilt_controls_ = tables_.pages[kRootPage].control_offsets;
    for (size_t index = 1; index < PrebuiltPages().size(); ++index) {
      new_indices_.push_back(TakePage(PrebuiltPages()[index]));
    }
    Renumber();
  }

 private:
  // Returns the index of the page that stands for the prebuilt one, or kNoPage.
  uint16_t TakePage(const PAGE_RECORD& prebuilt) {
    PARSED_FORM_SET* form_set = FindParsedFormSet(prebuilt);
    if (!form_set) return CopyPage(prebuilt, nullptr);
    form_set->prebuilt = true;
    if (!HasChanged(*form_set->package)) {
      form_set->parsed = true;
      return CopyPage(prebuilt, form_set);
    }
    if (!form_set->parsed) ParseLive(tables_, *form_set);
    for (const BuildPage& page : tables_.pages) {
      if (page.header.hii_handle == form_set->hii_handle &&
          page.header.form_id == prebuilt.form_id) {
        return page.header.page_id;
      }
    }
    return kNoPage;
  }

  uint16_t CopyPage(const PAGE_RECORD& prebuilt, const PARSED_FORM_SET* form_set) {
    BuildPage page{prebuilt};
    page.header.hii_handle = form_set ? form_set->hii_handle : nullptr;
    page.header.page_id = tables_.pages.size();
    for (const CONTROL_RECORD& control :
         RecordRange<CONTROL_RECORD>(gSetupDataControls, prebuilt.control_offsets())) {
      const uint32_t offset =
          AppendControlRecord({reinterpret_cast<const uint8_t*>(&control), control.size()});
      CONTROL_RECORD& copy = ControlAt(offset);
      copy.page_id = page.header.page_id;
      if (form_set) {
        BindControl(copy, *form_set);
      } else {
        copy.opcode = copy.condition = nullptr;
      }
      page.control_offsets.push_back(offset);
      prebuilt_controls_.push_back(offset);
    }
    AddSpecialFormRootEntry(tables_, page.header);
    prebuilt_pages_.push_back(page.header.page_id);
    return tables_.AppendPageRecord(std::move(page));
  }

  void BindControl(CONTROL_RECORD& control, const PARSED_FORM_SET& form_set) {
    control.hii_handle = form_set.hii_handle;
    Relocate(control, *form_set.package);
    if (!control.opcode) return;
    if (control.kind == CONTROL_KIND_CHECKBOX) control.kind = IsTaggedCheckbox(control.opcode);
    if (control.has_flag(kControlRefreshId)) CreateRefreshEvent(control);

    // Variable 0 is a real one too; only the opcode tells whether the control has a store.
    if (control.variable_index == 0 &&
        (control.kind == CONTROL_KIND_REF ||
         IfrField<uint16_t>(control.opcode, ifr_offset::kStoreId) == 0)) {
      tables_.PlaceUnstoredValue(control);
    } else if (control.variable_index < tables_.variables.size()) {
      VARIABLE_RECORD& variable = tables_.variables[control.variable_index];
      if (!variable.hii_handle) variable.hii_handle = form_set.hii_handle;
    }
  }

  uint16_t NewIndexOf(uint16_t prebuilt_index) const {
    return prebuilt_index < new_indices_.size() ? new_indices_[prebuilt_index] : kNoPage;
  }

  // A form set that was parsed live may have more or fewer pages than it had prebuilt.
  void Renumber() {
    for (const uint16_t index : prebuilt_pages_) {
      uint16_t& parent = tables_.pages[index].header.parent_page_id;
      parent = NewIndexOf(parent) != kNoPage ? NewIndexOf(parent) : kRootPage;
    }
    for (const uint32_t offset : prebuilt_controls_) {
      uint16_t& target = ControlAt(offset).target_page_id;
      target = NewIndexOf(target);
    }
  }

  BuildTables& tables_;
  std::vector<uint16_t> new_indices_;  // By prebuilt page index.
  std::vector<uint16_t> prebuilt_pages_;
  std::vector<uint32_t> prebuilt_controls_;
};

}  // namespace

void BindPrebuiltPages(BuildTables& tables) { PageBinder(tables).BindAll(); }
