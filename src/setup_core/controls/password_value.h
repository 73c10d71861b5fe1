// The stored form of the engine's own passwords.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "setup_core/data/records.h"

// Upper-cases the text and scrambles it in place with the build's password key. An empty text
// stays empty. This is the function registered for HOOK_ENCODE_PASSWORD.
void DefaultEncodePassword(char16_t* text, size_t byte_length);

// Whether the control belongs to the password record or to the hard-disk security variable, whose
// values are stored encoded.
bool IsEnginePasswordQuestion(const CONTROL_RECORD& control);

// The text, cut or padded with zeros to `byte_length` bytes and run through HOOK_ENCODE_PASSWORD.
// An empty text gives all zeros. The result may hold zero characters anywhere.
std::u16string DuplicateAndEncodePassword(std::u16string_view text, size_t byte_length);

bool IsPasswordSet(const CONTROL_RECORD& control);

// The bytes of a setup variable's value that hold passwords; empty for most variables.
std::span<uint8_t> PasswordBytesOf(uint32_t variable_index, std::span<uint8_t> value);
