/*
 * Runs packages through their whole life against loopback servers and a temporary host:
 * initialise, ask for a version, switch to its manifest, download what is missing, load. The
 * fixture holds two builds of one package, v1 usually installed as the built-in copy and v2
 * published on the server. Operations that need the network are stepped to their end with Await,
 * while those served from local files are checked straight after the call. Many tests then damage
 * one piece, on the server or on disk, and check both the refusal and the state left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "PackageTestSupport.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/HostTime.h"
#include "platform/packages/Downloader.h"
#include "platform/packages/Package.h"
#include "platform/packages/PackageManager.h"
#include "support/PackageServer.h"
#include "support/ScopedHost.h"

namespace {

namespace fs = std::filesystem;
using packages::InitializeParameters;
using packages::OperationStatus;
using packagetest::Await;
using testsupport::PackageServer;
using testsupport::TestPackage;

// The error_code overloads keep a missing folder from throwing: the loop does not run and the set
// is empty. A set also makes the result independent of the order in which the file system lists
// the names.
std::set<std::string> FolderNames(const std::string& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.insert(it->path().filename().string());
  return names;
}

void Overwrite(const std::string& path, const std::string& content) {
  // The temporary stream is closed at the end of this statement, so the bytes are written out
  // before the package reads the file. Binary mode keeps newlines unchanged, which matters because
  // the content is hashed or signed.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

class PackageTest : public ::testing::Test {
 protected:
  // Shared.dll has the same bytes in both builds, so moving from v1 to v2 does not need it from
  // the server. Old.dll exists in v1 alone, and A.dll and B.dll are new in v2.
  void SetUp() override {
    testsupport::UsePackageSettings();
    packages::Manager::Initialize();
    v1 = TestPackage("DefaultPackage", "1.0.0.1", {{"Shared.dll", "shared"}, {"Old.dll", "old"}});
    v2 = TestPackage("DefaultPackage", "1.0.0.2",
                     {{"Shared.dll", "shared"}, {"A.dll", std::string(5000, 'a')}, {"B.dll", "bbb"}});
  }

  // CreatePackage returns the existing object for a known name, so a second call within a test
  // initialises the same package again, with the new address. Success is expected without stepping
  // a frame and does not depend on a reachable server.
  std::shared_ptr<packages::Package> HostPackage(std::string url) {
    auto package = packages::Manager::CreatePackage("DefaultPackage");
    auto init = package->Initialize(
        InitializeParameters::Host({{url, url}}, packages::BuiltinFileSystem{/*copyBuiltinManifest=*/true}));
    EXPECT_EQ(init->Status(), OperationStatus::Succeeded) << init->Error();
    return package;
  }

  // Brings the package to `version` of the server with every missing file downloaded.
  void Patch(packages::Package& package, const std::string& version) {
    // The manifest has to be active before the downloader is created, because the list of missing
    // files is worked out from it. A failed ASSERT leaves this helper but not the test that called
    // it.
    auto manifest = package.UpdatePackageManifest(version);
    ASSERT_TRUE(Await(manifest));
    ASSERT_EQ(manifest->Status(), OperationStatus::Succeeded) << manifest->Error();
    auto downloader = package.CreateResourceDownloader(10, 3, 60);
    downloader->BeginDownload();
    ASSERT_TRUE(Await(downloader));
    ASSERT_EQ(downloader->Status(), OperationStatus::Succeeded) << downloader->Error();
  }

  // Members are destroyed in reverse order, so the host outlives the server and the builds
  // declared after it.
  testsupport::ScopedHost host;
  PackageServer server;
  packages::BuiltPackage v1, v2;
};

