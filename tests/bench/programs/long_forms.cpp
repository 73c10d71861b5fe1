// Publishes a form of 30 rows and one of 300.

#include "board/setup/form_set_driver.h"
#include "forms/long.h"

EFI_STATUS EFIAPI LongFormsEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  return (new board::FormSetDriver(long_forms::rows_set::kFormSet))->Install();
}
