// The reader: one pass over the text, containers read with an explicit stack.
#include "MyJsonSpace/MyJson.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <exception>
#include <system_error>

namespace MyJsonSpace {

namespace {

using Node = MyJson::IJsonNode;
using Number = MyJson::JsonNode_ValueNumber;
using String = MyJson::JsonNode_ValueString;
using ArrayNode = MyJson::JsonNode_Array;
using ObjectNode = MyJson::JsonNode_Object;

// The reader's white space: exactly tab, line feed, carriage return and space.
inline bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline bool EndsNumber(char c) { return c == ' ' || c == ',' || c == ']' || c == '}'; }

inline char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsLower(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Lower(text[i]) != lower[i]) return false;
  }
  return true;
}

// Decimal number: [white space][sign]digits[.digits][(e|E)[sign]digits][white space], with at least one
// mantissa digit. Always a full stop, whatever the process locale. Values beyond the double range saturate to
// the largest finite double, values below it to zero, keeping the sign.
bool ParseDecimal(std::string_view t, double& out) {
  // Most tokens of a level text are short integers: exact in a double, no general conversion needed.
  if (!t.empty() && t.size() <= 16) {
    std::size_t i = t[0] == '-' ? 1 : 0;
    if (i < t.size()) {
      int64_t v = 0;
      for (; i < t.size() && IsDigit(t[i]); ++i) v = v * 10 + (t[i] - '0');
      if (i == t.size()) {
        out = t[0] == '-' ? -static_cast<double>(v) : static_cast<double>(v);
        return true;
      }
    }
  }
  std::size_t b = 0, e = t.size();
  while (b < e && IsWhite(t[b])) ++b;
  while (e > b && IsWhite(t[e - 1])) --e;
  std::size_t i = b;
  bool negative = false;
  if (i < e && (t[i] == '+' || t[i] == '-')) {
    negative = t[i] == '-';
    ++i;
  }
  const std::size_t body = i;
  std::size_t digits = 0;
  int64_t significantInt = 0;    // integer digits from the first non-zero one
  int64_t leadingFracZeros = 0;  // fraction zeros before the first non-zero digit (no integer digits)
  bool nonZero = false;
  while (i < e && IsDigit(t[i])) {
    if (t[i] != '0') nonZero = true;
    if (nonZero) ++significantInt;
    ++digits;
    ++i;
  }
  if (i < e && t[i] == '.') {
    ++i;
    while (i < e && IsDigit(t[i])) {
      if (!nonZero) {
        if (t[i] == '0') {
          ++leadingFracZeros;
        } else {
          nonZero = true;
        }
      }
      ++digits;
      ++i;
    }
  }
  if (digits == 0) return false;
  int64_t exponent = 0;
  if (i < e && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < e && (t[i] == '+' || t[i] == '-')) {
      expNegative = t[i] == '-';
      ++i;
    }
    std::size_t expDigits = 0;
    while (i < e && IsDigit(t[i])) {
      if (exponent < 1000000000) exponent = exponent * 10 + (t[i] - '0');
      ++expDigits;
      ++i;
    }
    if (expDigits == 0) return false;
    if (expNegative) exponent = -exponent;
  }
  if (i != e) return false;

  // from_chars takes a minus sign but not a plus sign.
  const char* first = t.data() + (negative ? body - 1 : body);
  const char* last = t.data() + e;
  double v = 0;
  auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    const int64_t magnitude =
        significantInt > 0 ? significantInt - 1 + exponent : exponent - leadingFracZeros - 1;
    v = magnitude > 0 ? DBL_MAX : 0.0;
    if (negative) v = -v;
  } else if (ec != std::errc() || ptr != last) {
    return false;
  }
  out = v;
  return true;
}

[[noreturn]] void ThrowNotNumber(std::string_view token) {
  throw std::invalid_argument("MyJson: not a number: \"" + std::string(token) + "\"");
}

class Reader {
 public:
  explicit Reader(std::string_view text) : s_(text.data()), n_(text.size()) {
    frames_.reserve(16);
    pending_.reserve(256);
  }

