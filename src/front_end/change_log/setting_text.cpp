/*
 * Turns a control and its stored bytes into the text that a user would read. FormatSettingValue()
 * takes the cache as a parameter, so the same control can be formatted from the entry snapshot and
 * from the working values and the two texts compared.
 */
#include "front_end/change_log/setting_text.h"

#include "front_end/forms/control_values.h"
#include "platform/format.h"
#include "platform/uefi/services.h"
#include "setup_core/controls/condition_compare.h"
#include "setup_core/controls/conditions.h"
#include "setup_core/controls/control_options.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/variables/variable_cache.h"
#include "text_ui/screen/ansi_escape.h"
#include "toolkit/values/value_text.h"

namespace {

std::u16string FormatChoice(const CONTROL_RECORD& control, uint64_t value) {
  const ControlOptions choices = GetControlOptions(control);
  // Without options there is no first one to fall back on below.
  if (choices.options.empty()) return {};
  for (const ControlOption& option : choices.options) {
    if (option.value == value) return GetHiiText(choices.hii_handle, option.string_id);
  }
  return GetHiiText(choices.hii_handle, choices.options.front().string_id);
}

std::u16string FormatNumericValue(const CONTROL_RECORD& control, uint64_t bits) {
  const DisplayBase base = GetNumericBase(control);
  // Hexadecimal shows the bits as stored, without a prefix; the other bases first widen them by
  // the control's type, which decides about a sign.
  if (base == DisplayBase::kHexadecimal) return Format(u"%x", bits);
  const ValueType type = GetNumericType(control);
  return FormatIntegerValue(WidenInteger(bits, type), type, base);
}

std::u16string TrimLeadingBlanks(std::u16string text) {
  // For two leading blanks the search gives 2 and two characters go. A text of blanks alone gives
  // npos, which erases all of it.
  return text.erase(0, text.find_first_not_of(u' '));
}

}  // namespace

std::u16string GetSettingPrompt(const CONTROL_RECORD& control) {
  // Escapes go first, so that blanks behind a leading escape count as leading too.
  return TrimLeadingBlanks(StripAnsiEscapes(GetControlPrompt(control)));
}

std::u16string FormatSettingValue(const CONTROL_RECORD& control, VariableCache& cache) {
  ValueData value(GetIfrStorageWidth(control.opcode));
  AccessVariableCache(CacheAccess::kRead, cache, control.variable_index, GetIfrVarOffset(control),
                      value.size(), value.data());
  switch (control.kind) {
    case CONTROL_KIND_NUMERIC:
      return FormatNumericValue(control, ReadValue<uint64_t>(value));
    case CONTROL_KIND_STRING:
      return StripAnsiEscapes(ReadTextValue(value));
    // Every other kind is looked up by its number among the control's options.
    default:
      return StripAnsiEscapes(FormatChoice(control, ReadValue<uint64_t>(value)));
  }
}

std::u16string FormatTimeStamp() {
  EFI_TIME now{};
  gRT->GetTime(&now, nullptr);
  // The widths are minimums, so the year keeps its four digits while a month of 5 becomes 05.
  return Format(u"[%02d/%02d/%02d %02d:%02d:%02d]", now.Year, now.Month, now.Day, now.Hour,
                now.Minute, now.Second);
}
