/*
 * Runs complete update checks against a loopback HTTP server and looks at the outcome from three
 * sides: the checker's results, the requests the server received and the log. A check has two
 * steps: the router's reply lists keyed addresses, and the one under hot_update_check is then
 * asked for the force flag and the resource address. The fixture owns options, server, log and
 * checker. A test scripts the replies first, then calls run(), then makes its assertions. Request
 * data and readable replies are passed through Encrypt::Encode, so expected bodies are built the
 * same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Aot/BootState.h"
#include "Aot/Encrypt/Encrypt.h"
#include "Aot/HotFix/HotFixChecker.h"
#include "platform/host/HostApplication.h"
#include "platform/http/HttpClient.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"

namespace {

using testsupport::LogCapture;
using testsupport::LoopbackServer;
using velmora::game::aot::HotFixChecker;
using Reply = LoopbackServer::Reply;

const std::string kDeviceId = "00112233445566778899aabbccddeeff";
// The encoded form of this text is compared as a whole, so member order, spacing and every value
// must match what the checker writes. The values repeat those set in the fixture's constructor and
// in useOptions; a change there needs the same change here.
const std::string kRequestJson =
    "{\"device_id\":\"00112233445566778899aabbccddeeff\",\"appname\":\"Sweet Match "
    "Saga\",\"appversion\":\"1.2.3\","
    "\"packagename\":\"com.velmora.m3\",\"platform\":\"android\",\"channel\":\"GP\",\"new_update\":false}";
const std::string kResources = "https://cdn.example.com/res";

// Status 200 with an encoded body, the form in which the checker can read a reply. Text that was
// not encoded ends in a warning, as the garbage cases below show.
Reply Scrambled(const std::string& json) { return Reply::With(200, Encrypt::Encode(json)); }

class HotFixCheckerTest : public testing::Test {
 protected:
  // Sets up a device on the "awstest" environment whose router answers 404 and whose /check would
  // succeed. A test therefore has to supply a router list before the check address can be reached.
  HotFixCheckerTest() {
    host::Device::SetUniqueIdentifier(kDeviceId);
    host::Application::SetProductName("Sweet Match Saga");
    host::Application::SetVersion("1.2.3");
    useOptions("awstest", server_.url());
    routerReplies(Reply::With(404, ""));
    server_.on("/check", Scrambled("{\"status\":0,\"is_force_update\":true,\"url\":\"" + kResources + "\"}"));
  }
  // The body of a destructor runs before the members are destroyed, so requests still open, for
  // example after a time-out, are ended while server_ exists.
  ~HotFixCheckerTest() override { http::AbortAll(); }

  // Options whose "local" and "awstest" environments both route to `base`.
  void useOptions(const std::string& env, const std::string& base) {
    // The options are one shared instance. Dropping it here lets the next Instance() call, made in
    // run(), read the text written below. "awsgold" is listed as a service but gets no domain
    // entry.
    GameOptionsSetting::ResetForTests();
    state_.writeOptions(R"({"identifier":"com.velmora.m3","channel":"GP","serviceEnv":")" + env +
                        R"(","serviceList":["local","awstest","awsgold"],"domains":[)" +
                        R"({"name":"local","baseUrl":")" + base + R"(","routerUrlPath":"get_router"},)" +
                        R"({"name":"awstest","baseUrl":")" + base + R"(","routerUrlPath":"get_router"}]})");
  }
  void routerReplies(const Reply& reply) { server_.on("/get_router", reply); }
  void routerLists(const std::string& list) {
    routerReplies(Scrambled("{\"status\":0,\"router_list\":" + list + "}"));
  }
  // One router list entry under the key the checker looks for. The address goes in unescaped, so
  // it must not contain quotes or backslashes.
  std::string checkEntry(const std::string& url) const {
    return R"({"key":"hot_update_check","url":")" + url + "\"}";
  }

  // Runs a whole check; the log captures only what the check writes.
  void run(double timeout = HotFixChecker::kRequestTimeoutSeconds) {
    // A new checker for each run keeps the results of an earlier one from passing for those of
    // this one, which matters in the tests that loop over cases.
    checker_ = HotFixChecker(timeout);
    // Loading the options now puts whatever that logs ahead of the clear() below, so it is not
    // counted as output of the check.
    GameOptionsSetting::Instance();
    log_.clear();
    tasks::Task<> task = checker_.Check();
    // The task advances only while the host is stepped. A failing ASSERT returns from run() alone;
    // the calling test goes on.
    ASSERT_TRUE(testsupport::StepHostUntil([&] { return task.IsCompleted(); }));
    EXPECT_FALSE(task.IsFaulted());
  }
  // Counts over the whole life of server_, so a test with several runs has to subtract the count
  // taken before the run.
  int requestsTo(const std::string& path) const {
    int n = 0;
    for (const auto& r : server_.received()) n += r.path == path ? 1 : 0;
    return n;
  }
  size_t logged(host::LogType type) const {
    size_t n = 0;
    for (const auto& e : log_.entries()) n += e.type == type ? 1 : 0;
    return n;
  }
  // A missing address is nullopt, not an empty string; the two would not compare equal here.
  void expectNothingSet() const {
    EXPECT_FALSE(checker_.NeedForceUpdate);
    EXPECT_EQ(checker_.HotFixUrl, std::nullopt);
    EXPECT_FALSE(checker_.NeedHotFix());
  }

  // Members are destroyed in reverse order: the checker goes first, then the log and the server,
  // and the boot state last.
  aottest::BootState state_;
  LoopbackServer server_;
  LogCapture log_;
  HotFixChecker checker_;
};

TEST_F(HotFixCheckerTest, CheckYieldsTheForceFlagAndTheAddress) {
  // The wanted entry is second, so it must be found by its key and not by its position. The total
  // of two requests below shows that the "cdn" address is not contacted.
  routerLists("[{\"key\":\"cdn\",\"url\":\"http://127.0.0.1:1/\"}," + checkEntry(server_.url("/check")) +
              "]");
  run();
  EXPECT_TRUE(checker_.NeedForceUpdate);
  // "awstest" is no development server, so the address is passed on unchanged, without the suffix
  // seen in the next test.
  EXPECT_EQ(checker_.HotFixUrl, kResources);
  EXPECT_TRUE(checker_.NeedHotFix());
  EXPECT_TRUE(log_.entries().empty());

  const std::vector<LoopbackServer::Received> received = server_.received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].path, "/get_router");
  EXPECT_EQ(received[1].path, "/check");
  // Router and check get the same method, content type and body; only the path differs.
  for (const auto& r : received) {
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.contentType, "application/json;charset=utf-8");
    EXPECT_EQ(r.body, "{\"isEncode\":1, \"data\":\"" + Encrypt::Encode(kRequestJson) + "\"}");
  }
}

TEST_F(HotFixCheckerTest, DevelopmentServerAppendsTheSandboxSuffix) {
  useOptions("local", server_.url());
  routerLists("[" + checkEntry(server_.url("/check")) + "]");
  run();
  EXPECT_TRUE(checker_.NeedForceUpdate);
  // The suffix is built from the platform, the package identifier and the product name without its
  // blanks: "Sweet Match Saga" becomes "SweetMatchSaga" after "sandbox_".
  EXPECT_EQ(checker_.HotFixUrl,
            kResources + "/update/test/hotupdate/android/com.velmora.m3/sandbox_SweetMatchSaga");
  // The name keeps its blanks in what was sent.
  ASSERT_EQ(server_.received().size(), 2u);
  EXPECT_EQ(server_.received()[1].body,
            "{\"isEncode\":1, \"data\":\"" + Encrypt::Encode(kRequestJson) + "\"}");

  // A reply without an address still gets the suffix.
  server_.on("/check", Scrambled(R"({"status":0,"is_force_update":false,"url":null})"));
  run();
  EXPECT_FALSE(checker_.NeedForceUpdate);
  // The null address counts as empty text, so the suffix stands alone. On a development server a
  // set HotFixUrl is therefore no proof that the reply held an address.
  EXPECT_EQ(checker_.HotFixUrl, "/update/test/hotupdate/android/com.velmora.m3/sandbox_SweetMatchSaga");
}

TEST_F(HotFixCheckerTest, RouterListDecidesWhereTheCheckGoes) {
  // This reply differs from that of /check in both the flag and the address, so following the
  // wrong entry would show in both results.
  server_.on("/check2", Scrambled(R"({"status":0,"is_force_update":false,"url":"https://other"})"));
  struct Case {
    std::string name;
    std::string reply;  // the router's JSON
    std::optional<std::string> hotFixUrl;
    int checks;  // requests that reached /check or /check2
  };
  // The first matching entry wins, keys are matched by exact letter case, and null entries or null
  // keys are passed over. A nonzero status, a missing list or an empty address ends the run after
  // the router, with 0 checks.
  const std::vector<Case> cases = {
      {"first of two entries",
       R"({"status":0,"router_list":[)" + checkEntry(server_.url("/check")) + "," +
           checkEntry(server_.url("/check2")) + "]}",
       kResources, 1},
      {"key in other letter case",
       R"({"status":0,"router_list":[{"key":"Hot_Update_Check","url":")" + server_.url("/check") + "\"}]}",
       std::nullopt, 0},
      {"status 1", R"({"status":1,"router_list":[)" + checkEntry(server_.url("/check")) + "]}", std::nullopt,
       0},
      {"no list", R"({"status":0})", std::nullopt, 0},
      {"empty address", R"({"status":0,"router_list":[)" + checkEntry("") + "]}", std::nullopt, 0},
      {"null entries",
       R"({"status":0,"router_list":[null,{"key":null},)" + checkEntry(server_.url("/check")) + "]}",
       kResources, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = requestsTo("/check") + requestsTo("/check2");
    routerReplies(Scrambled(c.reply));
    run();
    EXPECT_EQ(checker_.HotFixUrl, c.hotFixUrl);
    // The flag can be derived from the address here: the only expected address is that of /check,
    // whose reply sets the flag to true, and the other cases leave both unset.
    EXPECT_EQ(checker_.NeedForceUpdate, c.hotFixUrl.has_value());
    EXPECT_EQ(requestsTo("/check") + requestsTo("/check2") - before, c.checks);
    // A router that offers no check address is a normal outcome and leaves no line on the log.
    EXPECT_TRUE(log_.entries().empty());
  }
}

TEST_F(HotFixCheckerTest, FailuresLeaveTheResultsUnsetWithTheirWarnings) {
  enum Kind { NoServer, Status500, Status204, Status201, Garbage, TimeOut, NotJson, Status1, BadAddress };
  struct Case {
    const char* name;
    Kind kind;
    bool atRouter;  // else at the check
    size_t warnings;
    size_t errors;
  };
  // Failed requests, error statuses and bodies that cannot be decoded give one warning. A body
  // that decodes but is not JSON gives one error instead. Statuses 204 and 201 and a JSON status
  // of 1 end the check silently.
  const std::vector<Case> cases = {
      {"router: no server", NoServer, true, 1, 0},
      {"check: no server", NoServer, false, 1, 0},
      {"router: 500", Status500, true, 1, 0},
      {"check: 500", Status500, false, 1, 0},
      {"router: 204", Status204, true, 0, 0},
      {"check: 204", Status204, false, 0, 0},
      {"check: 201 with a readable reply", Status201, false, 0, 0},
      {"router: garbage", Garbage, true, 1, 0},
      {"check: garbage", Garbage, false, 1, 0},
      {"router: time-out", TimeOut, true, 1, 0},
      {"check: time-out", TimeOut, false, 1, 0},
      {"router: not JSON", NotJson, true, 0, 1},
      {"check: not JSON", NotJson, false, 0, 1},
      {"check: status 1", Status1, false, 0, 0},
      {"check: unusable address", BadAddress, false, 1, 0},
  };
  const std::string unused = "http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // NoServer and BadAddress keep this reply. They fail before a reply could be read, so its
    // content does not matter.
    Reply reply = Reply::With(200, "");
    switch (c.kind) {
      case Status500:
        reply = Reply::With(500, Encrypt::Encode("{}"));
        break;
      case Status204:
        reply = Reply::With(204, "");
        break;
      case Status201:
        // The body is one that would set both results under status 200, so the unset results come
        // from the status alone.
        reply = Reply::With(201, Encrypt::Encode(R"({"status":0,"is_force_update":true,"url":"https://x"})"));
        break;
      case Garbage:
        reply = Reply::With(200, "<html>not scrambled</html>");
        break;
      case TimeOut:
        // The third argument holds the reply back beyond the 0.1 seconds that run() is given for
        // this kind.
        reply = Reply::With(200, Encrypt::Encode("{}"), 400);
        break;
      case NotJson:
        reply = Scrambled("status: 0");
        break;
      case Status1:
        reply = Scrambled(R"({"status":1,"is_force_update":true,"url":"https://x"})");
        break;
      default:
        break;
    }
    const int checksBefore = requestsTo("/check");
    std::string checkUrl = server_.url("/check");
    if (c.atRouter) {
      useOptions("awstest", c.kind == NoServer ? unused : server_.url());
      routerReplies(reply);
    } else {
      useOptions("awstest", server_.url());
      if (c.kind == NoServer) checkUrl = unused + "/check";
      if (c.kind == BadAddress) checkUrl = "ftp://127.0.0.1/check";
      server_.on("/check", reply);
    }
    // Check cases need a working router list to get as far as the check. The router case without a
    // server gets one too: if its request reached server_ after all, the count of /check requests
    // would rise and the case would fail.
    if (!c.atRouter || c.kind == NoServer) routerLists("[" + checkEntry(checkUrl) + "]");
    run(c.kind == TimeOut ? 0.1 : HotFixChecker::kRequestTimeoutSeconds);
    expectNothingSet();
    EXPECT_EQ(logged(host::LogType::Warning), c.warnings) << testing::PrintToString(log_.texts());
    EXPECT_EQ(logged(host::LogType::Error), c.errors) << testing::PrintToString(log_.texts());
    // With the two counts above, this rules out lines of any other type.
    EXPECT_EQ(log_.entries().size(), c.warnings + c.errors);
    if (c.atRouter) {
      // A failed router step must end the run before the check is sent. The count is compared with
      // the earlier one because server_ keeps the requests of previous cases.
      EXPECT_EQ(requestsTo("/check"), checksBefore);
    }
  }
}

TEST_F(HotFixCheckerTest, WarningsNameTheAddressWithoutItsQueryAndNeverTheDeviceId) {
  routerLists("[" + checkEntry(server_.url("/check?token=s3cret")) + "]");
  server_.on("/check", Reply::With(500, ""));
  run();
  ASSERT_EQ(log_.entries().size(), 1u);
  // The full text is compared: the address is cut before the "?", so the token in the query stays
  // off the log while the status is still named.
  EXPECT_EQ(log_.entries()[0].text,
            "HotFixChecker: the request to " + server_.url("/check") + " failed: HTTP error 500");
  EXPECT_FALSE(log_.contains(kDeviceId));
}

TEST_F(HotFixCheckerTest, NoSelectableEnvironmentSendsNothingAndWarnsOnce) {
  useOptions("editor", server_.url());  // not in the list: no router address
  run();
  expectNothingSet();
  EXPECT_TRUE(server_.received().empty());
  // The single line is the warning about the request. An environment outside serviceList adds no
  // line of its own.
  ASSERT_EQ(log_.entries().size(), 1u);
  EXPECT_EQ(log_.entries()[0].type, host::LogType::Warning);
  // Only the beginning is compared; the reason after the colon is left open.
  EXPECT_TRUE(log_.entries()[0].text.starts_with("HotFixChecker: the request to (invalid address) failed: "))
      << log_.entries()[0].text;
}

}  // namespace
