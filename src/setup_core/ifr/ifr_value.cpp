#include "setup_core/ifr/ifr_value.h"

#include <algorithm>

#include "setup_core/ifr/ifr_offsets.h"

size_t GetIfrTypeWidth(uint8_t type) {
  switch (type) {
    case EFI_IFR_TYPE_NUM_SIZE_8:
    case EFI_IFR_TYPE_NUM_SIZE_16:
    case EFI_IFR_TYPE_NUM_SIZE_32:
    case EFI_IFR_TYPE_NUM_SIZE_64:
      return size_t{1} << type;
    case EFI_IFR_TYPE_BOOLEAN:
      return sizeof(uint8_t);
    case EFI_IFR_TYPE_TIME:
      return sizeof(EFI_HII_TIME);
    case EFI_IFR_TYPE_DATE:
      return sizeof(EFI_HII_DATE);
    case EFI_IFR_TYPE_STRING:
      return sizeof(EFI_STRING_ID);
    case EFI_IFR_TYPE_REF:
      return sizeof(EFI_HII_REF);
    default:
      return 0;
  }
}

std::span<const uint8_t> ReadIfrValue(const IfrOp* op, size_t offset, uint8_t type) {
  const std::span<const uint8_t> tail = IfrTail(op, offset);
  if (type == EFI_IFR_TYPE_BUFFER) return tail;
  const size_t width = GetIfrTypeWidth(type);
  return tail.first(width <= tail.size() ? width : 0);
}

std::span<const uint8_t> ReadIfrConstant(const IfrOp* op) {
  if (op->OpCode < EFI_IFR_UINT8_OP || op->OpCode > EFI_IFR_UINT64_OP) return {};
  // The four opcodes are numbered in the order of the four number types.
  return ReadIfrValue(op, ifr_offset::kOperand, op->OpCode - EFI_IFR_UINT8_OP);
}

uint64_t ToNumber(std::span<const uint8_t> bytes) {
  uint64_t number = 0;
  std::copy_n(bytes.begin(), std::min(bytes.size(), sizeof(number)),
              reinterpret_cast<uint8_t*>(&number));
  return number;
}
