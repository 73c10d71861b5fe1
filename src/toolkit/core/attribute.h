#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

#include "platform/uefi/base.h"
#include "toolkit/core/argb.h"
#include "toolkit/core/attribute_id.h"

// One setting of a control. It can be a constant, so pages are written as tables:
//
//   constexpr AttributeListEntry kTitle[] = {{AttributeId::kWidth, 300},
//                                            {AttributeId::kTextColor, kOpaqueWhite},
//                                            {AttributeId::kFontId, kHeadingFont}};
//
// A value read as a kind that it was not given as is zero, or null.
class AttributeListEntry {
 public:
  // A length, colour, flag, image id or enumerator.
  template <typename Number>
  requires(std::is_integral_v<Number> ||
           std::is_enum_v<Number>) constexpr AttributeListEntry(AttributeId id, Number value)
      : id_(id), kind_(Kind::kNumber), number_(static_cast<uint32_t>(value)) {}
  constexpr AttributeListEntry(AttributeId id, const EFI_GUID& value)
      : id_(id), kind_(Kind::kGuid), guid_(value) {}
  // A record or a text, which must stay valid for as long as the attribute is applied.
  constexpr AttributeListEntry(AttributeId id, const void* record)
      : id_(id), kind_(Kind::kRecord), record_(record) {}

  constexpr AttributeId Id() const { return id_; }

  constexpr uint32_t AsUnsigned() const { return kind_ == Kind::kNumber ? number_ : 0; }
  constexpr int AsInt() const { return static_cast<int>(AsUnsigned()); }
  constexpr Argb AsColor() const { return AsUnsigned(); }
  constexpr uint16_t AsImageId() const { return static_cast<uint16_t>(AsUnsigned()); }
  constexpr uint8_t AsByte() const { return static_cast<uint8_t>(AsUnsigned()); }
  constexpr bool AsFlag() const { return AsUnsigned() != 0; }
  template <typename Enum>
  constexpr Enum AsEnum() const {
    return static_cast<Enum>(AsUnsigned());
  }
  constexpr EFI_GUID AsGuid() const { return kind_ == Kind::kGuid ? guid_ : EFI_GUID{}; }
  template <typename Record>
  const Record* AsRecord() const {
    return kind_ == Kind::kRecord ? static_cast<const Record*>(record_) : nullptr;
  }

 private:
  enum class Kind : uint8_t { kNumber, kGuid, kRecord };

  AttributeId id_;
  Kind kind_;
  union {
    uint32_t number_;
    EFI_GUID guid_;
    const void* record_;
  };
};

// Applied in order; a later attribute with the same id wins. Controls copy what they keep.
using AttributeList = std::span<const AttributeListEntry>;
