// Reads arbitrary text; whatever reads must write and read back to the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "MyJsonSpace/MyJson.h"

using MyJsonSpace::JsonParseError;
using MyJsonSpace::MyJson;

namespace {

std::string Compact(const MyJson::IJsonNode& node) {
  std::string sb;
  node.ConvertToString(sb);
  return sb;
}

// Trees compare by their compact text: numbers are kept to 15 digits by the writer.
void CheckRoundTrip(const MyJson::IJsonNode& first, const std::string& written) {
  MyJson::NodePtr second;
  try {
    second = MyJson::Parse(written);
  } catch (const JsonParseError&) {
    std::abort();  // written text must read
  }
  if (!second || Compact(*second) != Compact(first)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  MyJson::NodePtr tree;
  try {
    tree = MyJson::Parse(text);
  } catch (const JsonParseError&) {
    return 0;
  }
  if (!tree) return 0;

  const std::string compact = Compact(*tree);
  CheckRoundTrip(*tree, compact);
  std::string indented;
  tree->ConvertToStringWithFormat(indented, 0);
  CheckRoundTrip(*tree, indented);
  std::string dump;
  tree->ConvertToStringPhpWithFormat(dump, 0);

  // Conversions and queries on whatever was read.
  if (tree->type() == MyJson::Value_Number) {
    (void)tree->AsInt();
    (void)tree->AsUlong();
  }
  if (size > 0) {
    try {
      (void)tree->Get(text.substr(size / 2));
    } catch (const std::invalid_argument&) {
    }
  }
  return 0;
}
