/*
 * Runs the built boot program from update to login against local servers and judges it by its
 * printed lines and exit code. A test publishes a signed package made of metadata images and game
 * modules, then starts the program on the fixture's root folder. That folder carries the state:
 * what one run leaves under persistent is what the next run starts from, so tests either wipe it
 * between cases or rely on it staying. Exit code 0 means the handover succeeded, 1 a bad argument
 * and 2 a boot that stopped on the way.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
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

// Binary mode keeps the module bytes unchanged. A file that cannot be opened gives an empty string
// and no error.
std::string fileText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The modules under the game-module names, in load order: each uses only modules before it.
std::vector<packages::SourceFile> GameModules(const char* lastModule = M3_TEST_MODULE_LOGIN) {
  const std::vector<std::string> names = DllLoader::DefaultSettings().gameModules;
  // Runs parallel to the names, entry by entry, so it needs at least as many entries as there are
  // names. The first module file serves two names, and the last slot is the login module that a
  // caller can swap for another.
  const std::vector<const char*> paths = {M3_TEST_MODULE_FIRST, M3_TEST_MODULE_NEEDS_FIRST,
                                          M3_TEST_MODULE_LATER, M3_TEST_MODULE_NEEDS_LATER,
                                          M3_TEST_MODULE_FIRST, lastModule};
  std::vector<packages::SourceFile> files;
  for (size_t i = 0; i < names.size(); ++i) files.push_back({names[i], fileText(paths[i])});
  return files;
}

// The metadata images; a tag makes them particular to one version.
std::vector<packages::SourceFile> Metadata(const std::string& tag = {}) {
  std::vector<packages::SourceFile> files;
  for (const std::string& name : DllLoader::DefaultSettings().metadataModules) {
    // Without a tag, an image depends on its name alone and is the same in each version. The tag
    // "two" adds the entry List<two> to every image, so a version tagged "three" differs in all of
    // them and they have to be downloaded again.
    std::vector<std::string> entries = {"List<" + name + ">"};
    if (!tag.empty()) entries.push_back("List<" + tag + ">");
    const std::vector<uint8_t> image = modules::ModuleMetadata{name, entries}.Encode();
    files.push_back({name, std::string(image.begin(), image.end())});
  }
  return files;
}

std::vector<packages::SourceFile> Everything(std::vector<packages::SourceFile> gameModules = GameModules(),
                                             const std::string& tag = {}) {
  std::vector<packages::SourceFile> files = Metadata(tag);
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
    // Clears what an interrupted process with the same id may have left, so the device begins
    // empty.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ + "/persistent");
    write("Resources/GameOptionsSetting.json", peers_.options());
    // Built in: version 1, which has no game modules.
    installBuiltin(testsupport::TestPackage("DefaultPackage", "1.0.0.1", {{"about.txt", "built in"}}));
  }
  ~BootProgram() override {
    // Ignores a failed removal, since an exception must not leave the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  void write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path path = std::filesystem::path(root_) / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program is started.
    std::ofstream(path, std::ios::binary) << text;
  }
  void installBuiltin(const packages::BuiltPackage& built) const {
    // ASSERT_TRUE returns from the function around it and compiles only where that returns void,
    // so it could not stand in the constructor itself. A fatal failure raised while the fixture is
    // constructed keeps the test body from running.
    ASSERT_TRUE(packages::WritePackageFolder(built, root_ + "/StreamingAssets/Packages/DefaultPackage"));
  }

  testsupport::ProgramRun run() const {
    // Every run gets the same root, so successive calls behave like restarts of one device.
    return testsupport::runProgram(M3_BOOT_PROGRAM,
                                   {"--root", root_, "--public-key", testsupport::PackagePublicKey(),
                                    "--timeout", "60", "--frames-after-login", "30"},
                                   root_, root_);
  }
  // The device with or without a network: offline, the router's address has nothing listening.
  void online(bool on) const {
    // Edits a fresh copy of the options, so going online again simply writes the original address
    // back.
    std::string options = peers_.options();
    if (!on) {
      // The searched text is 11 characters long, so base is the first character of the address;
      // the replacement ends before the next quote.
      const size_t base = options.find("\"baseUrl\":\"") + 11;
      options.replace(base, options.find('"', base) - base,
                      "http://127.0.0.1:" + std::to_string(testsupport::LoopbackServer::UnusedPort()));
    }
    write("Resources/GameOptionsSetting.json", options);
  }
  // The version the run ended on, or "(none)".
  static std::string packageVersion(const testsupport::ProgramRun& r) {
    const std::string mark = "boot: package version ";
    const size_t at = r.out.find(mark);
    if (at == std::string::npos) return "(none)";
    return r.out.substr(at + mark.size(), r.out.find('\n', at) - at - mark.size());
  }

  std::string root_;
  aottest::BootServices peers_;
};

// Whether `out` holds every fragment, each after the one before.
bool InOrder(const std::string& out, const std::vector<std::string>& fragments) {
  // Moves past each match, so fragments cannot overlap and a fragment listed twice must occur
  // twice. Other text may stand between them.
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
  // The order is the point: metadata is reported before the game modules, these before the login
  // scene, and the manager is destroyed only after the summary lines.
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
  // The expected fragments must appear in the given order. neverShown is text from a step beyond
  // the failure, which proves that the run went no further.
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
  // The cases stop progressively later. With the forced update no module is loaded; with the wrong
  // order the first one is; with the throwing start step the handover to Login is printed before
  // the boot stops.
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
  // Flipping one bit in the middle keeps the file's length, so only a check of the content can
  // notice it.
  tampered[tampered.size() / 2] ^= 0x20;
  // Has to come after installBuiltin, which writes the intact file to the same place.
  write("StreamingAssets/Packages/DefaultPackage/IapCenter.dll", tampered);

  const testsupport::ProgramRun r = run();
  EXPECT_EQ(r.exitCode, 2) << r.out << r.err;
  // IapCenter.dll is third in load order, so the two before it are loaded. The line break closes
  // the list and rules out a third name.
  EXPECT_TRUE(InOrder(r.out, {"boot: stopped: ", "IapCenter.dll",
                              "boot: modules loaded: GameScripts.dll TuvoFramework.dll\n"}))
      << r.out;
  EXPECT_EQ(r.out.find("scene Login loaded"), std::string::npos) << r.out;
}

TEST_F(BootProgram, APublicKeyIsRequired) {
  // In turn: no key, an empty one, one that is too short, and 64 characters that are not
  // hexadecimal digits.
  const std::vector<std::vector<std::string>> arguments = {
      {"--root", root_},
      {"--root", root_, "--public-key", ""},
      {"--root", root_, "--public-key", "0123"},
      {"--root", root_, "--public-key", std::string(64, 'g')},
  };
  for (const std::vector<std::string>& args : arguments) {
    // The first case has only two arguments, so args[3] exists just for the others.
    SCOPED_TRACE(args.size() > 3 ? args[3] : "(no key)");
    const testsupport::ProgramRun r = testsupport::runProgram(M3_BOOT_PROGRAM, args, root_, root_);
    EXPECT_EQ(r.exitCode, 1);
    // One line break means one line of error text. The empty standard output below shows that the
    // boot did not begin.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("--public-key"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(BootProgram, ANewVersionWhoseModulesFailToLoadGivesWayToTheOneBefore) {
  std::vector<packages::SourceFile> reordered = GameModules();
  // The second module now needs the fourth: signed and intact, but it cannot be loaded.
  std::swap(reordered[1].bytes, reordered[3].bytes);
  // Without a published package the server keeps offering the last one. version is what the run
  // reports at its end, even for a run that fails.
  struct Step {
    const char* what;
    std::optional<packages::BuiltPackage> published;
    bool online;
    int exitCode;
    const char* version;
  };
  const std::vector<Step> steps = {
      {"installs 1.0.0.2",
       testsupport::TestPackage("DefaultPackage", "1.0.0.2", Everything(GameModules(), "two")), true, 0,
       "1.0.0.2"},
      {"1.0.0.3 fails to load",
       testsupport::TestPackage("DefaultPackage", "1.0.0.3", Everything(reordered, "three")), true, 2,
       "1.0.0.3"},
      {"offline start", std::nullopt, false, 0, "1.0.0.2"},
      {"online start, 1.0.0.3 still offered", std::nullopt, true, 0, "1.0.0.2"},
      {"1.0.0.4 is taken",
       testsupport::TestPackage("DefaultPackage", "1.0.0.4", Everything(GameModules(), "four")), true, 0,
       "1.0.0.4"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.published) peers_.resources().publish(*step.published);
    // Rewrites the options before each run, since the program reads the router's address from that
    // file.
    online(step.online);
    const testsupport::ProgramRun r = run();
    EXPECT_EQ(r.exitCode, step.exitCode) << r.out << r.err;
    EXPECT_EQ(packageVersion(r), step.version) << r.out;
  }
}

TEST_F(BootProgram, AKillAtAnyPointOfAnUpdateLeavesAVersionThatRunsOffline) {
  // Installed: 1.0.0.2 from the server, its modules loaded once.
  peers_.resources().publish(
      testsupport::TestPackage("DefaultPackage", "1.0.0.2", Everything(GameModules(), "two")));
  // Must succeed, because every kill below starts from the state this run leaves.
  const testsupport::ProgramRun installed = run();
  ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;
  // Lies beside persistent and not inside it, so wiping that folder leaves the copy intact.
  const std::string snapshot = root_ + "/installed";
  std::filesystem::copy(root_ + "/persistent", snapshot, std::filesystem::copy_options::recursive);

  // Offered: 1.0.0.3, whose nine metadata images differ; two of them lag behind the others.
  peers_.resources().publish(
      testsupport::TestPackage("DefaultPackage", "1.0.0.3", Everything(GameModules(), "three")));
  // The two slow files keep the download incomplete when the third count line appears, which puts
  // that kill in the middle of it.
  for (size_t i = 0; i < 2; ++i) {
    peers_.resources().fault(DllLoader::DefaultSettings().metadataModules[i],
                             {testsupport::PackageServer::Fault::Slow, -1, 800});
  }
  // The line after which the run is killed, and which of those lines it is.
  const std::vector<std::pair<std::string, int>> killPoints = {
      {"Request package version : 1.0.0.3", 1},
      {"boot: screen shows \"Downloading...\"", 1},
      {"boot: screen counts ", 3},  // after "0/1" and "0/9": part of the files are in
      {"unused cache files", 1},
      {"Recording version 1.0.0.3", 1},
      {"Package DefaultPackage patch done !", 1},
      {"Game modules loaded", 1},
  };
  for (const auto& [point, count] : killPoints) {
    SCOPED_TRACE(point);
    std::filesystem::remove_all(root_ + "/persistent");
    std::filesystem::copy(snapshot, root_ + "/persistent", std::filesystem::copy_options::recursive);
    online(true);
    ::setenv("M3_BOOT_KILL_AT", point.c_str(), 1);
    ::setenv("M3_BOOT_KILL_AT_COUNT", std::to_string(count).c_str(), 1);
    // The kill point reaches the program through the environment. The variables are removed
    // straight after this run, or the restart below would be killed as well.
    const testsupport::ProgramRun killed = run();
    ::unsetenv("M3_BOOT_KILL_AT");
    ::unsetenv("M3_BOOT_KILL_AT_COUNT");
    // A run that was killed shows -1 here, distinct from the codes 0 to 2 with which the program
    // ends by itself.
    EXPECT_EQ(killed.exitCode, -1) << killed.out;
    // Starts the search before the final line break. For "a\nb\n" it looks from index 2, finds the
    // break at index 1 and returns "b\n".
    const std::string lastLine = killed.out.substr(killed.out.rfind('\n', killed.out.size() - 2) + 1);
    EXPECT_NE(lastLine.find(point), std::string::npos) << killed.out;
    // A count of 9/9 would mean that the download had already finished when the kill came.
    EXPECT_EQ(lastLine.find("9/9"), std::string::npos) << killed.out;

    // With no server to reach, the restart has to manage with what the killed run left on the
    // device.
    online(false);
    const testsupport::ProgramRun restarted = run();
    EXPECT_EQ(restarted.exitCode, 0) << restarted.out << restarted.err;
    const std::string version = packageVersion(restarted);
    EXPECT_TRUE(version == "1.0.0.2" || version == "1.0.0.3") << restarted.out;
  }
}

}  // namespace
