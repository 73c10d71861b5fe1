#include "setup_core/parser/form_set_parser.h"

#include "setup_core/browser/form_browser.h"
#include "setup_core/data/setup_data.h"
#include "setup_core/data/tables.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/parser/control_store.h"
#include "setup_core/parser/form_parser.h"
#include "setup_core/parser/root_page.h"
#include "support/byte_writer.h"

namespace {

constexpr EFI_GUID kUserCredentialFormSetGuid = "337F4407-5AEE-4B83-B2A7-4EADCA3088CD"_guid;

struct [[gnu::packed]] FormMapMethod {
  EFI_STRING_ID title;
  EFI_GUID guid;
};

// These form sets are shown only to a SendForm call that names them.
bool IsShownOnRequestOnly(const EFI_GUID& form_set) {
  return form_set == kDriverHealthFormSetGuid || form_set == kUserCredentialFormSetGuid;
}

// Returns false when the form map has no method.
bool ReadFormMapTitle(const IfrOp* form_map, PAGE_RECORD& page) {
  size_t offset = ifr_offset::kFormMapMethods;
  if (form_map->Length < offset + sizeof(FormMapMethod)) return false;
  page.title_id = IfrField<FormMapMethod>(form_map, offset).title;
  for (; offset < form_map->Length; offset += sizeof(FormMapMethod)) {
    const auto method = IfrField<FormMapMethod>(form_map, offset);
    if (method.guid != kStandardFormMapGuid) continue;
    page.title_id = method.title;
    page.flags |= kPageStandardFormMap;
    break;
  }
  return true;
}

class FormSetParser {
 public:
  FormSetParser(BuildTables& tables, EFI_HII_HANDLE handle, const FormPackage& package)
      : tables_(tables),
        handle_(handle),
        package_(package),
        form_map_(package.form_set()),
        stores_(tables, handle, package.id().guid) {}

  EFI_STATUS Parse() {
    EFI_STATUS status = ParseForms();
    if (forms_.empty()) return status;
    if (!HasPrebuiltPages(package_.id().guid)) {
      const EFI_STATUS offered = OfferTopPage(forms_.front().header);
      if (!EFI_ERROR(status)) status = offered;
    }
    AssignPageIndices();
    for (size_t position = 0; position < forms_.size(); ++position)
      AddPage(static_cast<uint16_t>(position));
    AddFormSetRootEntry(tables_, handle_, forms_.front().header.page_id);
    return status;
  }

 private:
  EFI_STATUS ParseForms() {
    OutermostCondition conditions;
    const IfrOp* end = SkipOp(package_.form_set());
    for (const IfrOp* op = NextOp(package_.form_set()); op < end;) {
      const IfrOp* condition = conditions.At(op);
      if (VariableStores::IsStore(op)) stores_.AddVariableStore(op);
      if (IsIfrForm(op) && !ParseForm(op, condition)) return EFI_INVALID_PARAMETER;
      op = IsIfrForm(op) ? SkipOp(op) : NextOp(op);
    }
    return EFI_SUCCESS;
  }

  bool ParseForm(const IfrOp* op, const IfrOp* condition) {
    // Every page needs an index below kNoPage.
    if (tables_.pages.size() + forms_.size() >= kNoPage) return false;
    ParsedForm form{{
        .hii_handle = handle_,
        .form_set_index = tables_.GetFormSetIndex(package_.id()),
        .form_id = IfrField<uint16_t>(op, ifr_offset::kFormId),
        .title_id = GetIfrTitleId(op),
    }};
    if (op->OpCode == EFI_IFR_FORM_MAP_OP && !ReadFormMapTitle(op, form.header)) return false;
    ParseFormOpcodes({tables_, handle_, form_map_, stores_}, op, condition, form);
    forms_.push_back(std::move(form));
    return true;
  }

  // Decides where the first page of a form set without prebuilt pages is shown.
  EFI_STATUS OfferTopPage(PAGE_RECORD& page) const {
    const EFI_GUID& guid = package_.id().guid;
    page.title_id = GetIfrTitleId(package_.form_set());
    if (!gSendFormHandles.empty()) {
      const bool offered = gSendFormGuid ? guid == *gSendFormGuid : !IsShownOnRequestOnly(guid);
      if (!offered) page.flags |= kPageNotInMenu;
      return EFI_SUCCESS;
    }
    page.flags |= kPageNotInMenu;
    if (!IsShownOnRequestOnly(guid)) {
      page.flags |= kPageDynamic;
      page.parent_page_id = gPlatformPagesParentId;
    }
    return guid == kDriverHealthFormSetGuid ? EFI_ABORTED : EFI_SUCCESS;
  }

  std::optional<uint16_t> FindPlaceholder(const ParsedForm& form) const {
    for (const BuildPage& page : tables_.pages) {
      if (page.header.hii_handle == PlaceholderHandle() &&
          page.header.form_set_index == form.header.form_set_index &&
          page.header.form_id == form.header.form_id &&
          page.control_offsets.size() == form.controls.size()) {
        return page.header.page_id;
      }
    }
    return std::nullopt;
  }

  void AssignPageIndices() {
    uint16_t next_new = tables_.pages.size();
    for (ParsedForm& form : forms_) {
      const std::optional<uint16_t> slot = FindPlaceholder(form);
      if (slot) tables_.pages[*slot].header.hii_handle = handle_;
      form.header.page_id = slot ? *slot : next_new++;
    }
  }

  uint16_t PageIndexOf(uint16_t position, uint16_t otherwise) const {
    return position < forms_.size() ? forms_[position].header.page_id : otherwise;
  }

  void AddPage(uint16_t position) {
    BuildPage page{forms_[position].header};
    const uint16_t index = page.header.page_id;
    if (const std::optional<uint16_t> parent = form_map_.ParentOf(position)) {
      page.header.parent_page_id = PageIndexOf(*parent, forms_.front().header.page_id);
    }
    for (auto& [record, values] : forms_[position].controls) {
      record.page_id = index;
      // A reference to no form of this form set stays on its page.
      if (record.kind == CONTROL_KIND_REF) {
        record.target_page_id = PageIndexOf(record.target_page_id, index);
      }
      page.control_offsets.push_back(
          AppendControlRecord(ByteWriter().Write(record).Append(values).bytes()));
    }
    if (index < tables_.pages.size()) {
      tables_.pages[index] = std::move(page);
    } else {
      tables_.AppendPageRecord(std::move(page));
    }
  }

  BuildTables& tables_;
  const EFI_HII_HANDLE handle_;
  const FormPackage& package_;
  const FormMap form_map_;
  VariableStores stores_;
  std::vector<ParsedForm> forms_;
};

}  // namespace

EFI_STATUS ParseFormSet(BuildTables& tables, EFI_HII_HANDLE handle, const FormPackage& package) {
  const auto class_guid = IfrField<EFI_GUID>(package.form_set(), ifr_offset::kFormSetClassGuid);
  if (class_guid != kPlatformSetupFormSetGuid && class_guid != kDriverHealthFormSetGuid) {
    return EFI_ABORTED;
  }
  return FormSetParser(tables, handle, package).Parse();
}
