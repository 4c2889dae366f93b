#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "PackageTestSupport.h"
#include "platform/packages/Downloader.h"
#include "platform/host/FrameLoop.h"
#include "platform/packages/PackageManager.h"
#include "support/PackageServer.h"
#include "support/ScopedHost.h"

namespace {

namespace fs = std::filesystem;
using packages::OperationStatus;
using packagetest::Await;
using testsupport::PackageServer;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DownloaderTest, FaultsAreRetriedAndNeverReachTheCache) {
  using F = PackageServer::Fault;
  struct Case {
    const char* what;
    F fault;
    int times;  // faulty replies; -1 every one
    int retries;
    double timeout;
    bool succeeds;
    int requests;
  } cases[] = {
      {"server error every time", F::ServerError, -1, 2, 60, false, 3},
      {"short file", F::ShortBody, -1, 1, 60, false, 2},
      {"wrong hash", F::WrongBytes, -1, 0, 60, false, 1},
      {"fails twice, then succeeds", F::ServerError, 2, 3, 60, true, 3},
      {"slower than the time-out", F::Slow, -1, 0, 0.3, false, 1},
      {"slow once, then in time", F::Slow, 1, 1, 0.3, true, 2},
  };
  const std::string content(4096, 'q');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::ScopedHost host;
    PackageServer server;
    testsupport::UsePackageSettings();
    auto built =
        testsupport::TestPackage("DefaultPackage", "1.0.0.2", {{"A.dll", "aaa"}, {"B.dll", content}});
    server.publish(built);
    server.fault("B.dll", {c.fault, c.times, 1000});
    auto package = packages::Manager::CreatePackage("DefaultPackage");
    package->Initialize(packages::InitializeParameters::Host({{server.url(), server.url()}}, std::nullopt));
    auto manifest = package->UpdatePackageManifest("1.0.0.2");
    ASSERT_TRUE(Await(manifest));

    auto downloader = package->CreateResourceDownloader(10, c.retries, c.timeout);
    std::vector<std::string> failed;
    downloader->SetErrorCallback([&](const std::string& name, const std::string& error) {
      EXPECT_FALSE(error.empty());
      failed.push_back(name);
    });
    downloader->BeginDownload();
    ASSERT_TRUE(Await(downloader));
    EXPECT_EQ(downloader->Status() == OperationStatus::Succeeded, c.succeeds) << downloader->Error();
    EXPECT_EQ(server.requests("B.dll"), c.requests);
    const std::string cached = package->CacheFilePath(packages::Sha256Hex(content));
    if (c.succeeds) {
      EXPECT_TRUE(failed.empty());
      EXPECT_EQ(ReadAll(cached), content);
    } else {
      EXPECT_EQ(failed, std::vector<std::string>{"B.dll"});
      EXPECT_FALSE(fs::exists(cached));
      EXPECT_NE(downloader->Error().find("B.dll"), std::string::npos);
      EXPECT_EQ(package->LoadRawFileAsync("B.dll")->Status(), OperationStatus::Failed);
    }
  }
}

TEST(DownloaderTest, CancelStopsARunningDownload) {
  testsupport::ScopedHost host;
  PackageServer server;
  testsupport::UsePackageSettings();
  auto built = testsupport::TestPackage("DefaultPackage", "1.0.0.2", {{"A.dll", "aaa"}});
  server.publish(built);
  server.fault("A.dll", {PackageServer::Fault::Slow, -1, 500});
  auto package = packages::Manager::CreatePackage("DefaultPackage");
  package->Initialize(packages::InitializeParameters::Host({{server.url(), server.url()}}, std::nullopt));
  ASSERT_TRUE(Await(package->UpdatePackageManifest("1.0.0.2")));
  auto downloader = package->CreateResourceDownloader(10, 3, 60);
  downloader->BeginDownload();
  host::Step(1.0f / 60.0f);
  downloader->Cancel();
  EXPECT_EQ(downloader->Status(), OperationStatus::Failed);
  EXPECT_EQ(downloader->Error(), "cancelled");
  host::StepFrames(3, 1.0f / 60.0f);
  EXPECT_EQ(downloader->CurrentDownloadCount(), 0);
  EXPECT_EQ(http::ActiveCount(), 0u);
}

}  // namespace
