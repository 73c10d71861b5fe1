#pragma once

#include "tests/harness/build_folder.h"

// A file written by make_samples.py.
inline Bytes Sample(const std::string& name) {
  return ReadHostFile(InBuildFolder("image_samples/" + name));
}
