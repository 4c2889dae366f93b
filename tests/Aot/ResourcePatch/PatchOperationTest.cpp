/*
 * Runs whole patch operations against a test package server and compares three results: the
 * sequence of states entered, the version record left in the preferences, and the files that can
 * then be loaded. Most tests publish packages, add faults, call Run, which steps the host until
 * the operation is done, and then read the recorder and Recorded(). Preferences, cache and package
 * manager keep their contents from one run to the next; some tests build on that to imitate the
 * next start, while the table tests clear what they need between cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "Aot/Msg/AotMsg.h"
#include "Aot/ResourcePatch/PatchOperation.h"
#include "PatchRecorder.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/HostApplication.h"
#include "platform/host/HostTime.h"
#include "platform/host/Preferences.h"
#include "platform/http/HttpClient.h"
#include "platform/packages/Downloader.h"
#include "platform/packages/PackageManager.h"
#include "support/LogCapture.h"
#include "support/PackageServer.h"
#include "support/ScopedHost.h"

namespace {

using packages::PlayMode;
using testsupport::PackageServer;
using testsupport::TestPackage;
using velmora::game::aot::AotMsg;
using velmora::game::aot::PatchMsgDefine;
using velmora::game::aot::PatchOperation;
using States = std::vector<std::string>;

// A server package whose second file is particular to its version.
packages::BuiltPackage VersionPackage(const std::string& version) {
  return TestPackage("DefaultPackage", version, {{"A.dll", "a10"}, {"B_" + version, "b" + version}});
}

// The version is asked for twice: the first attempt fails, the error state switches to the
// built-in resources, and the second attempt succeeds with them. It ends at the downloader state
// because nothing is left to fetch.
const States kOfflineFallback = {"FsmInitializePackage",     "FsmUpdatePackageVersion",
                                 "FsmVersionUpdateError",    "FsmUpdatePackageVersion",
                                 "FsmUpdatePackageManifest", "FsmCreatePackageDownloader"};
// The path of an update with files to fetch; the cache is cleared only after the download has
// succeeded.
const States kDownloaded = {"FsmInitializePackage",     "FsmUpdatePackageVersion",
                            "FsmUpdatePackageManifest", "FsmCreatePackageDownloader",
                            "FsmDownloadPackageFiles",  "FsmClearPackageCache"};

class PatchOperationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AotMsg::ResetForTests();
    testsupport::UsePackageSettings();
    // The application is 2.1.0 and the built-in package is build 10 of it. The version cases below
    // are measured against these two values.
    host::Application::SetVersion("2.1.0");
    testsupport::InstallBuiltin(TestPackage("DefaultPackage", "2.1.0.10", {{"A.dll", "a10"}}));
    packages::Manager::Initialize();
    recorder.emplace();
  }
  void TearDown() override {
    recorder.reset();
    http::AbortAll();
  }

  // The flag is 1 when the recorded version is the built-in one and 0 when it came from a server.
  static void Record(const std::string& version, bool isLocal) {
    host::Preferences::SetString("LAST_RES_VERSION", version);
    host::Preferences::SetInt("IS_LAST_RES_LOCAL", isLocal ? 1 : 0);
  }
  // The defaults "(none)" and -1 cannot be mistaken for a stored record. Downloadable content
  // keeps its record under a prefix, such as "Extra_".
  static std::pair<std::string, int32_t> Recorded(const std::string& prefix = {}) {
    return {host::Preferences::GetString(prefix + "LAST_RES_VERSION", "(none)"),
            host::Preferences::GetInt(prefix + "IS_LAST_RES_LOCAL", -1)};
  }

  // Runs a patch of the default package in host mode to its end.
  std::shared_ptr<PatchOperation> Run(std::optional<std::string> url,
                                      const std::string& name = "DefaultPackage", bool isDLCPack = false,
                                      PlayMode mode = PlayMode::Host) {
    auto op = std::make_shared<PatchOperation>(name, mode, std::move(url), isDLCPack);
    packages::Manager::StartOperation(op);
    // A fatal assertion cannot be used in a function that returns a value, so after a timeout the
    // unfinished operation is still returned and the caller's status check fails as well.
    EXPECT_TRUE(testsupport::StepHostUntil([&] { return op->IsDone(); }, 30));
    return op;
  }

  // Members are destroyed in reverse order, so the host outlives the server, the recorder and the
  // log.
  testsupport::ScopedHost host;
  PackageServer server;
  // Optional so that SetUp can create it after the bus reset and TearDown can drop it before the
  // other members go.
  std::optional<aottest::PatchRecorder> recorder;
  testsupport::LogCapture log;
};

TEST_F(PatchOperationTest, FirstStartWithoutNetworkUsesTheBuiltInResources) {
  auto op = Run(std::nullopt);
  EXPECT_EQ(op->Status(), packages::OperationStatus::Succeeded);
  EXPECT_EQ(recorder->states, kOfflineFallback);
  EXPECT_EQ(Recorded(), std::make_pair(std::string("2.1.0.10"), 1));
  EXPECT_TRUE(log.contains("Request package version failed, no version record"));
  EXPECT_TRUE(log.contains("Not found any download files !"));
  EXPECT_TRUE(log.contains("Package DefaultPackage patch done !"));
  EXPECT_TRUE(recorder->found.empty());
  auto load = packages::Manager::GetPackage("DefaultPackage")->LoadRawFileAsync("A.dll");
  EXPECT_EQ(load->Status(), packages::OperationStatus::Succeeded);
  // The next start without a server refuses the local record and falls back again.
  recorder->states.clear();
  Run(std::nullopt);
  EXPECT_EQ(recorder->states, kOfflineFallback);
}

// The server's version is taken when it belongs to application 2.1.0 and its build is not below
// the reference. The reference is the recorded build, or the built-in build 10 when there is no
// record: then 11 is taken and 9 is not. If the server's version is rejected, a downloaded record
// of the same application stays in use, as with 11 against 12; a built-in record or one of another
// application leads to the fallback.
TEST_F(PatchOperationTest, ServerVersionsAgainstTheRecord) {
  struct Case {
    const char* what;
    std::string serverVersion;
    std::optional<std::pair<std::string, bool>> record;
    States states;
    std::pair<std::string, int32_t> recorded;
  } cases[] = {
      {"update found", "2.1.0.15", std::make_pair("2.1.0.12", false), kDownloaded, {"2.1.0.15", 0}},
      {"equal counts as newer", "2.1.0.12", std::make_pair("2.1.0.12", false), kDownloaded, {"2.1.0.12", 0}},
      {"equal to a built-in record counts as newer",
       "2.1.0.12",
       std::make_pair("2.1.0.12", true),
       kDownloaded,
       {"2.1.0.12", 0}},
      {"older build keeps the record",
       "2.1.0.11",
       std::make_pair("2.1.0.12", false),
       kDownloaded,
       {"2.1.0.12", 0}},
      {"other application keeps the record",
       "2.0.9.20",
       std::make_pair("2.1.0.12", false),
       kDownloaded,
       {"2.1.0.12", 0}},
      {"no record: the built-in version is the reference",
       "2.1.0.11",
       std::nullopt,
       kDownloaded,
       {"2.1.0.11", 0}},
      {"no record: older than the built-in version",
       "2.1.0.9",
       std::nullopt,
       kOfflineFallback,
       {"2.1.0.10", 1}},
      {"record of an old application",
       "2.0.9.40",
       std::make_pair("2.0.9.30", false),
       kOfflineFallback,
       {"2.1.0.10", 1}},
      {"local record is refused",
       "2.1.0.9",
       std::make_pair("2.1.0.12", true),
       kOfflineFallback,
       {"2.1.0.10", 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case must look like a fresh installation, so the loaded packages, the preferences and
    // the cached files of the previous case all go.
    packages::Manager::Destroy();
    packages::Manager::Initialize();
    host::Preferences::DeleteAll();
    if (c.record) Record(c.record->first, c.record->second);
    std::filesystem::remove_all(packages::Manager::CacheRoot());
    // The case's own version is published last, as the one the server then offers as newest. The
    // other two stay available, so a recorded version can still be fetched.
    for (const std::string& v : {std::string("2.1.0.12"), std::string("2.0.9.30"), c.serverVersion})
      server.publish(VersionPackage(v));
    recorder->states.clear();
    auto op = Run(server.url());
    EXPECT_EQ(op->Status(), packages::OperationStatus::Succeeded);
    EXPECT_EQ(recorder->states, c.states);
    EXPECT_EQ(Recorded(), c.recorded);
    // The built-in package has no B file, so this load must succeed exactly when the record says
    // the version came from a server.
    auto b = packages::Manager::GetPackage("DefaultPackage")->LoadRawFileAsync("B_" + c.recorded.first);
    EXPECT_EQ(b->Status() == packages::OperationStatus::Succeeded, c.recorded.second == 0) << b->Error();
  }
}

TEST_F(PatchOperationTest, DownloadReportsFilesAndProgress) {
  server.publish(TestPackage("DefaultPackage", "2.1.0.15",
                             {{"A.dll", "a10"}, {"B.dll", std::string(3000, 'b')}, {"C.dll", "c"}}));
  auto op = Run(server.url());
  EXPECT_EQ(recorder->states, kDownloaded);
  ASSERT_EQ(recorder->found.size(), 1u);
  // A.dll matches the built-in file and is not fetched again. B.dll with 3000 bytes and C.dll with
  // 1 byte remain: 2 files, 3001 bytes.
  EXPECT_EQ(recorder->found[0], std::make_tuple(2, int64_t{3001}));
  ASSERT_FALSE(recorder->progress.empty());
  EXPECT_EQ(recorder->progress.back(), std::make_tuple(2, 2, 1.0f));
  for (const auto& [total, done, share] : recorder->progress) {
    EXPECT_EQ(total, 2);
    EXPECT_GE(share, 0.0f);
    EXPECT_LE(share, 1.0f);
  }
  // Nothing but empty files: no bytes at all counts as everything downloaded.
  recorder->progress.clear();
  // With a total of 0 bytes the share would be 0 divided by 0, so it has to be set to 1 rather
  // than computed.
  server.publish(TestPackage("DefaultPackage", "2.1.0.16", {{"Empty.dll", ""}}));
  Run(server.url());
  ASSERT_FALSE(recorder->progress.empty());
  for (const auto& p : recorder->progress) EXPECT_EQ(std::get<2>(p), 1.0f);
  EXPECT_EQ(Recorded(), std::make_pair(std::string("2.1.0.16"), 0));
}

// A failed download goes back to creating a downloader, twice at most. The third failure switches
// to the built-in resources instead.
TEST_F(PatchOperationTest, FailedDownloadsAreRetriedThenFallBackToTheBuiltInResources) {
  struct Case {
    const char* what;
    // -1 makes every reply fail. With 4 failing replies only one failure is reported and the
    // second pass succeeds, so a single pass must ask for the file more than once.
    int faultyReplies;
    States states;
    std::pair<std::string, int32_t> recorded;
    size_t failures;
  } cases[] = {
      {"recovers on the automatic retry",
       4,
       {"FsmInitializePackage", "FsmUpdatePackageVersion", "FsmUpdatePackageManifest",
        "FsmCreatePackageDownloader", "FsmDownloadPackageFiles", "FsmCreatePackageDownloader",
        "FsmDownloadPackageFiles", "FsmClearPackageCache"},
       {"2.1.0.15", 0},
       1},
      {"falls back after the last retry",
       -1,
       {"FsmInitializePackage", "FsmUpdatePackageVersion", "FsmUpdatePackageManifest",
        "FsmCreatePackageDownloader", "FsmDownloadPackageFiles", "FsmCreatePackageDownloader",
        "FsmDownloadPackageFiles", "FsmCreatePackageDownloader", "FsmDownloadPackageFiles",
        "FsmVersionUpdateError", "FsmUpdatePackageVersion", "FsmUpdatePackageManifest",
        "FsmCreatePackageDownloader"},
       {"2.1.0.10", 1},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    packages::Manager::Destroy();
    packages::Manager::Initialize();
    std::filesystem::remove_all(packages::Manager::CacheRoot());
    recorder->states.clear();
    recorder->failedFiles.clear();
    PackageServer faulty;
    faulty.publish(TestPackage("DefaultPackage", "2.1.0.15", {{"A.dll", "a10"}, {"B.dll", "b15"}}));
    faulty.fault("B.dll", {PackageServer::Fault::ServerError, c.faultyReplies});
    auto op = Run(faulty.url());
    EXPECT_EQ(op->Status(), packages::OperationStatus::Succeeded);
    EXPECT_EQ(recorder->states, c.states);
    EXPECT_EQ(Recorded(), c.recorded);
    EXPECT_EQ(recorder->failedFiles, std::vector<std::string>(c.failures, "B.dll"));
  }
}

TEST_F(PatchOperationTest, AFailedUpdateKeepsTheInstalledServerVersion) {
  enum Fault { NeverServed, OtherBytes, TamperedManifest, InstalledGone };
  struct Case {
    const char* what;
    Fault fault;
    std::pair<std::string, int32_t> recorded;
    size_t manifestFailures;
  } cases[] = {
      {"file never served", NeverServed, {"2.1.0.12", 0}, 0},
      {"file with other bytes", OtherBytes, {"2.1.0.12", 0}, 0},
      {"tampered manifest", TamperedManifest, {"2.1.0.12", 0}, 1},
      {"installed version gone from the cache and the server", InstalledGone, {"2.1.0.10", 1}, 2},
  };
  const packages::BuiltPackage next = VersionPackage("2.1.0.15");
  const std::string nextManifest = packages::ManifestFileName("DefaultPackage", "2.1.0.15");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    packages::Manager::Destroy();
    packages::Manager::Initialize();
    host::Preferences::DeleteAll();
    std::filesystem::remove_all(packages::Manager::CacheRoot());
    PackageServer peer;
    peer.publish(VersionPackage("2.1.0.12"));
    // A real run installs the earlier version, so the record and the cached files agree before the
    // fault is set up.
    Run(peer.url());
    ASSERT_EQ(Recorded(), std::make_pair(std::string("2.1.0.12"), 0));

    // The files are served one by one instead of published together, so that one of them can be
    // left out.
    for (const packages::SourceFile& f : next.Layout()) {
      if (c.fault != NeverServed || f.name != "B_2.1.0.15") peer.serve(f.name, f.bytes);
    }
    switch (c.fault) {
      case NeverServed:
        break;
      case OtherBytes:
        peer.fault("B_2.1.0.15", {PackageServer::Fault::WrongBytes});
        break;
      case TamperedManifest: {
        std::string text = next.manifestText;
        // Old and new name are both 10 characters long, so the manifest keeps its size and a check
        // of the length alone would not notice the change.
        text.replace(text.find("B_2.1.0.15"), 10, "B_2.1.0.16");
        peer.serve(nextManifest, text);
        break;
      }
      case InstalledGone:
        peer.fault(nextManifest, {PackageServer::Fault::ServerError});
        peer.fault(packages::ManifestFileName("DefaultPackage", "2.1.0.12"),
                   {PackageServer::Fault::ServerError});
        // With the cache gone as well, neither the server nor the disk can supply the installed
        // version.
        std::filesystem::remove_all(packages::Manager::CacheRoot());
        break;
    }
    // Cleared after the installing run, so only the failures of the broken update are counted.
    recorder->manifestFailures.clear();
    auto op = Run(peer.url());
    EXPECT_EQ(op->Status(), packages::OperationStatus::Succeeded);
    EXPECT_EQ(recorder->manifestFailures.size(), c.manifestFailures);
    // Checked right after the failed update and again after a start without a server, since a
    // record pointing to files that are not there would only show on the second.
    auto expectInUse = [&] {
      EXPECT_EQ(Recorded(), c.recorded);
      auto b = packages::Manager::GetPackage("DefaultPackage")->LoadRawFileAsync("B_2.1.0.12");
      EXPECT_EQ(b->Status() == packages::OperationStatus::Succeeded, c.recorded.second == 0) << b->Error();
    };
    expectInUse();
    // The next start, without a server, runs the same version.
    Run(std::nullopt);
    expectInUse();
  }
}

TEST_F(PatchOperationTest, TheCacheKeepsTheRecordedVersionAndTheOneThatLoadedLast) {
  struct Step {
    const char* version;
    bool modulesLoad;
    std::vector<const char*> cached;  // the versions whose own file stays in the cache
  } steps[] = {
      {"2.1.0.12", true, {"2.1.0.12"}},
      {"2.1.0.15", false, {"2.1.0.12", "2.1.0.15"}},
      {"2.1.0.16", true, {"2.1.0.12", "2.1.0.15", "2.1.0.16"}},
      {"2.1.0.17", false, {"2.1.0.16", "2.1.0.17"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.version);
    server.publish(VersionPackage(step.version));
    Run(server.url());
    EXPECT_EQ(Recorded(), std::make_pair(std::string(step.version), 0));
    // Called after the run, whose clearing is already over, so it affects what the next step
    // keeps.
    if (step.modulesLoad) PatchOperation::RecordModulesLoaded("DefaultPackage", step.version);
    std::set<std::string> expected, cached;
    // Cached files are named after the SHA-256 of their contents, so the expected names are
    // computed from the text of each B file. A.dll does not appear because the built-in copy
    // serves it.
    for (const char* version : step.cached) expected.insert(packages::Sha256Hex("b" + std::string(version)));
    const std::string folder = packages::Manager::GetPackage("DefaultPackage")->CacheFolder() + "/files";
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      cached.insert(entry.path().filename().string());
    EXPECT_EQ(cached, expected);
  }
}

TEST_F(PatchOperationTest, AVersionWhoseModulesFailIsNotTakenAgain) {
  struct Case {
    const char* what;
    bool earlierLoaded;
    std::pair<std::string, int32_t> next;  // the record after the next start against the same server
  } cases[] = {
      {"the version that loaded last is used", true, {"2.1.0.12", 0}},
      {"without one the built-in resources are used", false, {"2.1.0.10", 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    packages::Manager::Destroy();
    packages::Manager::Initialize();
    host::Preferences::DeleteAll();
    std::filesystem::remove_all(packages::Manager::CacheRoot());
    PackageServer peer;
    peer.publish(VersionPackage("2.1.0.12"));
    Run(peer.url());
    if (c.earlierLoaded) PatchOperation::RecordModulesLoaded("DefaultPackage", "2.1.0.12");
    peer.publish(VersionPackage("2.1.0.15"));
    Run(peer.url());
    ASSERT_EQ(Recorded(), std::make_pair(std::string("2.1.0.15"), 0));
    // The download itself was fine and is recorded; the failure is reported afterwards, so it can
    // only change the next run.
    PatchOperation::RecordModulesFailed("DefaultPackage", "2.1.0.15");
    Run(peer.url());
    EXPECT_TRUE(log.contains("Request package version 2.1.0.15 refused"));
    EXPECT_EQ(Recorded(), c.next);
    // A version the server offers later is taken again.
    peer.publish(VersionPackage("2.1.0.16"));
    Run(peer.url());
    EXPECT_EQ(Recorded(), std::make_pair(std::string("2.1.0.16"), 0));
  }
}

TEST_F(PatchOperationTest, AtMostTenDownloadsRunAtOnce) {
  std::vector<packages::SourceFile> files;
  // 14 files are more than the limit of 10, so the limit has to take hold.
  for (int i = 0; i < 14; ++i) files.push_back({"F" + std::to_string(i), "file " + std::to_string(i)});
  server.publish(TestPackage("DefaultPackage", "2.1.0.15", files));
  // Slow replies keep the requests open side by side; quick ones could finish before the tenth had
  // begun.
  for (const packages::SourceFile& f : files) server.fault(f.name, {PackageServer::Fault::Slow, -1, 300});
  auto op = std::make_shared<PatchOperation>("DefaultPackage", PlayMode::Host, server.url(), false);
  packages::Manager::StartOperation(op);
  size_t most = 0;
  EXPECT_TRUE(testsupport::StepHostUntil(
      [&] {
        // The number of open requests is sampled each time the condition is checked, and the
        // highest value is kept. This is why the test steps the host itself instead of calling
        // Run.
        most = std::max(most, http::ActiveCount());
        return op->IsDone();
      },
      30));
  EXPECT_EQ(most, 10u);
  EXPECT_EQ(Recorded(), std::make_pair(std::string("2.1.0.15"), 0));
}

// With the built-in files gone, the fallback fails like the first attempt. The second visit to the
// error state must end the operation, or it would go round for ever.
TEST_F(PatchOperationTest, BuiltInResourcesThatFailEndThePatchAfterOneFallback) {
  std::filesystem::remove_all(packages::Manager::BuiltinRoot());
  auto op = Run(std::nullopt);
  EXPECT_EQ(op->Status(), packages::OperationStatus::Failed);
  EXPECT_EQ(recorder->states,
            (States{"FsmInitializePackage", "FsmUpdatePackageVersion", "FsmVersionUpdateError",
                    "FsmUpdatePackageVersion", "FsmVersionUpdateError"}));
  EXPECT_EQ(recorder->initializeFailed, 1);
  EXPECT_EQ(Recorded().first, "(none)");
  // The operation has stopped listening.
  AotMsg::PostNotification(PatchMsgDefine::TRY_INITIALIZE);
  EXPECT_EQ(recorder->states.size(), 5u);
}

// For downloadable content a version that does not arrive in time is not an error: there is no
// second attempt, the operation succeeds, and the package is removed without leaving a record.
TEST_F(PatchOperationTest, DownloadableContentTimesOutAfterFiveSecondsAndIsRemoved) {
  server.publish(TestPackage("Extra", "2.1.0.3", {{"X.dll", "x"}}));
  server.fault("Extra.version", {PackageServer::Fault::Slow, -1, 3000});
  auto op = Run(server.url(), "Extra", true);
  EXPECT_EQ(op->Status(), packages::OperationStatus::Succeeded);
  EXPECT_EQ(recorder->states,
            (States{"FsmInitializePackage", "FsmUpdatePackageVersion", "FsmVersionUpdateError"}));
  EXPECT_GE(host::Time::GameTime(), 5.0f);
  EXPECT_TRUE(log.contains("Request package Update Version Done Processing"));
  EXPECT_FALSE(packages::Manager::ContainsPackage("Extra"));
  EXPECT_EQ(Recorded("Extra_").first, "(none)");
}

// The patch stops after the manifest, so X.dll is never requested. The record goes under "Extra_"
// and leaves the default package's keys untouched.
TEST_F(PatchOperationTest, DownloadableContentTakesItsManifestOnlyAndRecordsUnderItsOwnKeys) {
  // Not tied to the application's version; newer than the built-in default package's build number.
  server.publish(TestPackage("Extra", "1.0.0.30", {{"X.dll", "x"}}));
  auto op = Run(server.url(), "Extra", true);
  EXPECT_EQ(recorder->states,
            (States{"FsmInitializePackage", "FsmUpdatePackageVersion", "FsmUpdatePackageManifest"}));
  EXPECT_EQ(Recorded("Extra_"), std::make_pair(std::string("1.0.0.30"), 0));
  EXPECT_EQ(Recorded().first, "(none)");
  EXPECT_EQ(server.requests("X.dll"), 0);
}

TEST_F(PatchOperationTest, ARecordFromAnEarlierApplicationServesOnlyDownloadableContent) {
  // The server cannot say its newest version, but still holds the recorded one.
  struct Case {
    const char* name;
    bool isDLCPack;
    States states;
  } cases[] = {
      {"Extra", true, {"FsmInitializePackage", "FsmUpdatePackageVersion", "FsmUpdatePackageManifest"}},
      {"DefaultPackage", false, kOfflineFallback},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder->states.clear();
    // The second case expects a log line to be missing, so the first case's lines must be gone.
    log.clear();
    const std::string prefix = c.isDLCPack ? std::string(c.name) + "_" : std::string();
    server.publish(TestPackage(c.name, "1.0.0.30", {{"A.dll", "a10"}}));
    server.fault(std::string(c.name) + ".version", {PackageServer::Fault::ServerError, -1, 0});
    host::Preferences::SetString(prefix + "LAST_RES_VERSION", "1.0.0.30");
    host::Preferences::SetInt(prefix + "IS_LAST_RES_LOCAL", 0);
    auto op = Run(server.url(), c.name, c.isDLCPack);
    EXPECT_EQ(op->Status(), packages::OperationStatus::Succeeded);
    EXPECT_EQ(recorder->states, c.states);
    EXPECT_EQ(log.contains("Request package version failed, use old version: 1.0.0.30"), c.isDLCPack);
  }
}

// Simulation reads a build folder and needs no server. It passes through the usual first states,
// but must not leave a record that a later start in host mode would take for an installed version.
TEST_F(PatchOperationTest, EditorSimulationRecordsNothing) {
  packages::WritePackageFolder(TestPackage("DefaultPackage", "2.1.0.20", {{"A.dll", "sim"}}),
                               packages::Manager::SimulatedBuildFolder("DefaultPackage"));
  auto op = Run(std::nullopt, "DefaultPackage", false, PlayMode::EditorSimulation);
  EXPECT_EQ(op->Status(), packages::OperationStatus::Succeeded);
  EXPECT_EQ(recorder->states, (States{"FsmInitializePackage", "FsmUpdatePackageVersion",
                                      "FsmUpdatePackageManifest", "FsmCreatePackageDownloader"}));
  EXPECT_FALSE(host::Preferences::HasKey("LAST_RES_VERSION"));
}

TEST_F(PatchOperationTest, CommandsWhileRunning) {
  server.publish(TestPackage("DefaultPackage", "2.1.0.15", {{"B.dll", "b15"}}));
  // Only the first reply is slow, which holds the operation in the version state long enough for
  // the early commands to arrive there.
  server.fault("DefaultPackage.version", {PackageServer::Fault::Slow, 1, 300});
  server.fault("B.dll", {PackageServer::Fault::Slow, 1, 400});
  auto op = std::make_shared<PatchOperation>("DefaultPackage", PlayMode::Host, server.url(), false);
  packages::Manager::StartOperation(op);
  // One frame is enough to pass initialisation and send the version request.
  host::Step(1.0f / 60.0f);
  ASSERT_EQ(recorder->states.back(), "FsmUpdatePackageVersion");

  // Commands that need a value no state has set yet are ignored.
  AotMsg::PostNotification(PatchMsgDefine::BEGIN_DOWNLOAD);
  AotMsg::PostNotification(PatchMsgDefine::UPDATE_PACKAGE_MANIFEST);
  EXPECT_EQ(recorder->states.back(), "FsmUpdatePackageVersion");
  EXPECT_TRUE(log.contains("Patch.BeginDownload ignored"));
  EXPECT_TRUE(log.contains("Patch.UpdatePackageManifest ignored"));

  ASSERT_TRUE(
      testsupport::StepHostUntil([&] { return recorder->states.back() == "FsmDownloadPackageFiles"; }));
  // Holding the first downloader keeps it alive after the operation has replaced it, so its status
  // can still be read.
  auto first = op->Machine().GetBlackboardValue<std::shared_ptr<packages::Downloader>>("Downloader");
  AotMsg::PostNotification(PatchMsgDefine::BEGIN_DOWNLOAD);  // already downloading: nothing
  // Starts over from creating a downloader. The running one must end as failed at once, and that
  // failure must not count as a further retry: the states show just one extra pair.
  AotMsg::PostNotification(PatchMsgDefine::DOWNLOAD);
  EXPECT_EQ(first->Status(), packages::OperationStatus::Failed);
  ASSERT_TRUE(testsupport::StepHostUntil([&] { return op->IsDone(); }));
  EXPECT_EQ(recorder->states,
            (States{"FsmInitializePackage", "FsmUpdatePackageVersion", "FsmUpdatePackageManifest",
                    "FsmCreatePackageDownloader", "FsmDownloadPackageFiles", "FsmCreatePackageDownloader",
                    "FsmDownloadPackageFiles", "FsmClearPackageCache"}));
  EXPECT_EQ(Recorded(), std::make_pair(std::string("2.1.0.15"), 0));

  // Finished: commands reach it no more.
  AotMsg::PostNotification(PatchMsgDefine::TRY_INITIALIZE);
  AotMsg::PostNotification(PatchMsgDefine::DOWNLOAD);
  EXPECT_EQ(recorder->states.size(), 8u);
}

// The operation is never started, only built and destroyed. A handler left on the bus would make
// these posts call into a dead object.
TEST_F(PatchOperationTest, ADestroyedOperationLeavesTheBus) {
  { PatchOperation op("DefaultPackage", PlayMode::Host, std::nullopt, false); }
  AotMsg::PostNotification(PatchMsgDefine::TRY_INITIALIZE);
  AotMsg::PostNotification(PatchMsgDefine::DOWNLOAD);
  EXPECT_TRUE(recorder->states.empty());
}

// Commands carry no package name, so every operation that is listening reacts. The first one
// completes its whole restart before the second begins, which gives two consecutive pairs of
// states.
TEST_F(PatchOperationTest, OneCommandReachesEveryRunningOperation) {
  server.publish(TestPackage("DefaultPackage", "2.1.0.15", {{"B.dll", "b15"}}));
  server.publish(TestPackage("Extra", "2.1.0.3", {{"X.dll", "x"}}));
  // Slow version replies keep both operations waiting in the same state when the command is
  // posted.
  server.fault("DefaultPackage.version", {PackageServer::Fault::Slow, -1, 300});
  server.fault("Extra.version", {PackageServer::Fault::Slow, -1, 300});
  auto a = std::make_shared<PatchOperation>("DefaultPackage", PlayMode::Host, server.url(), false);
  auto b = std::make_shared<PatchOperation>("Extra", PlayMode::Host, server.url(), true);
  packages::Manager::StartOperation(a);
  packages::Manager::StartOperation(b);
  host::Step(1.0f / 60.0f);
  // Drops the states of the ordinary start, so that only the reaction to the command is compared.
  recorder->states.clear();
  AotMsg::PostNotification(PatchMsgDefine::TRY_INITIALIZE);
  // Each is initialised again at once and asks for its version anew.
  EXPECT_EQ(recorder->states, (States{"FsmInitializePackage", "FsmUpdatePackageVersion",
                                      "FsmInitializePackage", "FsmUpdatePackageVersion"}));
  ASSERT_TRUE(testsupport::StepHostUntil([&] { return a->IsDone() && b->IsDone(); }, 20));
}

}  // namespace
