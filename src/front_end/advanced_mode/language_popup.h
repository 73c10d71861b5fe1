#pragma once

class PageModelNode;

// The handler of a main page's language button: drops the list of languages down under it.
void OnLanguageButton(PageModelNode& button);
// The same on the easy-mode page.
void OnEasyLanguageButton(PageModelNode& button);
