/*
 * Finds files beside the running test program, whatever the current directory is, and reads host
 * files whole into memory, in a buffer sized from the file beforehand.
 */
#include "tests/harness/build_folder.h"

#include <filesystem>
#include <fstream>

#include "simulator/core/fatal.h"

std::string InBuildFolder(const std::string& name) {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

Bytes ReadHostFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) sim::Fatal(("cannot read " + path).c_str());
  Bytes content(std::filesystem::file_size(path));
  file.read(reinterpret_cast<char*>(content.data()), static_cast<std::streamsize>(content.size()));
  return content;
}