  // Token from p up to a space, comma or closing bracket; line feeds are dropped from it.
  std::size_t ReadNumber(Number& node, std::size_t p) {
    const std::size_t start = p;
    bool lineFeed = false;
    while (p < n_ && !EndsNumber(s_[p])) {
      if (s_[p] == '\n') lineFeed = true;
      ++p;
    }
    std::string_view token(s_ + start, p - start);
    if (lineFeed) {
      scratch_.clear();
      for (char c : token) {
        if (c != '\n') scratch_.push_back(c);
      }
      token = scratch_;
    }
    node.isBool = false;
    node.isNull = false;
    if (EqualsLower(token, "true")) {
      node.value = 1;
      node.isBool = true;
    } else if (EqualsLower(token, "false")) {
      node.value = 0;
      node.isBool = true;
    } else if (EqualsLower(token, "null")) {
      node.value = 0;
      node.isNull = true;
    } else if (!ParseDecimal(token, node.value)) {
      ThrowNotNumber(token);
    }
    return p;
  }

  // p is on the opening quote. A backslash takes the next character literally.
  std::size_t ReadString(std::string& out, std::size_t p) {
    out.clear();
    ++p;
    for (;;) {
      const std::size_t start = p;
      while (p < n_ && s_[p] != '"' && s_[p] != '\\') ++p;
      out.append(s_ + start, p - start);
      if (p >= n_) return n_;
      if (s_[p] == '"') return p + 1;
      if (p + 1 >= n_) throw std::out_of_range("MyJson: backslash at the end of the text");
      out.push_back(s_[p + 1]);
      p += 2;
    }
  }

  // Reads the array or object `root` whose opening character is at `seed`; returns the position after
  // its closing character, or the text length when the text ends first (closing all that is open).
  std::size_t ReadContainer(Node& root, std::size_t seed) {
    depth_ = 0;
    Push(&root, nullptr);
    std::size_t p = seed < n_ ? seed + 1 : n_;
    while (depth_ > 0) {
      Frame& f = frames_[depth_ - 1];
      if (!f.isObject) {
        while (p < n_ && (s_[p] == ',' || IsWhite(s_[p]))) ++p;
        if (p >= n_) break;
        if (s_[p] == ']') {
          ++p;
          Pop();
        } else {
          p = ReadValue(p);
        }
      } else if (!f.afterKey) {
        // Between entries everything but a quote or a closing brace is passed over.
        while (p < n_ && s_[p] != '"' && s_[p] != '}') ++p;
        if (p >= n_) break;
        if (s_[p] == '}') {
          ++p;
          Pop();
          continue;
        }
        const std::size_t keyStart = ++p;
        while (p < n_ && s_[p] != '"' && s_[p] != '}') ++p;
        if (p >= n_) break;
        if (s_[p] == '}') {  // a brace inside a key ends the object; the key is dropped
          ++p;
          Pop();
          continue;
        }
        f.key.assign(s_ + keyStart, p - keyStart);
        f.afterKey = true;
        ++p;
      } else {
        while (p < n_ && (s_[p] == ',' || s_[p] == ':' || IsWhite(s_[p]))) ++p;
        if (p >= n_) break;
        if (s_[p] == '}') {  // a key without a value is dropped
          f.afterKey = false;
          ++p;
          Pop();
        } else {
          p = ReadValue(p);
        }
      }
    }
    // The text ended: every container still open ends with it, keeping what it has read.
    while (depth_ > 0) Pop();
    return p;
  }

 private:
  struct Frame {
    Node* node = nullptr;
    MyJson::NodePtr owned;  // null for the root, which the caller owns
    bool isObject = false;
    bool afterKey = false;
    std::size_t pendingBase = 0;  // first of this array's elements in pending_
    std::string key;
  };

  // A value starting at p, as an array element or an object entry's value.
  std::size_t ReadValue(std::size_t p) {
    const char c = s_[p];
    if (c == '"') {
      auto node = std::make_unique<String>();
      p = ReadString(node->value, p);
      Attach(std::move(node));
      return p;
    }
    if (c == '[' || c == '{') {
      if (depth_ >= static_cast<std::size_t>(MyJson::kMaxDepth)) {
        throw std::length_error("MyJson: nesting deeper than " + std::to_string(MyJson::kMaxDepth));
      }
      MyJson::NodePtr node;
      if (c == '[') {
        node = std::make_unique<ArrayNode>();
      } else {
        node = std::make_unique<ObjectNode>();
      }
      Node* raw = node.get();
      Push(raw, std::move(node));
      return p + 1;
    }
    auto node = std::make_unique<Number>();
    p = ReadNumber(*node, p);
    Attach(std::move(node));
    return p;
  }

