// The records that describe pages, controls and variables. The setup-data blob stores them in
// exactly these layouts, and the live parser builds more of them at run time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "platform/uefi/hii.h"
#include "platform/uefi/ifr.h"

// A count followed by that many offsets. What they are relative to depends on the table.
struct OFFSET_TABLE {
  uint32_t count;

  uint32_t offset(size_t index) const { return (&count + 1)[index]; }
};

struct FORM_SET_ID {
  EFI_GUID guid;
  uint16_t form_set_class;
  uint16_t subclass;

  bool operator==(const FORM_SET_ID&) const = default;
};
static_assert(sizeof(FORM_SET_ID) == 20);

inline constexpr uint16_t kRootPage = 0;
inline constexpr uint16_t kNoPage = 0xFFFF;

// The HII handle of a page whose form set was removed and may be about to come back.
inline EFI_HII_HANDLE PlaceholderHandle() { return reinterpret_cast<EFI_HII_HANDLE>(0xFFFF); }

enum PageFlag : uint32_t {
  kPageNotInMenu = 0x01,
  kPageModal = 0x10,
  kPageDynamic = 0x20,  // The top page of a form set that has no prebuilt pages.
  kPageStandardFormMap = 0x40,
};

// One form. The offsets of its controls follow the record; see PageControls().
struct PAGE_RECORD {
  [[gnu::packed]] EFI_HII_HANDLE hii_handle;
  uint16_t form_set_index;
  uint16_t form_id;
  uint16_t banner_id;  // The text browser's top line; 0 for the driver's own.
  uint16_t title_id;
  uint16_t page_id;
  uint16_t parent_page_id;
  uint32_t flags;
  uint32_t reserved1;
  uint32_t control_count;

  // Whether the page belongs to an installed form set. Only then may its opcodes be read.
  bool is_bound() const { return hii_handle != nullptr && hii_handle != PlaceholderHandle(); }

  std::span<const uint32_t> control_offsets() const {
    return {reinterpret_cast<const uint32_t*>(this + 1), control_count};
  }
};
static_assert(sizeof(PAGE_RECORD) == 32 && alignof(PAGE_RECORD) == 4);

enum CONTROL_KIND : uint16_t {
  CONTROL_KIND_MARKER = 0,  // A lock opcode or the modal tag.
  CONTROL_KIND_REF = 1,
  CONTROL_KIND_PROMPT = 2,
  CONTROL_KIND_TEXT = 3,
  CONTROL_KIND_DATE = 4,
  CONTROL_KIND_TIME = 5,
  CONTROL_KIND_ONE_OF = 6,
  CONTROL_KIND_SUBTITLE = 8,
  CONTROL_KIND_INCONSISTENT_IF = 9,
  CONTROL_KIND_CHECKBOX = 10,
  CONTROL_KIND_NUMERIC = 11,
  CONTROL_KIND_PASSWORD = 13,
  CONTROL_KIND_MENU = 14,
  CONTROL_KIND_ORDERED_LIST = 15,
  CONTROL_KIND_STRING = 19,
  CONTROL_KIND_NO_SUBMIT_IF = 22,
  CONTROL_KIND_ACTION = 27,
  CONTROL_KIND_RESET_BUTTON = 28,
  CONTROL_KIND_RULE = 29,
  CONTROL_KIND_PREBUILT_LINK = 30,
  CONTROL_KIND_TAGGED_CHECKBOX = 31,
};

enum ControlFlag : uint32_t {
  kControlVisible = 0x00001,
  kControlResetRequired = 0x00008,
  kControlReadOnly = 0x00010,
  kControlInteractive = 0x00020,
  kControlDefaultByExpression = 0x00040,
  kControlRefreshId = 0x10000,
  kControlHasMapExpressions = 0x20000,
};

// What the restricted access level does to a control. Any rule overrides the form's conditions.
enum class AccessRule : uint8_t { kNone, kAlwaysShown, kGreyedForUser, kHiddenFromUser };

// One default opcode of a question, as it follows the record's two values: the default store's id,
// then a value of the record's width.
struct CONTROL_DEFAULT_ENTRY {
  uint16_t store_id;
  std::span<const uint8_t> value;
};

// One question or statement. Its default values follow the record, so the accessors for them work
// only on records inside the control data, not on copies.
struct CONTROL_RECORD {
  static constexpr int kAccessRuleShift = 1;
  static constexpr int kRefreshShift = 8;

