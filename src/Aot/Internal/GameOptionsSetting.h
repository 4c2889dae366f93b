#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Utils/JsonSerializer.h"

// The build's options: the application identifier and channel sent to the web services, the selected
// server environment, the environments that may be selected with their web addresses (one table for
// ordinary channels, one for China channels), and the downloadable content built into the application.
// Read once per run from the built-in resource "GameOptionsSetting" (a JSON object with the fields below;
// absent fields stay unset); the release defaults stand in when the resource is missing or unreadable.
// Changes made at run time live in memory only. Main thread only.
class GameOptionsSetting {
 public:
  struct Domain {
    std::string name;           // environment name
    std::string baseUrl;        // base web address
    std::string routerUrlPath;  // the router's path below the base address
    bool operator==(const Domain&) const = default;

    M3_JSON_MEMBERS(name, baseUrl, routerUrlPath)
  };

  std::optional<std::string> identifier;  // sent as "packagename"
  std::optional<std::string> channel;     // sent as "channel"; containing "CN" selects domainsCN
  std::optional<std::string> serviceEnv;  // the selected environment
  std::optional<std::vector<std::string>> buildInDLC;
  std::optional<std::vector<std::string>> serviceList;  // the names SetServerName accepts
  std::vector<Domain> domains;
  std::vector<Domain> domainsCN;

  M3_JSON_MEMBERS(identifier, channel, serviceEnv, buildInDLC, serviceList, domains, domainsCN)

  // The options in use: loaded on first use; the release defaults (with a warning) when the resource is
  // missing, and also (after an error line) when it cannot be read.
  static GameOptionsSetting& Instance();

  // Fills serviceEnv, serviceList, domains and domainsCN with the release defaults.
  void SetDefaultReleaseOptions();

  static const std::optional<std::string>& ServerEnv();
  // Whether the selected environment's name begins with "local" or "editor".
  static bool IsDevServer();
  static const std::optional<std::string>& Identifier();
  static const std::optional<std::string>& Channel();
  static void SetIdentifier(std::optional<std::string> identifier);
  static void SetChannelName(std::optional<std::string> channelName);

  // Selects the environment `serverName` when serviceList holds it and the channel's table has an entry
  // of that name: serviceEnv becomes the name and the router address is cached. False otherwise (with an
  // error line when the name is listed but not in the table, or when there is no serviceList at all).
  static bool SetServerName(const std::optional<std::string>& serverName);
  // The cached router address; the first call selects serviceEnv. None when that fails.
  static std::optional<std::string> GetRouterUrl();
  // The base address of the first entry of the channel's table named `envName`; none (after the error
  // line) when there is none.
  static std::optional<std::string> GetBaseUrl(std::string_view envName);
  static bool UseBuildInDLC();
  static const std::optional<std::vector<std::string>>& GetBuildInDLC();

  // Drops the loaded options and the cached router address; for tests.
  static void ResetForTests();

 private:
  const std::vector<Domain>& ChannelTable() const;
};
