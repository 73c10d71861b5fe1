// Reading and writing the buffer and name/value stores that other drivers own.
#pragma once

#include <string>

#include "setup_core/data/records.h"
#include "support/bytes.h"

// Fails when the record's form set has no driver or that has no device path.
EFI_STATUS BuildConfigHeaderForStore(const VARIABLE_RECORD& record, std::u16string* header);

// Asks the driver for `width` bytes at `offset`, or for the value of a name/value variable.
// EFI_NOT_FOUND when the response is malformed or does not cover what was asked for.
EFI_STATUS ReadVarStoreConfig(const VARIABLE_RECORD& record, size_t offset, size_t width,
                              Bytes* value);

// Sends the whole value, and returns the driver's status.
EFI_STATUS WriteVarStoreConfig(const VARIABLE_RECORD& record, ConstByteSpan value);

// Hands a complete configuration string to configuration routing.
EFI_STATUS RouteConfigString(std::u16string configuration);
