#pragma once

#include <string>
#include <vector>

namespace drivertest {

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the built match3 program from the source tree with the given arguments and collects what it
// writes; the exit code is -1 when it did not exit normally (a crash).
ProgramRun runMatch3(const std::vector<std::string>& args);

// A fresh empty folder for one test's files.
std::string scratchDir(const std::string& name);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
std::vector<std::string> lines(const std::string& text);

}  // namespace drivertest
