#pragma once

// Lets the platform's start-up check ask its question, if it has one. The answer may request setup.
void RunStartupCheck();
