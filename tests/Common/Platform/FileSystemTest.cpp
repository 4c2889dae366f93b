/*
 * Checks file and folder operations on real files under a temporary root, together with the errors
 * they log. Writes go to a temporary file beside the target and then replace it, so the tests look
 * at folder contents as well as file contents. LogCapture gathers the messages logged during its
 * scope, which is why failure cases sit in blocks of their own. The last two tests fork to cover a
 * writer killed midway and two processes writing at once.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Common/Platform/FileSystem.h"
#include "support/LogCapture.h"
#include "support/ScopedHost.h"

using Match3::FileSystem;
using testsupport::LogCapture;
using testsupport::ScopedHost;

namespace {

// Reads through a plain stream, so contents are checked without relying on the class under test.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// The single error line logged, which must start with `prefix`.
void ExpectOneError(const LogCapture& log, const std::string& prefix) {
  // A failed size check returns from this helper before the entry is indexed.
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].type, host::LogType::Error);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(log.entries()[0].text.rfind(prefix, 0), 0u) << log.entries()[0].text;
  // Some text must follow the prefix, so the message also gives a detail.
  EXPECT_GT(log.entries()[0].text.size(), prefix.size());
}

}  // namespace

TEST(FileSystemTest, WriteMakesFoldersAndReplacesWholeFiles) {
  ScopedHost dir;
  const std::string path = dir / "a/b/c.txt";
  LogCapture log;
  // The longer text goes first: if the second write did not replace the whole file, its tail would
  // remain.
  EXPECT_TRUE(FileSystem::WriteFile(path, "long text 長い"));
  EXPECT_TRUE(FileSystem::WriteFile(path, "short"));
  EXPECT_EQ(FileSystem::ReadFile(path), "short");
  EXPECT_TRUE(FileSystem::IsExistFile(path));
  EXPECT_TRUE(FileSystem::IsExistDirectory(dir / "a/b"));
  EXPECT_FALSE(FileSystem::IsExistFile(dir / "a/b"));
  EXPECT_FALSE(FileSystem::IsExistDirectory(path));
  EXPECT_TRUE(log.entries().empty());
  // No temporary file is left beside the target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "a/b"), {}), 1);

  // Zero, 255 and a line feed are bytes that text handling could alter.
  const std::vector<uint8_t> bytes{0, 255, 10};
  EXPECT_TRUE(FileSystem::WriteBytes(path, bytes));
  EXPECT_EQ(FileSystem::ReadFileBytes(path), bytes);
  EXPECT_TRUE(FileSystem::WriteBytes(path, {}));
  // An empty file reads as an empty list, which differs from the nullopt of a failed read.
  EXPECT_EQ(FileSystem::ReadFileBytes(path), std::vector<uint8_t>{});
}

TEST(FileSystemTest, ReadKeepsTheByteOrderMarkAndReplacesBadBytes) {
  ScopedHost dir;
  std::ofstream(dir / "t.txt", std::ios::binary) << "\xEF\xBB\xBFok\xFF";
  // The lone FF byte is not valid UTF-8 and turns into the three-byte replacement character; the
  // leading mark stays in the text.
  EXPECT_EQ(FileSystem::ReadFile(dir / "t.txt"), "\xEF\xBB\xBFok\xEF\xBF\xBD");
}

TEST(FileSystemTest, FailuresAreLoggedAndGiveNullOrFalse) {
  ScopedHost dir;
  {
    LogCapture log;
    EXPECT_EQ(FileSystem::ReadFile(dir / "missing.txt"), std::nullopt);
    ExpectOneError(log, "[FS] Read file bytes error:");
  }
  {
    LogCapture log;
    // A folder exists at this path but cannot be read as a file, so it fails like a missing one.
    EXPECT_EQ(FileSystem::ReadFileBytes(dir.root()), std::nullopt);
    ExpectOneError(log, "[FS] Read file bytes error:");
  }
  {
    // A file where a folder is needed: the folder cannot be made and the write fails.
    std::ofstream(dir / "plain") << "x";
    LogCapture log;
    EXPECT_FALSE(FileSystem::WriteFile(dir / "plain/inner.txt", "y"));
    // Failing to make the folder does not stop the write attempt, so two errors appear in that
    // order.
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].text.rfind("[FS] Make directory error:", 0), 0u);
    EXPECT_EQ(log.entries()[1].text.rfind("[FS] Write bytes error:", 0), 0u);
  }
  {
    LogCapture log;
    EXPECT_FALSE(FileSystem::WriteFile(dir.root(), "over a folder"));
    ExpectOneError(log, "[FS] Write bytes error:");
    // The failed write must leave the folder in its place.
    EXPECT_TRUE(FileSystem::IsExistDirectory(dir.root()));
  }
}

TEST(FileSystemTest, BareFileNameLogsTheFolderErrorAndStillWrites) {
  ScopedHost dir;
  // The working directory belongs to the whole process, so it is put back before any check can end
  // the test and before the temporary folder goes away.
  const std::string previous = std::filesystem::current_path().string();
  std::filesystem::current_path(dir.root());
  LogCapture log;
  const bool written = FileSystem::WriteFile("bare.txt", "x");
  std::filesystem::current_path(previous);
  EXPECT_TRUE(written);
  // A bare name has no folder part to create, which logs an error, yet the write goes on and
  // returns true.
  ExpectOneError(log, "[FS] Make directory error:");
  EXPECT_EQ(Slurp(dir / "bare.txt"), "x");
}

TEST(FileSystemTest, FolderOperations) {
  ScopedHost dir;
  LogCapture log;
  FileSystem::MakeDirectory(dir / "x/y/z");
  // Making a folder that already exists is no error.
  FileSystem::MakeDirectory(dir / "x/y/z");
  EXPECT_TRUE(FileSystem::IsExistDirectory(dir / "x/y/z"));
  FileSystem::WriteFile(dir / "x/y/z/f", "1");
  FileSystem::DeleteFile(dir / "x/y/z/f");
  EXPECT_FALSE(FileSystem::IsExistFile(dir / "x/y/z/f"));
  // Deleting what is already gone logs nothing, for files here and for folders below.
  FileSystem::DeleteFile(dir / "x/y/z/f");
  FileSystem::WriteFile(dir / "x/y/g", "2");
  // The folder still holds a file and subfolders, so the delete has to be recursive.
  FileSystem::DeleteDirectory(dir / "x");
  EXPECT_FALSE(FileSystem::IsExistDirectory(dir / "x"));
  FileSystem::DeleteDirectory(dir / "x");
  EXPECT_TRUE(log.entries().empty());
}

TEST(FileSystemTest, CopyOverwritesAndRefusesMissingSources) {
  ScopedHost dir;
  FileSystem::WriteFile(dir / "src.txt", "new");
  // Longer than the new content, so leftovers would show after the copy.
  FileSystem::WriteFile(dir / "out/dst.txt", "old content");
  {
    LogCapture log;
    FileSystem::CopyFile(dir / "src.txt", dir / "out/dst.txt");
    // Missing folders on the way to the destination are created, as for a write.
    FileSystem::CopyFile(dir / "src.txt", dir / "made/here/dst.txt");
    EXPECT_TRUE(log.entries().empty());
  }
  EXPECT_EQ(Slurp(dir / "out/dst.txt"), "new");
  EXPECT_EQ(Slurp(dir / "made/here/dst.txt"), "new");
  {
    LogCapture log;
    FileSystem::CopyFile(dir / "nope.txt", dir / "out/dst.txt");
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].text, "[FS] Copy src file not found, src:" + (dir / "nope.txt"));
    // The missing source is noticed before the destination is touched, so the earlier copy
    // survives.
    EXPECT_EQ(Slurp(dir / "out/dst.txt"), "new");
  }
  {
    LogCapture log;
    FileSystem::CopyFile(dir / "src.txt", dir.root());
    ExpectOneError(log, "[FS] Copy file error: ");
  }
}

TEST(FileSystemTest, TheNextWriteRemovesTheTemporaryFileOfAKilledOne) {
  ScopedHost dir;
  // 64 KiB is far above the 4096-byte limit set in the child, so the write is sure to cross it.
  const std::vector<uint8_t> big(64 * 1024, 7);
  FileSystem::WriteBytes(dir / "big.bin", big);
  struct Case {
    const char* name;
    std::function<void(const std::string&)> write;
  };
  const Case cases[] = {
      {"WriteBytes", [&](const std::string& target) { FileSystem::WriteBytes(target, big); }},
      {"CopyFile", [&](const std::string& target) { FileSystem::CopyFile(dir / "big.bin", target); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = dir / c.name;
    const std::string target = folder + "/t.bin";
    // Small enough to tell from the new data, this content shows whether the killed write reached
    // the target.
    FileSystem::WriteFile(target, "old");
    const pid_t child = fork();
    if (child == 0) {
      // The write grows the file past the process's limit, whose signal ends the process there.
      const rlimit limit{4096, 4096}, noCore{0, 0};
      // The signal that ends the child would otherwise be able to leave a core file.
      setrlimit(RLIMIT_CORE, &noCore);
      setrlimit(RLIMIT_FSIZE, &limit);
      c.write(target);
      // Reached only if the limit did not end the child. Leaving with _exit skips destructors and
      // the test runner, which belong to the parent.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Names(folder).size(), 2u);  // the target and the killed writer's temporary file
    // The target is replaced only after the new data is complete, so a writer killed midway leaves
    // the old content.
    EXPECT_EQ(Slurp(target), "old");
    LogCapture log;
    // The limits were set in the child alone, so this same write can finish in the parent and
    // clear the leftover.
    c.write(target);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(Names(folder), std::set<std::string>{"t.bin"});
    EXPECT_EQ(Slurp(target).size(), big.size());
  }
}

TEST(FileSystemTest, WritersInTwoProcessesKeepEachOthersTemporaryFiles) {
  ScopedHost dir;
  const std::string target = dir / "shared/t.txt";
  const auto writeMany = [&] {
    int failed = 0;
    // The length changes with each pass, from 1000 to 1299 bytes.
    for (int i = 0; i < 300; ++i) {
      if (!FileSystem::WriteFile(target, std::string(1000 + i, 'x'))) ++failed;
    }
    return failed;
  };
  // Made before the fork, so both processes find the folder in place.
  FileSystem::MakeDirectory(dir / "shared");
  const pid_t child = fork();
  // An exit status keeps only its low 8 bits, so the count is capped: 256 failures would otherwise
  // read as 0.
  if (child == 0) _exit(std::min(writeMany(), 100));
  // The parent writes to the same target while the child runs. If one removed the other's
  // temporary file, that writer's replace step would fail and be counted.
  EXPECT_EQ(writeMany(), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "failed writes: " << WEXITSTATUS(status);
  // Checked after the child has ended, when no write is still under way.
  EXPECT_EQ(Names(dir / "shared"), std::set<std::string>{"t.txt"});
}
