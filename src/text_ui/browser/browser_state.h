// What the rest of the driver may tell the text-mode forms browser. Every call does nothing while
// no browser is running.
#pragma once

// The page is to be drawn again: its values have changed.
void RequestBrowserRedraw();

// The same after a POST list has covered the page.
void RequestBrowserPageRedraw();

// The screen is about to be handed to a boot option.
void NoteBrowserScreenLost();

// Passes on the answer to a question about leaving setup.
void SetBrowserExitRequest(bool exit);

// Destroys the application, for the driver's clean-up.
void DestroyBrowser();

// Registered for HOOK_SETUP_PAGES_INIT. From then on, and for good, the date and numeric controls
// only keep their values fresh and draw nothing.
void PatchRefreshHandlers();

// Whether PatchRefreshHandlers has run.
bool AreRefreshHandlersPatched();
