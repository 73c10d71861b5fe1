// Saving and deleting boot and driver options from the graphical setup.
#pragma once

#include <cstdint>

// Writes every cached setup variable, the options' active bits and the orders. Returns false,
// having shown why and written nothing, while a no-submit condition holds.
bool SaveBootOptions();

// Take the option out of its table and its cached order and tell the user. The variable goes at the
// next save. Legacy options cannot be deleted.
void DeleteBootOption(uint16_t number);
void DeleteDriverOption(uint16_t number);

// For the hooks of saved and of discarded changes.
void EraseDeletedOptions();
void RestoreDeletedOptions();
