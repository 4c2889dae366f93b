#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs a built program with the given arguments in `workingDir` and collects what it writes to stdout
// and stderr (through files in `scratchDir`); the exit code is -1 when it did not exit normally (a crash).
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& workingDir, const std::string& scratchDir);

}  // namespace testsupport