TEST_F(PackageTest, HostModeFillsAVerifiedContentAddressedCache) {
  testsupport::InstallBuiltin(v1);
  server.publish(v2);
  auto package = HostPackage(server.url());
  EXPECT_EQ(package->GetPackageVersion(), "1.0.0.1");

  auto version = package->RequestPackageVersion(true, 60);
  ASSERT_TRUE(Await(version));
  ASSERT_EQ(version->Status(), OperationStatus::Succeeded) << version->Error();
  EXPECT_EQ(version->PackageVersion(), "1.0.0.2");
  auto manifest = package->UpdatePackageManifest("1.0.0.2");
  ASSERT_TRUE(Await(manifest));
  ASSERT_EQ(manifest->Status(), OperationStatus::Succeeded) << manifest->Error();
  EXPECT_EQ(package->GetPackageVersion(), "1.0.0.2");

  // The built-in copy of Shared.dll serves; only A and B come from the server.
  auto downloader = package->CreateResourceDownloader(10, 3, 60);
  EXPECT_EQ(downloader->TotalDownloadCount(), 2);
  // A.dll has 5000 bytes and B.dll 3, which makes 5003. The 6 bytes of Shared.dll are not part of
  // the total.
  EXPECT_EQ(downloader->TotalDownloadBytes(), 5003);
  std::vector<std::pair<int64_t, int32_t>> reports;  // frame, downloaded count
  downloader->SetProgressCallback(
      [&](int32_t total, int32_t current, int64_t totalBytes, int64_t currentBytes) {
        EXPECT_EQ(total, 2);
        EXPECT_EQ(totalBytes, 5003);
        EXPECT_LE(currentBytes, totalBytes);
        reports.emplace_back(host::Time::FrameCount(), current);
      });
  downloader->BeginDownload();
  ASSERT_TRUE(Await(downloader));
  ASSERT_EQ(downloader->Status(), OperationStatus::Succeeded) << downloader->Error();
  ASSERT_FALSE(reports.empty());
  // The last report has to carry the final count, so a progress display ends at 2 of 2.
  EXPECT_EQ(reports.back().second, 2);
  // Strictly rising frame numbers mean at most one report a frame, even if several files finish in
  // the same one.
  for (size_t i = 1; i < reports.size(); ++i) EXPECT_LT(reports[i - 1].first, reports[i].first);
  EXPECT_EQ(server.requests("Shared.dll"), 0);

  std::set<std::string> expected;
  for (const packages::SourceFile& f : v2.files) {
    auto load = package->LoadRawFileAsync(f.name);
    ASSERT_EQ(load->Status(), OperationStatus::Succeeded) << load->Error();
    EXPECT_EQ(std::string(load->Bytes().begin(), load->Bytes().end()), f.bytes);
    // Cached files are named by the hash of their bytes. Shared.dll is left out because it is read
    // from the built-in folder and must not be copied to the cache.
    if (f.name != "Shared.dll") expected.insert(packages::Sha256Hex(f.bytes));
  }
  EXPECT_EQ(FolderNames(package->CacheFolder() + "/files"), expected);
  EXPECT_EQ(package->CreateResourceDownloader(10, 3, 60)->TotalDownloadCount(), 0);
  // Old.dll still lies in the built-in folder, but the active manifest does not list it, so it
  // cannot be loaded.
  EXPECT_EQ(package->LoadRawFileAsync("Old.dll")->Status(), OperationStatus::Failed);

  // A second start finds the downloaded manifest in the cache without asking the server.
  packages::Manager::Destroy();
  packages::Manager::Initialize();
  // The count is taken before the update, so one extra request for the manifest would show as
  // asked + 1.
  int asked = server.requests(packages::ManifestFileName("DefaultPackage", "1.0.0.2"));
  auto again = HostPackage(server.url());
  auto cached = again->UpdatePackageManifest("1.0.0.2");
  EXPECT_EQ(cached->Status(), OperationStatus::Succeeded) << cached->Error();
  EXPECT_EQ(server.requests(packages::ManifestFileName("DefaultPackage", "1.0.0.2")), asked);
  EXPECT_EQ(again->CreateResourceDownloader(10, 3, 60)->TotalDownloadCount(), 0);

  // A cached manifest that no longer matches its signature is not used: the server's is fetched again.
  std::string text = v2.manifestText;
  // The replacement has the same length and leaves a well-formed manifest. The signature file is
  // untouched, so the signature check is what has to reject the text.
  text.replace(text.find("B.dll"), 5, "C.dll");
  Overwrite(again->CacheFolder() + "/manifests/" + packages::ManifestFileName("DefaultPackage", "1.0.0.2"),
            text);
  auto refetched = again->UpdatePackageManifest("1.0.0.2");
  ASSERT_TRUE(Await(refetched));
  EXPECT_EQ(refetched->Status(), OperationStatus::Succeeded) << refetched->Error();
  EXPECT_EQ(server.requests(packages::ManifestFileName("DefaultPackage", "1.0.0.2")), asked + 1);
  // Finding B.dll and not C.dll proves that the server's text became active and not the altered
  // one from the cache.
  EXPECT_NE(again->ActiveManifest()->Find("B.dll"), nullptr);
  EXPECT_EQ(again->ActiveManifest()->Find("C.dll"), nullptr);
}

