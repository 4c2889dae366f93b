#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

// Typed JSON: records describe their members with M3_JSON_MEMBERS and are written to and read from an
// insertion-ordered JSON tree. Converters take over the form of chosen types.
using JsonNode = nlohmann::ordered_json;

// Any failure of reading or writing typed JSON (malformed text, a value of the wrong kind, a converter's
// refusal, nesting deeper than the serializer allows).
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonSerializer;

// A value a converter made, owned until the serializer moves it into its target.
class JsonObjectBox {
 public:
  JsonObjectBox() = default;
  template <class T>
  static JsonObjectBox Of(T value) {
    JsonObjectBox box;
    box.type_ = typeid(T);
    box.ptr_ = Holder(new T(std::move(value)), [](void* p) { delete static_cast<T*>(p); });
    return box;
  }
  bool HasValue() const { return ptr_ != nullptr; }
  template <class T>
  T* Get() const {
    return ptr_ != nullptr && type_ == typeid(T) ? static_cast<T*>(ptr_.get()) : nullptr;
  }

 private:
  using Holder = std::unique_ptr<void, void (*)(void*)>;
  std::type_index type_ = typeid(void);
  Holder ptr_{nullptr, nullptr};
};

// The identity of a type as converters see it.
class JsonType {
 public:
  template <class T>
  static JsonType Of();

  std::type_index id() const { return id_; }
  const char* name() const { return id_.name(); }
  bool operator==(const JsonType& other) const { return id_ == other.id_; }

  // Whether the type is B or has B as a public unambiguous base.
  template <class B>
  bool IsA() const {
    // A class derived from a polymorphic base is polymorphic itself; this spares the throw for most types.
    if constexpr (std::is_polymorphic_v<B>) {
      if (!polymorphic_) return false;
    }
    try {
      throwPointer_();
    } catch (B*) {
      return true;
    } catch (...) {
    }
    return false;
  }

  // A new value of the type read from `node`; only for types that can be made without arguments.
  JsonObjectBox ReadNew(const JsonNode& node, const JsonSerializer& serializer) const {
    return readNew_(node, serializer);
  }

 private:
  JsonType(std::type_index id, bool polymorphic, void (*throwPointer)(),
           JsonObjectBox (*readNew)(const JsonNode&, const JsonSerializer&))
      : id_(id), polymorphic_(polymorphic), throwPointer_(throwPointer), readNew_(readNew) {}
  std::type_index id_;
  bool polymorphic_;
  void (*throwPointer_)();
  JsonObjectBox (*readNew_)(const JsonNode&, const JsonSerializer&);
};

// A read-only view of a value handed to a converter.
class JsonValueRef {
 public:
  template <class T>
  static JsonValueRef Of(const T& value) {
    return JsonValueRef(typeid(T), &value);
  }
  template <class T>
  const T* As() const {
    return type_ == typeid(T) ? static_cast<const T*>(value_) : nullptr;
  }
  std::type_index type() const { return type_; }

 private:
  JsonValueRef(std::type_index type, const void* value) : type_(type), value_(value) {}
  std::type_index type_;
  const void* value_;
};

// Takes over the JSON form of the types it accepts. `reader` is the node being read; `writer` is the node
// to fill.
class JsonConverter {
 public:
  virtual ~JsonConverter() = default;
  virtual bool CanConvert(const JsonType& objectType) const = 0;
  virtual bool CanRead() const { return true; }
  virtual bool CanWrite() const { return true; }
  virtual JsonObjectBox ReadJson(const JsonNode& reader, const JsonType* objectType,
                                 const JsonValueRef& existingValue,
                                 const JsonSerializer& serializer) const = 0;
  virtual void WriteJson(JsonNode& writer, const JsonValueRef& value,
                         const JsonSerializer& serializer) const = 0;
};

using JsonConverters = std::vector<const JsonConverter*>;

