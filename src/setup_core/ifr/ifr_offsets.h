// Byte offsets of the fields that the engine reads from IFR opcodes.
#pragma once

#include <cstddef>

namespace ifr_offset {

// Statements and questions.
inline constexpr size_t kPrompt = 2;
inline constexpr size_t kHelp = 4;
inline constexpr size_t kQuestionId = 6;
inline constexpr size_t kStoreId = 8;
inline constexpr size_t kStoreInfo = 10;
inline constexpr size_t kQuestionFlags = 12;
inline constexpr size_t kQuestionData = 13;  // The first byte after the question header.

inline constexpr size_t kTypeFlags = 13;  // One-of, checkbox, numeric, date and time.
inline constexpr size_t kNumericRange = 14;
inline constexpr size_t kPasswordMinimum = 13;
inline constexpr size_t kPasswordMaximum = 15;
inline constexpr size_t kStringMinimum = 13;
inline constexpr size_t kStringMaximum = 14;
inline constexpr size_t kMaxContainers = 13;
inline constexpr size_t kActionConfig = 13;
inline constexpr size_t kTextTwo = 6;
inline constexpr size_t kResetDefaultId = 6;

inline constexpr size_t kRefForm = 13;
inline constexpr size_t kRefQuestion = 15;
inline constexpr size_t kRefFormSet = 17;
inline constexpr size_t kRefDevicePath = 33;

inline constexpr size_t kOptionText = 2;
inline constexpr size_t kOptionFlags = 4;
inline constexpr size_t kOptionType = 5;
inline constexpr size_t kOptionValue = 6;

inline constexpr size_t kDefaultStoreId = 2;
inline constexpr size_t kDefaultType = 4;
inline constexpr size_t kDefaultValue = 5;

inline constexpr size_t kFormSetGuid = 2;
inline constexpr size_t kFormSetTitle = 18;
inline constexpr size_t kFormSetHelp = 20;
inline constexpr size_t kFormSetClassGuid = 23;
inline constexpr size_t kFormId = 2;
inline constexpr size_t kFormTitle = 4;
inline constexpr size_t kFormMapMethods = 4;

// The first field of the opcodes that have no statement header: a constant, a question, rule or
// string id, a format, an interval or a GUID.
inline constexpr size_t kOperand = 2;
inline constexpr size_t kComparedValue = 4;  // EQ_ID_VAL and EQ_ID_ID.
inline constexpr size_t kListLength = 4;     // EQ_ID_VAL_LIST.
inline constexpr size_t kListValues = 6;
inline constexpr size_t kQuestionRefFormSet = 4;
inline constexpr size_t kGetSetOffset = 4;
inline constexpr size_t kGetSetType = 6;
inline constexpr size_t kExtensionCode = 18;
inline constexpr size_t kExtensionValue = 19;

}  // namespace ifr_offset
