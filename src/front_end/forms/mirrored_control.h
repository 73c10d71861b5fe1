#pragma once

#include <optional>
#include <string>

#include "setup_core/controls/special_record.h"
#include "setup_core/data/records.h"
#include "toolkit/core/ref.h"

// An engine control as a row shows it. The record is a copy, because the engine's records move
// whenever any form set is parsed again; its opcodes last until its own form set is.
struct MirroredControl : RefCounted {
  explicit MirroredControl(const CONTROL_RECORD& control);

  std::u16string Prompt() const;
  std::u16string Help() const;

  // Whether it stands for a list; see ExpandDynamicControl.
  bool is_dynamic() const { return special && key == kDynamicListKey; }

  CONTROL_RECORD record;

  // Of a special control. An entry of a list has its number as its key.
  const SPECIAL_CONTROL_RECORD* special = nullptr;
  uint16_t key = kNoSpecialKey;

  // Set for the entries of a list, in place of the record's texts.
  std::optional<std::u16string> prompt;
  std::optional<std::u16string> help;
  // What an entry reports of itself, in the value column: the state of a device.
  std::optional<std::u16string> value;

 private:
  // The form's own texts. The language list replaces the record's by copies in a single language.
  const EFI_HII_HANDLE strings_;
  const uint16_t prompt_id_;
  const uint16_t help_id_;
};

// The first text of a control in the current language: its prompt, or a subtitle's own text.
std::u16string GetControlPrompt(const CONTROL_RECORD& control);
uint16_t GetControlPromptId(const CONTROL_RECORD& control);
