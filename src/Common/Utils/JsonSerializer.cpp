#include "Common/Utils/JsonSerializer.h"

#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

namespace json_detail {

double WidenFloat(float value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  if (ec != std::errc()) return static_cast<double>(value);
  double wide = 0;
  auto [ptr, ec2] = std::from_chars(text, end, wide);
  return ec2 == std::errc() && ptr == end ? wide : static_cast<double>(value);
}

void CheckRange(const JsonNode& node, int64_t min, uint64_t max) {
  bool fits;
  if (node.is_number_unsigned()) {
    fits = node.get<uint64_t>() <= max;
  } else {
    const int64_t v = node.get<int64_t>();
    fits = v >= min && (v < 0 || static_cast<uint64_t>(v) <= max);
  }
  if (!fits) throw JsonError("integer " + node.dump() + " is out of range");
}

void ThrowKind(const char* expected, const JsonNode& found) {
  throw JsonError(std::string("expected ") + expected + ", found " + found.type_name());
}

}  // namespace json_detail

JsonSerializer::DepthGuard::DepthGuard(const JsonSerializer& s) : depth_(s.depth_) {
  if (++depth_ > kMaxDepth) {
    --depth_;
    throw JsonError("nesting deeper than " + std::to_string(kMaxDepth));
  }
}

const JsonConverter* JsonSerializer::FindConverter(const JsonType& type, bool reading) const {
  for (const JsonConverter* c : settings_.Converters) {
    // The cheap direction test first: a type test may be costly.
    if (c != nullptr && (reading ? c->CanRead() : c->CanWrite()) && c->CanConvert(type)) return c;
  }
  return nullptr;
}

void JsonSerializer::ThrowBoxType(const JsonType& type) {
  throw JsonError(std::string("a converter gave no value of type ") + type.name());
}

namespace {

// Refuses text nested deeper than the serializer reads, before the tree is built.
void CheckNesting(std::string_view text) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\') ++i;
      }
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      // The parser ends a line comment at a carriage return or a NUL as well as at a line feed.
      while (i < text.size() && text[i] != '\n' && text[i] != '\r' && text[i] != '\0') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const size_t close = text.find("*/", i + 2);
      i = close == std::string_view::npos ? text.size() : close + 1;
    } else if (c == '[' || c == '{') {
      if (++depth > JsonSerializer::kMaxDepth)
        throw JsonError("nesting deeper than " + std::to_string(JsonSerializer::kMaxDepth));
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
}

}  // namespace

JsonNode JsonSerializer::Parse(std::string_view text) {
  CheckNesting(text);
  // The names of each open object: a repeated name is refused, since keeping either value would read
  // something the text does not say unambiguously (and a dictionary would lose an entry unseen).
  std::vector<std::unordered_set<std::string>> names;
  const JsonNode::parser_callback_t check = [&names](int, JsonNode::parse_event_t event, JsonNode& parsed) {
    if (event == JsonNode::parse_event_t::object_start) {
      names.emplace_back();
    } else if (event == JsonNode::parse_event_t::object_end) {
      names.pop_back();
    } else if (event == JsonNode::parse_event_t::key &&
               !names.back().insert(parsed.get_ref<const std::string&>()).second) {
      throw JsonError("repeated property name " + Dump(parsed));
    }
    return true;
  };
  try {
    return JsonNode::parse(text.begin(), text.end(), check, true, true);
  } catch (const JsonNode::exception& e) {
    throw JsonError(e.what());
  }
}

std::string JsonSerializer::Dump(const JsonNode& node) {
  return node.dump(-1, ' ', false, JsonNode::error_handler_t::replace);
}
