// The POST screen: the logo under quiet boot, otherwise the POST messages.
#pragma once

// Resets the POST message area and takes note of "OsIndications". Runs when the engine has loaded.
void InitPostTextState();

// Loads the languages, fits the text grid to the console and draws the screen.
void InitPostScreen();

// Loads the hot keys, asks for the passwords and starts the key poll.
void StartPostScreen();

// Takes the logo off the screen for the rest of POST. The caller builds the text screen up.
void EndQuietBoot();
