/*
 * Checks path handling from tables and against a scoped host. Plain joining keeps dot segments and
 * lets an absolute second part replace the first, while the contained forms resolve the dots and
 * return nullopt for a path that leaves the folder. The last test needs a live ScopedHost, since
 * it compares results with the root that host reports.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Common/Platform/PersistentHelper.h"
#include "support/ScopedHost.h"

using Match3::PersistentHelper;

TEST(PersistentHelperTest, CombineJoinsLikeThePlatform) {
  struct Case {
    const char* a;
    const char* b;
    const char* joined;
  };
  const Case cases[] = {
      {"/data", "a/b", "/data/a/b"},
      {"/data/", "a", "/data/a"},
      {"/data", "", "/data"},
      {"/data", "/x/y", "/x/y"},
      {"", "a", "a"},
      {"/data", "../up", "/data/../up"},
  };
  for (const Case& c : cases) EXPECT_EQ(PersistentHelper::Combine(c.a, c.b), c.joined) << c.a << " + " << c.b;
  EXPECT_EQ(PersistentHelper::ConvertToWWWPath("file:///x y"), "file:///x y");
}

TEST(PersistentHelperTest, ContainedPathStaysInsideTheFolder) {
  struct Case {
    std::string path;
    std::optional<std::string> result;
  };
  // "a/.." resolves to the folder itself and is refused just like "..", but "..a" is an ordinary
  // name. The explicit length 3 keeps the zero byte inside the string; without it the case would
  // test plain "a".
  const Case cases[] = {
      {"a/b.txt", "/p/a/b.txt"},   {"./a//b/../c", "/p/a/c"},
      {"a/..", std::nullopt},      {"..", std::nullopt},
      {"a/../../b", std::nullopt}, {"/etc/passwd", std::nullopt},
      {"", std::nullopt},          {std::string("a\0b", 3), std::nullopt},
      {"..a/b..", "/p/..a/b.."},
  };
  for (const Case& c : cases) EXPECT_EQ(PersistentHelper::ContainedPath("/p", c.path), c.result) << c.path;
}

TEST(PersistentHelperTest, PathsBelowTheHostsPersistentFolder) {
  testsupport::ScopedHost host;
  const std::string root = host.persistentPath();
  EXPECT_EQ(PersistentHelper::GetPersistentPath("saves/1.json"), root + "/saves/1.json");
  EXPECT_EQ(PersistentHelper::GetPersistentPath("/abs/x"), "/abs/x");
  // The ".." only cancels "saves", so the result is still below the root and is accepted.
  EXPECT_EQ(PersistentHelper::GetContainedPersistentPath("saves/../1.json"), root + "/1.json");
  EXPECT_EQ(PersistentHelper::GetContainedPersistentPath("/abs/x"), std::nullopt);
  EXPECT_EQ(PersistentHelper::GetContainedPersistentPath("../x"), std::nullopt);
}