  EFI_HII_HANDLE hii_handle;
  uint32_t variable_index;
  uint16_t question_id;
  uint16_t device_path_id;
  uint8_t default_count;
  uint8_t reserved0;
  uint16_t target_question_id;
  CONTROL_KIND kind;
  uint16_t page_id;
  uint16_t target_page_id;
  uint16_t reserved1;
  uint32_t flags;
  uint16_t help_id;
  uint16_t favourite_key;  // With `opcode_count`, identifies the control within its form.
  uint16_t opcode_count;
  uint16_t reserved2;
  EFI_IFR_OP_HEADER* opcode;     // Null for the two check kinds.
  EFI_IFR_OP_HEADER* condition;  // The outermost enclosing condition, or null.
  uint16_t value_width;
  uint16_t value_width_copy;
  uint16_t prompt_id;
  uint16_t reserved3;

  bool has_flag(ControlFlag flag) const { return (flags & flag) != 0; }
  bool is_interactive() const { return has_flag(kControlInteractive); }
  bool is_check() const {
    return kind == CONTROL_KIND_INCONSISTENT_IF || kind == CONTROL_KIND_NO_SUBMIT_IF;
  }
  AccessRule access_rule() const { return static_cast<AccessRule>(flags >> kAccessRuleShift & 3); }
  uint8_t refresh_countdown() const { return static_cast<uint8_t>(flags >> kRefreshShift); }

  std::span<const uint8_t> manufacturing_default() const { return {values(), value_width}; }
  std::span<const uint8_t> standard_default() const {
    return {values() + value_width, value_width};
  }

  // The value of the question's `index`-th default opcode; `index` is below `default_count`.
  CONTROL_DEFAULT_ENTRY default_entry(size_t index) const {
    const uint8_t* entry = values() + 2 * value_width + index * entry_size();
    uint16_t store_id;
    std::memcpy(&store_id, entry, sizeof(store_id));
    return {store_id, {entry + sizeof(store_id), value_width}};
  }

  // The size of the record with its values, before alignment.
  size_t size() const { return sizeof(*this) + 2 * value_width + default_count * entry_size(); }

 private:
  const uint8_t* values() const { return reinterpret_cast<const uint8_t*>(this + 1); }
  size_t entry_size() const { return sizeof(uint16_t) + value_width; }
};
static_assert(sizeof(CONTROL_RECORD) == 64);
static_assert(offsetof(CONTROL_RECORD, flags) == 28 && offsetof(CONTROL_RECORD, opcode) == 40);

enum VariableFlag : uint32_t {
  kVariableNeverWritten = 0x0002,
  kVariableCacheOnly = 0x0004,
  kVariableEfiStore = 0x1000,
  kVariableNameValue = 0x2000,
};

// One setup variable, that is one IFR variable store.
struct VARIABLE_RECORD {
  static constexpr size_t kMaxNameLength = 39;

  EFI_GUID guid;
  char16_t name[kMaxNameLength + 1];
  uint32_t attributes;
  uint32_t store_id;
  uint32_t flags;
  uint16_t name_id;
  uint16_t reserved0;
  [[gnu::packed]] EFI_HII_HANDLE hii_handle;
  uint16_t size;
  uint16_t reserved1[3];

  bool has_flag(VariableFlag flag) const { return (flags & flag) != 0; }
};
static_assert(sizeof(VARIABLE_RECORD) == 128 && alignof(VARIABLE_RECORD) == 4);
static_assert(offsetof(VARIABLE_RECORD, hii_handle) == 112);

struct ENGINE_PROPERTIES {
  uint8_t reserved[8];
  uint16_t default_title_id;  // Both are strings of the driver's own package.
  uint16_t default_subtitle_id;
};
static_assert(sizeof(ENGINE_PROPERTIES) == 12);

// The start of the blob. All offsets count from here.
struct SETUP_DATA_HEADER {
  uint8_t reserved0[20];
  EFI_GUID root_form_set_guid;
  uint32_t reserved1;
  uint32_t properties_offset;
  uint32_t page_table_offset;
  uint32_t control_block_offset;
  uint32_t variable_table_offset;
  uint32_t package_lengths_offset;
  uint32_t var_store_table_offset;
  uint32_t form_set_table_offset;
};
static_assert(sizeof(SETUP_DATA_HEADER) == 0x44);

// The length of the form package from which a form set's prebuilt pages were made.
struct FORM_PACKAGE_LENGTH {
  uint32_t length;
  uint32_t reserved;
};
