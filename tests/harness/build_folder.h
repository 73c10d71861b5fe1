#pragma once

#include <string>

#include "support/bytes.h"

// A path below the build folder, where the test programs lie.
std::string InBuildFolder(const std::string& name);

// Ends the program when the file cannot be read.
Bytes ReadHostFile(const std::string& path);
