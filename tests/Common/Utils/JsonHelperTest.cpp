/*
 * Covers writing objects to JSON, reading them back, and the converters that take over for chosen
 * types. The structs below list their members through macros, and that list sets the names and the
 * order in the output. The templated read logs a failure and returns a default object, while the
 * runtime-typed read and PopulateObject throw JsonError. Converters are passed as pointers to
 * locals, so they must outlive the calls that use them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Common/Utils/DictConverter.h"
#include "Common/Utils/JsonCreationConverter.h"
#include "Common/Utils/JsonHelper.h"
#include "support/LogCapture.h"

using testsupport::LogCapture;

namespace {

struct Child {
  int depth = 0;
  M3_JSON_MEMBERS(depth)
};

// The defaults matter to the tests: a still being 5 shows that nothing was read into the object,
// and the optional members can tell null from a value.
struct Record {
  int a = 5;
  std::optional<std::string> name;
  bool flag = false;
  float ratio = 0.1f;
  std::vector<int> list;
  std::optional<Child> child;
  std::unordered_map<std::string, int> counts;
  M3_JSON_MEMBERS(a, name, flag, ratio, list, child, counts)
};

// The virtual destructor lets unique_ptr<Shape> delete derived objects and makes the dynamic_cast
// checks possible.
struct Shape {
  virtual ~Shape() = default;
  std::string kind;
  M3_JSON_VIRTUAL_MEMBERS(kind)
};
struct Circle : Shape {
  double radius = 0;
  M3_JSON_DERIVED_MEMBERS(Shape, radius)
};
struct Square : Shape {
  int side = 0;
  M3_JSON_DERIVED_MEMBERS(Shape, side)
};
struct Drawing {
  std::vector<std::unique_ptr<Shape>> shapes;
  std::unique_ptr<Shape> main;
  M3_JSON_MEMBERS(shapes, main)
};

class ShapeConverter : public JsonCreationConverter<Shape> {
 protected:
  // Only chooses the class from "kind" and returns a fresh object; the members are filled in
  // afterwards from the same node. A kind other than "circle", or none, gives a Square.
  std::unique_ptr<Shape> Create(const JsonType&, const JsonNode& jsonObject) const override {
    if (jsonObject.value("kind", "") == "circle") return std::make_unique<Circle>();
    return std::make_unique<Square>();
  }
};

struct Holder {
  std::unordered_map<int, std::string> byId;
  std::unordered_map<std::string, int> byName;
  M3_JSON_MEMBERS(byId, byName)
};

}  // namespace

TEST(JsonHelperTest, SerializesMembersInOrderWithNulls) {
  Record r;
  r.list = {1, 2};
  // The float is written in its short form, 0.1, and not with the extra digits it would show as a
  // double.
  EXPECT_EQ(JsonHelper::SerializeObject(r),
            R"({"a":5,"name":null,"flag":false,"ratio":0.1,"list":[1,2],"child":null,"counts":{}})");
  // 0xFF is not valid UTF-8, so it is written as the replacement character U+FFFD, the bytes EF BF
  // BD.
  r.name = "x\xffy";
  r.child = Child{3};
  EXPECT_EQ(JsonHelper::SerializeObject(r),
            "{\"a\":5,\"name\":\"x\xEF\xBF\xBDy\",\"flag\":false,\"ratio\":0.1,\"list\":[1,2],"
            "\"child\":{\"depth\":3},\"counts\":{}}");
}

TEST(JsonHelperTest, RoundTripKeepsMembersAndIgnoresNullsAndUnknowns) {
  Record r;
  r.a = -7;
  r.name = "名前";
  r.flag = true;
  r.ratio = 2.5f;
  r.list = {3};
  r.child = Child{9};
  r.counts = {{"k", 1}};
  const Record back = JsonHelper::DeserializeObject<Record>(JsonHelper::SerializeObject(r));
  EXPECT_EQ(JsonHelper::SerializeObject(back), JsonHelper::SerializeObject(r));

  LogCapture log;
  // A null leaves a member at its default, even inside the nested child, and the unknown "extra"
  // is skipped. Neither counts as an error.
  const Record nulls = JsonHelper::DeserializeObject<Record>(
      R"({"a":null,"name":null,"extra":{"x":[1]},"child":{"depth":null}})");
  EXPECT_EQ(nulls.a, 5);
  EXPECT_FALSE(nulls.name.has_value());
  ASSERT_TRUE(nulls.child.has_value());
  EXPECT_EQ(nulls.child->depth, 0);
  EXPECT_TRUE(log.entries().empty());
}

TEST(JsonHelperTest, EmptyTextAndNullGiveDefaultsWithoutLogging) {
  LogCapture log;
  EXPECT_EQ(JsonHelper::DeserializeObject<Record>("").a, 5);
  EXPECT_EQ(JsonHelper::DeserializeObject<Record>("null").a, 5);
  // Where the requested type can be empty, null gives the empty value and not a default Record.
  EXPECT_FALSE(JsonHelper::DeserializeObject<std::optional<Record>>("null").has_value());
  // The runtime-typed form returns a box without a value for empty text.
  EXPECT_FALSE(JsonHelper::DeserializeObject("", JsonType::Of<Record>()).HasValue());
  EXPECT_TRUE(log.entries().empty());
}

TEST(JsonHelperTest, FailuresAreLoggedWithTheContentAndGiveDefaults) {
  // Some of these texts hold a usable "a" before the fault, such as 1 ahead of the trailing text.
  // The result must still be 5, so a partly read object is thrown away. The explicit length 13 in
  // the last entry keeps the NUL inside the string.
  const std::string texts[] = {
      "{\"a\":",                                      // malformed
      R"({"a":"five"})",                              // wrong kind
      R"({"a":3000000000})",                          // out of range
      R"({"ratio":1e39})",                            // beyond the float range
      R"({"list":[1,null]})",                         // null element of a non-nullable list
      R"({"a":1} trailing)",                          // text after the value
      R"({"a":1,"a":2})",                             // a repeated name: which value is meant?
      std::string(600, '[') + std::string(600, ']'),  // nesting too deep
      // Deep nesting after a line comment that a carriage return or a NUL ends, in an ignored member.
      "{\"extra\"://x\r" + std::string(600, '[') + std::string(600, ']') + "}",
      std::string("{\"extra\"://x\0", 13) + std::string(600, '[') + std::string(600, ']') + "}",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    LogCapture log;
    const Record r = JsonHelper::DeserializeObject<Record>(text);
    EXPECT_EQ(r.a, 5);
    ASSERT_EQ(log.entries().size(), 1u);
    const std::string& line = log.entries()[0].text;
    EXPECT_EQ(log.entries()[0].type, host::LogType::Error);
    EXPECT_EQ(line.rfind("DeserializeObject<T> error: ", 0), 0u);
    // Content is quoted in full only up to the limit, so the exact tail can't be expected for
    // longer texts.
    if (text.size() <= JsonHelper::kLoggedContentLimit) {
      const std::string tail = ",content:" + text;
      ASSERT_GE(line.size(), tail.size());
      EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
    }
  }
}

TEST(JsonHelperTest, LongContentIsQuotedUpToTheLimit) {
  // The closing brace is left out to force a failure. The length is 9 + 10000 + 1 = 10010 bytes,
  // the number the shortened log line reports.
  const std::string text = "{\"name\":\"" + std::string(10000, 'x') + "\"";
  LogCapture log;
  JsonHelper::DeserializeObject<Record>(text);
  ASSERT_EQ(log.entries().size(), 1u);
  const std::string& line = log.entries()[0].text;
  EXPECT_NE(line.find(",content:{\"name\":\"xxx"), std::string::npos);
  EXPECT_NE(line.find("...(10010 bytes)"), std::string::npos);
  // The 200 extra bytes leave room for the error message and the length note around the quoted
  // content.
  EXPECT_LT(line.size(), JsonHelper::kLoggedContentLimit + 200);
}

TEST(JsonHelperTest, RuntimeTypedFormReportsFailures) {
  JsonObjectBox box = JsonHelper::DeserializeObject(R"({"a":1,"name":null})", JsonType::Of<Record>());
  ASSERT_NE(box.Get<Record>(), nullptr);
  EXPECT_EQ(box.Get<Record>()->a, 1);
  // Here the caller has to catch the error; no default object stands in for the failed one.
  EXPECT_THROW(JsonHelper::DeserializeObject("{", JsonType::Of<Record>()), JsonError);
  EXPECT_THROW(JsonHelper::DeserializeObject(R"({"a":true})", JsonType::Of<Record>()), JsonError);
}

TEST(JsonHelperTest, PopulateUsesDefaultSettings) {
  Record r;
  r.name = "keep";
  // Empty text leaves the target untouched, and a null target is accepted without an exception.
  // The type is spelled out for the second call because nullptr gives nothing to deduce it from.
  JsonHelper::PopulateObject<Record>("", &r);
  JsonHelper::PopulateObject<Record>(R"({"a":1})", nullptr);
  EXPECT_EQ(r.name, "keep");
  JsonHelper::PopulateObject(R"({"a":1,"name":null})", &r);
  EXPECT_EQ(r.a, 1);
  EXPECT_FALSE(r.name.has_value());  // default settings clear on null
  // Unlike DeserializeObject, which skips nulls, this form applies them. An int can't hold null,
  // so the call throws.
  EXPECT_THROW(JsonHelper::PopulateObject(R"({"a":null})", &r), JsonError);
  EXPECT_THROW(JsonHelper::PopulateObject("[1]", &r), JsonError);
}

TEST(JsonHelperTest, DictConverterWritesKeysAsJsonTextAndReadsThemBack) {
  const DictConverter<int, std::string> ints;
  const DictConverter<std::string, int> strings;
  const JsonConverters converters{&ints, &strings};
  Holder h;
  h.byId = {{1, "x"}};
  h.byName = {{"ab", 1}};
  const std::string text = JsonHelper::SerializeObject(h, converters);
  // Each key is first written as JSON and that text becomes the name. The integer 1 gives "1",
  // while the string ab carries its own quotes, which are then escaped.
  EXPECT_EQ(text, R"({"byId":{"1":"x"},"byName":{"\"ab\"":1}})");
  const Holder back = JsonHelper::DeserializeObject<Holder>(text, converters);
  EXPECT_EQ(back.byId, h.byId);
  EXPECT_EQ(back.byName, h.byName);
  // Without the converter a string key is written bare.
  EXPECT_EQ(JsonHelper::SerializeObject(h), R"({"byId":{"1":"x"},"byName":{"ab":1}})");
}

TEST(JsonHelperTest, DictConverterRefusesBadObjects) {
  const DictConverter<int, std::string> ints;
  const DictConverter<std::string, int> strings;
  const JsonConverters converters{&ints, &strings};
  // Names are parsed as JSON, so "7" and " 7" both mean the key 7 and clash. A null is refused
  // too, although ordinary members skip it.
  const char* bad[] = {
      R"({"byName":{"ab":1}})",          // name is not the JSON text of a string
      R"({"byId":{"x":"a"}})",           // name is not an integer
      R"({"byId":{"7":"a"," 7":"b"}})",  // two names for one key
      R"({"byId":{"7":"a","7":"b"}})",   // one name twice
      R"({"byId":[1]})",                 // not an object
      R"({"byId":null})",                // null is not a dictionary
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    LogCapture log;
    const Holder h = JsonHelper::DeserializeObject<Holder>(text, converters);
    // The whole Holder falls back to its default, so no entries read before the fault remain.
    EXPECT_TRUE(h.byId.empty());
    EXPECT_EQ(log.entries().size(), 1u);
  }
  // Both the key and the value type must match the converter's own.
  EXPECT_TRUE(ints.CanConvert(JsonType::Of<std::unordered_map<int, std::string>>()));
  EXPECT_FALSE(ints.CanConvert(JsonType::Of<std::unordered_map<int, int>>()));
  JsonSerializerSettings settings;
  JsonObjectBox empty =
      ints.ReadJson(JsonNode::parse(R"({"1":"x"})"), nullptr, JsonValueRef::Of(0), JsonSerializer(settings));
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument.
  ASSERT_NE((empty.Get<std::unordered_map<int, std::string>>()), nullptr);
  EXPECT_TRUE((empty.Get<std::unordered_map<int, std::string>>()->empty()));
}

TEST(JsonHelperTest, CreationConverterPicksTheClassAndWritesNormally) {
  const ShapeConverter shapes;
  const JsonConverters converters{&shapes};
  EXPECT_TRUE(shapes.CanConvert(JsonType::Of<Shape>()));
  // Classes derived from Shape are accepted as well as Shape itself.
  EXPECT_TRUE(shapes.CanConvert(JsonType::Of<Circle>()));
  EXPECT_FALSE(shapes.CanConvert(JsonType::Of<Record>()));

  const char* text =
      R"({"shapes":[{"kind":"circle","radius":1.5},{"kind":"square","side":2}],"main":{"kind":"circle","radius":3.0}})";
  const Drawing d = JsonHelper::DeserializeObject<Drawing>(text, converters);
  ASSERT_EQ(d.shapes.size(), 2u);
  ASSERT_NE(dynamic_cast<Circle*>(d.shapes[0].get()), nullptr);
  EXPECT_EQ(dynamic_cast<Circle*>(d.shapes[0].get())->radius, 1.5);
  ASSERT_NE(dynamic_cast<Square*>(d.shapes[1].get()), nullptr);
  EXPECT_EQ(dynamic_cast<Square*>(d.shapes[1].get())->side, 2);
  ASSERT_NE(dynamic_cast<Circle*>(d.main.get()), nullptr);
  // The converter does not write; the serializer writes each object's own members.
  EXPECT_EQ(JsonHelper::SerializeObject(d, converters), text);

  LogCapture log;
  // The element 1 is not an object, so the read fails as a whole and leaves the list empty.
  EXPECT_TRUE(JsonHelper::DeserializeObject<Drawing>(R"({"shapes":[1]})", converters).shapes.empty());
  EXPECT_EQ(log.entries().size(), 1u);
}