struct JsonSerializerSettings {
  // A JSON null leaves the member it names unchanged instead of clearing it.
  bool IgnoreNullValues = false;
  JsonConverters Converters;
};

namespace json_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
constexpr bool IsOwningPtr = IsUniquePtr<T>::value || IsSharedPtr<T>::value;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <class T>
constexpr bool IsNumber =
    (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) || std::is_enum_v<T>;

template <class T>
constexpr bool IsKey = std::is_same_v<T, std::string> || IsNumber<T>;

template <class>
constexpr bool kNoJsonForm = false;

// A float as the double of its shortest text, so that 0.1f is written as 0.1.
double WidenFloat(float value);
// Throws JsonError when `value` does not fit an integer of the given range.
void CheckRange(const JsonNode& node, int64_t min, uint64_t max);
[[noreturn]] void ThrowKind(const char* expected, const JsonNode& found);

template <class T>
T ReadInteger(const JsonNode& node) {
  using I =
      typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
  if (!node.is_number_integer()) ThrowKind("an integer", node);
  CheckRange(node, static_cast<int64_t>(std::numeric_limits<I>::min()),
             static_cast<uint64_t>(std::numeric_limits<I>::max()));
  if (node.is_number_unsigned()) return static_cast<T>(static_cast<I>(node.get<uint64_t>()));
  return static_cast<T>(static_cast<I>(node.get<int64_t>()));
}

template <class K>
std::string KeyText(const K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else if constexpr (std::is_enum_v<K>) {
    return std::to_string(static_cast<std::underlying_type_t<K>>(key));
  } else {
    return std::to_string(key);
  }
}

template <class K>
K KeyFromText(const std::string& text) {
  if constexpr (std::is_same_v<K, std::string>) {
    return text;
  } else {
    using I =
        typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>, std::type_identity<K>>::type;
    I value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty())
      throw JsonError("not an integer key: \"" + text + "\"");
    return static_cast<K>(value);
  }
}

}  // namespace json_detail

// Writes or reads one record's members; made by the serializer for the member lists of M3_JSON_MEMBERS.
class JsonMemberWriter {
 public:
  JsonMemberWriter(JsonNode& out, const JsonSerializer& serializer) : out_(out), serializer_(serializer) {}
  template <class V>
  void operator()(const char* name, const V& value);

 private:
  JsonNode& out_;
  const JsonSerializer& serializer_;
};

class JsonMemberReader {
 public:
  JsonMemberReader(const JsonNode& in, const JsonSerializer& serializer) : in_(in), serializer_(serializer) {}
  // A member absent from the text keeps its value; so does one given as null when nulls are ignored.
  template <class V>
  void operator()(const char* name, V& value);

 private:
  const JsonNode& in_;
  const JsonSerializer& serializer_;
};

template <class T>
concept JsonRecord = requires(T& t, const T& c, JsonMemberWriter& w, JsonMemberReader& r) {
  c.JsonWriteMembers(w);
  t.JsonReadMembers(r);
};

// Writes values into JSON trees and reads them back, by the settings it was made with. Recursion is capped
// so that neither deep text nor a cycle of shared objects can exhaust the stack.
class JsonSerializer {
 public:
  static constexpr int kMaxDepth = 512;

  explicit JsonSerializer(const JsonSerializerSettings& settings) : settings_(settings) {}

  template <class T>
  void Write(JsonNode& out, const T& value) const;
  // Sets `target` from `node`; records are filled member by member, containers replaced.
  template <class T>
  void Read(const JsonNode& node, T& target) const;
  // Sets the members of the record `target` from the object `node` without consulting converters for the
  // record itself.
  template <class T>
  void Populate(const JsonNode& node, T& target) const;

  bool IgnoresNullValues() const { return settings_.IgnoreNullValues; }
  const JsonConverter* FindConverter(const JsonType& type, bool reading) const;

