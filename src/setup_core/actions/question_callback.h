// Telling a form set's driver about its interactive questions.
//
// To change a value: SaveOldQuestionValue(), store the new value, and for an interactive control
// InvokeQuestionCallback() with kChanging. If the driver refuses, the cache holds the old value.
#pragma once

#include <string_view>

#include "setup_core/data/records.h"

enum class EngineAction : uint32_t {
  kChanging = 1,
  kRetrieve = 2,
  kFormOpen = 3,
  kFormClose = 4,
  kStandardDefault = 0x1000,
  kManufacturingDefault = 0x1001,
};

// The number of entries of the ordered list being edited; kept by its editor.
extern uint16_t gOrderedListEntryCount;

// Keeps an interactive control's value from before a change. Null forgets the kept value.
void SaveOldQuestionValue(const CONTROL_RECORD* control);

// Keeps the text just typed into an interactive password, which the cache holds only encoded.
void SaveOldStringValue(const CONTROL_RECORD* control, std::u16string_view text);

// Calls the driver with the control's value and stores the value that it hands back; a successful
// kChanging is followed by the CHANGED call. Returns the driver's status, or EFI_UNSUPPORTED when
// it has no Config Access protocol. On EFI_NOT_FOUND the value is stored all the same.
EFI_STATUS InvokeQuestionCallback(const CONTROL_RECORD& control, uint16_t question_id,
                                  EngineAction action);

// InvokeQuestionCallback() with kChanging for a value that its driver reported, by its event or on
// a timer. Unlike a change of the user's, one that the driver answers with EFI_UNSUPPORTED is not
// taken: nothing is stored and no CHANGED follows.
EFI_STATUS InvokeRefreshCallback(const CONTROL_RECORD& control, uint16_t question_id);

// A lone CHANGING call that carries the control's prompt id, for actions that refresh on a timer.
EFI_STATUS InvokeQuestionCallbackSimple(const CONTROL_RECORD& control, uint16_t question_id);

// InvokeQuestionCallback() for every interactive control.
void SendBrowserActionToAll(EngineAction action);

// A lone CHANGED call with a 64-bit value, for special controls. The driver's status is ignored.
EFI_STATUS NotifyQuestionChanged(EFI_HII_HANDLE handle, uint16_t question_id, uint64_t value);

// Carries out what a callback asked the browser to do.
EFI_STATUS DispatchActionRequest(EFI_BROWSER_ACTION_REQUEST request);
