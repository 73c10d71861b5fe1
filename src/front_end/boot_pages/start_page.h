// The page of five panels, which the user can drag into another order.
#pragma once

// Builds it with the panels in their stored order.
void BuildStartPage();

// Makes the start page the current page.
void ShowStartPage();

// Whether the current page is the start page or one of the two that it leads to.
bool IsStartPageCurrent();

// Writes the order of its panels; part of every save.
void SaveStartPageOrder();

// The handlers of three of them.
void StartSetupPanel();
void LeaveSetupPanel();
void LaunchShellPanel();
