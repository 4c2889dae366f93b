#pragma once

#include <string>
#include <unordered_map>
#include <utility>

#include "Common/Utils/JsonSerializer.h"

// Writes a dictionary as an object whose property names are the keys' own JSON texts (the key 7 gives the
// name 7, the key ab gives the name "ab" with its quotes), and reads such objects back.
template <class K, class V, class Map = std::unordered_map<K, V>>
class DictConverter : public JsonConverter {
 public:
  bool CanConvert(const JsonType& objectType) const override { return objectType == JsonType::Of<Map>(); }

  void WriteJson(JsonNode& writer, const JsonValueRef& value,
                 const JsonSerializer& serializer) const override {
    writer = JsonNode::object();
    const Map* dict = value.As<Map>();
    if (dict == nullptr) return;
    const JsonSerializerSettings keySettings;
    for (const auto& [key, item] : *dict) {
      JsonNode keyNode;
      JsonSerializer(keySettings).Write(keyNode, key);
      serializer.Write(writer[JsonSerializer::Dump(keyNode)], item);
    }
  }

  JsonObjectBox ReadJson(const JsonNode& reader, const JsonType* objectType, const JsonValueRef&,
                         const JsonSerializer& serializer) const override {
    Map dict;
    if (objectType == nullptr) return JsonObjectBox::Of<Map>(std::move(dict));
    if (!reader.is_object()) json_detail::ThrowKind("an object", reader);
    const JsonSerializerSettings keySettings;
    for (auto it = reader.begin(); it != reader.end(); ++it) {
      K key{};
      try {
        JsonSerializer(keySettings).Read(JsonSerializer::Parse(it.key()), key);
      } catch (const JsonError& e) {
        throw JsonError("property name " + it.key() + " is not a key: " + e.what());
      }
      V item{};
      serializer.Read(it.value(), item);
      if (!dict.try_emplace(std::move(key), std::move(item)).second)
        throw JsonError("repeated dictionary key " + it.key());
    }
    return JsonObjectBox::Of<Map>(std::move(dict));
  }
};
