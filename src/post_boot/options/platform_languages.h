#pragma once

// Fills gLanguageList from "PlatformLangCodes", else with "PlatformLang", else with "en-US".
// Calling it again adds no second string for a language that it has named before.
void LoadPlatformLanguages();
