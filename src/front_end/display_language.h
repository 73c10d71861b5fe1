// The language in which the setup's texts are shown.
#pragma once

// Set when the language has changed: the main loop's next turn shows the current page anew.
extern bool gRefreshAllTexts;

// Switches to the language that the variable cache now holds.
void AdoptLanguageVariable();

// Goes back to the language of the last save, or else of the start.
void RevertToSavedLanguage();

// Keeps the present language as the one to which RestoreDisplayLanguage returns. The first form
// does so only once in a boot.
void RememberFirstDisplayLanguage();
void RememberDisplayLanguage();
void RestoreDisplayLanguage();
