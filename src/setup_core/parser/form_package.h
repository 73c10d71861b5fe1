#pragma once

#include <optional>

#include "setup_core/data/records.h"
#include "setup_core/ifr/ifr_walk.h"
#include "support/bytes.h"

// The engine's own copy of an installed form package. Its opcodes are well formed, begin with
// FORM_SET, and stay where they are when the object moves.
class FormPackage {
 public:
  // The first form package of the package list; nothing when it has no usable one.
  static std::optional<FormPackage> GetFormSetPackage(EFI_HII_HANDLE handle);

  FormPackage(FormPackage&&) = default;
  FormPackage& operator=(FormPackage&&) = default;

  size_t length() const { return length_; }
  const IfrOp* form_set() const { return OpcodeAt(sizeof(EFI_HII_PACKAGE_HEADER)); }
  const FORM_SET_ID& id() const { return id_; }
  bool HasForm(uint16_t form_id) const;

  // The opcode at an offset from the package header; null outside the opcodes.
  IfrOp* OpcodeAt(int64_t offset) const;

  Bytes Release() && { return std::move(bytes_); }

 private:
  explicit FormPackage(ConstByteSpan package);

  Bytes bytes_;
  size_t length_;
  FORM_SET_ID id_;
};

// FORM or FORM_MAP.
bool IsIfrForm(const IfrOp* op);
