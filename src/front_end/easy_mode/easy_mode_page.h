// The easy mode: the whole machine on one page.
#pragma once

#include "front_end/page_model/node.h"

extern NodePtr gEasyModePage;

// Builds the page, once for each entry into the setup and again after a boot from the start page.
void PrepareEasyMode();
// For a boot: frees the page's nodes. The choices made on it and not yet handed on (the tuning
// profile, a dragged boot order), and whether its boot list was spread out, stay.
void FreeEasyMode();
// After a boot from the advanced frame or from this page, which freed it: builds it again as it was
// left, with the boot rows as the last drag left them and those choices still pending. The caller
// makes it the current page again if it was.
void RebuildEasyModeAsLeft();

void EnterEasyMode();
// After the widget scene was made anew with the page shown (a boot that returned): sets again on
// the new widgets what the page had set on the old ones, keeping the choices made on it.
void RedressEasyModeWidgets();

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
