/*
 * Pins the JSON text of the request record and how the two reply records are read. A request takes
 * its values from device, application and options when it is constructed, so these are set
 * beforehand. Reading gives an optional record: unknown members are skipped and null members keep
 * their defaults, but one member of the wrong type discards the whole reply and logs one error
 * line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Aot/BootState.h"
#include "Aot/Internal/WebRecords.h"
#include "Common/Utils/JsonHelper.h"
#include "platform/host/HostApplication.h"
#include "support/LogCapture.h"

namespace {

using namespace velmora::game::aot;
using testsupport::LogCapture;

// As the checker reads replies: an optional record, none when the text cannot be read.
std::optional<RouterResponse> ReadRouter(const std::string& text) {
  return JsonHelper::DeserializeObject<std::optional<RouterResponse>>(text);
}
std::optional<HotFixCheckResponse> ReadCheck(const std::string& text) {
  return JsonHelper::DeserializeObject<std::optional<HotFixCheckResponse>>(text);
}

TEST(WebRecords, RequestIsWrittenCompactInMemberOrderWithNulls) {
  aottest::BootState state;
  host::Device::SetUniqueIdentifier("0123456789abcdef0123456789abcdef");
  // The name mixes bytes outside ASCII with quotes. The expected text keeps the UTF-8 bytes as
  // they are and escapes only the quotes.
  host::Application::SetProductName("Sweet \xE7\x94\x9C \"Match\"");
  host::Application::SetVersion("2.4.1");
  CommonRequest request(false);
  EXPECT_EQ(
      JsonHelper::SerializeObject(request),
      "{\"device_id\":\"0123456789abcdef0123456789abcdef\",\"appname\":\"Sweet \xE7\x94\x9C \\\"Match\\\"\","
      "\"appversion\":\"2.4.1\",\"packagename\":null,\"platform\":\"android\",\"channel\":null,"
      "\"new_update\":false}");

  // Until here identifier and channel were unset, which is why the first request writes both as
  // null and does not leave them out.
  GameOptionsSetting::SetIdentifier(std::string("com.velmora.m3"));
  GameOptionsSetting::SetChannelName(std::string("GP"));
  CommonRequest named(true);
  EXPECT_EQ(named.packagename, "com.velmora.m3");
  EXPECT_EQ(named.channel, "GP");
  EXPECT_TRUE(JsonHelper::SerializeObject(named).ends_with(
      "\"packagename\":\"com.velmora.m3\",\"platform\":\"android\",\"channel\":\"GP\",\"new_update\":true}"));
}

TEST(WebRecords, RepliesIgnoreUnknownAndNullMembers) {
  aottest::BootState state;
  LogCapture log;
  const auto router = ReadRouter(
      R"({"status":0,"extra":{"a":[1]},"router_list":[{"key":"a","url":"http://x"},null,{"key":null,"more":1}]})");
  ASSERT_TRUE(router && router->router_list);
  ASSERT_EQ(router->router_list->size(), 3u);
  EXPECT_EQ((*router->router_list)[0]->key, "a");
  EXPECT_EQ((*router->router_list)[0]->url, "http://x");
  // A null entry keeps its place in the list as an empty optional, so the size stays 3 and code
  // that walks the list has to test each entry.
  EXPECT_FALSE((*router->router_list)[1]);
  EXPECT_EQ((*router->router_list)[2]->key, std::nullopt);
  // A missing list is absent, not empty.
  EXPECT_FALSE(ReadRouter(R"({"status":3})")->router_list);

  const auto check = ReadCheck(R"({"status":null,"is_force_update":true,"url":null})");
  ASSERT_TRUE(check);
  // A null status leaves the default 0, the same value as an explicit status of 0.
  EXPECT_EQ(check->status, 0);
  EXPECT_TRUE(check->is_force_update);
  EXPECT_EQ(check->url, std::nullopt);
  EXPECT_EQ(ReadCheck(R"({"status":-7})")->status, -7);

  // Empty text and a bare null give no record but are not errors, so nothing is logged.
  EXPECT_FALSE(ReadCheck(""));
  EXPECT_FALSE(ReadCheck("null"));
  EXPECT_TRUE(log.entries().empty());
}

TEST(WebRecords, UnreadableRepliesAreNoneWithTheErrorLine) {
  aottest::BootState state;
  // Numbers are not converted from strings, fractions or oversized values: 4294967296 is 2^32 and
  // does not fit 32 bits. The last text is 600 arrays deep and has to end in the same single error
  // line.
  const std::vector<std::string> router = {
      "not json",
      "[1,2]",
      "\"text\"",
      R"({"status":"0"})",
      R"({"status":1.5})",
      R"({"status":4294967296})",
      R"({"router_list":{}})",
      R"({"router_list":[1]})",
      R"({"router_list":[{"key":5}]})",
      std::string(600, '[') + std::string(600, ']'),
  };
  for (const std::string& text : router) {
    // Shortened because the last text is 1200 characters long.
    SCOPED_TRACE(text.substr(0, 40));
    LogCapture log;
    EXPECT_FALSE(ReadRouter(text));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, host::LogType::Error);
    EXPECT_TRUE(log.entries()[0].text.starts_with("DeserializeObject<T> error: "));
    // The log line carries the reply in full, even the long one.
    EXPECT_TRUE(log.entries()[0].text.ends_with(",content:" + text));
  }
  for (const std::string text : {R"({"is_force_update":"yes"})", R"({"url":7})", R"({"status":[0]})"}) {
    LogCapture log;
    EXPECT_FALSE(ReadCheck(text)) << text;
    EXPECT_EQ(log.entries().size(), 1u);
  }
}

}  // namespace