TEST_F(PackageTest, TamperedManifestsAreRefused) {
  testsupport::InstallBuiltin(v1);
  auto package = HostPackage(server.url());
  struct Case {
    const char* what;
    // Puts one faulty version on the server. It is called just before the update that asks for
    // that version.
    std::function<void(const std::string& version, const packages::BuiltPackage& built)> serve;
  } cases[] = {
      {"changed manifest bytes",
       [&](const std::string&, const packages::BuiltPackage& built) {
         std::string text = built.manifestText;
         text.replace(text.find("B.dll"), 5, "C.dll");
         // The sound build is published first, and the altered text then takes the place of its
         // manifest while the matching signature stays.
         server.publish(built);
         server.serve(packages::ManifestFileName("DefaultPackage", built.manifest.version), text);
       }},
      {"signed with another key",
       [&](const std::string&, const packages::BuiltPackage& built) {
         // Here the manifest and its signature agree with each other. The signing key is the one
         // thing wrong.
         server.publish(packages::BuildPackage("DefaultPackage", built.manifest.version, built.files,
                                               std::string(64, '7')));
       }},
      {"signature missing",
       [&](const std::string&, const packages::BuiltPackage& built) {
         server.publish(built);
         // The file is served but empty, so the request itself succeeds and the refusal has to
         // come from the check.
         server.serve(packages::SignatureFileName("DefaultPackage", built.manifest.version), "");
       }},
      {"signed for another package",
       [&](const std::string& version, const packages::BuiltPackage& built) {
         // Text and signature belong together here too, but they were made for a package called
         // "Other" and are served under this package's file names. The name inside the manifest
         // has to be compared as well.
         auto other = TestPackage("Other", version, built.files);
         server.serve(packages::ManifestFileName("DefaultPackage", version), other.manifestText);
         server.serve(packages::SignatureFileName("DefaultPackage", version), other.signature);
       }},
  };
  int n = 2;
  for (const Case& c : cases) {
    const std::string version = "1.0.0." + std::to_string(n++);
    c.serve(version, TestPackage("DefaultPackage", version, {{"B.dll", "bbb"}}));
    auto manifest = package->UpdatePackageManifest(version);
    ASSERT_TRUE(Await(manifest)) << c.what;
    EXPECT_EQ(manifest->Status(), OperationStatus::Failed) << c.what;
    EXPECT_NE(manifest->Error().find("refused"), std::string::npos) << c.what << ": " << manifest->Error();
    // A refusal must leave the package on the version it had, and the check below makes sure that
    // nothing refused was written to the cache.
    EXPECT_EQ(package->GetPackageVersion(), "1.0.0.1") << c.what;
    EXPECT_FALSE(fs::exists(package->CacheFolder() + "/manifests/" +
                            packages::ManifestFileName("DefaultPackage", version)))
        << c.what;
  }
}

