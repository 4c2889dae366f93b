// The compact, indented and array-dump writers.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "MyJsonSpace/MyJson.h"

namespace MyJsonSpace {

namespace {

// "%.15G" in the C locale: up to 15 significant digits, a full stop, "E" and a two-digit exponent.
void AppendNumber(std::string& sb, double v) {
  if (std::isnan(v)) {
    sb += "NAN";
    return;
  }
  if (std::isinf(v)) {
    sb += v < 0 ? "-INF" : "INF";
    return;
  }
  char buf[32];
  // Whole numbers of up to 15 digits print exactly as integers; most level values are such.
  if (v == std::trunc(v) && std::fabs(v) < 1e15) {
    if (v == 0 && std::signbit(v)) {
      sb += "-0";
      return;
    }
    auto result = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(v));
    sb.append(buf, result.ptr);
    return;
  }
  auto result = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
  for (char* p = buf; p != result.ptr; ++p) {
    if (*p == 'e') *p = 'E';
  }
  sb.append(buf, result.ptr);
}

// Backslashes and double quotes get a preceding backslash; nothing else is escaped.
void AppendQuoted(std::string& sb, const std::string& text) {
  sb += '"';
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' || c == '"') {
      sb.append(text, start, i - start);
      sb += '\\';
      start = i;
    }
  }
  sb.append(text, start, std::string::npos);
  sb += '"';
}

}  // namespace

void MyJson::JsonNode_ValueNumber::Write(std::string& sb, bool, int) const {
  if (isBool) {
    sb += static_cast<bool>(*this) ? "true" : "false";
  } else if (isNull) {
    sb += "null";
  } else {
    AppendNumber(sb, value);
  }
}

void MyJson::JsonNode_ValueString::Write(std::string& sb, bool, int) const { AppendQuoted(sb, value); }

namespace {

// A nested container is indented 4 spaces further (saturating, for any caller's start).
int Deeper(int indent) { return indent > std::numeric_limits<int>::max() - 4 ? indent : indent + 4; }

// Writes a child; a null element left in a list by hand is written as null.
void WriteChild(std::string& sb, const MyJson::IJsonNode* child, bool php, int indent) {
  if (child == nullptr) {
    sb += "null";
  } else if (indent < 0) {
    php ? child->ConvertToStringPhp(sb) : child->ConvertToString(sb);
  } else {
    php ? child->ConvertToStringPhpWithFormat(sb, indent) : child->ConvertToStringWithFormat(sb, indent);
  }
}

}  // namespace

void MyJson::JsonNode_Array::Write(std::string& sb, bool php, int indent) const {
  sb += php ? "Array(" : "[";
  const std::size_t count = list_.size();
  if (indent < 0) {
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0) sb += ',';
      WriteChild(sb, list_[i].get(), php, -1);
    }
  } else {
    sb += '\n';
    for (std::size_t i = 0; i < count; ++i) {
      sb.append(static_cast<std::size_t>(indent), ' ');
      WriteChild(sb, list_[i].get(), php, Deeper(indent));
      if (i + 1 < count) sb += ',';
      sb += '\n';
    }
    sb.append(static_cast<std::size_t>(indent), ' ');
  }
  sb += php ? ")" : "]";
}

void MyJson::JsonNode_Object::Write(std::string& sb, bool php, int indent) const {
  sb += php ? "Array(" : "{";
  const char* separator = php ? "\"=>" : "\":";
  const std::size_t count = dict_.size();
  if (indent >= 0) sb += '\n';
  std::size_t i = 0;
  for (const JsonDict::Entry& entry : dict_) {
    if (indent < 0) {
      if (i > 0) sb += ',';
    } else {
      sb.append(static_cast<std::size_t>(indent), ' ');
    }
    sb += '"';
    sb += entry.key;
    sb += separator;
    WriteChild(sb, entry.value.get(), php, indent < 0 ? -1 : Deeper(indent));
    if (indent >= 0) {
      if (i + 1 < count) sb += ',';
      sb += '\n';
    }
    ++i;
  }
  if (indent >= 0) sb.append(static_cast<std::size_t>(indent), ' ');
  sb += php ? ")" : "}";
}

}  // namespace MyJsonSpace
