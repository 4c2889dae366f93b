/*
 * Pins how the game options are loaded, how an environment name becomes a router address and what
 * is logged on the way. The options are one shared instance read on first use, so a BootState is
 * set up first, then the resource is written or fields are edited. A LogCapture starts at the
 * point from which lines should count. The channel decides whether domains or domainsCN is
 * searched, and serviceList limits what can be selected. The router address is cached until a
 * successful selection replaces it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Aot/BootState.h"
#include "Aot/Internal/GameOptionsSetting.h"
#include "support/LogCapture.h"

namespace {

using testsupport::LogCapture;

const std::string kInvalidEnv =
    "Invalid server env name, check the game options configuration to ensure the name is exist!";

// Keeps the table's order, so comparisons with the result also pin the order of the entries.
std::vector<std::string> Names(const std::vector<GameOptionsSetting::Domain>& table) {
  std::vector<std::string> out;
  for (const auto& d : table) out.push_back(d.name);
  return out;
}

// Takes the first entry of that name, or nullopt. Callers that dereference the result directly
// rely on the name being in the table, as reading an empty optional is undefined.
std::optional<std::string> BaseOf(const std::vector<GameOptionsSetting::Domain>& table,
                                  const std::string& name) {
  for (const auto& d : table)
    if (d.name == name) return d.baseUrl;
  return std::nullopt;
}

TEST(GameOptionsSetting, MissingResourceGivesTheReleaseDefaultsWithOneWarning) {
  aottest::BootState state;
  LogCapture log;
  GameOptionsSetting& options = GameOptionsSetting::Instance();
  EXPECT_EQ(&GameOptionsSetting::Instance(), &options);
  // Checked after the second Instance() call, so the single entry also shows that the call did not
  // load and warn again.
  ASSERT_EQ(log.entries(),
            (std::vector<LogCapture::Entry>{{host::LogType::Warning, "Use default release game options"}}));

  EXPECT_EQ(options.serviceEnv, "awsgold");
  EXPECT_EQ(options.serviceList, (std::vector<std::string>{"local", "awstest", "awsgold"}));
  EXPECT_EQ(options.identifier, std::nullopt);
  EXPECT_EQ(options.channel, std::nullopt);
  EXPECT_EQ(options.buildInDLC, std::nullopt);
  // An absent buildInDLC counts as not using it.
  EXPECT_FALSE(GameOptionsSetting::UseBuildInDLC());
  for (const auto* table : {&options.domains, &options.domainsCN}) {
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"editor", "local", "awstest", "awsgold"}));
    for (const auto& d : *table) EXPECT_EQ(d.routerUrlPath, "get_router");
    EXPECT_EQ(BaseOf(*table, "editor"), BaseOf(*table, "local"));
  }
  EXPECT_TRUE(BaseOf(options.domains, "awsgold")->ends_with("/prod"));
  // The two tables differ in their production address, while the test environment below is the
  // same in both.
  EXPECT_NE(BaseOf(options.domains, "awsgold"), BaseOf(options.domainsCN, "awsgold"));
  EXPECT_EQ(BaseOf(options.domains, "awstest"), BaseOf(options.domainsCN, "awstest"));
  // A development server sits on a private network with a port.
  EXPECT_TRUE(BaseOf(options.domains, "local")->starts_with("http://192.168."));
}

TEST(GameOptionsSetting, ResourceIsReadAndAnUnreadableOneFallsBackToTheDefaults) {
  {
    aottest::BootState state;
    // An unknown member is skipped without a log line. The resource gives no domainsCN, which
    // stays empty below: the defaults are not merged into a resource that could be read.
    state.writeOptions(R"({"identifier":"com.velmora.m3","channel":"GP","serviceEnv":"awstest",
      "buildInDLC":["pack1"],"serviceList":["awstest"],"unknown":1,
      "domains":[{"name":"awstest","baseUrl":"http://127.0.0.1:1","routerUrlPath":"r"}]})");
    LogCapture log;
    GameOptionsSetting& options = GameOptionsSetting::Instance();
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(options.identifier, "com.velmora.m3");
    EXPECT_EQ(GameOptionsSetting::Channel(), "GP");
    EXPECT_EQ(GameOptionsSetting::ServerEnv(), "awstest");
    EXPECT_TRUE(GameOptionsSetting::UseBuildInDLC());
    EXPECT_EQ(GameOptionsSetting::GetBuildInDLC(), (std::vector<std::string>{"pack1"}));
    EXPECT_EQ(options.domains,
              (std::vector<GameOptionsSetting::Domain>{{"awstest", "http://127.0.0.1:1", "r"}}));
    EXPECT_TRUE(options.domainsCN.empty());
    EXPECT_EQ(GameOptionsSetting::GetRouterUrl(), "http://127.0.0.1:1/r");
  }
  // Empty text, text that is not JSON, a wrong outer type and wrong member types all count as
  // unreadable. One wrong member is enough to discard the whole resource, and "awsgold" then comes
  // from the defaults.
  for (const std::string bad :
       {"", "not json", "[1]", R"({"serviceList":"awsgold"})", R"({"domains":[1]})"}) {
    SCOPED_TRACE(bad);
    aottest::BootState state;
    state.writeOptions(bad);
    // The capture has to exist before ServerEnv(), because that first use reads the resource and
    // logs the two lines.
    LogCapture log;
    EXPECT_EQ(GameOptionsSetting::ServerEnv(), "awsgold");
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].type, host::LogType::Error);
    EXPECT_TRUE(log.entries()[0].text.starts_with("The game options resource cannot be read: "));
    EXPECT_EQ(log.entries()[1],
              (LogCapture::Entry{host::LogType::Warning, "Use default release game options"}));
  }
}

TEST(GameOptionsSetting, SetServerNameSelectsFromTheChannelsTable) {
  struct Case {
    std::optional<std::string> channel;
    std::optional<std::string> name;
    bool selected;
    std::string table;  // "domains", "domainsCN" or "" for no selection
    bool errorLine;
  };
  // "CN" anywhere in the channel name picks domainsCN: alone, at the end as in "Shop_CN", or in
  // the middle as in "Shop_CN_store". No channel means domains.
  const std::vector<Case> cases = {
      {std::nullopt, "awsgold", true, "domains", false},
      {"WorldStore", "awstest", true, "domains", false},
      {"Shop_CN", "awstest", true, "domainsCN", false},
      {"CN", "awsgold", true, "domainsCN", false},
      {"Shop_CN_store", "awsgold", true, "domainsCN", false},
      {"cn_store", "awsgold", true, "domains", false},  // the test is case-sensitive
      {std::nullopt, "local", true, "domains", false},
      {std::nullopt, "editor", false, "", false},  // in the tables, not in serviceList
      {std::nullopt, "AWSGOLD", false, "", false},
      {std::nullopt, std::nullopt, false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.value_or("(none)") + " / " + c.channel.value_or("(none)"));
    aottest::BootState state;
    GameOptionsSetting& options = GameOptionsSetting::Instance();
    // A value other than the default "awsgold" makes it visible that a refused selection keeps the
    // current environment. Writing the field directly also leaves the router address uncached.
    options.serviceEnv = "local";
    GameOptionsSetting::SetChannelName(c.channel);
    LogCapture log;
    EXPECT_EQ(GameOptionsSetting::SetServerName(c.name), c.selected);
    // A name that serviceList does not hold is refused silently. The error line belongs to names
    // that are listed but have no table entry, as the next test shows.
    EXPECT_EQ(log.contains(kInvalidEnv), c.errorLine);
    if (c.selected) {
      const auto& table = c.table == "domainsCN" ? options.domainsCN : options.domains;
      EXPECT_EQ(GameOptionsSetting::ServerEnv(), c.name);
      EXPECT_EQ(GameOptionsSetting::GetRouterUrl(), *BaseOf(table, *c.name) + "/get_router");
    } else {
      // After a refusal the router address is still worked out from "local". The refused cases
      // have no channel, so domains is the table to compare with.
      EXPECT_EQ(GameOptionsSetting::ServerEnv(), "local");
      EXPECT_EQ(GameOptionsSetting::GetRouterUrl(), *BaseOf(options.domains, "local") + "/get_router");
    }
  }
}

TEST(GameOptionsSetting, RouterAddressIsCachedAndReplacedBySelections) {
  aottest::BootState state;
  GameOptionsSetting& options = GameOptionsSetting::Instance();
  const std::string production = *BaseOf(options.domains, "awsgold");
  // This first call fills the cache from the default environment, "awsgold".
  EXPECT_EQ(GameOptionsSetting::GetRouterUrl(), production + "/get_router");
  // The cache holds even when the environment is changed behind its back.
  options.serviceEnv = "awstest";
  EXPECT_EQ(GameOptionsSetting::GetRouterUrl(), production + "/get_router");
  EXPECT_TRUE(GameOptionsSetting::SetServerName(std::string("awstest")));
  EXPECT_EQ(GameOptionsSetting::GetRouterUrl(), *BaseOf(options.domains, "awstest") + "/get_router");

  // Listed but missing from the table: error line, selection and cache kept.
  options.serviceList->push_back("staging");
  LogCapture log;
  // The reverse of "editor" above, which is in the tables but not listed and fails without a line.
  EXPECT_FALSE(GameOptionsSetting::SetServerName(std::string("staging")));
  EXPECT_EQ(log.texts(), std::vector<std::string>{kInvalidEnv});
  EXPECT_EQ(GameOptionsSetting::ServerEnv(), "awstest");
  EXPECT_EQ(GameOptionsSetting::GetRouterUrl(), *BaseOf(options.domains, "awstest") + "/get_router");
}

TEST(GameOptionsSetting, MissingServiceListOrEnvironmentIsNoMatchWithTheErrorLine) {
  for (const char* missing : {"serviceList", "serviceEnv"}) {
    SCOPED_TRACE(missing);
    aottest::BootState state;
    GameOptionsSetting& options = GameOptionsSetting::Instance();
    if (std::string(missing) == "serviceList") {
      // Resetting the optional makes the list absent, which is not the same as an empty list. The
      // new BootState in each round brings back the defaults, so only one of the two members is
      // missing at a time.
      options.serviceList.reset();
    } else {
      options.serviceEnv.reset();
    }
    LogCapture log;
    // The lookup gives no address and does not throw; the error line is the only other trace.
    EXPECT_EQ(GameOptionsSetting::GetRouterUrl(), std::nullopt);
    EXPECT_EQ(log.texts(), std::vector<std::string>{kInvalidEnv});
  }
}

TEST(GameOptionsSetting, DevServerIsAnEnvironmentBeginningWithLocalOrEditor) {
  aottest::BootState state;
  // The name must begin with the word in lower case: "local2" and "editor-mac" count, "Local" and
  // "my-local" do not. An empty or absent environment is not a development server.
  const std::vector<std::pair<std::optional<std::string>, bool>> cases = {
      {"local", true},    {"local2", true}, {"editor", true},    {"editor-mac", true}, {"awstest", false},
      {"awsgold", false}, {"Local", false}, {"my-local", false}, {"", false},          {std::nullopt, false},
  };
  for (const auto& [env, dev] : cases) {
    // Setting the field is enough here, because IsDevServer() follows the current environment on
    // each call, unlike the cached router address.
    GameOptionsSetting::Instance().serviceEnv = env;
    EXPECT_EQ(GameOptionsSetting::IsDevServer(), dev) << env.value_or("(none)");
  }
}

TEST(GameOptionsSetting, BaseUrlAndIdentity) {
  aottest::BootState state;
  GameOptionsSetting& options = GameOptionsSetting::Instance();
  EXPECT_EQ(GameOptionsSetting::GetBaseUrl("awsgold"), BaseOf(options.domains, "awsgold"));
  GameOptionsSetting::SetChannelName(std::string("AppGallery-CN"));
  // The same name now gives the other table's address without a new selection: the channel is
  // taken into account at each lookup.
  EXPECT_EQ(GameOptionsSetting::GetBaseUrl("awsgold"), BaseOf(options.domainsCN, "awsgold"));
  // Entries outside serviceList are still found.
  EXPECT_EQ(GameOptionsSetting::GetBaseUrl("editor"), BaseOf(options.domainsCN, "editor"));
  LogCapture log;
  EXPECT_EQ(GameOptionsSetting::GetBaseUrl("nowhere"), std::nullopt);
  EXPECT_EQ(log.texts(), std::vector<std::string>{kInvalidEnv});

  GameOptionsSetting::SetIdentifier(std::string("com.velmora.game"));
  EXPECT_EQ(GameOptionsSetting::Identifier(), "com.velmora.game");
  // Passing nullopt clears the identifier again instead of keeping the last one.
  GameOptionsSetting::SetIdentifier(std::nullopt);
  EXPECT_EQ(GameOptionsSetting::Identifier(), std::nullopt);
}

}  // namespace
