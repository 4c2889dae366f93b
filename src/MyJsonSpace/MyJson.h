#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace MyJsonSpace {

// Raised by MyJson::Parse. The message is "parse err:" followed by the whole text; the failure that
// stopped the reader is nested in it (std::rethrow_if_nested).
class JsonParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised by an operation that a node kind does not have.
class JsonNotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Raised by AsDouble/AsBool when a number node holds the other value kind.
class JsonValueTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The document model: a lenient reader, four node kinds and their writers and queries.
// Nodes own their children through unique_ptr and hold no link to a parent.
class MyJson {
 public:
  enum jsontype : int32_t { Value_Number = 0, Value_String = 1, Array = 2, Object = 3 };

  // The reader's cursor: `seed` is a byte position in `json` (UTF-8).
  struct ScanObj {
    std::string_view json;
    std::size_t seed = 0;
  };

  class IJsonNode;
  class JsonDict;
  class JsonNode_ValueNumber;
  class JsonNode_ValueString;
  class JsonNode_Array;
  class JsonNode_Object;
  using NodePtr = std::unique_ptr<IJsonNode>;

  // Containers nested deeper than this fail the parse, so no input can exhaust the stack.
  static constexpr int kMaxDepth = 512;

  // Null for an empty or all-white-space text; throws JsonParseError on a failure.
  static NodePtr Parse(std::string_view json);
  static NodePtr Parse(const std::string& json) { return Parse(std::string_view(json)); }
  static NodePtr Parse(const char* json);                        // a null text fails
  static NodePtr Parse(const std::optional<std::string>& json);  // an absent text fails

  // Reads the first value at or after scan.seed; null when only white space follows.
  static NodePtr Scan(ScanObj& scan);
  // A new empty node of the kind that a value starting with `c` has; null for white space.
  static NodePtr ScanFirst(char c);
};

class MyJson::IJsonNode {
 public:
  virtual ~IJsonNode() = default;
  IJsonNode(const IJsonNode&) = delete;
  IJsonNode& operator=(const IJsonNode&) = delete;

  virtual jsontype type() const = 0;

  // Writers append to `sb`; `spacesub` is the current indentation in spaces.
  void ConvertToString(std::string& sb) const { Write(sb, false, -1); }
  void ConvertToStringPhp(std::string& sb) const { Write(sb, true, -1); }
  void ConvertToStringWithFormat(std::string& sb, int spacesub) const { Write(sb, false, Indent(spacesub)); }
  void ConvertToStringPhpWithFormat(std::string& sb, int spacesub) const {
    Write(sb, true, Indent(spacesub));
  }
  // Compact text; the raw text for a string node.
  virtual std::string ToString() const;

  // Reads the node from scan.json starting at scan.seed and leaves scan.seed after it.
  virtual void Scan(ScanObj& scan) = 0;

  // Path query: null for a missing key or index; throws std::invalid_argument on a malformed path.
  IJsonNode* Get(std::string_view path);
  const IJsonNode* Get(std::string_view path) const { return const_cast<IJsonNode*>(this)->Get(path); }

  // Checked access: std::out_of_range for an index outside the list or a missing key.
  IJsonNode& GetArrayItem(int index) { return ItemAt(index); }
  const IJsonNode& GetArrayItem(int index) const { return const_cast<IJsonNode*>(this)->ItemAt(index); }
  IJsonNode& GetDictItem(std::string_view key) { return ItemFor(key); }
  const IJsonNode& GetDictItem(std::string_view key) const {
    return const_cast<IJsonNode*>(this)->ItemFor(key);
  }

  // The value forms funnel into one virtual each; the extra overloads keep a string literal from
  // becoming a flag and an integer from being ambiguous.
  void AddArrayValue(NodePtr node) { AddNode(std::move(node)); }
  void AddArrayValue(double value);
  void AddArrayValue(bool value);
  void AddArrayValue(std::string_view value);
  void AddArrayValue(const char* value) { AddArrayValue(std::string_view(value)); }
  template <std::integral T>
  requires(!std::same_as<T, bool>) void AddArrayValue(T value) { AddArrayValue(static_cast<double>(value)); }
  void AddArrayValue(std::nullptr_t) = delete;

