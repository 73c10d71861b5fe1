// What the user has changed in other drivers' forms that their drivers do not hold yet. Leaving
// such a form set asks first, as leaving the setup does.
#pragma once

#include "platform/uefi/hii.h"

struct CONTROL_RECORD;

// For a value that the user has entered. Values of the board's own variables are not noted.
void NoteUserChange(const CONTROL_RECORD& control);

// Whether a value that the user entered in the form set differs from what its store holds.
bool HasUnsavedChanges(EFI_HII_HANDLE form_set);

// Puts back what the stores of the form set hold in place of the values that the user entered.
void DropUnsavedChanges(EFI_HII_HANDLE form_set);

// When the setup ends; a boot that returns to it keeps them.
void ForgetUserChanges();
