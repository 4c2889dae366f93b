/*
 * Drives the module load of the boot against a small built-in package and checks the modules,
 * metadata and log lines it leaves behind. A test normally calls install() to build and open the
 * package, then load(), which applies the lists, steps the host until the task ends and turns a
 * failure into text. The package must be open before the load starts; the last test leaves that
 * step out on purpose.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Aot/BootState.h"
#include "Aot/DllLoader/DllLoader.h"
#include "platform/modules/ModuleLoader.h"
#include "platform/packages/PackageManager.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/PackageServer.h"

namespace {

using modules::ModuleLoader;
using velmora::game::aot::DllLoader;
using velmora::game::aot::DllLoaderSettings;

std::string fileText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The module name is written inside the image, so it can differ from the asset's file name; the
// Again.dll asset below uses this to offer A.dll twice.
std::string image(const std::string& module) {
  const std::vector<uint8_t> bytes = modules::ModuleMetadata{module, {"List<int>"}}.Encode();
  return {bytes.begin(), bytes.end()};
}

// The default package built into the application, opened offline; the load's lists are settings. Module
// names are per test: a module stays loaded for the whole process.
class DllLoaderTest : public testing::Test {
 protected:
  // Metadata is process-wide but, unlike loaded modules, can be reset, so it is cleared on both
  // sides of a test and A.dll can be used in each.
  DllLoaderTest() {
    testsupport::UsePackageSettings();
    ModuleLoader::ResetMetadataForTests();
  }
  ~DllLoaderTest() override {
    DllLoader::ApplySettings(DllLoader::DefaultSettings());
    ModuleLoader::ResetMetadataForTests();
  }

  // The tampering comes after the package is built and before it is opened, so the file no longer
  // matches what the package recorded about it.
  void install(std::vector<packages::SourceFile> files, const std::string& tamperedName = "") {
    testsupport::InstallBuiltin(testsupport::TestPackage("DefaultPackage", "1", std::move(files)));
    if (!tamperedName.empty()) {
      std::string path = packages::Manager::BuiltinRoot() + "/DefaultPackage/" + tamperedName;
      std::string bytes = fileText(path.c_str());
      // Flipping one bit keeps the file's length, so only a check of the content can notice: a
      // byte 0x61 would become 0x41.
      bytes[bytes.size() / 2] ^= 0x20;
      std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    packages::Manager::Initialize();
    auto init = packages::Manager::CreatePackage("DefaultPackage")
                    ->Initialize(packages::InitializeParameters::Offline());
    ASSERT_TRUE(testsupport::StepHostUntil([&] { return init->IsDone(); }));
    ASSERT_EQ(init->Status(), packages::OperationStatus::Succeeded) << init->Error();
  }

  // Runs the whole load; its error text, empty when it succeeded.
  std::string load(std::vector<std::string> metadata, std::vector<std::string> gameModules) {
    DllLoaderSettings settings;
    settings.metadataModules = std::move(metadata);
    settings.gameModules = std::move(gameModules);
    DllLoader::ApplySettings(settings);
    // Drops what the setup logged, so that a test can compare the whole log with the load's own
    // lines.
    log_.clear();
    tasks::Task<> task = DllLoader::Load();
    EXPECT_TRUE(testsupport::StepHostUntil([&] { return task.IsCompleted(); }));
    try {
      // Result() rethrows the failure of the task, which is how the error text gets out.
      task.Result();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  // Declared before the log capture, so the fresh host exists first and is torn down last.
  aottest::BootState state_;
  testsupport::LogCapture log_;
};

TEST_F(DllLoaderTest, LogsEveryMetadataResultThenLoadsTheGameModulesInOrder) {
  install({{"A.dll", image("A.dll")},
           {"Broken.dll", "not an image"},
           {"Again.dll", image("A.dll")},
           {"ok.first.dll", fileText(M3_TEST_MODULE_FIRST)},
           {"ok.needs_first.dll", fileText(M3_TEST_MODULE_NEEDS_FIRST)}});
  // The empty text means success: a broken or repeated metadata image is only logged and does not
  // stop the game modules from loading.
  EXPECT_EQ(load({"A.dll", "Broken.dll", "Again.dll"}, {"ok.first.dll", "ok.needs_first.dll"}), "");
  EXPECT_EQ(log_.texts(), (std::vector<std::string>{
                              "Supplementary metadata A.dll mode SuperSet: Ok",
                              "Supplementary metadata Broken.dll mode SuperSet: BadImageFormat",
                              "Supplementary metadata Again.dll mode SuperSet: AlreadyLoaded",
                              "Game modules loaded, beginning with ok.first.dll",
                          }));
  ASSERT_NE(ModuleLoader::FindMetadata("A.dll"), nullptr);
  // Calling into the second module shows that its code can really run, beyond being listed as
  // loaded.
  auto* value = reinterpret_cast<int (*)()>(
      ModuleLoader::FindSymbol("ok.needs_first.dll", "m3_test_needs_first_value"));
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value(), 8);
}

TEST_F(DllLoaderTest, AFailureEndsTheLoadAndKeepsWhatWasLoadedBeforeIt) {
  struct Case {
    const char* what;
    std::vector<std::string> metadata;
    std::vector<std::string> gameModules;
    const char* tampered;
    const char* error;
    std::vector<std::string> loaded;  // of this case's modules
  };
  // Metadata comes first, so a missing metadata asset leaves no game module loaded. After that the
  // modules load one by one without being rolled back: in the third case c3.first.dll stays,
  // c3.needs_later.dll fails, and c3.later.dll is not reached although it is in the package.
  const std::vector<Case> cases = {
      {"missing metadata asset", {"A.dll", "Missing.dll"}, {"c1.first.dll"}, "", "Missing.dll", {}},
      {"missing game module",
       {"A.dll"},
       {"c2.first.dll", "Missing.dll"},
       "",
       "Missing.dll",
       {"c2.first.dll"}},
      {"module needing a later one",
       {},
       {"c3.first.dll", "c3.needs_later.dll", "c3.later.dll"},
       "",
       "c3.needs_later.dll cannot be loaded",
       {"c3.first.dll"}},
      {"not a module", {}, {"c4.junk.dll"}, "", "c4.junk.dll cannot be loaded", {}},
      {"changed after signing",
       {},
       {"c5.first.dll", "c5.later.dll"},
       "c5.later.dll",
       "c5.later.dll",
       {"c5.first.dll"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    aottest::BootState state;
    testsupport::UsePackageSettings();
    // Takes the case's prefix with its dot, "c1." from "c1.first.dll". The names must differ
    // between cases because a module loaded by an earlier one would still be there.
    const std::string p = std::string(c.gameModules.front()).substr(0, 3);
    install({{"A.dll", image("A.dll")},
             {p + "first.dll", fileText(M3_TEST_MODULE_FIRST)},
             {p + "later.dll", fileText(M3_TEST_MODULE_LATER)},
             {p + "needs_later.dll", fileText(M3_TEST_MODULE_NEEDS_LATER)},
             {p + "junk.dll", "not a module"}},
            c.tampered);
    const std::string error = load(c.metadata, c.gameModules);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    std::vector<std::string> loaded;
    // The list covers the whole process, so modules of other cases and tests are filtered out
    // before comparing.
    for (const std::string& name : ModuleLoader::LoadedModules()) {
      if (name.starts_with(p)) loaded.push_back(name);
    }
    EXPECT_EQ(loaded, c.loaded);
    EXPECT_FALSE(log_.contains("Game modules loaded"));
  }
}

// No install() here: the load has to fail before its first metadata asset, since even a rejected
// image would have left a log line.
TEST_F(DllLoaderTest, WithoutTheResourcePackageNothingIsRead) {
  EXPECT_NE(load({"A.dll"}, {"none.first.dll"}).find("resource package DefaultPackage is not available"),
            std::string::npos);
  EXPECT_FALSE(ModuleLoader::IsLoaded("none.first.dll"));
  EXPECT_TRUE(log_.texts().empty());
}

}  // namespace