  void SetArrayValue(int index, NodePtr node) { SetNodeAt(index, std::move(node)); }
  void SetArrayValue(int index, double value);
  void SetArrayValue(int index, bool value);
  void SetArrayValue(int index, std::string_view value);
  void SetArrayValue(int index, const char* value) { SetArrayValue(index, std::string_view(value)); }
  template <std::integral T>
  requires(!std::same_as<T, bool>) void SetArrayValue(int index, T value) {
    SetArrayValue(index, static_cast<double>(value));
  }
  void SetArrayValue(int index, std::nullptr_t) = delete;

  void SetDictValue(std::string key, NodePtr node) { SetNodeFor(std::move(key), std::move(node)); }
  void SetDictValue(std::string key, double value);
  void SetDictValue(std::string key, bool value);
  void SetDictValue(std::string key, std::string_view value);
  void SetDictValue(std::string key, const char* value) {
    SetDictValue(std::move(key), std::string_view(value));
  }
  template <std::integral T>
  requires(!std::same_as<T, bool>) void SetDictValue(std::string key, T value) {
    SetDictValue(std::move(key), static_cast<double>(value));
  }
  void SetDictValue(std::string key, std::nullptr_t) = delete;

  void SetValue(double value) { SetNumber(value); }
  void SetValue(bool value) { SetFlag(value); }
  void SetValue(std::string_view value) { SetText(std::string(value)); }
  void SetValue(const char* value) { SetText(std::string(value)); }
  template <std::integral T>
  requires(!std::same_as<T, bool>) void SetValue(T value) { SetNumber(static_cast<double>(value)); }
  void SetValue(std::nullptr_t) = delete;

  virtual double AsDouble() const;
  virtual int32_t AsInt() const;
  virtual uint64_t AsUlong() const;
  virtual bool AsBool() const;
  virtual bool IsNull() const;
  virtual const std::string& AsString() const;
  // The node's own element list: changes to it change the node. Elements must not be null.
  virtual std::vector<NodePtr>& AsList();
  const std::vector<NodePtr>& AsList() const { return const_cast<IJsonNode*>(this)->AsList(); }
  // The node's own entry map: changes to it change the node.
  virtual JsonDict& asDict();
  const JsonDict& asDict() const { return const_cast<IJsonNode*>(this)->asDict(); }
  virtual bool HaveDictItem(std::string_view key) const;
  virtual int GetListCount() const;

 protected:
  IJsonNode() = default;

  // `indent` below 0 selects the compact form.
  virtual void Write(std::string& sb, bool php, int indent) const = 0;
  // One step of a path query on a non-empty path: the next node (null when absent) and the rest.
  virtual IJsonNode* QueryStep(std::string_view& path);

  virtual IJsonNode& ItemAt(int index);
  virtual IJsonNode& ItemFor(std::string_view key);
  virtual void AddNode(NodePtr node);
  virtual void SetNodeAt(int index, NodePtr node);
  virtual void SetNodeFor(std::string key, NodePtr node);
  virtual void SetNumber(double value);
  virtual void SetFlag(bool value);
  virtual void SetText(std::string value);

  [[noreturn]] void NotImplemented(const char* operation) const;

 private:
  static int Indent(int spacesub) { return spacesub < 0 ? 0 : spacesub; }
};

// Entries in the order their keys were first added, keys compared by exact text. Lookups stay
// constant-time on large objects through an index built once an object outgrows a short scan.
class MyJson::JsonDict {
 public:
  struct Entry {
    std::string key;
    NodePtr value;
  };
  using const_iterator = std::vector<Entry>::const_iterator;

  JsonDict() = default;
  JsonDict(JsonDict&&) noexcept = default;
  JsonDict& operator=(JsonDict&&) noexcept = default;

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  bool contains(std::string_view key) const { return Find(key) >= 0; }
  // Null when the key is missing.
  IJsonNode* find(std::string_view key) const;
  // std::out_of_range when the key is missing.
  IJsonNode& at(std::string_view key) const;
  // Adds the entry at the end, or replaces the value of an existing key in its place.
  void set(std::string key, NodePtr value);
  // Adds the entry unless the key is present; returns false (and drops `value`) then.
  bool insert(std::string key, NodePtr value);
  // Takes the entry's value out; null when the key is missing. The other entries keep their order.
  NodePtr remove(std::string_view key);
  void clear();

