#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/FrameLoop.h"
#include "platform/http/HttpClient.h"
#include "platform/tasks/Task.h"
#include "support/LoopbackServer.h"
#include "support/ScopedHost.h"

namespace {

using testsupport::LoopbackServer;

class HttpClient : public ::testing::Test {
 protected:
  ~HttpClient() override { http::AbortAll(); }

  std::shared_ptr<http::Transfer> Run(http::Request request) {
    std::shared_ptr<http::Transfer> t = http::Send(std::move(request));
    EXPECT_TRUE(testsupport::StepHostUntil([&] { return t->IsDone(); }));
    return t;
  }

  testsupport::ScopedHost host_;
  LoopbackServer server_;
};

TEST_F(HttpClient, PostSendsTheBodyAndHeadersAsGivenAndReadsTheReply) {
  server_.on("/echo", [](const LoopbackServer::Received& r) {
    return LoopbackServer::Reply::With(200, r.method + "|" + r.contentType + "|" + r.body);
  });
  const std::string body = "{\"isEncode\":1, \"data\":\"a-b_c.\"}\xE4\xB8\xAD";
  auto t = Run(http::Post(server_.url("/echo"), body, "application/json;charset=utf-8", 3.0));
  EXPECT_EQ(t->result(), http::Result::Success);
  EXPECT_EQ(t->responseCode(), 200);
  EXPECT_EQ(t->text(), "POST|application/json;charset=utf-8|" + body);
  EXPECT_EQ(t->error(), "");
  EXPECT_EQ(http::ActiveCount(), 0u);
}

TEST_F(HttpClient, StatusCodesDecideBetweenSuccessAndProtocolError) {
  struct Case {
    int status;
    http::Result result;
    std::string error;
    size_t maxResponseBytes = SIZE_MAX;
  };
  const std::vector<Case> cases = {
      {200, http::Result::Success, ""},
      {204, http::Result::Success, ""},
      {302, http::Result::Success, ""},  // no Location: nothing to follow, the reply stands
      {404, http::Result::ProtocolError, "HTTP error 404"},
      {500, http::Result::ProtocolError, "HTTP error 500"},
      // An error page longer than the caller takes is still reported by its status.
      {500, http::Result::ProtocolError, "HTTP error 500", 2},
      {200, http::Result::DataProcessingError, "The reply is larger than allowed", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    server_.on("/s", LoopbackServer::Reply::With(c.status, "body"));
    http::Request request = http::Get(server_.url("/s"));
    request.maxResponseBytes = c.maxResponseBytes;
    auto t = Run(request);
    EXPECT_EQ(t->result(), c.result);
    EXPECT_EQ(t->responseCode(), c.status);
    EXPECT_EQ(t->error(), c.error);
  }
}

TEST_F(HttpClient, NoServerAndTimeOutAreConnectionErrors) {
  auto refused = Run(http::Get("http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort()) + "/"));
  EXPECT_EQ(refused->result(), http::Result::ConnectionError);
  EXPECT_EQ(refused->responseCode(), 0);
  EXPECT_NE(refused->error(), "");

  server_.on("/slow", LoopbackServer::Reply::With(200, "late", 400));
  auto late = Run(http::Post(server_.url("/slow"), "x", {}, 0.1));
  EXPECT_EQ(late->result(), http::Result::ConnectionError);
  EXPECT_NE(late->error().find("timed out"), std::string::npos) << late->error();
  EXPECT_EQ(late->text(), "");
}

TEST_F(HttpClient, UnusableRequestsFailAtOnce) {
  const std::vector<std::string> addresses = {
      "",
      "127.0.0.1/path",
      "ftp://127.0.0.1/file",
      "file:///etc/hostname",
      "http://",
      "http://127.0.0.1/a b",
      std::string("http://127.0.0.1/\0x", 19),
  };
  for (const std::string& address : addresses) {
    SCOPED_TRACE(address);
    auto t = http::Send(http::Get(address));
    EXPECT_TRUE(t->IsDone());
    EXPECT_EQ(t->result(), http::Result::ConnectionError);
    EXPECT_NE(t->error(), "");
  }
  for (const http::Header& h :
       std::vector<http::Header>{{"X-A", "1\r\nX-B: 2"}, {"Bad Name", "1"}, {"", "1"}}) {
    http::Request request = http::Get(server_.url("/"));
    request.headers = {h};
    auto t = http::Send(request);
    EXPECT_EQ(t->result(), http::Result::ConnectionError) << h.name;
  }
  EXPECT_EQ(http::ActiveCount(), 0u);
  EXPECT_TRUE(server_.received().empty());
}

TEST_F(HttpClient, RedirectsAreFollowedOnlyToHttpAndHttps) {
  server_.on("/target", LoopbackServer::Reply::With(200, "arrived"));
  server_.on("/to-http", LoopbackServer::Reply::Redirect(server_.url("/target")));
  server_.on("/to-file", LoopbackServer::Reply::Redirect("file:///etc/hostname"));

  auto followed = Run(http::Get(server_.url("/to-http")));
  EXPECT_EQ(followed->result(), http::Result::Success);
  EXPECT_EQ(followed->text(), "arrived");

  auto refused = Run(http::Get(server_.url("/to-file")));
  EXPECT_EQ(refused->result(), http::Result::ConnectionError);
  EXPECT_NE(refused->text(), "arrived");

  http::Request unfollowed = http::Get(server_.url("/to-http"));
  unfollowed.maxRedirects = 0;
  auto kept = Run(unfollowed);
  EXPECT_EQ(kept->result(), http::Result::Success);
  EXPECT_EQ(kept->responseCode(), 302);
}

TEST_F(HttpClient, AReplyOverTheLimitIsADataProcessingError) {
  server_.on("/big", LoopbackServer::Reply::With(200, std::string(5000, 'x')));
  http::Request request = http::Get(server_.url("/big"));
  request.maxResponseBytes = 4096;
  auto t = Run(request);
  EXPECT_EQ(t->result(), http::Result::DataProcessingError);
  request.maxResponseBytes = 5000;
  EXPECT_EQ(Run(request)->text(), std::string(5000, 'x'));
}

tasks::Task<std::string> Fetch(std::string url) {
  std::shared_ptr<http::Transfer> t = http::Send(http::Get(url));
  co_await tasks::WaitFor(*t);
  co_return t->text();
}

TEST_F(HttpClient, TransfersMoveOnlyWithFramesAndCanBeAwaitedOrAborted) {
  server_.on("/a", LoopbackServer::Reply::With(200, "A"));
  tasks::Task<std::string> task = Fetch(server_.url("/a"));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(task.IsCompleted());  // nothing moves between frames
  EXPECT_EQ(http::ActiveCount(), 1u);
  ASSERT_TRUE(testsupport::StepHostUntil([&] { return task.IsCompleted(); }));
  EXPECT_EQ(task.Result(), "A");

  // A host reset drops the frame services; the next transfer brings the pump back.
  host::ResetHost();
  auto again = Run(http::Get(server_.url("/a")));
  EXPECT_EQ(again->text(), "A");

  server_.on("/slow", LoopbackServer::Reply::With(200, "late", 300));
  auto aborted = http::Send(http::Get(server_.url("/slow")));
  host::Step(1.0f / 60.0f);
  aborted->Abort();
  EXPECT_EQ(aborted->result(), http::Result::ConnectionError);
  EXPECT_EQ(aborted->error(), "Request aborted");
  EXPECT_EQ(http::ActiveCount(), 0u);
}

TEST(HttpLoggableAddress, DropsCredentialsQueryAndFragment) {
  EXPECT_EQ(http::LoggableAddress("https://user:secret@example.com:8443/a/b?key=1#top"),
            "https://example.com:8443/a/b");
  EXPECT_EQ(http::LoggableAddress("http://127.0.0.1/get_router"), "http://127.0.0.1/get_router");
  EXPECT_EQ(http::LoggableAddress("HTTP://Example.com"), "http://Example.com/");
  EXPECT_EQ(http::LoggableAddress("ftp://example.com/x"), "(invalid address)");
  EXPECT_EQ(http::LoggableAddress("not an address"), "(invalid address)");
}

}  // namespace
