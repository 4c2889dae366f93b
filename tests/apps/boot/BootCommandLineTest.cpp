/*
 * Checks how the boot program handles its arguments by running the built program as a child
 * process and looking at its exit code, output and error text. Help must succeed without starting
 * the boot itself, and bad arguments must end with the usage text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ProgramRun.h"

namespace {

// Runs the program in a folder of its own for each test process (the runs' output files go there).
class BootCommandLine : public testing::Test {
 protected:
  // The process id keeps test processes that run at the same time apart. Tests within one process
  // reuse the name one after another.
  BootCommandLine()
      : dir_((std::filesystem::temp_directory_path() / ("m3boot-command-line-" + std::to_string(::getpid())))
                 .string()) {
    std::filesystem::create_directories(dir_);
  }
  ~BootCommandLine() override {
    // The error_code overload does not report failure by throwing; an exception leaving a
    // destructor would end the test process.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  testsupport::ProgramRun run(const std::vector<std::string>& args) const {
    return testsupport::runProgram(M3_BOOT_PROGRAM, args, dir_, dir_);
  }

  std::string dir_;
};

TEST_F(BootCommandLine, HelpListsEveryOptionAndTheExitCodes) {
  for (const char* flag : {"--help", "-h"}) {
    SCOPED_TRACE(flag);
    const testsupport::ProgramRun r = run({flag});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const char* option :
         {"--root DIR", "--public-key HEX", "--version TEXT", "--timeout SECONDS", "--frames-after-login N",
          "--metadata-modules A,B,...", "--game-modules A,B,...", "--help"}) {
      // The line break and two spaces demand that the option opens its own line in the list, so a
      // mention in the usage line does not count.
      EXPECT_NE(r.out.find(std::string("\n  ") + option), std::string::npos) << option << "\n" << r.out;
    }
    EXPECT_NE(r.out.find("\nExit codes: 0 "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("boot: "), std::string::npos) << "the road must not run:\n" << r.out;
  }
}

TEST_F(BootCommandLine, BadArgumentsPrintTheUsageAndExit1) {
  // In turn: no arguments, an option without its value, two values below their range and an
  // unknown option.
  const std::vector<std::vector<std::string>> cases = {{},
                                                       {"--root"},
                                                       {"--root", "x", "--timeout", "0"},
                                                       {"--root", "x", "--frames-after-login", "-1"},
                                                       {"--root", "x", "--colour", "red"}};
  for (const std::vector<std::string>& args : cases) {
    const testsupport::ProgramRun r = run(args);
    EXPECT_EQ(r.exitCode, 1) << testing::PrintToString(args);
    // rfind with position 0 matches only at the start, so this tests for a prefix.
    EXPECT_EQ(r.err.rfind("usage: boot --root DIR", 0), 0u) << r.err;
  }
}

}  // namespace
