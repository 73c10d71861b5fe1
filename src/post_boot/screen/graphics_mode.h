#pragma once

// Whether the stored settings ask for the scaled logo in the panel's native mode.
bool WantsScaledLogo();

// Sets the panel's native mode, or one of its shape, or 1024 x 768, and clears the screen. With a
// known panel and no scaled logo the mode stays.
void SelectGraphicsMode();
