/*
 * Helpers for tests that run the match3 program and look at its files. runMatch3 passes the
 * program path and source folder fixed at build time to testsupport::runProgram, along with a
 * scratch folder, and copies the result into this namespace's own ProgramRun. Scratch folders lie
 * under a folder named after the process id, so test processes running side by side keep apart.
 */
#include "tests/apps/match3/ProgramRunner.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/ProgramRun.h"

namespace drivertest {

std::string scratchDir(const std::string& name) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("match3-driver-" + std::to_string(::getpid())) / name;
  // Clears what an earlier call with the same name left; each runMatch3 call thus empties the
  // "run" folder of the one before.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::string readFile(const std::string& path) {
  // A file that can't be opened gives an empty string, not an error.
  std::ifstream input(path, std::ios::binary);
  std::ostringstream text;
  text << input.rdbuf();
  return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream input(text);
  // A final newline adds no empty line: "a\nb\n" gives two entries.
  for (std::string line; std::getline(input, line);) out.push_back(line);
  return out;
}

ProgramRun runMatch3(const std::vector<std::string>& args) {
  const testsupport::ProgramRun run =
      testsupport::runProgram(M3_MATCH3_PROGRAM, args, M3_SOURCE_DIR, scratchDir("run"));
  return {run.exitCode, run.out, run.err};
}

}  // namespace drivertest
