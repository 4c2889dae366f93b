#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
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

using Names = std::set<std::string>;

Names FolderNames(const std::string& folder) {
  Names names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// Runs `body` in a child process and gives its exit code (-1 when it did not exit normally).
template <class F>
int InChild(F body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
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
  // Nothing of the temporary files is left next to the store.
  EXPECT_EQ(FolderNames(scoped.persistentPath()), (Names{"preferences.txt", "preferences.txt.lock"}));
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
    size_t logEntries;
    bool setAside;  // a damaged first line: the file is copied aside and rewritten with what was readable
  };
  const Case cases[] = {
      {"preferences 1\ni a 1\nx b 2\ni c 99999999999\nf d 1.5e\ns e bad\\q\ni f\ns g ok\n", 2, 1, false},
      {"preferences 1\n\n\ni a 1", 1, 0, false},
      {"preferences 1\r\ni a 1\r\ns b x\r\n", 2, 0, false},  // a copy with other line ends
      {"preferencs 1\ni a 1\ns b x\n", 2, 1, true},
      {"something else\ni a 1\n", 1, 1, true},
      {"i a 1\ni b 2\n", 2, 1, true},  // no first line at all
      {"", 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    std::filesystem::remove_all(scoped / "damaged");
    std::string path = scoped.writeFile("damaged/p.txt", c.content);
    testsupport::LogCapture log;
    Preferences::SetFilePath(path);
    EXPECT_EQ(Preferences::Count(), c.keys);
    EXPECT_EQ(log.entries().size(), c.logEntries);
    if (c.setAside) {
      EXPECT_EQ(log.entries().at(0).type, host::LogType::Error);
      EXPECT_EQ(ReadAll(path + ".damaged"), c.content);
      // The store file holds the readable entries again, so a later set cannot lose them.
      Preferences::SetFilePath(path);
      EXPECT_EQ(Preferences::Count(), c.keys);
      EXPECT_EQ(log.entries().size(), c.logEntries);
    } else {
      EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
    }
  }
}

TEST(Preferences, SaveFailureIsReportedAndTheChangesKept) {
  testsupport::ScopedHost scoped;
  const std::string path = scoped.writeFile("store/p.txt", "preferences 1\ni a 1\n");
  // A folder where the lock file goes.
  std::filesystem::create_directories(path + ".lock/x");
  Preferences::SetFilePath(path);
  Preferences::SetInt("a", 2);
  {
    testsupport::LogCapture log;
    EXPECT_FALSE(Preferences::Save());
    EXPECT_TRUE(log.contains("Could not save the preferences"));
  }
  EXPECT_EQ(ReadAll(path), "preferences 1\ni a 1\n");
  std::filesystem::remove_all(path + ".lock");

  // A write that fails half way (the file grows past the process's limit) leaves the old file whole and
  // no temporary file.
  const int child = InChild([] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    Preferences::SetString("long", std::string(100, 'x'));
    testsupport::LogCapture log;
    if (Preferences::Save()) return 11;
    return log.contains("Could not save the preferences") ? 0 : 12;
  });
  EXPECT_EQ(child, 0);
  EXPECT_EQ(ReadAll(path), "preferences 1\ni a 1\n");
  EXPECT_EQ(FolderNames(scoped / "store"), (Names{"p.txt", "p.txt.lock"}));

  // A save killed half way (by the same limit, now with its signal) leaves its temporary file, which the
  // next save removes.
  EXPECT_EQ(InChild([] {
              const rlimit limit{64, 64}, noCore{0, 0};
              setrlimit(RLIMIT_CORE, &noCore);
              setrlimit(RLIMIT_FSIZE, &limit);
              Preferences::SetString("long", std::string(100, 'x'));
              Preferences::Save();
              return 0;
            }),
            -1);
  EXPECT_EQ(FolderNames(scoped / "store").size(), 3u);
  // The change is still to be saved.
  EXPECT_EQ(Preferences::GetInt("a"), 2);
  ASSERT_TRUE(Preferences::Save());
  EXPECT_EQ(ReadAll(path), "preferences 1\ni a 2\n");
  EXPECT_EQ(FolderNames(scoped / "store"), (Names{"p.txt", "p.txt.lock"}));
}