  // Strict JSON (comments allowed, no name twice in one object) with nesting capped at kMaxDepth;
  // failures throw JsonError.
  static JsonNode Parse(std::string_view text);
  // Compact text; invalid UTF-8 in strings is replaced.
  static std::string Dump(const JsonNode& node);

 private:
  class DepthGuard {
   public:
    explicit DepthGuard(const JsonSerializer& s);
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

   private:
    int& depth_;
  };

  template <class T>
  static void AssignFromBox(T& target, JsonObjectBox box, const JsonType& type);
  template <class P>
  static void AssignPointerFromBox(P& target, JsonObjectBox box, const JsonType& type);
  [[noreturn]] static void ThrowBoxType(const JsonType& type);

  const JsonSerializerSettings& settings_;
  mutable int depth_ = 0;
};

template <class T>
JsonType JsonType::Of() {
  return JsonType(
      typeid(T), std::is_polymorphic_v<T>, [] { throw static_cast<T*>(nullptr); },
      [](const JsonNode& node, const JsonSerializer& serializer) -> JsonObjectBox {
        if constexpr (std::is_default_constructible_v<T> && std::is_move_constructible_v<T>) {
          T value{};
          serializer.Read(node, value);
          return JsonObjectBox::Of<T>(std::move(value));
        } else {
          throw JsonError(std::string("cannot make a value of type ") + typeid(T).name());
        }
      });
}

template <class V>
void JsonMemberWriter::operator()(const char* name, const V& value) {
  serializer_.Write(out_[name], value);
}

template <class V>
void JsonMemberReader::operator()(const char* name, V& value) {
  auto it = in_.find(name);
  if (it == in_.end()) return;
  if (it->is_null() && serializer_.IgnoresNullValues()) return;
  try {
    serializer_.Read(*it, value);
  } catch (const JsonError& e) {
    throw JsonError(std::string("member \"") + name + "\": " + e.what());
  }
}

template <class T>
void JsonSerializer::Write(JsonNode& out, const T& value) const {
  using namespace json_detail;
  DepthGuard guard(*this);
  if (!settings_.Converters.empty()) {
    if (const JsonConverter* c = FindConverter(JsonType::Of<T>(), false)) {
      c->WriteJson(out, JsonValueRef::Of(value), *this);
      return;
    }
  }
  if constexpr (std::is_same_v<T, JsonNode>) {
    out = value;
  } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
    out = value;
  } else if constexpr (std::is_enum_v<T>) {
    out = static_cast<std::underlying_type_t<T>>(value);
  } else if constexpr (IsNumber<T>) {
    out = value;
  } else if constexpr (std::is_same_v<T, float>) {
    out = WidenFloat(value);
  } else if constexpr (std::is_same_v<T, double>) {
    out = value;
  } else if constexpr (IsOptional<T>::value || IsOwningPtr<T>) {
    if (value) {
      Write(out, *value);
    } else {
      out = nullptr;
    }
  } else if constexpr (IsMap<T>::value) {
    static_assert(IsKey<typename T::key_type>, "map keys are strings or integers");
    out = JsonNode::object();
    for (const auto& [key, item] : value) Write(out[KeyText(key)], item);
  } else if constexpr (IsVector<T>::value) {
    out = JsonNode::array();
    for (const auto& item : value)
      Write(out.emplace_back(), static_cast<const typename T::value_type&>(item));
  } else if constexpr (JsonRecord<T>) {
    out = JsonNode::object();
    JsonMemberWriter writer(out, *this);
    value.JsonWriteMembers(writer);
  } else {
    static_assert(kNoJsonForm<T>, "type has no JSON form: describe its members with M3_JSON_MEMBERS");
  }
}

