#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

// GCC 12 reports copies of a std::variant holding a string out of an initializer list (every argument
// list below) as maybe-uninitialized; it is a known false report, silenced for the files using the bridge.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// A small stand-in for the Android Java bridge: static calls and field reads on a class by name, calls on
// objects, and interface proxies that Java code can call back. The calls go to the installed runtime
// (on a device, the native bridge; in tests, FakeJavaRuntime); without one every call throws JavaError.
namespace java {

class JavaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Proxy;

// A Java object as the application sees it: an opaque handle with its class name. A proxy made by the
// application is also an object, so that it can be passed to Java.
class Object {
 public:
  explicit Object(std::string className) : className_(std::move(className)) {}
  virtual ~Object() = default;
  const std::string& className() const { return className_; }
  // The proxy behind this object, or null for a plain Java object.
  virtual Proxy* asProxy() { return nullptr; }

 private:
  std::string className_;
};

using ObjectRef = std::shared_ptr<Object>;

// One argument or result of a Java call. Null is a Java null (object, string or no value).
struct Value {
  using Data = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, ObjectRef>;
  Data data;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool v) : data(v) {}
  Value(int32_t v) : data(v) {}
  Value(int64_t v) : data(v) {}
  Value(float v) : data(v) {}
  Value(double v) : data(v) {}
  Value(const char* v) {
    if (v) data = std::string(v);
  }
  Value(std::string v) : data(std::move(v)) {}
  Value(const std::optional<std::string>& v) {
    if (v) data = *v;
  }
  Value(ObjectRef v) {
    if (v) data = std::move(v);
  }

  bool isNull() const { return std::holds_alternative<std::monostate>(data); }
  // Conversions of results; null gives false, 0 or none. A value of another kind throws JavaError.
  bool asBool() const;
  int32_t asInt() const;
  int64_t asLong() const;
  float asFloat() const;
  double asDouble() const;
  std::optional<std::string> asString() const;
  ObjectRef asObject() const;

  // For records and messages: null, true, 5, 5L, 0.5f, 0.5, "text", <class name>.
  std::string describe() const;
  bool operator==(const Value& other) const { return data == other.data; }
};

using Args = std::vector<Value>;

// An application object implementing a Java interface: Java calls its methods by name.
class Proxy : public Object {
 public:
  explicit Proxy(std::string interfaceName) : Object(std::move(interfaceName)) {}
  Proxy* asProxy() override { return this; }
  const std::string& interfaceName() const { return className(); }
  // Called by Java, on whichever thread it chooses. An unknown method gives null.
  virtual Value Invoke(const std::string& method, const Args& args) = 0;
};

// What carries the calls to Java.
class Runtime {
 public:
  virtual ~Runtime() = default;
  virtual Value CallStatic(const std::string& className, const std::string& method, const Args& args) = 0;
  virtual Value GetStatic(const std::string& className, const std::string& field) = 0;
  virtual Value Call(const ObjectRef& target, const std::string& method, const Args& args) = 0;

  // The runtime in use, or null on a host without Java. Installing none takes it away.
  static Runtime* Current();
  static void Install(std::shared_ptr<Runtime> runtime);
};

// A Java class bound by name.
class JavaClass {
 public:
  explicit JavaClass(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  Value CallStatic(const std::string& method, const Args& args = {}) const;
  Value GetStatic(const std::string& field) const;

 private:
  std::string name_;
};

// Calls `method` on `target`; a null target throws JavaError (Java's null-pointer failure).
Value Call(const ObjectRef& target, const std::string& method, const Args& args = {});

// Hands work to the host's main thread: answers that Java gives on its own threads are posted here and
// run at the start of the next frame, in the order posted. Post may be called from any thread;
// EnsurePump must be called on the main thread (done when a proxy is made).
class MainThread {
 public:
  MainThread() = delete;
  static void Post(std::function<void()> work);
  static void EnsurePump();
  // Runs what was posted so far; the frame service calls it.
  static void Drain();
  static size_t Pending();
  // Drops what was posted and forgets the pump; for tests.
  static void Reset();
};

}  // namespace java
