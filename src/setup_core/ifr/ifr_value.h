// Typed values inside IFR opcodes.
#pragma once

#include <span>

#include "setup_core/ifr/ifr_walk.h"

// The width of a value of this EFI_IFR_TYPE; 0 for the types that have no fixed one.
size_t GetIfrTypeWidth(uint8_t type);

// The value of this type at an offset of the opcode. A buffer takes the rest of the opcode. Empty
// for a type without a value, and when the opcode is too short.
std::span<const uint8_t> ReadIfrValue(const IfrOp* op, size_t offset, uint8_t type);

// The bytes of a UINT8, UINT16, UINT32 or UINT64 opcode; empty for any other.
std::span<const uint8_t> ReadIfrConstant(const IfrOp* op);

// The first eight bytes at most, as a little-endian number.
uint64_t ToNumber(std::span<const uint8_t> bytes);
