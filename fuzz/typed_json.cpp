// Reads arbitrary text into typed records, with and without converters; whatever reads must write and
// read back to the same text, and nothing may throw out of the logging form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Common/Utils/DictConverter.h"
#include "Common/Utils/JsonCreationConverter.h"
#include "Common/Utils/JsonHelper.h"
#include "Common/Utils/LogUtil.h"

namespace {

// Gem objects are held and destroyed through std::unique_ptr<Item>, which is why the destructor
// has to be virtual.
struct Item {
  virtual ~Item() = default;
  std::string kind;
  M3_JSON_VIRTUAL_MEMBERS(kind)
};
struct Gem : Item {
  int8_t colour = 0;
  M3_JSON_DERIVED_MEMBERS(Item, colour)
};

// Mixes narrow and wide numbers, optionals, keyed containers, owned pointers and raw JSON in one
// record. Because next holds another Node, the input text decides how deep the record nests.
struct Node {
  int32_t id = 0;
  uint16_t small = 0;
  int64_t big = 0;
  float f = 0;
  double d = 0;
  bool b = false;
  std::optional<std::string> name;
  std::vector<std::optional<int32_t>> list;
  std::map<int32_t, std::string> byId;
  std::unordered_map<std::string, int32_t> counts;
  std::unique_ptr<Node> next;
  std::vector<std::unique_ptr<Item>> items;
  JsonNode raw;
  M3_JSON_MEMBERS(id, small, big, f, d, b, name, list, byId, counts, next, items, raw)
};

// Picks the concrete type from the kind field: "gem" gives a Gem, while a missing, non-string or
// different kind gives a plain Item.
class ItemConverter : public JsonCreationConverter<Item> {
 protected:
  std::unique_ptr<Item> Create(const JsonType&, const JsonNode& jsonObject) const override {
    const auto it = jsonObject.find("kind");
    if (it != jsonObject.end() && it->is_string() && *it == "gem") return std::make_unique<Gem>();
    return std::make_unique<Item>();
  }
};

// Compares texts, not records, so Node needs no equality operator. The second write sits outside
// the try block, so a JsonError from it is not swallowed.
void CheckRoundTrip(const std::string& written, const JsonConverters& converters) {
  Node again;
  try {
    JsonSerializerSettings settings{true, converters};
    JsonSerializer(settings).Read(JsonSerializer::Parse(written), again);
  } catch (const JsonError&) {
    std::abort();  // written text must read
  }
  if (JsonHelper::SerializeObject(again, converters) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The static initialiser runs once per process, on the first input, and sets log level 0 before
  // anything is read.
  static const bool quiet = [] {
    LogUtil::SetLogLevel(static_cast<LogUtil::LogLevel>(0));
    return true;
  }();
  (void)quiet;
  // No try block surrounds this call, so an exception leaving it ends the run.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)JsonHelper::DeserializeObject<Node>(text);

  // The converter set holds pointers to these two objects; being static, they outlive each set
  // that refers to them.
  static const DictConverter<std::string, int32_t> dict;
  static const ItemConverter items;
  const JsonConverters converters{&dict, &items};
  for (const JsonConverters& set : {JsonConverters{}, converters}) {
    Node node;
    try {
      JsonSerializerSettings settings{true, set};
      JsonSerializer(settings).Read(JsonSerializer::Parse(text), node);
    } catch (const JsonError&) {
      // Refused text is a normal outcome, so the loop goes on to the other converter set.
      continue;
    }
    std::string written;
    try {
      written = JsonHelper::SerializeObject(node, set);
    } catch (const JsonError&) {
      continue;  // nesting beyond the cap
    }
    CheckRoundTrip(written, set);
  }
  return 0;
}
