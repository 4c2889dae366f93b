// Node operations, conversions and the entry map of the document model.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "MyJsonSpace/MyJson.h"

namespace MyJsonSpace {

namespace {

using Node = MyJson::IJsonNode;

// NotImplemented puts this name in its message; a value outside the four enumerators falls through
// the switch to "unknown".
const char* KindName(MyJson::jsontype t) {
  switch (t) {
    case MyJson::Value_Number:
      return "number";
    case MyJson::Value_String:
      return "string";
    case MyJson::Array:
      return "array";
    case MyJson::Object:
      return "object";
  }
  return "unknown";
}

[[noreturn]] void ValueTypeMismatch() { throw JsonValueTypeError("Value type 不同"); }

// Called before a node is stored, so that a null pointer from a lookup means "absent" and not
// "stored but empty".
void RequireNode(const MyJson::NodePtr& node) {
  if (!node) throw std::invalid_argument("MyJson: a node may not be null");
}

// Truncation toward zero that saturates at the type's limits; NaN gives 0.
int32_t ToInt32(double v) {
  if (std::isnan(v)) return 0;
  // Converting a double that does not fit the integer type is undefined behaviour, so both limits
  // are tested before the cast. 3e9 gives 2147483647 and -2.9 gives -2.
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

int64_t ToInt64(double v) {
  if (std::isnan(v)) return 0;
  // As a double this literal rounds up to 2^63, the first value that does not fit, so >= is
  // needed; the next smaller double still converts exactly.
  if (v >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

// Negative values go through the signed type of the same width (so -1 gives all ones).
uint64_t ToUint64(double v) {
  if (std::isnan(v)) return 0;
  // A negative double may not be cast straight to an unsigned type. Going through int64_t, -1.5
  // truncates to -1 and wraps to 18446744073709551615.
  if (v < 0) return static_cast<uint64_t>(ToInt64(v));
  if (v >= 18446744073709551616.0) return std::numeric_limits<uint64_t>::max();
  return static_cast<uint64_t>(v);
}

uint32_t ToUint32(double v) {
  if (std::isnan(v)) return 0;
  if (v < 0) return static_cast<uint32_t>(ToInt32(v));
  // The bound is 2^32 and not the maximum, because 4294967295.5 still truncates to a value that
  // fits.
  if (v >= 4294967296.0) return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(v);
}

// Only the whole part counts: 0.5 and -0.9 are false, 1.5 is true. NaN needs its own test because
// NaN != 0 holds.
bool TruncatedNonZero(double v) { return !std::isnan(v) && std::trunc(v) != 0; }

bool IsAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

// ---- IJsonNode defaults: operations a kind does not have ----

void Node::NotImplemented(const char* operation) const {
  throw JsonNotImplementedError(std::string("MyJson: ") + operation + " is not implemented for a " +
                                KindName(type()) + " node");
}

std::string Node::ToString() const {
  std::string sb;
  ConvertToString(sb);
  return sb;
}

// Each QueryStep consumes the front of `path` and returns the child it names. For "a.b[1]" the
// object step takes "a" and leaves ".b[1]", the next takes "b" and leaves "[1]", and the array
// step takes the index. An empty path returns this node, and a null step ends the walk with null.
Node* Node::Get(std::string_view path) {
  Node* node = this;
  while (node != nullptr && !path.empty()) node = node->QueryStep(path);
  return node;
}

// Number and string nodes keep this default, so a path that continues past a plain value yields
// null and does not throw.
Node* Node::QueryStep(std::string_view&) { return nullptr; }

// The argument type picks the node's constructor: a double makes a plain number, a bool makes a
// node with isBool set.
void Node::AddArrayValue(double value) { AddNode(std::make_unique<JsonNode_ValueNumber>(value)); }
void Node::AddArrayValue(bool value) { AddNode(std::make_unique<JsonNode_ValueNumber>(value)); }
void Node::AddArrayValue(std::string_view value) {
  AddNode(std::make_unique<JsonNode_ValueString>(std::string(value)));
}

// The setters build a new node and swap it in; they do not edit the old one, so pointers or
// references to the replaced element dangle afterwards.
void Node::SetArrayValue(int index, double value) {
  SetNodeAt(index, std::make_unique<JsonNode_ValueNumber>(value));
}
void Node::SetArrayValue(int index, bool value) {
  SetNodeAt(index, std::make_unique<JsonNode_ValueNumber>(value));
}
void Node::SetArrayValue(int index, std::string_view value) {
  SetNodeAt(index, std::make_unique<JsonNode_ValueString>(std::string(value)));
}

void Node::SetDictValue(std::string key, double value) {
  SetNodeFor(std::move(key), std::make_unique<JsonNode_ValueNumber>(value));
}
void Node::SetDictValue(std::string key, bool value) {
  SetNodeFor(std::move(key), std::make_unique<JsonNode_ValueNumber>(value));
}
void Node::SetDictValue(std::string key, std::string_view value) {
  SetNodeFor(std::move(key), std::make_unique<JsonNode_ValueString>(std::string(value)));
}

// Each kind overrides what it supports. The rest end here and throw, naming the public method the
// caller used, not the internal virtual. No return is needed since NotImplemented is [[noreturn]].
double Node::AsDouble() const { NotImplemented("AsDouble"); }
int32_t Node::AsInt() const { NotImplemented("AsInt"); }
uint64_t Node::AsUlong() const { NotImplemented("AsUlong"); }
bool Node::AsBool() const { NotImplemented("AsBool"); }
bool Node::IsNull() const { return false; }
const std::string& Node::AsString() const { NotImplemented("AsString"); }
std::vector<MyJson::NodePtr>& Node::AsList() { NotImplemented("AsList"); }
MyJson::JsonDict& Node::asDict() { NotImplemented("asDict"); }
// Asking a node that is not an object for a key throws; false is reserved for an object that lacks
// it.
bool Node::HaveDictItem(std::string_view) const { NotImplemented("HaveDictItem"); }
int Node::GetListCount() const { NotImplemented("GetListCount"); }
Node& Node::ItemAt(int) { NotImplemented("GetArrayItem"); }
Node& Node::ItemFor(std::string_view) { NotImplemented("GetDictItem"); }
void Node::AddNode(NodePtr) { NotImplemented("AddArrayValue"); }
void Node::SetNodeAt(int, NodePtr) { NotImplemented("SetArrayValue"); }
void Node::SetNodeFor(std::string, NodePtr) { NotImplemented("SetDictValue"); }
void Node::SetNumber(double) { NotImplemented("SetValue(double)"); }
void Node::SetFlag(bool) { NotImplemented("SetValue(bool)"); }
void Node::SetText(std::string) { NotImplemented("SetValue(string)"); }

// ---- Number node ----

using Number = MyJson::JsonNode_ValueNumber;

void Number::SetNull() {
  isBool = false;
  isNull = true;
}

// After SetNull both marks can be set together: the writer tests isBool first and prints true or
// false, while IsNull still answers true. SetFlag clears the null mark instead.
void Number::SetBool(bool v) {
  value = v ? 1 : 0;
  isBool = true;
}

Number::operator int32_t() const { return ToInt32(value); }
Number::operator uint32_t() const { return ToUint32(value); }
Number::operator bool() const { return TruncatedNonZero(value); }

double Number::AsDouble() const {
  if (isBool || isNull) ValueTypeMismatch();
  return value;
}

// A flag or null gives a fixed -1 here and 1 in AsUlong, whatever `value` holds, while AsDouble
// throws for both. The conversion operators ignore the marks and read `value`.
int32_t Number::AsInt() const { return (isBool || isNull) ? -1 : ToInt32(value); }

uint64_t Number::AsUlong() const { return (isBool || isNull) ? 1 : ToUint64(value); }

// A node marked only as null throws too. `value` is a public field, so it is reduced to a truth
// value here and not assumed to be 0 or 1.
bool Number::AsBool() const {
  if (!isBool) ValueTypeMismatch();
  return TruncatedNonZero(value);
}

// Clears both marks, so assigning a number to a flag or null node turns it into a plain number.
void Number::SetNumber(double v) {
  value = v;
  isBool = false;
  isNull = false;
}

void Number::SetFlag(bool v) {
  value = v ? 1 : 0;
  isBool = true;
  isNull = false;
}

// ---- String node ----

bool MyJson::JsonNode_ValueString::IsNull() const {
  // Trims by narrowing [b, e) without copying. " NULL " gives b = 1 and e = 5, so the four
  // characters between are compared.
  std::size_t b = 0, e = value.size();
  while (b < e && IsAsciiSpace(value[b])) ++b;
  while (e > b && IsAsciiSpace(value[e - 1])) --e;
  // A string that is empty or only white space counts as null.
  if (e == b) return true;
  if (e - b != 4) return false;
  static constexpr char kNull[] = "null";
  for (std::size_t i = 0; i < 4; ++i) {
    char c = value[b + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kNull[i]) return false;
  }
  return true;
}

// ---- Array node ----

Node& MyJson::JsonNode_Array::ItemAt(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list_.size()) {
    // The size is made signed before subtracting, so an empty list reports "0..-1" and not a huge
    // number.
    throw std::out_of_range("MyJson: array index " + std::to_string(index) + " outside 0.." +
                            std::to_string(static_cast<long long>(list_.size()) - 1));
  }
  Node* node = list_[static_cast<std::size_t>(index)].get();
  // AsList exposes the vector itself, so a caller can leave a null element there, and a reference
  // cannot express that.
  if (node == nullptr) throw std::out_of_range("MyJson: array element " + std::to_string(index) + " is null");
  return *node;
}

void MyJson::JsonNode_Array::AddNode(NodePtr node) {
  RequireNode(node);
  list_.push_back(std::move(node));
}

void MyJson::JsonNode_Array::SetNodeAt(int index, NodePtr node) {
  // Replaces existing elements only: an index equal to the size throws and does not append. Both
  // checks come before the assignment, so a failed call leaves the list as it was.
  if (index < 0 || static_cast<std::size_t>(index) >= list_.size()) {
    throw std::out_of_range("MyJson: array index " + std::to_string(index) + " outside the list");
  }
  RequireNode(node);
  list_[static_cast<std::size_t>(index)] = std::move(node);
}

// ---- Object node ----

void MyJson::JsonNode_Object::SetNodeFor(std::string key, NodePtr node) {
  dict_.set(std::move(key), std::move(node));
}

// ---- Entry map ----

using Dict = MyJson::JsonDict;

Node* Dict::find(std::string_view key) const {
  std::ptrdiff_t i = Find(key);
  return i < 0 ? nullptr : entries_[static_cast<std::size_t>(i)].value.get();
}

Node& Dict::at(std::string_view key) const {
  Node* node = find(key);
  if (node == nullptr) throw std::out_of_range("MyJson: no key \"" + std::string(key) + "\"");
  return *node;
}

void Dict::set(std::string key, NodePtr value) {
  RequireNode(value);
  std::ptrdiff_t i = Find(key);
  if (i >= 0) {
    // The key and its position do not change, so the index in slots_ stays valid without an
    // update.
    entries_[static_cast<std::size_t>(i)].value = std::move(value);
  } else {
    Append(std::move(key), std::move(value));
  }
}

bool Dict::insert(std::string key, NodePtr value) {
  RequireNode(value);
  if (Find(key) >= 0) return false;
  Append(std::move(key), std::move(value));
  return true;
}

MyJson::NodePtr Dict::remove(std::string_view key) {
  std::ptrdiff_t i = Find(key);
  if (i < 0) return nullptr;
  NodePtr value = std::move(entries_[static_cast<std::size_t>(i)].value);
  // Erasing moves later entries down by one, so their stored slot numbers are stale until Rebuild
  // runs. This makes removal linear in the number of entries.
  entries_.erase(entries_.begin() + i);
  Rebuild();
  return value;
}

void Dict::clear() {
  // Both vectors must be emptied together, or old slots would refer to entries that are gone.
  entries_.clear();
  slots_.clear();
}

std::ptrdiff_t Dict::Find(std::string_view key) const {
  // An empty slots_ means the dictionary holds at most kLinearLimit entries and is scanned
  // directly.
  if (slots_.empty()) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].key == key) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
  }
  const std::size_t mask = slots_.size() - 1;
  // The mask works because the table size is a power of two. The loop has no end condition: it
  // relies on the table being at most half full, so probing reaches an empty slot.
  for (std::size_t s = std::hash<std::string_view>{}(key)&mask;; s = (s + 1) & mask) {
    uint32_t slot = slots_[s];
    if (slot == 0) return -1;
    // Different keys can share a probe run, so the text is compared before a slot is accepted.
    if (entries_[slot - 1].key == key) return static_cast<std::ptrdiff_t>(slot - 1);
  }
}

// Does not look for duplicates; set and insert call Find first. The entry is pushed before
// indexing because IndexSlot reads its key from entries_.
void Dict::Append(std::string key, NodePtr value) {
  entries_.push_back(Entry{std::move(key), std::move(value)});
  if (entries_.size() <= kLinearLimit) return;
  // Keep the table at most half full.
  if (slots_.size() < entries_.size() * 2) {
    // The ninth entry finds no table and builds one of 64 slots. That serves up to 32 entries; the
    // 33rd needs 66, so the table is rebuilt with 256.
    Rebuild();
  } else {
    IndexSlot(entries_.size() - 1);
  }
}

void Dict::Rebuild() {
  slots_.clear();
  // Returning with slots_ empty switches Find back to the scan, as when a removal goes from nine
  // entries to eight.
  if (entries_.size() <= kLinearLimit) return;
  std::size_t capacity = 32;
  while (capacity < entries_.size() * 4) capacity *= 2;
  slots_.assign(capacity, 0);
  for (std::size_t i = 0; i < entries_.size(); ++i) IndexSlot(i);
}

// Needs a free slot and a key not yet indexed, since it probes without comparing keys.
void Dict::IndexSlot(std::size_t entry) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t s = std::hash<std::string_view>{}(entries_[entry].key) & mask;
  while (slots_[s] != 0) s = (s + 1) & mask;
  // Stored plus one so that entry 0 differs from the empty mark.
  slots_[s] = static_cast<uint32_t>(entry + 1);
}

}  // namespace MyJsonSpace