  void Push(Node* node, MyJson::NodePtr owned) {
    if (depth_ == frames_.size()) frames_.emplace_back();
    Frame& f = frames_[depth_++];
    f.node = node;
    f.owned = std::move(owned);
    f.isObject = node->type() == MyJson::Object;
    f.afterKey = false;
    f.pendingBase = pending_.size();
  }

  void Pop() {
    Frame& f = frames_[--depth_];
    if (!f.isObject) {
      // Elements wait on a shared stack so that each list is allocated once, at its final size.
      std::vector<MyJson::NodePtr>& list = f.node->AsList();
      list.reserve(list.size() + (pending_.size() - f.pendingBase));
      for (std::size_t i = f.pendingBase; i < pending_.size(); ++i) list.push_back(std::move(pending_[i]));
      pending_.resize(f.pendingBase);
    }
    MyJson::NodePtr done = std::move(f.owned);
    if (depth_ > 0) Attach(std::move(done));
  }

  // Adds a finished value to the innermost open container.
  void Attach(MyJson::NodePtr value) {
    Frame& f = frames_[depth_ - 1];
    if (!f.isObject) {
      pending_.push_back(std::move(value));
      return;
    }
    f.afterKey = false;
    if (f.key.empty() || EqualsLower(f.key, "null")) return;  // read and dropped
    MyJson::JsonDict& dict = f.node->asDict();
    if (dict.contains(f.key)) {
      throw std::invalid_argument("MyJson: repeated key \"" + f.key + "\"");
    }
    dict.insert(std::move(f.key), std::move(value));
    f.key.clear();
  }

  const char* s_;
  std::size_t n_;
  std::vector<Frame> frames_;
  std::size_t depth_ = 0;
  std::vector<MyJson::NodePtr> pending_;
  std::string scratch_;
};

}  // namespace

// ---- Entry points ----

MyJson::NodePtr MyJson::ScanFirst(char c) {
  switch (c) {
    case ' ':
    case '\t':
    case '\n':
    case '\r':
      return nullptr;
    case '"':
      return std::make_unique<JsonNode_ValueString>();
    case '[':
      return std::make_unique<JsonNode_Array>();
    case '{':
      return std::make_unique<JsonNode_Object>();
    default:
      return std::make_unique<JsonNode_ValueNumber>();
  }
}

MyJson::NodePtr MyJson::Scan(ScanObj& scan) {
  const std::string_view text = scan.json;
  for (std::size_t p = scan.seed; p < text.size(); ++p) {
    NodePtr node = ScanFirst(text[p]);
    if (!node) continue;
    scan.seed = p;
    node->Scan(scan);
    return node;
  }
  scan.seed = text.size();
  return nullptr;
}

MyJson::NodePtr MyJson::Parse(std::string_view json) {
  try {
    ScanObj scan{json, 0};
    return Scan(scan);
  } catch (const std::exception&) {
    std::throw_with_nested(JsonParseError("parse err:" + std::string(json)));
  }
}

MyJson::NodePtr MyJson::Parse(const char* json) {
  if (json == nullptr) {
    try {
      throw std::invalid_argument("MyJson: null text");
    } catch (const std::exception&) {
      std::throw_with_nested(JsonParseError("parse err:"));
    }
  }
  return Parse(std::string_view(json));
}

MyJson::NodePtr MyJson::Parse(const std::optional<std::string>& json) {
  if (!json) return Parse(static_cast<const char*>(nullptr));
  return Parse(std::string_view(*json));
}

// ---- Each node reads itself ----

void MyJson::JsonNode_ValueNumber::Scan(ScanObj& scan) {
  Reader reader(scan.json);
  scan.seed = reader.ReadNumber(*this, std::min(scan.seed, scan.json.size()));
}

void MyJson::JsonNode_ValueString::Scan(ScanObj& scan) {
  Reader reader(scan.json);
  if (scan.seed >= scan.json.size()) {
    value.clear();
    scan.seed = scan.json.size();
    return;
  }
  scan.seed = reader.ReadString(value, scan.seed);
}

void MyJson::JsonNode_Array::Scan(ScanObj& scan) {
  Reader reader(scan.json);
  scan.seed = reader.ReadContainer(*this, scan.seed);
}

void MyJson::JsonNode_Object::Scan(ScanObj& scan) {
  Reader reader(scan.json);
  scan.seed = reader.ReadContainer(*this, scan.seed);
}

}  // namespace MyJsonSpace
