/*
 * Runs the image tool in a child process and hands back the bytes of the file it wrote. The file
 * name carries the process id, so concurrent test programs keep separate files.
 */
#include "tests/harness/update_image.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/format.h"
#include "tests/harness/build_folder.h"

Bytes MakeUpdateImage(const std::string& version, const std::string& options) {
  const std::string path = InBuildFolder(Format("update-%d.cap", getpid()));
  const std::string command = Format("%a %a --date 01/02/2026 --build '%a' -o '%a' %a >/dev/null",
                                     MAKE_UPDATE, version, InBuildFolder(""), path, options);
  if (std::system(command.c_str()) != 0) std::abort();
  Bytes image = ReadHostFile(path);
  std::remove(path.c_str());
  return image;
}
