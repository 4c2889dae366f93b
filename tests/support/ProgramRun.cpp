/*
 * Runs a child process with its output sent to two files, waits for it, then reads the files back.
 */
#include "support/ProgramRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace testsupport {

namespace {

std::string readAll(const std::string& path) {
  std::ifstream input(path, std::ios::binary);
  std::ostringstream text;
  text << input.rdbuf();
  return text.str();
}

}  // namespace

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& workingDir, const std::string& scratchDir) {
  const std::string outPath = scratchDir + "/out";
  const std::string errPath = scratchDir + "/err";
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  // These pointers refer into argv, which must not change before execv; the closing null marks the
  // end of the list.
  for (std::string& arg : argv) raw.push_back(arg.data());
  raw.push_back(nullptr);

  ProgramRun run;
  const pid_t child = ::fork();
  if (child == 0) {
    // Opened before chdir, so a relative scratchDir is resolved from the caller's folder, while a
    // relative program path is resolved from workingDir.
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit skips the exit handlers copied from the parent.
    if (out < 0 || err < 0 || ::chdir(workingDir.c_str()) != 0) ::_exit(126);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execv(raw[0], raw.data());
    ::_exit(127);
  }
  int status = 0;
  // A failed fork or a death by signal leaves exitCode at -1.
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
    run.exitCode = WEXITSTATUS(status);
  run.out = readAll(outPath);
  run.err = readAll(errPath);
  return run;
}

}  // namespace testsupport
