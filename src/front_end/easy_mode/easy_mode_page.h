// The easy mode: the whole machine on one page.
#pragma once

#include "front_end/page_model/node.h"

extern NodePtr gEasyModePage;

// Builds the page, once for each entry into the setup and again after a boot that freed it.
void PrepareEasyMode();
// While it is not the current page.
void FreeEasyMode();

void EnterEasyMode();
// After the widget scene was made anew with the page shown (a boot that returned): sets again on
// the new widgets what the page had set on the old ones, keeping the choices made on it.
void RedressEasyModeWidgets();
// Before the page is shown on new widgets: the boot rows stand as the last drag left them, since
// the new list makes its rows in the order of their nodes.
void RestackEasyBootRows();

// Goes back to the advanced frame.
void LeaveEasyMode();

// Hands the engine the tuning profile and the boot order that were chosen on the page.
void CommitEasyModeChoices();

// Drops those choices and shows what the variable cache holds now.
void ReloadEasyModeAfterDefaults();

// Shows the CPU fan's active curve. Does nothing before the page has first been shown.
void RefreshEasyFanChart();

// The page's buttons.
// The profile button, the icon and the dial step forward, as the next button does.
void OnTuningProfileNext();
void OnTuningPrevButton();
void OnTuningNextButton();
void OnSwitchAllBootList();
void OnEasyDefaultButton();
void OnEasySaveExitButton();
