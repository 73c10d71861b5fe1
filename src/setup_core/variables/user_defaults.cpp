#include "setup_core/variables/user_defaults.h"

#include <algorithm>

#include "setup_core/actions/setup_actions.h"
#include "setup_core/controls/password_value.h"
#include "setup_core/data/tables.h"
#include "setup_core/hooks/hooks.h"
#include "setup_core/variables/unstored_variable.h"
#include "setup_core/variables/variable_cache.h"
#include "support/byte_reader.h"
#include "support/byte_writer.h"
#include "support/text.h"

namespace {

// The image is this header and `entry_count` entries, each followed by its variable's data.
struct [[gnu::packed]] USER_DEFAULTS_IMAGE {
  uint32_t entry_count;
};
static_assert(sizeof(USER_DEFAULTS_IMAGE) == 4);

struct [[gnu::packed]] USER_DEFAULTS_ENTRY {
  uint32_t index;
  uint16_t size;
  EFI_GUID guid;
  uint8_t name[sizeof(VARIABLE_RECORD::name)];
};
static_assert(sizeof(USER_DEFAULTS_ENTRY) == 102);

bool BelongsInImage(uint32_t index) {
  switch (index) {
    case kUserDefaultsVariable:
    case kFrontEndListVariable:
    case kBootOrderVariable:
    case kLegacyOrderVariable:
    case kBootOptionCountVariable:
    case kBootMenuItemCountVariable:
      return false;
    default:
      return !IsUnstoredVariable(index);
  }
}

void AppendEntry(ByteWriter& image, uint32_t index) {
  const VARIABLE_RECORD& record = Variables()[index];
  Bytes value = CopyVariableCacheEntry(index, UINT16_MAX);
  const ByteSpan passwords = PasswordBytesOf(index, value);
  std::fill(passwords.begin(), passwords.end(), 0);

  USER_DEFAULTS_ENTRY entry{index, static_cast<uint16_t>(value.size()), record.guid};
  CopyInto(entry.name, ElementBytes(std::u16string_view(record.name)));
  image.Write(entry).Append(value);
}

// A variable may have moved to another index since the image was saved.
std::optional<uint32_t> FindVariableOf(const USER_DEFAULTS_ENTRY& entry) {
  const std::u16string name = Utf16FromBytes(entry.name);
  const auto is_named = [&](uint32_t index) {
    const VARIABLE_RECORD* record = Variables().find(index);
    return record && record->guid == entry.guid && record->name == name;
  };
  if (is_named(entry.index) && gVariableCache[entry.index].size() == entry.size) return entry.index;
  for (uint32_t index = 0; index < Variables().size(); ++index) {
    if (is_named(index) && Variables()[index].size == entry.size) return index;
  }
  return std::nullopt;
}

void RestoreEntry(const USER_DEFAULTS_ENTRY& entry, Bytes value) {
  const std::optional<uint32_t> index = FindVariableOf(entry);
  if (!index || !BelongsInImage(*index) || gVariableCache[*index].size() < value.size()) return;
  // What is never written is no setting but reports the present state, such as the access level.
  if (Variables()[*index].has_flag(kVariableNeverWritten)) return;
  const ByteSpan slot = gVariableCache[*index];
  CopyInto(PasswordBytesOf(*index, value), PasswordBytesOf(*index, slot));
  CopyInto(slot, value);
}

}  // namespace

void SaveUserDefaults() {
  ByteWriter entries;
  uint32_t count = 0;
  for (uint32_t index = 0; index < Variables().size(); ++index) {
    if (!BelongsInImage(index)) continue;
    AppendEntry(entries, index);
    ++count;
  }
  const Bytes image = ByteWriter().Write(USER_DEFAULTS_IMAGE{count}).Append(entries.bytes()).Take();
  gVariableCache.Assign(kUserDefaultsVariable, image);
  WriteSetupVariable(kUserDefaultsVariable, image);
}

void RestoreUserDefaults() {
  const Bytes image = CopyVariableCacheEntry(kUserDefaultsVariable);
  if (image.empty()) return;
  ByteReader in(image);
  for (uint32_t left = in.Read<USER_DEFAULTS_IMAGE>().entry_count; left != 0; --left) {
    const auto entry = in.Read<USER_DEFAULTS_ENTRY>();
    const ConstByteSpan value = in.Bytes(entry.size);
    if (!in.ok()) break;
    RestoreEntry(entry, CopyBytes(value));
  }
  RaiseUserDefaultsRestoredHook();
  gResetNeeded = true;
}
