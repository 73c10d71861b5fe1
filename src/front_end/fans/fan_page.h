#pragma once

// Builds the fan-control page from the fans' present settings, and shows it over the current page.
void OpenFanPage();
