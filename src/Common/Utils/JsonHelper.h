#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "Common/Utils/JsonSerializer.h"

// Static facade over the typed JSON serializer for requests, replies and game data. An empty text stands
// for no text.
class JsonHelper {
 public:
  // The settings for reading: a JSON null leaves the member unchanged; members the type lacks are ignored.
  static inline const JsonSerializerSettings s_setting{true, {}};

  // Compact text; absent values (empty optionals and pointers) are written as null.
  template <class T>
  static std::string SerializeObject(const T& obj) {
    return SerializeObject(obj, JsonConverters{});
  }
  template <class T>
  static std::string SerializeObject(const T& obj, const JsonConverters& converters) {
    const JsonSerializerSettings settings{false, converters};
    JsonNode node;
    JsonSerializer(settings).Write(node, obj);
    return JsonSerializer::Dump(node);
  }

  // The value of type `t` read with s_setting, or an empty box for an empty text or a JSON null.
  // Failures reach the caller.
  static JsonObjectBox DeserializeObject(std::string_view content, const JsonType& t);

  // T read with s_setting; T's default for an empty text. Never throws: a failure is logged and gives
  // T's default.
  template <class T>
  static T DeserializeObject(std::string_view content) {
    return DeserializeLogged<T>(content, s_setting);
  }
  // The same with the given converters and default settings (a JSON null clears the member it names).
  template <class T>
  static T DeserializeObject(std::string_view content, const JsonConverters& converters) {
    return DeserializeLogged<T>(content, JsonSerializerSettings{false, converters});
  }

  // Sets the members of `target` from `content` with default settings; nothing happens for a null target
  // or an empty text. Failures reach the caller.
  template <class T>
  static void PopulateObject(std::string_view content, T* target) {
    if (target == nullptr || content.empty()) return;
    const JsonSerializerSettings settings;
    JsonSerializer(settings).Populate(JsonSerializer::Parse(content), *target);
  }

  // The longest content the failure log quotes; a longer text is cut and its length given.
  static constexpr size_t kLoggedContentLimit = 4096;

 private:
  template <class T>
  static T DeserializeLogged(std::string_view content, const JsonSerializerSettings& settings) {
    if (content.empty()) return T{};
    try {
      const JsonNode node = JsonSerializer::Parse(content);
      T value{};
      if (!node.is_null()) JsonSerializer(settings).Read(node, value);
      return value;
    } catch (const std::exception& e) {
      LogDeserializeError(e.what(), content);
    } catch (...) {
      LogDeserializeError("unknown failure", content);
    }
    return T{};
  }
  static void LogDeserializeError(std::string_view failure, std::string_view content);
};
