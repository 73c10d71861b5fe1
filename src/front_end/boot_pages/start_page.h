#pragma once

// Builds the start page, the boot page and the BBS menu page. The forms are not parsed yet.
void BuildStartPages();

// Makes the start page the current page.
void ShowStartPage();

// Writes the order of its panels; part of every save.
void SaveStartPageOrder();
