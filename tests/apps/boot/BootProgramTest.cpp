#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Aot/BootServices.h"
#include "Aot/DllLoader/DllLoader.h"
#include "platform/modules/ModuleLoader.h"
#include "platform/packages/PackageBuilder.h"
#include "support/PackageServer.h"
#include "support/ProgramRun.h"

namespace {

using velmora::game::aot::DllLoader;

std::string fileText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The modules under the game-module names, in load order: each uses only modules before it.
std::vector<packages::SourceFile> GameModules(const char* lastModule = M3_TEST_MODULE_LOGIN) {
  const std::vector<std::string> names = DllLoader::DefaultSettings().gameModules;
  const std::vector<const char*> paths = {M3_TEST_MODULE_FIRST, M3_TEST_MODULE_NEEDS_FIRST,
                                          M3_TEST_MODULE_LATER, M3_TEST_MODULE_NEEDS_LATER,
                                          M3_TEST_MODULE_FIRST, lastModule};
  std::vector<packages::SourceFile> files;
  for (size_t i = 0; i < names.size(); ++i) files.push_back({names[i], fileText(paths[i])});
  return files;
}

std::vector<packages::SourceFile> Metadata() {
  std::vector<packages::SourceFile> files;
  for (const std::string& name : DllLoader::DefaultSettings().metadataModules) {
    const std::vector<uint8_t> image = modules::ModuleMetadata{name, {"List<" + name + ">"}}.Encode();
    files.push_back({name, std::string(image.begin(), image.end())});
  }
  return files;
}

std::vector<packages::SourceFile> Everything(std::vector<packages::SourceFile> gameModules = GameModules()) {
  std::vector<packages::SourceFile> files = Metadata();
  files.insert(files.end(), gameModules.begin(), gameModules.end());
  return files;
}

// A device folder for the boot runner, the router and check services on one loopback server and the
// resource server on another.
class BootProgram : public testing::Test {
 protected:
  BootProgram() {
    root_ = (std::filesystem::temp_directory_path() /
             ("m3boot-" + std::to_string(::getpid()) + "-" +
              testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ + "/persistent");
    write("Resources/GameOptionsSetting.json", peers_.options());
    // Built in: version 1, which has no game modules.
    installBuiltin(testsupport::TestPackage("DefaultPackage", "1.0.0.1", {{"about.txt", "built in"}}));
  }
  ~BootProgram() override {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  void write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path path = std::filesystem::path(root_) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  void installBuiltin(const packages::BuiltPackage& built) const {
    ASSERT_TRUE(packages::WritePackageFolder(built, root_ + "/StreamingAssets/Packages/DefaultPackage"));
  }

  testsupport::ProgramRun run() const {
    return testsupport::runProgram(M3_BOOT_PROGRAM,
                                   {"--root", root_, "--public-key", testsupport::PackagePublicKey(),
                                    "--timeout", "60", "--frames-after-login", "30"},
                                   root_, root_);
  }

  std::string root_;
  aottest::BootServices peers_;
};

// Whether `out` holds every fragment, each after the one before.
bool InOrder(const std::string& out, const std::vector<std::string>& fragments) {
  size_t at = 0;
  for (const std::string& f : fragments) {
    at = out.find(f, at);
    if (at == std::string::npos) return false;
    at += f.size();
  }
  return true;
}

TEST_F(BootProgram, PatchesToTheNewVersionLoadsTheModulesInOrderAndHandsOverToLogin) {
  peers_.resources().publish(testsupport::TestPackage("DefaultPackage", "1.0.0.2", Everything()));
  const testsupport::ProgramRun r = run();
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(
      InOrder(r.out, {"boot: screen shows \"Checking...\"", "boot: screen shows \"Downloading...\"",
                      "Supplementary metadata CoreRuntime.dll mode SuperSet: Ok",
                      "Supplementary metadata SkeletalAnimation.dll mode SuperSet: Ok", "Game modules loaded",
                      "login module: scene Login loaded", "login module: manager preloads",
                      "login module: manager started", "login module: ready", "boot: handed over to Login",
                      "login module: manager ticked", "boot: package version 1.0.0.2",
                      "boot: modules loaded: GameScripts.dll TuvoFramework.dll IapCenter.dll "
                      "ClanCore.dll Match3.Level.dll TuvoGame.dll",
                      "login module: manager destroyed"}))
      << r.out;
  EXPECT_EQ(r.out.find("exception"), std::string::npos) << r.out;
}

TEST_F(BootProgram, StopsWhereTheRoadFails) {
  struct Case {
    const char* what;
    std::vector<packages::SourceFile> files;
    bool forceUpdate;
    std::vector<std::string> expected;
    const char* neverShown;
  };
  std::vector<packages::SourceFile> reordered = GameModules();
  // The second module now needs the fourth.
  std::swap(reordered[1].bytes, reordered[3].bytes);
  const std::vector<Case> cases = {
      {"forced update",
       Everything(),
       true,
       {"A forced update is required", "boot: stopped: ", "resource package DefaultPackage is not available",
        "boot: no resource package", "boot: modules loaded: none"},
       "Downloading..."},
      {"module needing a later one",
       Everything(reordered),
       false,
       {"boot: stopped: ", "TuvoFramework.dll cannot be loaded", "boot: modules loaded: GameScripts.dll\n"},
       "scene Login loaded"},
      {"throwing start step",
       Everything(GameModules(M3_TEST_MODULE_LOGIN_START_THROWS)),
       false,
       {"login module: scene Login loaded", "login module: manager cannot start",
        "boot: handed over to Login", "boot: stopped: "},
       "login module: ready"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    peers_.checkAnswers(c.forceUpdate);
    peers_.resources().publish(testsupport::TestPackage("DefaultPackage", "1.0.0.2", c.files));
    std::filesystem::remove_all(root_ + "/persistent");
    const testsupport::ProgramRun r = run();
    EXPECT_EQ(r.exitCode, 2) << r.out << r.err;
    EXPECT_TRUE(InOrder(r.out, c.expected)) << r.out;
    EXPECT_EQ(r.out.find(c.neverShown), std::string::npos) << r.out;
  }
}

TEST_F(BootProgram, AModuleThatNoLongerMatchesTheSignedManifestIsNotLoaded) {
  // The version on the device is the one offered, so nothing is downloaded; one built-in module's bytes
  // were changed after the package was signed.
  const packages::BuiltPackage built = testsupport::TestPackage("DefaultPackage", "1.0.0.2", Everything());
  installBuiltin(built);
  peers_.resources().publish(built);
  std::string tampered = fileText(M3_TEST_MODULE_LATER);
  tampered[tampered.size() / 2] ^= 0x20;
  write("StreamingAssets/Packages/DefaultPackage/IapCenter.dll", tampered);

  const testsupport::ProgramRun r = run();
  EXPECT_EQ(r.exitCode, 2) << r.out << r.err;
  EXPECT_TRUE(InOrder(r.out, {"boot: stopped: ", "IapCenter.dll",
                              "boot: modules loaded: GameScripts.dll TuvoFramework.dll\n"}))
      << r.out;
  EXPECT_EQ(r.out.find("scene Login loaded"), std::string::npos) << r.out;
}

}  // namespace
