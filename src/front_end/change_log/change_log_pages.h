#pragma once

// Lists the changes, and after Ok saves them with their log and the favourites, and resets.
void ShowSaveResetPage();

// Lists the log of the last such save.
void ShowLastModifiedPage();
