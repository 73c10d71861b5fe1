/*
 * Feeds both text input protocols from one queue, so a key read through either is gone for the
 * other, and a reset of either drops all waiting keys.
 */
#include "simulator/devices/keyboard.h"

#include "platform/protocol.h"
#include "simulator/services/events.h"

namespace sim {

Keyboard::Keyboard(EFI_SYSTEM_TABLE& system_table) {
  input_.Reset = kMethod<&Keyboard::Reset>;
  input_.ReadKeyStroke = kMethod<&Keyboard::Read>;
  // Looks at the queue itself; the extended protocol shares this event.
  input_.WaitForKey = Events::Get().CreateCondition([this] { return !empty(); });
  extended_input_.Reset = kMethod<&Keyboard::Reset>;
  extended_input_.ReadKeyStrokeEx = kMethod<&Keyboard::ReadWithState>;
  extended_input_.WaitForKeyEx = input_.WaitForKey;
  extended_input_.SetState = kSucceeds;
  extended_input_.RegisterKeyNotify = kUnsupported;
  extended_input_.UnregisterKeyNotify = kUnsupported;
  system_table.ConIn = input_.get();
  InstallProtocol(system_table.ConsoleInHandle, input_.get());
  InstallProtocol(system_table.ConsoleInHandle, extended_input_.get());
}

EFI_STATUS Keyboard::Reset(bool) {
  buffer_.clear();
  return EFI_SUCCESS;
}

// Drops the modifiers. With no key waiting, the caller's key is zeroed.
EFI_STATUS Keyboard::Read(EFI_INPUT_KEY* key) {
  EFI_KEY_DATA data{};
  const EFI_STATUS status = ReadWithState(&data);
  *key = data.Key;
  return status;
}

EFI_STATUS Keyboard::ReadWithState(EFI_KEY_DATA* key) {
  if (empty()) {
    // Lets simulated time pass, so that a loop that polls without waiting for the event still
    // moves on.
    Processor::Get().Wait(Processor::Get().poll_interval);
    return EFI_NOT_READY;
  }
  *key = buffer_.front().data();
  buffer_.pop_front();
  return EFI_SUCCESS;
}

}  // namespace sim