template <class T>
void JsonSerializer::Read(const JsonNode& node, T& target) const {
  using namespace json_detail;
  DepthGuard guard(*this);
  if (!settings_.Converters.empty()) {
    const JsonType type = JsonType::Of<T>();
    if (const JsonConverter* c = FindConverter(type, true)) {
      AssignFromBox(target, c->ReadJson(node, &type, JsonValueRef::Of(target), *this), type);
      return;
    }
  }
  if constexpr (IsOptional<T>::value) {
    if (node.is_null()) {
      target.reset();
      return;
    }
    if (!target) target.emplace();
    Read(node, *target);
  } else if constexpr (IsOwningPtr<T>) {
    using U = typename T::element_type;
    if (node.is_null()) {
      target.reset();
      return;
    }
    if (!settings_.Converters.empty()) {
      const JsonType type = JsonType::Of<U>();
      if (const JsonConverter* c = FindConverter(type, true)) {
        AssignPointerFromBox(target, c->ReadJson(node, &type, JsonValueRef::Of(target), *this), type);
        return;
      }
    }
    if (!target) {
      if constexpr (std::is_default_constructible_v<U> && !std::is_abstract_v<U>) {
        target = T(new U());
      } else {
        throw JsonError(std::string("no converter makes a value of type ") + typeid(U).name());
      }
    }
    Read(node, *target);
  } else if constexpr (std::is_same_v<T, JsonNode>) {
    target = node;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!node.is_boolean()) ThrowKind("a boolean", node);
    target = node.get<bool>();
  } else if constexpr (IsNumber<T>) {
    target = ReadInteger<T>(node);
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    if (!node.is_number()) ThrowKind("a number", node);
    const double d = node.get<double>();
    // A number beyond the member's range is refused like an integer out of range (never an undefined
    // conversion, never an infinity that could not be written back).
    if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<T>::max())))
      throw JsonError("number " + node.dump() + " is out of range");
    target = static_cast<T>(d);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!node.is_string()) ThrowKind("a string", node);
    target = node.get_ref<const std::string&>();
  } else if constexpr (IsMap<T>::value) {
    using K = typename T::key_type;
    static_assert(IsKey<K>, "map keys are strings or integers");
    if (!node.is_object()) ThrowKind("an object", node);
    T result;
    for (auto it = node.begin(); it != node.end(); ++it) {
      typename T::mapped_type item{};
      Read(it.value(), item);
      if (!result.try_emplace(KeyFromText<K>(it.key()), std::move(item)).second)
        throw JsonError("repeated key \"" + it.key() + "\"");
    }
    target = std::move(result);
  } else if constexpr (IsVector<T>::value) {
    if (!node.is_array()) ThrowKind("an array", node);
    T result;
    result.reserve(node.size());
    for (const JsonNode& element : node) {
      typename T::value_type item{};
      Read(element, item);
      result.push_back(std::move(item));
    }
    target = std::move(result);
  } else if constexpr (JsonRecord<T>) {
    Populate(node, target);
  } else {
    static_assert(kNoJsonForm<T>, "type has no JSON form: describe its members with M3_JSON_MEMBERS");
  }
}

template <class T>
void JsonSerializer::Populate(const JsonNode& node, T& target) const {
  if constexpr (JsonRecord<T>) {
    if (!node.is_object()) json_detail::ThrowKind("an object", node);
    JsonMemberReader reader(node, *this);
    target.JsonReadMembers(reader);
  } else {
    Read(node, target);
  }
}

template <class T>
void JsonSerializer::AssignFromBox(T& target, JsonObjectBox box, const JsonType& type) {
  using namespace json_detail;
  if (T* value = box.Get<T>()) {
    target = std::move(*value);
  } else if constexpr (IsOptional<T>::value || IsOwningPtr<T>) {
    if (!box.HasValue()) {
      target.reset();
    } else if constexpr (IsOwningPtr<T>) {
      AssignPointerFromBox(target, std::move(box), type);
    } else {
      ThrowBoxType(type);
    }
  } else if constexpr (std::is_move_assignable_v<T>) {
    if (auto* owned = box.Get<std::unique_ptr<T>>(); owned != nullptr && *owned != nullptr) {
      target = std::move(**owned);
    } else {
      ThrowBoxType(type);
    }
  } else {
    ThrowBoxType(type);
  }
}