TEST_F(PackageTest, DamagedFilesAreRefusedAtLoadAndFetchedAgain) {
  testsupport::InstallBuiltin(v1);
  server.publish(v2);
  auto package = HostPackage(server.url());
  Patch(*package, "1.0.0.2");

  const std::string cached = package->CacheFilePath(packages::Sha256Hex(std::string("bbb")));
  // "bbc" is as long as "bbb", so comparing sizes would miss the change and the hash has to catch
  // it.
  Overwrite(cached, "bbc");
  auto load = package->LoadRawFileAsync("B.dll");
  EXPECT_EQ(load->Status(), OperationStatus::Failed);
  EXPECT_NE(load->Error().find("does not match"), std::string::npos) << load->Error();
  // The failed load also deletes the damaged file. That makes B.dll count as missing again, so the
  // new downloader lists one file.
  EXPECT_FALSE(fs::exists(cached));
  auto downloader = package->CreateResourceDownloader(10, 3, 60);
  EXPECT_EQ(downloader->TotalDownloadCount(), 1);

  // A built-in file changed after installation is refused too.
  Overwrite(package->BuiltinFolder() + "/Shared.dll", "shareD");
  EXPECT_EQ(package->LoadRawFileAsync("Shared.dll")->Status(), OperationStatus::Failed);
}

TEST_F(PackageTest, ClearingTheCacheKeepsOnlyWhatTheActiveManifestUses) {
  testsupport::InstallBuiltin(v1);
  server.publish(v2);
  auto package = HostPackage(server.url());
  Patch(*package, "1.0.0.2");
  // A.dll has the same bytes as in v2 and is already cached under their hash, so the second Patch
  // adds just C.dll. The cache then holds three files: A, B and C.
  auto v3 = TestPackage("DefaultPackage", "1.0.0.3", {{"A.dll", std::string(5000, 'a')}, {"C.dll", "ccc"}});
  server.publish(v3);
  Patch(*package, "1.0.0.3");
  // This name is not the hash of a listed file, so no manifest claims it and clearing has to
  // remove it.
  Overwrite(package->CacheFolder() + "/files/leftover.part7_1", "partial");

  // Versions asked to be kept keep their files and manifests, as long as their manifests check.
  auto keeping = package->ClearUnusedCacheFiles({"1.0.0.2", "1.0.0.9", "../1.0.0.2"});
  ASSERT_TRUE(Await(keeping));
  EXPECT_EQ(FolderNames(package->CacheFolder() + "/files"),
            (std::set<std::string>{packages::Sha256Hex(std::string(5000, 'a')), packages::Sha256Hex("bbb"),
                                   packages::Sha256Hex("ccc")}));

  auto clear = package->ClearUnusedCacheFiles();
  ASSERT_TRUE(Await(clear));
  EXPECT_EQ(clear->Status(), OperationStatus::Succeeded);
  EXPECT_EQ(FolderNames(package->CacheFolder() + "/files"),
            (std::set<std::string>{packages::Sha256Hex(std::string(5000, 'a')), packages::Sha256Hex("ccc")}));
  EXPECT_EQ(FolderNames(package->CacheFolder() + "/manifests"),
            (std::set<std::string>{packages::ManifestFileName("DefaultPackage", "1.0.0.3"),
                                   packages::SignatureFileName("DefaultPackage", "1.0.0.3")}));
  EXPECT_EQ(package->LoadRawFileAsync("C.dll")->Status(), OperationStatus::Succeeded);
}

