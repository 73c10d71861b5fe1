#pragma once

// Builds the fan-control page from the fans' present settings, and shows it over the current page.
void OnFanControlButton();

// The page's buttons.
void OnOptimizeAll();
void OnUndoButton();
void OnApplyButton();
void OnFanPageExit();
