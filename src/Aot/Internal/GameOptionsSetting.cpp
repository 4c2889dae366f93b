/*
 * Keeps one lazily loaded options object and one cached router address in a shared state, and
 * answers the static getters from them. The object comes from the built-in resource or, failing
 * that, from the release defaults. Selecting an environment checks the name against serviceList,
 * looks it up in the table picked by the channel, and stores name and address together. A later
 * channel change leaves the cached address as it is, so the channel has to be set before the first
 * GetRouterUrl or be followed by another SetServerName.
 */
#include "Aot/Internal/GameOptionsSetting.h"

#include <memory>
#include <stdexcept>

#include "Common/Utils/JsonHelper.h"
#include "Common/Utils/LogUtil.h"
#include "platform/host/Resources.h"

namespace {

// Release addresses of the four environments. They are configuration of each build: a build's options
// resource replaces them.
constexpr const char* kDevServer = "http://192.168.1.10:8080";
constexpr const char* kTestGateway = "https://router-test.example.com";
constexpr const char* kProduction = "https://api.example.com/prod";
constexpr const char* kProductionCN = "https://api-cn.example.com/prod";
constexpr const char* kRouterPath = "get_router";

constexpr const char* kInvalidEnv =
    "Invalid server env name, check the game options configuration to ensure the name is exist!";

struct State {
  std::unique_ptr<GameOptionsSetting> instance;
  std::optional<std::string> m_routerUrl;
};

// Constructed on the first call, so code that runs during static initialization also finds it
// ready.
State& S() {
  static State state;
  return state;
}

// The options from the resource text; fails with a reason when the text is not such an object.
std::unique_ptr<GameOptionsSetting> Parse(const std::string& text) {
  // An empty text becomes an exception, which Load catches and answers with the defaults.
  if (text.empty()) throw std::invalid_argument("the text is empty");
  auto options = std::make_unique<GameOptionsSetting>();
  JsonHelper::PopulateObject(text, options.get());
  return options;
}

std::unique_ptr<GameOptionsSetting> Load() {
  if (std::optional<host::TextAsset> asset = host::Resources::Load("GameOptionsSetting")) {
    try {
      return Parse(asset->text());
    } catch (const std::exception& e) {
      // Execution goes on below the if, so an unreadable resource logs this error and then the
      // warning about the defaults.
      LogUtil::Error(std::string("The game options resource cannot be read: ") + e.what());
    }
  }
  auto options = std::make_unique<GameOptionsSetting>();
  options->SetDefaultReleaseOptions();
  LogUtil::Warning("Use default release game options");
  return options;
}

}  // namespace

GameOptionsSetting& GameOptionsSetting::Instance() {
  State& s = S();
  if (!s.instance) s.instance = Load();
  return *s.instance;
}

// identifier, channel and buildInDLC are not touched; on a fresh object the channel is therefore
// unset and the domains table applies.
void GameOptionsSetting::SetDefaultReleaseOptions() {
  serviceEnv = "awsgold";
  serviceList = std::vector<std::string>{"local", "awstest", "awsgold"};
  domains = {{"editor", kDevServer, kRouterPath},
             {"local", kDevServer, kRouterPath},
             {"awstest", kTestGateway, kRouterPath},
             {"awsgold", kProduction, kRouterPath}};
  domainsCN = {{"editor", kDevServer, kRouterPath},
               {"local", kDevServer, kRouterPath},
               {"awstest", kTestGateway, kRouterPath},
               {"awsgold", kProductionCN, kRouterPath}};
}

const std::vector<GameOptionsSetting::Domain>& GameOptionsSetting::ChannelTable() const {
  // The match is case-sensitive and may sit anywhere in the name: "storeCN1" picks domainsCN,
  // while "storecn" and an unset channel pick domains. It is worked out on each call, so
  // SetChannelName affects the next lookup.
  const bool china = channel.has_value() && channel->find("CN") != std::string::npos;
  return china ? domainsCN : domains;
}

const std::optional<std::string>& GameOptionsSetting::ServerEnv() { return Instance().serviceEnv; }

bool GameOptionsSetting::IsDevServer() {
  const std::optional<std::string>& env = Instance().serviceEnv;
  if (!env) return false;
  // A prefix test: "local2" counts as a development environment, "mylocal" does not.
  return env->starts_with("local") || env->starts_with("editor");
}

const std::optional<std::string>& GameOptionsSetting::Identifier() { return Instance().identifier; }
const std::optional<std::string>& GameOptionsSetting::Channel() { return Instance().channel; }

void GameOptionsSetting::SetIdentifier(std::optional<std::string> identifier) {
  Instance().identifier = std::move(identifier);
}

void GameOptionsSetting::SetChannelName(std::optional<std::string> channelName) {
  Instance().channel = std::move(channelName);
}

bool GameOptionsSetting::SetServerName(const std::optional<std::string>& serverName) {
  GameOptionsSetting& options = Instance();
  if (!options.serviceList) {
    // Nothing can be selected without the list.
    LogUtil::Error(kInvalidEnv);
    return false;
  }
  if (!serverName) return false;
  bool listed = false;
  for (const std::string& name : *options.serviceList) {
    if (name == *serverName) listed = true;
  }
  // Refused without a log line. With the release defaults this happens to "editor", which has a
  // table entry but is absent from serviceList.
  if (!listed) return false;
  for (const Domain& d : options.ChannelTable()) {
    if (d.name == *serverName) {
      options.serviceEnv = *serverName;
      // The joining slash is added here: base "host/prod" and path "get_router" give
      // "host/prod/get_router". The first entry of that name wins.
      S().m_routerUrl = d.baseUrl + "/" + d.routerUrlPath;
      return true;
    }
  }
  LogUtil::Error(kInvalidEnv);
  return false;
}

std::optional<std::string> GameOptionsSetting::GetRouterUrl() {
  if (S().m_routerUrl) return S().m_routerUrl;
  const std::optional<std::string>& env = Instance().serviceEnv;
  if (!env) {
    LogUtil::Error(kInvalidEnv);
    return std::nullopt;
  }
  // A copy: the selection rewrites serviceEnv.
  const std::optional<std::string> name = env;
  // Only a successful selection fills the cache, so after a failure the next call tries again.
  if (!SetServerName(name)) return std::nullopt;
  return S().m_routerUrl;
}

// Does not consult serviceList, so a name that cannot be selected may still give an address; the
// selection and the cache stay unchanged.
std::optional<std::string> GameOptionsSetting::GetBaseUrl(std::string_view envName) {
  for (const Domain& d : Instance().ChannelTable()) {
    if (d.name == envName) return d.baseUrl;
  }
  LogUtil::Error(kInvalidEnv);
  return std::nullopt;
}

bool GameOptionsSetting::UseBuildInDLC() {
  const std::optional<std::vector<std::string>>& dlc = Instance().buildInDLC;
  return dlc.has_value() && !dlc->empty();
}

const std::optional<std::vector<std::string>>& GameOptionsSetting::GetBuildInDLC() {
  return Instance().buildInDLC;
}

// Destroys the options object, so references obtained earlier from Instance() or the getters
// dangle; the next use loads the resource again.
void GameOptionsSetting::ResetForTests() { S() = State{}; }
