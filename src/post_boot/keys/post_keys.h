// The keys of the POST screen.
#pragma once

#include <optional>
#include <span>

#include "platform/protocols/key_code.h"
#include "post_boot/flow/boot_flows.h"

// Polls every half second from the start of the POST screen until the POST flow takes over.
void StartPostKeyTimer();
void ClosePostKeyTimer();

// The boot option of the last "Key####" hot key that was pressed.
extern std::optional<uint16_t> gHotKeyBootTarget;

// Turns the first pending key into a request, unless one has been made, and drops the others.
void PollPostKeys(EFI_EVENT event, void* context);

// These raise the poll hook: directly, and as the callback of a timer.
void PollPostKeysNow();
void EFIAPI OnPostKeyTimer(EFI_EVENT event, void* context);

// Board code that wants a POST key of its own returns what the key is to run, else null.
using HotKeyClaimer = BootFlowCallback (*)(const KEY_CODE_DATA& key);

// Whether one of `claimers` takes the key; its callback becomes gClaimedHotKeyCallback.
bool RunHotKeyCallbacks(std::span<const HotKeyClaimer> claimers, const KEY_CODE_DATA& key);

// The next key of the console's key-code protocol; nothing when there is none, or only a modifier.
std::optional<KEY_CODE_DATA> ReadPostKey();
