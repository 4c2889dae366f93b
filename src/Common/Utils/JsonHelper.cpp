/*
 * Reads text into a JSON tree and then into a boxed value of a type known only at run time, and
 * turns caught read failures into one error line of bounded length.
 */
#include "Common/Utils/JsonHelper.h"

#include "Common/Utils/LogUtil.h"

JsonObjectBox JsonHelper::DeserializeObject(std::string_view content, const JsonType& t) {
  if (content.empty()) return {};
  const JsonNode node = JsonSerializer::Parse(content);
  if (node.is_null()) return {};
  return t.ReadNew(node, JsonSerializer(s_setting));
}

void JsonHelper::LogDeserializeError(std::string_view failure, std::string_view content) {
  std::string text = "DeserializeObject<T> error: ";
  text.append(failure);
  text.append(",content:");
  if (content.size() <= kLoggedContentLimit) {
    text.append(content);
  } else {
    // Cut on a character boundary so the log line stays valid UTF-8.
    size_t cut = kLoggedContentLimit;
    while (cut > 0 && (static_cast<unsigned char>(content[cut]) & 0xC0) == 0x80) --cut;
    // A three-byte character starting at byte 4095 moves the cut back to 4095 and is left out
    // whole.
    text.append(content.substr(0, cut));
    text.append("...(" + std::to_string(content.size()) + " bytes)");
  }
  LogUtil::Error(text);
}
