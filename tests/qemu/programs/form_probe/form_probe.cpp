// The setup engine without a user interface. It carries out the lines of "script.txt" on its own
// disk, and then logs every page and control with its value:
//
//   Page title/Prompt=value    changes a text or a decimal number, or chooses an action or link
//   save

#include "platform/debug.h"
#include "platform/device_path.h"
#include "platform/file.h"
#include "platform/firmware_file.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/uefi/image.h"
#include "setup_core/actions/prepare_setup.h"
#include "setup_core/actions/question_callback.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/browser/form_browser.h"
#include "setup_core/controls/conditions.h"
#include "setup_core/controls/control_value.h"
#include "setup_core/data/setup_data.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/ifr/ifr_walk.h"
#include "setup_core/parser/package_updates.h"
#include "setup_core/variables/variable_cache.h"
#include "support/text.h"
#include "support/wide_text.h"
#include "tests/setup_core/fake_host.h"

namespace {

constexpr EFI_GUID kDriverFile = "6E2D8A47-1B93-4C5F-A0D6-38F4C7B9E512"_guid;
constexpr size_t kLargestScript = 4096;

// The setup data lies in the driver's file, so this poses as an image loaded from there.
EFI_STATUS StartEngine() {
  DevicePath file;
  file.AppendFirmwareFile(kDriverFile);
  EFI_LOADED_IMAGE_PROTOCOL loaded{.DeviceHandle = FindFirmwareFile(kDriverFile),
                                   .FilePath = file.get()};
  EFI_HANDLE image = nullptr;
  InstallProtocol(image, &loaded);
  const EFI_STATUS status = LoadSetupData(image);
  UninstallProtocol(image, &loaded);
  if (EFI_ERROR(status)) return status;

  ParseSetupDataHeader();
  LoadVariableCache();
  UninstallExistingFormBrowser();
  InstallProtocol(&gFormBrowser2);
  return PrepareSetupData();
}

std::u16string PathOf(const CONTROL_RECORD& control) {
  return GetHiiText(control.hii_handle, Pages()[control.page_id].title_id) + u"/" +
         GetHiiText(control.hii_handle, control.prompt_id);
}

std::u16string ValueOf(const CONTROL_RECORD& control) {
  if (control.kind == CONTROL_KIND_STRING) return GetControlText(control);
  if (control.kind == CONTROL_KIND_TEXT) {  // What a driver reports in the second text.
    const auto id = IfrField<uint16_t>(control.opcode, ifr_offset::kTextTwo);
    return id == 0 ? u"" : GetHiiText(control.hii_handle, id);
  }
  uint64_t number = 0;
  const size_t width = std::min(GetControlStorageWidth(control), sizeof(number));
  if (width == 0) return u"";
  const EFI_STATUS status =
      GetVariableValue(control.variable_index, GetIfrVarOffset(control), width, &number);
  return EFI_ERROR(status) ? u"unreadable" : Format(u"%u", number);
}

EFI_STATUS Change(const CONTROL_RECORD& control, std::u16string_view text) {
  gShownPageIndex = control.page_id;
  const uint64_t number = ParseWideNumber(text, NumberBase::kDecimal);
  Bytes value(GetControlStorageWidth(control));
  CopyInto(value, IsIfrTextQuestion(control.opcode) ? ElementBytes(text) : BytesOf(number));
  SaveOldQuestionValue(&control);
  SetVariableValue(control.variable_index, GetIfrVarOffset(control), value.size(), value.data());
  if (!control.is_interactive()) return EFI_SUCCESS;
  return InvokeQuestionCallback(control, control.question_id, EngineAction::kChanging);
}

EFI_STATUS Run(std::u16string_view line) {
  if (line == u"save") return SaveAllSettings() ? EFI_SUCCESS : EFI_ABORTED;
  const size_t equals = line.find(u'=');
  const CONTROL_RECORD* found = nullptr;
  ForEachBoundControl([&](const CONTROL_RECORD& control) {
    if (!found && IsIfrQuestion(control.opcode) && PathOf(control) == line.substr(0, equals)) {
      found = &control;
    }
  });
  return found ? Change(*found, line.substr(equals + 1)) : EFI_NO_MAPPING;
}

void LogControl(const CONTROL_RECORD& control) {
  DebugPrint("probe: %s=%s (kind %d, state %d)\n", PathOf(control), ValueOf(control), control.kind,
             EvaluateControlConditions(control));
}

}  // namespace

EFI_STATUS EFIAPI FormProbeEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE*) {
  FakeHost host;
  DebugPrint("probe: start: %r\n", StartEngine());
  ApplyPendingPackageNotifies();

  const EFI_HANDLE disk = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image)->DeviceHandle;
  const auto file = ScopedFile::OpenVolume(disk).Open(u"script.txt").ReadAll(kLargestScript);
  const std::u16string script = AsciiToWideString(AsciiFromBytes(file.value_or(Bytes())));
  for (size_t start = 0, end; (end = script.find(u'\n', start)) != script.npos; start = end + 1) {
    const std::u16string line = script.substr(start, end - start);
    DebugPrint("probe: ran %s: %r\n", line, Run(line));
    ApplyPendingPackageNotifies();
  }

  for (const PAGE_RECORD& page : Pages()) {
    if (!page.is_bound() || !(page.flags & kPageDynamic)) continue;
    DebugPrint("probe: form set %s\n", GetHiiText(page.hii_handle, page.title_id));
  }
  ForEachBoundControl(LogControl);
  DebugPrint("probe: done, %u dynamic form sets\n",
             gVariableCache[kDynamicPageCountVariable].front());
  HaltMachine();
}
