#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/host/FrameLoop.h"
#include "platform/host/HostApplication.h"
#include "platform/host/Preferences.h"
#include "support/LogCapture.h"
#include "support/ScopedHost.h"

namespace {

using host::Preferences;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Preferences, TypedValuesAndDefaults) {
  testsupport::ScopedHost scoped;
  Preferences::SetInt("count", -7);
  Preferences::SetFloat("ratio", 0.1f);
  Preferences::SetString("name", "a b\nc");
  EXPECT_EQ(Preferences::GetInt("count"), -7);
  EXPECT_EQ(Preferences::GetFloat("ratio"), 0.1f);
  EXPECT_EQ(Preferences::GetString("name"), "a b\nc");
  // Missing keys and keys of another type give the default.
  EXPECT_EQ(Preferences::GetInt("missing", 3), 3);
  EXPECT_EQ(Preferences::GetInt("ratio", 3), 3);
  EXPECT_EQ(Preferences::GetString("count", "x"), "x");
  EXPECT_EQ(Preferences::GetFloat("name", 2.5f), 2.5f);
  // A key holds one value: a set of another type replaces it.
  Preferences::SetString("count", "text");
  EXPECT_EQ(Preferences::GetInt("count", 9), 9);
  EXPECT_TRUE(Preferences::HasKey("count"));
  Preferences::DeleteKey("count");
  Preferences::DeleteKey("never there");
  EXPECT_FALSE(Preferences::HasKey("count"));
  EXPECT_EQ(Preferences::Count(), 2u);
  Preferences::DeleteAll();
  EXPECT_EQ(Preferences::Count(), 0u);
}

TEST(Preferences, SurviveARestartOfTheProcess) {
  testsupport::ScopedHost scoped;
  const std::string awkward = std::string("tab\there\\ \r\n end\0zero", 22);
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // A separate process writes the store and ends without any clean-up of its own.
    Preferences::SetInt("LAST", 42);
    Preferences::SetFloat("f", std::numeric_limits<float>::denorm_min());
    Preferences::SetFloat("big", -3.4028235e38f);
    Preferences::SetString("k y\n", awkward);
    Preferences::SetString("empty", "");
    host::Shutdown();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Preferences::GetInt("LAST"), 42);
  EXPECT_EQ(Preferences::GetFloat("f"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(Preferences::GetFloat("big"), -3.4028235e38f);
  EXPECT_EQ(Preferences::GetString("k y\n"), awkward);
  EXPECT_TRUE(Preferences::HasKey("empty"));
  EXPECT_EQ(Preferences::Count(), 5u);
  // Nothing of the temporary file is left next to the store.
  EXPECT_FALSE(std::filesystem::exists(Preferences::FilePath() + ".tmp"));
}

TEST(Preferences, UnsavedChangesAreLostAndSavedOnesKept) {
  testsupport::ScopedHost scoped;
  std::string path = scoped.persistentPath() + "/p.txt";
  Preferences::SetFilePath(path);
  Preferences::SetInt("a", 1);
  ASSERT_TRUE(Preferences::Save());
  Preferences::SetInt("a", 2);
  Preferences::SetFilePath(path);  // reopening drops what was not saved
  EXPECT_EQ(Preferences::GetInt("a"), 1);
}

TEST(Preferences, DamagedFilesLoseOnlyTheirBadLines) {
  testsupport::ScopedHost scoped;
  struct Case {
    const char* content;
    size_t keys;
    size_t warnings;
  };
  const Case cases[] = {
      {"preferences 1\ni a 1\nx b 2\ni c 99999999999\nf d 1.5e\ns e bad\\q\ni f\ns g ok\n", 2, 1},
      {"something else\ni a 1\n", 0, 1},
      {"", 0, 1},
      {"preferences 1\n\n\ni a 1", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    std::string path = scoped.writeFile("damaged.txt", c.content);
    testsupport::LogCapture log;
    Preferences::SetFilePath(path);
    EXPECT_EQ(Preferences::Count(), c.keys);
    EXPECT_EQ(log.entries().size(), c.warnings);
  }
}

TEST(Preferences, SaveFailureIsReportedAndTheOldFileKept) {
  testsupport::ScopedHost scoped;
  std::string path = scoped.writeFile("store/p.txt", "preferences 1\ni a 1\n");
  Preferences::SetFilePath(path);
  Preferences::SetInt("a", 2);
  // A folder where the temporary file would go makes the write fail.
  std::filesystem::create_directories(path + ".tmp/x");
  testsupport::LogCapture log;
  EXPECT_FALSE(Preferences::Save());
  EXPECT_TRUE(log.contains("Could not save the preferences"));
  EXPECT_EQ(ReadAll(path), "preferences 1\ni a 1\n");
}

TEST(Preferences, DefaultFileIsInThePersistentFolder) {
  testsupport::ScopedHost scoped;
  EXPECT_EQ(Preferences::FilePath(), scoped.persistentPath() + "/preferences.txt");
  Preferences::SetString("z", "1");
  Preferences::SetInt("a", 5);
  // The folder is fixed once the store is in use.
  host::Application::SetPersistentDataPath(scoped.root() + "/elsewhere");
  ASSERT_TRUE(Preferences::Save());
  EXPECT_EQ(ReadAll(scoped.persistentPath() + "/preferences.txt"), "preferences 1\ni a 5\ns z 1\n");
}

}  // namespace
