#pragma once

// ShowSaveResetPage(), which lists the changes and after Ok saves them with their log and the
// favourites, and resets, is declared where the board's forms ask for it.
#include "post_boot/host.h"

// Lists the log of the last such save.
void ShowLastModifiedPage();
