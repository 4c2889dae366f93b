/*
 * Carries Java calls to the installed runtime, converts their results strictly, and brings work
 * from other threads to the main thread. Class and object calls go through Require, which turns a
 * missing runtime into a JavaError. Posted work waits in one queue shared by the whole process
 * until the frame service runs Drain. The queue's mutex is held only to touch its fields, not
 * while work or host functions run, so work may itself post more.
 */
#include "platform/java/JavaBridge.h"

#include <charconv>
#include <deque>
#include <iterator>
#include <mutex>

#include "platform/host/FrameLoop.h"

namespace java {

namespace {

std::shared_ptr<Runtime>& Installed() {
  static std::shared_ptr<Runtime> runtime;
  return runtime;
}

Runtime& Require() {
  Runtime* runtime = Runtime::Current();
  if (!runtime) throw JavaError("no Java runtime on this host");
  return *runtime;
}

// The names follow the order of the alternatives in Value::Data, since the variant's index picks
// the entry; a change to one needs the same change to the other.
const char* KindName(const Value::Data& data) {
  static constexpr const char* kNames[] = {"null",  "boolean", "int",    "long",
                                           "float", "double",  "string", "object"};
  return kNames[data.index()];
}

[[noreturn]] void Mismatch(const Value& value, const char* wanted) {
  throw JavaError(std::string("Java result is ") + KindName(value.data) + ", not " + wanted);
}

// to_chars ignores the locale and gives the shortest text that reads back as the same number, so
// 0.5 is "0.5" everywhere.
template <class T>
std::string Number(T v) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

// The mutex guards both the work and serviceId; -1 means no frame service has been added.
struct Queue {
  std::mutex mutex;
  std::deque<std::function<void()>> work;
  int serviceId = -1;
};

Queue& MainQueue() {
  static Queue* queue = new Queue();  // never destroyed: Java threads may post during exit
  return *queue;
}

}  // namespace

bool Value::asBool() const {
  if (isNull()) return false;
  if (auto* v = std::get_if<bool>(&data)) return *v;
  Mismatch(*this, "boolean");
}

int32_t Value::asInt() const {
  if (isNull()) return 0;
  if (auto* v = std::get_if<int32_t>(&data)) return *v;
  Mismatch(*this, "int");
}

int64_t Value::asLong() const {
  if (isNull()) return 0;
  if (auto* v = std::get_if<int64_t>(&data)) return *v;
  // An int widens to long without loss, so it is accepted here; asInt does not take a long, which
  // might not fit.
  if (auto* v = std::get_if<int32_t>(&data)) return *v;
  Mismatch(*this, "long");
}

float Value::asFloat() const {
  if (isNull()) return 0;
  if (auto* v = std::get_if<float>(&data)) return *v;
  Mismatch(*this, "float");
}

double Value::asDouble() const {
  if (isNull()) return 0;
  if (auto* v = std::get_if<double>(&data)) return *v;
  if (auto* v = std::get_if<float>(&data)) return *v;
  Mismatch(*this, "double");
}

std::optional<std::string> Value::asString() const {
  if (isNull()) return std::nullopt;
  if (auto* v = std::get_if<std::string>(&data)) return *v;
  Mismatch(*this, "string");
}

ObjectRef Value::asObject() const {
  if (isNull()) return nullptr;
  if (auto* v = std::get_if<ObjectRef>(&data)) return *v;
  Mismatch(*this, "object");
}

// The suffixes keep kinds apart in records: an int 5 gives "5", a long 5 gives "5L" and a float
// 0.5 gives "0.5f". Quotes likewise tell the string "null" from a null.
std::string Value::describe() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(int32_t v) const { return Number(v); }
    std::string operator()(int64_t v) const { return Number(v) + "L"; }
    std::string operator()(float v) const { return Number(v) + "f"; }
    std::string operator()(double v) const { return Number(v); }
    std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
    std::string operator()(const ObjectRef& v) const { return "<" + v->className() + ">"; }
  };
  return std::visit(Visitor{}, data);
}

Runtime* Runtime::Current() { return Installed().get(); }

void Runtime::Install(std::shared_ptr<Runtime> runtime) { Installed() = std::move(runtime); }

Value JavaClass::CallStatic(const std::string& method, const Args& args) const {
  return Require().CallStatic(name_, method, args);
}

Value JavaClass::GetStatic(const std::string& field) const { return Require().GetStatic(name_, field); }

Value Call(const ObjectRef& target, const std::string& method, const Args& args) {
  Runtime& runtime = Require();
  // The runtime is looked up first, so on a host without Java the missing runtime is reported even
  // when the target is null too.
  if (!target) throw JavaError("Java call \"" + method + "\" on a null object");
  return runtime.Call(target, method, args);
}

void MainThread::Post(std::function<void()> work) {
  // An empty function is dropped here, because calling it in Drain would throw.
  if (!work) return;
  Queue& queue = MainQueue();
  std::lock_guard lock(queue.mutex);
  queue.work.push_back(std::move(work));
}

void MainThread::EnsurePump() {
  Queue& queue = MainQueue();
  int id;
  {
    std::lock_guard lock(queue.mutex);
    id = queue.serviceId;
  }
  // The stored id is checked with the host as well, so a pump whose service has gone is added
  // again.
  if (id >= 0 && host::HasFrameService(id)) return;
  id = host::AddFrameService(&MainThread::Drain);
  std::lock_guard lock(queue.mutex);
  queue.serviceId = id;
}

void MainThread::Drain() {
  Queue& queue = MainQueue();
  std::deque<std::function<void()>> ready;
  {
    std::lock_guard lock(queue.mutex);
    // Taking the whole queue in one swap lets the work run without the lock; a Post from inside it
    // would otherwise deadlock.
    ready.swap(queue.work);
  }
  // Work posted while this runs waits for the next frame.
  while (!ready.empty()) {
    auto work = std::move(ready.front());
    // The item leaves the list before it runs, so one that throws is not run again.
    ready.pop_front();
    try {
      work();
    } catch (...) {
      // The failure is the frame's; the answers behind it are not lost but run next frame, first.
      std::lock_guard lock(queue.mutex);
      // If A, B and C were taken, B throws and D was posted meanwhile, the queue becomes C, D and
      // the posting order holds.
      queue.work.insert(queue.work.begin(), std::make_move_iterator(ready.begin()),
                        std::make_move_iterator(ready.end()));
      throw;
    }
  }
}

size_t MainThread::Pending() {
  Queue& queue = MainQueue();
  std::lock_guard lock(queue.mutex);
  return queue.work.size();
}

void MainThread::Reset() {
  Queue& queue = MainQueue();
  std::lock_guard lock(queue.mutex);
  queue.work.clear();
  queue.serviceId = -1;
}

}  // namespace java
