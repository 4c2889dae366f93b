#pragma once

#include <memory>
#include <string>

#include "Common/Utils/JsonSerializer.h"

// Base for reading objects whose concrete class is chosen from their JSON content. Subclasses supply
// Create; the instance is then filled from the same object (T declares M3_JSON_VIRTUAL_MEMBERS so the
// concrete class's members are read). Members of type std::unique_ptr<T> or std::shared_ptr<T> are read
// through it. Writing is left to the serializer: the converter does not write.
template <class T>
class JsonCreationConverter : public JsonConverter {
 public:
  bool CanConvert(const JsonType& objectType) const override { return objectType.IsA<T>(); }
  bool CanWrite() const override { return false; }

  JsonObjectBox ReadJson(const JsonNode& reader, const JsonType* objectType, const JsonValueRef&,
                         const JsonSerializer& serializer) const override {
    if (!reader.is_object()) json_detail::ThrowKind("an object", reader);
    std::unique_ptr<T> instance = Create(objectType != nullptr ? *objectType : JsonType::Of<T>(), reader);
    if (instance == nullptr) throw JsonError("no instance was created for the object");
    serializer.Populate(reader, *instance);
    return JsonObjectBox::Of<std::unique_ptr<T>>(std::move(instance));
  }

  void WriteJson(JsonNode&, const JsonValueRef&, const JsonSerializer&) const override {}

 protected:
  // A new, empty instance of the concrete class for `jsonObject`.
  virtual std::unique_ptr<T> Create(const JsonType& objectType, const JsonNode& jsonObject) const = 0;
};