 private:
  static constexpr std::size_t kLinearLimit = 8;

  std::ptrdiff_t Find(std::string_view key) const;
  void Append(std::string key, NodePtr value);
  void Rebuild();
  void IndexSlot(std::size_t entry);

  std::vector<Entry> entries_;
  std::vector<uint32_t> slots_;  // open addressing; 0 is empty, otherwise entry index + 1
};

class MyJson::JsonNode_ValueNumber final : public IJsonNode {
 public:
  double value = 0;
  bool isBool = false;
  bool isNull = false;

  JsonNode_ValueNumber() = default;
  explicit JsonNode_ValueNumber(double v) : value(v) {}
  explicit JsonNode_ValueNumber(bool v) : value(v ? 1 : 0), isBool(true) {}
  template <std::integral T>
  requires(!std::same_as<T, bool>) explicit JsonNode_ValueNumber(T v) : value(static_cast<double>(v)) {}
  JsonNode_ValueNumber(const char*) = delete;

  // Sets the null mark and clears the flag mark; the value stays.
  void SetNull();
  // Sets the flag mark and the value 1 or 0; the null mark stays as it was.
  void SetBool(bool v);

  // Conversions without kind checks. Out-of-range values saturate; NaN gives 0.
  explicit operator double() const { return value; }
  explicit operator float() const { return static_cast<float>(value); }
  explicit operator int32_t() const;
  explicit operator uint32_t() const;
  explicit operator bool() const;

  jsontype type() const override { return Value_Number; }
  void Scan(ScanObj& scan) override;
  double AsDouble() const override;
  int32_t AsInt() const override;
  uint64_t AsUlong() const override;
  bool AsBool() const override;
  bool IsNull() const override { return isNull; }

 protected:
  void Write(std::string& sb, bool php, int indent) const override;
  void SetNumber(double v) override;
  void SetFlag(bool v) override;
};

class MyJson::JsonNode_ValueString final : public IJsonNode {
 public:
  std::string value;

  JsonNode_ValueString() = default;
  explicit JsonNode_ValueString(std::string v) : value(std::move(v)) {}
  explicit operator std::string() const { return value; }

  jsontype type() const override { return Value_String; }
  std::string ToString() const override { return value; }
  void Scan(ScanObj& scan) override;
  bool IsNull() const override;
  const std::string& AsString() const override { return value; }

 protected:
  void Write(std::string& sb, bool php, int indent) const override;
  void SetText(std::string v) override { value = std::move(v); }
};

class MyJson::JsonNode_Array final : public IJsonNode {
 public:
  JsonNode_Array() = default;

  jsontype type() const override { return Array; }
  void Scan(ScanObj& scan) override;
  std::vector<NodePtr>& AsList() override { return list_; }
  using IJsonNode::AsList;
  int GetListCount() const override { return static_cast<int>(list_.size()); }
  bool IsNull() const override { return false; }

 protected:
  void Write(std::string& sb, bool php, int indent) const override;
  IJsonNode* QueryStep(std::string_view& path) override;
  IJsonNode& ItemAt(int index) override;
  void AddNode(NodePtr node) override;
  void SetNodeAt(int index, NodePtr node) override;

 private:
  std::vector<NodePtr> list_;
};

class MyJson::JsonNode_Object final : public IJsonNode {
 public:
  JsonNode_Object() = default;

  jsontype type() const override { return Object; }
  void Scan(ScanObj& scan) override;
  JsonDict& asDict() override { return dict_; }
  using IJsonNode::asDict;
  bool HaveDictItem(std::string_view key) const override { return dict_.contains(key); }
  bool IsNull() const override { return false; }

 protected:
  void Write(std::string& sb, bool php, int indent) const override;
  IJsonNode* QueryStep(std::string_view& path) override;
  IJsonNode& ItemFor(std::string_view key) override { return dict_.at(key); }
  void SetNodeFor(std::string key, NodePtr node) override;

 private:
  JsonDict dict_;
};

}  // namespace MyJsonSpace
