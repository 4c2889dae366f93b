/*
 * Covers hashing, file sizes, content paths and blocking downloads. The download tests talk to a
 * small HTTP server running on its own thread in the same process, so they need no outside
 * network. LogCapture objects live in narrow scopes, so that each one counts only the entries of
 * the request it surrounds. Failed downloads are reported twice, in the returned FileRequest and
 * as one log entry, and the tests compare both.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include "Common/Utils/FileUtils.h"
#include "support/LogCapture.h"
#include "support/ScopedHost.h"

using testsupport::LogCapture;
using testsupport::ScopedHost;

namespace {

// A server on 127.0.0.1 for the duration of a test.
class LoopbackServer {
 public:
  // The routes are registered and the port is bound before the thread starts, so Url() has a valid
  // port as soon as construction ends. Waiting for is_running() keeps a test from sending a
  // request, or the destructor from calling stop(), before the server listens.
  LoopbackServer() {
    server_.Get("/file.bin", [](const httplib::Request&, httplib::Response& res) {
      // The length is given because the content starts with a NUL, which would otherwise end the
      // string at once: 2 bytes plus the 7 of "payload" make 9.
      res.set_content(std::string("\x00\x01payload", 9), "application/octet-stream");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("gone", "text/plain");
    });
    server_.Get("/moved",
                [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/file.bin"); });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5000, 'x'), "application/octet-stream");
    });
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      // Longer than the limits the timeout test passes, yet short enough for a 5 second timeout to
      // let it through.
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content("late", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // stop() makes listen_after_bind() return, which lets join() finish. Destroying a thread that is
  // still joinable would terminate the program.
  ~LoopbackServer() {
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace

TEST(FileUtilsTest, Md5InBothCases) {
  // Text digests come back in lower case and file or stream digests in upper case, so the two
  // forms can't be compared directly.
  EXPECT_EQ(FileUtils::GetMD5WithString("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(FileUtils::GetMD5WithString(""), "d41d8cd98f00b204e9800998ecf8427e");
  ScopedHost dir;
  // The temporary stream closes at the end of the statement, so the bytes are on disk before they
  // are hashed.
  std::ofstream(dir / "abc.txt", std::ios::binary) << "abc";
  EXPECT_EQ(FileUtils::ComputeFileMD5(dir / "abc.txt"), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(FileUtils::ComputeFileSize(dir / "abc.txt"), 3);

  std::istringstream stream("xxabc");
  // Hashing starts at the current read position: with "xx" skipped, the digest equals that of
  // "abc".
  stream.seekg(2);
  EXPECT_EQ(FileUtils::ComputeFileMD5(stream), "900150983CD24FB0D6963F7D28E17F72");

  EXPECT_THROW(FileUtils::ComputeFileMD5(dir / "none"), std::system_error);
  EXPECT_THROW(FileUtils::ComputeFileMD5(dir.root()), std::system_error);
  EXPECT_THROW(FileUtils::ComputeFileSize(dir / "none"), std::filesystem::filesystem_error);
}

TEST(FileUtilsTest, ContentFolderPaths) {
  ScopedHost host;
  const std::string root = host.streamingAssetsPath();
  // A separator is added only when the path doesn't start with one. Leading slashes are kept as
  // they are, so "//a" is not shortened.
  EXPECT_EQ(FileUtils::GetStreamingAssetsLoadPath("/a/b"), root + "/a/b");
  EXPECT_EQ(FileUtils::GetStreamingAssetsLoadPath("a/b"), root + "/a/b");
  EXPECT_EQ(FileUtils::GetStreamingAssetsLoadPath("//a"), root + "//a");
  EXPECT_EQ(FileUtils::GetAssetBundleLoadPath("ui.bundle"), root + "/AssetBundles/ui.bundle");
  EXPECT_STREQ(FileUtils::ASSETS_LOAD_PREFIX, "assets.resourcesbase.");
  EXPECT_STREQ(FileUtils::ASSET_BUNDLE_PATH, "AssetBundles");
}

TEST(FileUtilsTest, RequestFileRuntimeDownloadsAndReportsErrors) {
  LoopbackServer server;
  {
    LogCapture log;
    const FileRequest ok = FileUtils::RequestFileRuntime(server.Url("/file.bin"));
    EXPECT_TRUE(ok.isDone);
    EXPECT_EQ(ok.result, FileRequest::Result::Success);
    EXPECT_EQ(ok.responseCode, 200);
    EXPECT_EQ(ok.text(), std::string("\x00\x01payload", 9));
    EXPECT_TRUE(ok.error.empty());
    // The redirect is followed, so the caller sees the target's bytes and not the 302 reply.
    EXPECT_EQ(FileUtils::RequestFileRuntime(server.Url("/moved")).text(), std::string("\x00\x01payload", 9));
    EXPECT_TRUE(log.entries().empty());
  }
  {
    LogCapture log;
    const FileRequest missing = FileUtils::RequestFileRuntime(server.Url("/missing"));
    EXPECT_EQ(missing.result, FileRequest::Result::ProtocolError);
    EXPECT_EQ(missing.responseCode, 404);
    // For a reply with an error status, the status line serves as the error text.
    EXPECT_EQ(missing.error, "HTTP/1.1 404 Not Found");
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, host::LogType::Warning);
    EXPECT_EQ(log.entries()[0].text,
              "LoadFileRuntime " + server.Url("/missing") + " 失败.request.error = HTTP/1.1 404 Not Found");
  }
  // A scheme that isn't HTTP and a port where nothing is expected to listen both end as
  // ConnectionError, without a response status being involved.
  for (const std::string& url : {std::string("file:///etc/hostname"), std::string("http://127.0.0.1:1/x")}) {
    LogCapture log;
    const FileRequest refused = FileUtils::RequestFileRuntime(url);
    EXPECT_EQ(refused.result, FileRequest::Result::ConnectionError) << url;
    EXPECT_FALSE(refused.error.empty());
    EXPECT_TRUE(refused.data.empty());
    ASSERT_EQ(log.entries().size(), 1u);
    // rfind with position 0 tests for a prefix. The rest of the line is the connection error's own
    // wording, which is left open.
    EXPECT_EQ(log.entries()[0].text.rfind("LoadFileRuntime " + url + " 失败.request.error = ", 0), 0u);
  }
}

TEST(FileUtilsTest, RequestFileRuntimeGivesUpOnSlowServers) {
  LoopbackServer server;
  {
    LogCapture log;
    // The timeout of 1 second ends the request before the 1500 ms reply arrives. That counts as a
    // finished failure, with the address in the log.
    const FileRequest timedOut = FileUtils::RequestFileRuntime(server.Url("/slow"), 1);
    EXPECT_EQ(timedOut.result, FileRequest::Result::ConnectionError);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(
        log.entries()[0].text.rfind("LoadFileRuntime " + server.Url("/slow") + " 失败.request.error = ", 0),
        0u);
  }
  {
    LogCapture log;
    // Here the timeout would allow the reply, but the third argument, the limit on waiting, runs
    // out first. The caller gets a request still marked InProgress, and the log line carries no
    // address.
    const FileRequest abandoned = FileUtils::RequestFileRuntime(server.Url("/slow"), 5, 50);
    EXPECT_FALSE(abandoned.isDone);
    EXPECT_EQ(abandoned.result, FileRequest::Result::InProgress);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, host::LogType::Warning);
    EXPECT_EQ(log.entries()[0].text, "LoadFileRuntime 失败.读取超时");
  }
}

TEST(FileUtilsTest, RequestFileRuntimeRefusesRepliesBeyondTheCap) {
  LoopbackServer server;
  // The cap is inclusive: 5000 bytes pass at a cap of 5000 and are refused at 4999.
  EXPECT_EQ(FileUtils::RequestFileRuntime(server.Url("/big"), 5, 5000, 5000).data.size(), 5000u);
  LogCapture log;
  const FileRequest big = FileUtils::RequestFileRuntime(server.Url("/big"), 5, 5000, 4999);
  EXPECT_TRUE(big.isDone);
  EXPECT_EQ(big.result, FileRequest::Result::ConnectionError);
  // The data may hold part of the reply after a refusal, but never more than the cap.
  EXPECT_LE(big.data.size(), 4999u);
  EXPECT_EQ(big.error, "the reply is larger than 4999 bytes");
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].text, "LoadFileRuntime " + server.Url("/big") +
                                       " 失败.request.error = the reply is larger than 4999 bytes");
}