TEST(Preferences, ASaveKeepsWhatOtherProcessesSavedMeanwhile) {
  testsupport::ScopedHost scoped;
  const std::string path = scoped.persistentPath() + "/p.txt";
  Preferences::SetFilePath(path);
  for (const char* key : {"mine", "gone", "theirs", "dropped"}) Preferences::SetInt(key, 1);
  ASSERT_TRUE(Preferences::Save());
  // Another process changes every key, removes one and adds one; a third set "gone" again.
  scoped.writeFile("persistent/p.txt", "preferences 1\ni gone 7\ni mine 7\ni new 7\ni theirs 7\n");
  Preferences::SetInt("mine", 2);
  Preferences::DeleteKey("gone");
  ASSERT_TRUE(Preferences::Save());
  // Own set and removal win for their keys; every other key is as the file had it.
  EXPECT_EQ(ReadAll(path), "preferences 1\ni mine 2\ni new 7\ni theirs 7\n");
  EXPECT_EQ(Preferences::GetInt("new"), 7);
  EXPECT_FALSE(Preferences::HasKey("dropped"));
  // DeleteAll removes the keys this process knows of.
  scoped.writeFile("persistent/p.txt", "preferences 1\ni late 1\ni mine 2\ni new 7\ni theirs 7\n");
  Preferences::DeleteAll();
  ASSERT_TRUE(Preferences::Save());
  EXPECT_EQ(ReadAll(path), "preferences 1\ni late 1\n");
}

TEST(Preferences, TwoWritingProcessesAndAReaderShareOneStore) {
  testsupport::ScopedHost scoped;
  const std::string path = scoped.persistentPath() + "/shared.txt";
  Preferences::SetFilePath(path);
  Preferences::SetInt("seed", 1);
  ASSERT_TRUE(Preferences::Save());
  constexpr int kSets = 40;
  const auto valueOf = [](const std::string& key) { return std::string(4000, key[0]); };

  // Each writer sets its own keys, saving every one; the first also removes the seed.
  const auto writer = [&](char id) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    int failed = 0;
    if (id == 'a') Preferences::DeleteKey("seed");
    for (int i = 0; i < kSets; ++i) {
      const std::string key = std::string(1, id) + std::to_string(i);
      Preferences::SetString(key, valueOf(key));
      if (!Preferences::Save()) ++failed;
    }
    _exit(failed);
  };
  int done[2];
  ASSERT_EQ(pipe(done), 0);
  // The reader opens the store again and again until the writers are done; every load must be whole.
  const pid_t reader = fork();
  if (reader == 0) {
    close(done[1]);
    fcntl(done[0], F_SETFL, O_NONBLOCK);
    int torn = 0;
    char byte;
    for (int loads = 0; loads < 100000 && read(done[0], &byte, 1) < 0; ++loads) {
      testsupport::LogCapture log;
      Preferences::SetFilePath(path);
      for (const char* key : {"a0", "b0", "a39", "b39"}) {
        if (Preferences::HasKey(key) && Preferences::GetString(key) != valueOf(key)) ++torn;
      }
      if (!log.entries().empty()) ++torn;
    }
    _exit(std::min(torn, 100));
  }
  close(done[0]);
  const pid_t writers[] = {writer('a'), writer('b')};
  for (pid_t pid : writers) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "failed saves: " << WEXITSTATUS(status);
  }
  close(done[1]);
  int status = 0;
  ASSERT_EQ(waitpid(reader, &status, 0), reader);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "torn loads: " << WEXITSTATUS(status);

  Preferences::SetFilePath(path);
  EXPECT_FALSE(Preferences::HasKey("seed"));
  EXPECT_EQ(Preferences::Count(), 2u * kSets);
  for (char id : {'a', 'b'}) {
    for (int i = 0; i < kSets; ++i) {
      const std::string key = std::string(1, id) + std::to_string(i);
      EXPECT_EQ(Preferences::GetString(key), valueOf(key)) << key;
    }
  }
  EXPECT_EQ(FolderNames(scoped.persistentPath()), (Names{"shared.txt", "shared.txt.lock"}));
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