template <class P>
void JsonSerializer::AssignPointerFromBox(P& target, JsonObjectBox box, const JsonType& type) {
  using U = typename P::element_type;
  if (!box.HasValue()) {
    target.reset();
  } else if (P* same = box.Get<P>()) {
    target = std::move(*same);
  } else if (auto* owned = box.Get<std::unique_ptr<U>>()) {
    target = std::move(*owned);
  } else if constexpr (std::is_move_constructible_v<U> && !std::is_abstract_v<U>) {
    U* value = box.Get<U>();
    if (value == nullptr) ThrowBoxType(type);
    target = P(new U(std::move(*value)));
  } else {
    ThrowBoxType(type);
  }
}

// Member lists for records: M3_JSON_MEMBERS(a, b, c) inside the class writes and reads the members a, b
// and c under their own names, in that order. A base whose subclasses are read through a pointer to it
// uses M3_JSON_VIRTUAL_MEMBERS; its subclasses use M3_JSON_DERIVED_MEMBERS(Base, ...).
#define M3_JSON_PARENS ()
#define M3_JSON_EXPAND(...) M3_JSON_EXPAND3(M3_JSON_EXPAND3(M3_JSON_EXPAND3(M3_JSON_EXPAND3(__VA_ARGS__))))
#define M3_JSON_EXPAND3(...) M3_JSON_EXPAND2(M3_JSON_EXPAND2(M3_JSON_EXPAND2(M3_JSON_EXPAND2(__VA_ARGS__))))
#define M3_JSON_EXPAND2(...) M3_JSON_EXPAND1(M3_JSON_EXPAND1(M3_JSON_EXPAND1(M3_JSON_EXPAND1(__VA_ARGS__))))
#define M3_JSON_EXPAND1(...) __VA_ARGS__
#define M3_JSON_FOR_EACH(macro, ...) __VA_OPT__(M3_JSON_EXPAND(M3_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define M3_JSON_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(M3_JSON_FOR_EACH_AGAIN M3_JSON_PARENS(macro, __VA_ARGS__))
#define M3_JSON_FOR_EACH_AGAIN() M3_JSON_FOR_EACH_STEP
#define M3_JSON_WRITE_ONE(member) m3JsonOut_(#member, member);
#define M3_JSON_READ_ONE(member) m3JsonIn_(#member, member);

#define M3_JSON_MEMBER_FUNCTIONS(prefix, suffix, base_write, base_read, ...)  \
  prefix void JsonWriteMembers(::JsonMemberWriter& m3JsonOut_) const suffix { \
    (void)m3JsonOut_;                                                         \
    base_write M3_JSON_FOR_EACH(M3_JSON_WRITE_ONE, __VA_ARGS__)               \
  }                                                                           \
  prefix void JsonReadMembers(::JsonMemberReader& m3JsonIn_) suffix {         \
    (void)m3JsonIn_;                                                          \
    base_read M3_JSON_FOR_EACH(M3_JSON_READ_ONE, __VA_ARGS__)                 \
  }

#define M3_JSON_MEMBERS(...) M3_JSON_MEMBER_FUNCTIONS(, , , , __VA_ARGS__)
#define M3_JSON_VIRTUAL_MEMBERS(...) M3_JSON_MEMBER_FUNCTIONS(virtual, , , , __VA_ARGS__)
#define M3_JSON_DERIVED_MEMBERS(Base, ...)                                 \
  M3_JSON_MEMBER_FUNCTIONS(, override, Base::JsonWriteMembers(m3JsonOut_); \
                           , Base::JsonReadMembers(m3JsonIn_);, __VA_ARGS__)