TEST_F(PackageTest, OfflineAndSimulatedPackagesFromTheBuildTool) {
  testsupport::InstallBuiltin(v1);
  auto package = packages::Manager::CreatePackage("DefaultPackage");
  // Offline mode works from local files alone, so these operations have ended when the call
  // returns and no frame is stepped.
  ASSERT_EQ(package->Initialize(InitializeParameters::Offline())->Status(), OperationStatus::Succeeded);
  auto version = package->RequestPackageVersion();
  ASSERT_EQ(version->Status(), OperationStatus::Succeeded);
  EXPECT_EQ(version->PackageVersion(), "1.0.0.1");
  EXPECT_EQ(package->UpdatePackageManifest("1.0.0.1")->Status(), OperationStatus::Succeeded);
  // Offline there is one version to switch to, the built-in 1.0.0.1. A different one fails at
  // once.
  EXPECT_EQ(package->UpdatePackageManifest("1.0.0.9")->Status(), OperationStatus::Failed);
  auto load = package->LoadRawFileAsync("Old.dll");
  ASSERT_EQ(load->Status(), OperationStatus::Succeeded);
  EXPECT_EQ(std::string(load->Bytes().begin(), load->Bytes().end()), "old");
  EXPECT_EQ(package->CreateResourceDownloader(10, 3, 60)->TotalDownloadCount(), 0);

  // The simulated build needs no signature.
  packages::WritePackageFolder(v2, host / "Simulated");
  // Empty settings take the public key away before the simulated start, which shows that this mode
  // does without it.
  packages::Manager::SetSettings({});
  // The name is already known, so this is the same object as package, now initialised again in
  // another mode.
  auto simulated = packages::Manager::CreatePackage("DefaultPackage");
  ASSERT_EQ(simulated->Initialize(InitializeParameters::EditorSimulation(host / "Simulated"))->Status(),
            OperationStatus::Succeeded);
  EXPECT_EQ(simulated->RequestPackageVersion()->PackageVersion(), "1.0.0.2");
  EXPECT_EQ(simulated->UpdatePackageManifest("1.0.0.2")->Status(), OperationStatus::Succeeded);
  EXPECT_EQ(simulated->LoadRawFileAsync("B.dll")->Status(), OperationStatus::Succeeded);
  // Without the key the built-in package no longer verifies.
  EXPECT_EQ(package->Initialize(InitializeParameters::Offline())->Status(), OperationStatus::Failed);
}

TEST_F(PackageTest, OfflineInitialisationRefusesAMissingOrTamperedPackage) {
  auto package = packages::Manager::CreatePackage("DefaultPackage");
  // Nothing is installed yet. The failure leaves the package uninitialised, but the same object
  // can be initialised again further down.
  auto missing = package->Initialize(InitializeParameters::Offline());
  EXPECT_EQ(missing->Status(), OperationStatus::Failed);
  EXPECT_FALSE(package->IsInitialized());

  testsupport::InstallBuiltin(v1);
  const std::string manifest =
      package->BuiltinFolder() + "/" + packages::ManifestFileName("DefaultPackage", "1.0.0.1");
  std::string text = v1.manifestText;
  // The new name has the same length and keeps the manifest well-formed, so the error must come
  // from the signature, as the message check confirms.
  text.replace(text.find("Old.dll"), 7, "Odd.dll");
  Overwrite(manifest, text);
  auto tampered = package->Initialize(InitializeParameters::Offline());
  EXPECT_EQ(tampered->Status(), OperationStatus::Failed);
  EXPECT_NE(tampered->Error().find("signature"), std::string::npos) << tampered->Error();

  // Creating a package with a path as its name still returns an object. The refusal comes when it
  // is initialised.
  auto bad = packages::Manager::CreatePackage("../DefaultPackage");
  EXPECT_EQ(bad->Initialize(InitializeParameters::Offline())->Status(), OperationStatus::Failed);
}

TEST_F(PackageTest, VersionRequestsFailWithoutAUsableServer) {
  testsupport::InstallBuiltin(v1);
  PackageServer slow;
  slow.publish(v2);
  slow.fault("DefaultPackage.version", {PackageServer::Fault::Slow, -1, 1000});
  PackageServer broken;
  broken.publish(v2);
  broken.fault("DefaultPackage.version", {PackageServer::Fault::ServerError});
  PackageServer junk;
  // The reply arrives without error, so the failure has to come from reading the text as a
  // version.
  junk.serve("DefaultPackage.version", "../../etc");
  struct Case {
    const char* what;
    std::string url;
  } cases[] = {
      {"no server address", ""},
      {"nothing listening", "http://127.0.0.1:" + std::to_string(testsupport::LoopbackServer::UnusedPort())},
      {"server error", broken.url()},
      {"slower than the time-out", slow.url()},
      {"not a version text", junk.url()}};
  for (const Case& c : cases) {
    // Initialising succeeds in these cases, even with an empty address, because the built-in
    // package is there. The bad address shows when the version is requested.
    auto package = HostPackage(c.url);
    // The short time-out is what ends the slow case, well before Await's own limit of 10 seconds.
    auto version = package->RequestPackageVersion(true, 0.3);
    ASSERT_TRUE(Await(version)) << c.what;
    EXPECT_EQ(version->Status(), OperationStatus::Failed) << c.what;
    EXPECT_FALSE(version->Error().empty()) << c.what;
  }
}

