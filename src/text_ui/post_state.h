// How far the machine has come since power-on, which decides what the text screen may draw over.
#pragma once

#include <cstdint>

enum class PostState : uint32_t {
  kStarting = 0,
  kTextScreen = 1,  // The text screen has been rebuilt.
  kLogoScreen = 2,
  kPostFlow = 3,
  kEnteringSetup = 4,
  kInSetup = 5,
  kBootMenu = 6,
  kBooting = 7,
};

extern PostState gPostState;

// Set while the boot logo stands in for the POST messages.
extern bool gQuietBoot;
