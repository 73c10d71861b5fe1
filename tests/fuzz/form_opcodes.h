// For the fuzzers whose input is one byte of their own, and then the opcodes of a form package.
// Linking this also gives them a mutator that knows opcodes.
#pragma once

#include "board/setup/compiled_forms.h"
#include "support/bytes.h"

Bytes OpcodesOf(const board::CompiledFormSet& form_set);

// The form set's package list, with its strings as they are and these opcodes as its forms.
Bytes WithOpcodes(const board::CompiledFormSet& form_set, ConstByteSpan opcodes);
