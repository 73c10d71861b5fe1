// The control data of the rebuilt tables: CONTROL_RECORDs with their values, found by offset.
#pragma once

#include "setup_core/data/records.h"
#include "support/bytes.h"

// Puts the record into the lowest released slot of its size, or at the end. Returns its offset.
uint32_t AppendControlRecord(ConstByteSpan record);

// Valid until the next append.
CONTROL_RECORD& ControlAt(uint32_t offset);

// Unbinds the record and offers its slot, so that a form set that is parsed again gets its offsets
// back.
void ReleaseControlRecord(uint32_t offset);

uint8_t* GetControlStoreBase();
void FreeControlStore();
