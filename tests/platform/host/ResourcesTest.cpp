/*
 * Checks that Resources finds files below the resources folder by a name without extension, and
 * that a name leading outside it, or not in plain form, finds nothing. Each test first writes its
 * own files through ScopedHost and then loads them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/host/Resources.h"
#include "support/ScopedHost.h"

namespace {

using host::Resources;

TEST(Resources, LoadsByNameWithoutExtension) {
  testsupport::ScopedHost scoped;
  scoped.writeFile("Resources/PublicKey.txt", "key");
  scoped.writeFile("Resources/ui/Logo.json", "json");
  // With two files of the same stem, the .bytes one is chosen over .json.
  scoped.writeFile("Resources/ui/Logo.bytes", "bytes");
  scoped.writeFile("Resources/Exact", "exact");
  // A file whose whole name matches wins over one that needs an extension added.
  scoped.writeFile("Resources/Exact.txt", "not this");
  struct Case {
    const char* name;
    const char* content;
  };
  const Case found[] = {
      {"PublicKey", "key"}, {"ui/Logo", "bytes"}, {"Exact", "exact"}, {"PublicKey.txt", "key"}};
  for (const Case& c : found) {
    SCOPED_TRACE(c.name);
    std::optional<host::TextAsset> asset = Resources::Load(c.name);
    ASSERT_TRUE(asset.has_value());
    EXPECT_EQ(asset->text(), c.content);
    EXPECT_TRUE(Resources::Exists(c.name));
  }
  // The asset's name is the last part of the path, without its folder.
  EXPECT_EQ(Resources::Load("ui/Logo")->name, "Logo");
}

TEST(Resources, NamesThatCouldLeaveTheFolderFindNothing) {
  testsupport::ScopedHost scoped;
  // This file really exists one level above the resources folder, so a name that got out would
  // load it and fail the test.
  scoped.writeFile("secret.txt", "outside");
  scoped.writeFile("Resources/sub/inner.txt", "inner");
  std::filesystem::create_symlink(scoped.root() + "/secret.txt", scoped.resourcesPath() + "/link.txt");
  std::filesystem::create_directory_symlink(scoped.root(), scoped.resourcesPath() + "/up");
  // The explicit length of 11 keeps the null character and the x after it in the string; without
  // it the name would be cut to a valid one.
  const std::string names[] = {"",
                               "../secret",
                               "sub/../../secret",
                               "/etc/passwd",
                               scoped.root() + "/secret",
                               "sub//inner",
                               "sub/./inner",
                               "sub\\inner",
                               std::string("sub/inner\0x", 11),
                               "sub/",
                               "link",
                               "up/secret",
                               "missing",
                               "sub"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Resources::Load(name).has_value());
  }
  // Shows that the file itself loads, so the variants above fail because of their spelling.
  EXPECT_EQ(Resources::Load("sub/inner")->text(), "inner");
}

}  // namespace
