// Waiting for the consoles, which arrive in any order, to start the POST screen.
#pragma once

#include <cstdint>

#include "platform/uefi/base.h"

enum ConsoleBit : uint32_t {
  kConsoleGraphics = 0x01,
  kConsoleControl = 0x02,
  kConsoleTextInput = 0x04,
  kConsoleTextOutput = 0x08,
  kConsolePointer = 0x10,
};

// The consoles that arrived before setup was entered.
extern uint32_t gConsoleReadyMask;

// Consoles that are there already are found at once. After a failure no notification is left.
EFI_STATUS RegisterConsoleNotifies();

// Does what the notifications have not: draws the POST screen and asks for the passwords.
void EnsurePostScreen();