TEST_F(PackageTest, DestroyingEndsRunningRequests) {
  server.publish(v2);
  server.fault("DefaultPackage.version", {PackageServer::Fault::Slow, -1, 500});
  // No built-in package is installed in this test, and host mode still initialises.
  auto package = HostPackage(server.url());
  auto version = package->RequestPackageVersion();
  // One frame passes with the slow reply outstanding, so the request is still running when the
  // package is destroyed.
  host::Step(1.0f / 60.0f);
  auto destroy = package->DestroyAsync();
  EXPECT_EQ(destroy->Status(), OperationStatus::Succeeded);
  // The running request is ended as failed, so code that waits for it does not hang.
  EXPECT_EQ(version->Status(), OperationStatus::Failed);
  EXPECT_FALSE(package->IsInitialized());
  // Loading from a destroyed package returns an operation that has already failed, not a null
  // pointer.
  EXPECT_EQ(package->LoadRawFileAsync("B.dll")->Status(), OperationStatus::Failed);
  EXPECT_EQ(package->LoadSceneAsync("Login")->Status(), OperationStatus::Failed);
}

}  // namespace

namespace {

TEST_F(PackageTest, WebModeReadsEverythingFromTheWebServerAndChecksIt) {
  // The server gets the package's complete layout under a folder named after the package, which is
  // where web mode looks for it.
  for (const packages::SourceFile& f : v2.Layout()) server.serve("DefaultPackage/" + f.name, f.bytes);
  // The fault spoils one answer for B.dll. The first load below meets it and the second gets the
  // true bytes.
  server.fault("DefaultPackage/B.dll", {PackageServer::Fault::WrongBytes, 1});
  // The settings are copied and one field is changed, so the rest, including the key that checks
  // the manifest, stays in force.
  packages::Settings settings = packages::Manager::GetSettings();
  settings.webServerUrl = server.url();
  packages::Manager::SetSettings(settings);
  auto package = packages::Manager::CreatePackage("DefaultPackage");
  ASSERT_EQ(package->Initialize(InitializeParameters::Web())->Status(), OperationStatus::Succeeded);
  auto version = package->RequestPackageVersion();
  ASSERT_TRUE(Await(version));
  EXPECT_EQ(version->PackageVersion(), "1.0.0.2");
  auto manifest = package->UpdatePackageManifest("1.0.0.2");
  ASSERT_TRUE(Await(manifest));
  ASSERT_EQ(manifest->Status(), OperationStatus::Succeeded) << manifest->Error();
  // Nothing is fetched ahead in web mode, so the count is 0 although no file is stored locally.
  // The loads below fetch their bytes when asked, which is why they need Await.
  EXPECT_EQ(package->CreateResourceDownloader(10, 3, 60)->TotalDownloadCount(), 0);

  auto damaged = package->LoadRawFileAsync("B.dll");
  ASSERT_TRUE(Await(damaged));
  EXPECT_EQ(damaged->Status(), OperationStatus::Failed);
  // The failed load is not remembered: a new call asks the server again and succeeds.
  auto load = package->LoadRawFileAsync("B.dll");
  ASSERT_TRUE(Await(load));
  ASSERT_EQ(load->Status(), OperationStatus::Succeeded) << load->Error();
  EXPECT_EQ(std::string(load->Bytes().begin(), load->Bytes().end()), "bbb");
}

}  // namespace
