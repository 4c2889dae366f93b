/*
 * Feeds literal strings to the functions that parse, write and sign packages, with no host, files
 * or network involved. Name and version texts are tried first, then whole manifests put together
 * by ManifestWith, then signatures over a short message. The digest in kSha serves twice: as a
 * well-formed sha256 field in the manifests and as the expected hash of empty input at the end.
 */
#include <gtest/gtest.h>

#include "platform/packages/PackageBuilder.h"
#include "platform/packages/PackageFormat.h"
#include "support/PackageServer.h"

namespace {

using packages::ParseManifest;

const char* kSha = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

std::string ManifestWith(const std::string& files) {
  return R"({"package":"P","version":"1.0.1","files":[)" + files + "]}";
}

// The last case passes an explicit length of 3. Without it the string would end at the NUL and
// become "a", which is a plain token and would test nothing.
TEST(PackageFormatTest, PlainTokensKeepNamesOutOfPaths) {
  struct Case {
    std::string text;
    bool plain;
  } cases[] = {{"TuvoGame.dll", true},
               {"Match3.Level.dll", true},
               {"a-b_c.1", true},
               {"", false},
               {".hidden", false},
               {"..", false},
               {"a/b", false},
               {"a\\b", false},
               {"a b", false},
               {std::string(129, 'x'), false},
               {std::string("a\0b", 3), false}};
  for (const Case& c : cases) EXPECT_EQ(packages::IsPlainToken(c.text), c.plain) << c.text;
  // Surrounding white space is dropped, so a version text that ends in a newline still reads as
  // "1.2.3". A text that could act as a path gives nullopt.
  EXPECT_EQ(packages::ParseVersionText(" 1.2.3\n"), "1.2.3");
  EXPECT_EQ(packages::ParseVersionText("../1"), std::nullopt);
}

TEST(PackageFormatTest, ManifestRoundTripsAndRefusesUnsafeEntries) {
  std::string good = ManifestWith(std::string(R"({"name":"a.bytes","size":0,"sha256":")") + kSha + R"("})");
  std::string error;
  auto m = ParseManifest(good, "P", "1.0.1", &error);
  ASSERT_TRUE(m) << error;
  ASSERT_EQ(m->files.size(), 1u);
  // An empty expected version accepts the manifest's own 1.0.1, while the list below shows 1.0.2
  // refused when 1.0.1 is asked for.
  EXPECT_EQ(ParseManifest(packages::WriteManifest(*m), "P", "", &error), m);

  auto entry = [](std::string name, std::string size, std::string sha) {
    return R"({"name":")" + name + R"(","size":)" + size + R"(,"sha256":")" + sha + R"("})";
  };
  std::string upper(kSha);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // These entries break one rule apiece in a text that is otherwise accepted. The size
  // 99999999999999 is a whole number and still refused, so sizes have an upper bound, and the
  // repeated name is refused although its two sizes differ.
  const std::string bad[] = {
      "[]",
      "{not json",
      ManifestWith(entry("../x", "1", kSha)),
      ManifestWith(entry("a/b", "1", kSha)),
      ManifestWith(entry("a", "-1", kSha)),
      ManifestWith(entry("a", "1.5", kSha)),
      ManifestWith(entry("a", "99999999999999", kSha)),
      ManifestWith(entry("a", "1", "abc")),
      ManifestWith(entry("a", "1", upper)),
      ManifestWith(entry("a", "1", kSha) + "," + entry("a", "2", kSha)),
      R"({"package":"Q","version":"1.0.1","files":[]})",
      R"({"package":"P","version":"1.0.2","files":[]})",
      R"({"package":"P","version":"../1","files":[]})",
      R"({"package":"P","version":"1.0.1"})",
  };
  for (const std::string& text : bad) {
    EXPECT_FALSE(ParseManifest(text, "P", "1.0.1", &error)) << text;
    EXPECT_NE(error.find("manifest refused"), std::string::npos);
  }
}

TEST(PackageFormatTest, SignaturesVerifyOnlyTheSignedBytesWithTheRightKey) {
  const std::string key = testsupport::PackagePublicKey();
  const std::string sig = packages::SignMessage(testsupport::kPackageSeed, "manifest");
  EXPECT_TRUE(packages::VerifySignature(key, "manifest", sig));
  EXPECT_FALSE(packages::VerifySignature(key, "manifesT", sig));
  std::string flipped = sig;
  // Swapping between '0' and '1' guarantees a changed digit whatever the signature starts with,
  // and keeps it valid hex of the same length.
  flipped[0] = flipped[0] == '0' ? '1' : '0';
  EXPECT_FALSE(packages::VerifySignature(key, "manifest", flipped));
  const std::string otherKey = packages::PublicKeyOf(std::string(64, '7'));
  EXPECT_FALSE(packages::VerifySignature(otherKey, "manifest", sig));
  EXPECT_FALSE(packages::VerifySignature("", "manifest", sig));
  // "zz" replaces two digits, so the length is right but the text is no longer hex.
  EXPECT_FALSE(packages::VerifySignature(key, "manifest", "zz" + sig.substr(2)));
  EXPECT_EQ(packages::Sha256Hex(std::string_view()), kSha);
}

}  // namespace
