#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/java/JavaBridge.h"

namespace java {

// A scriptable Java runtime for tests: it records every call in order and answers from handlers set by
// the test; an unscripted call or field answers null. Used from one thread at a time.
class FakeJavaRuntime : public Runtime {
 public:
  struct Record {
    // The class name for static calls and field reads, else the target object's tag.
    std::string target;
    std::string method;
    Args args;
    bool isStatic = false;
    // "target.method(arg, ...)", the arguments as Value::describe gives them (objects by tag).
    std::string text;
  };
  using Handler = std::function<Value(const Args& args)>;

  // A plain Java object of `className`, shown in the records as `tag`.
  ObjectRef NewObject(const std::string& className, const std::string& tag);

  void OnStatic(const std::string& className, const std::string& method, Handler handler);
  void OnField(const std::string& className, const std::string& field, Value value);
  void On(const ObjectRef& target, const std::string& method, Handler handler);

  const std::vector<Record>& records() const { return records_; }
  // The texts of the records, in order.
  std::vector<std::string> texts() const;
  std::vector<Record> recordsOf(const std::string& method) const;
  void clearRecords() { records_.clear(); }

  Value CallStatic(const std::string& className, const std::string& method, const Args& args) override;
  Value GetStatic(const std::string& className, const std::string& field) override;
  Value Call(const ObjectRef& target, const std::string& method, const Args& args) override;

 private:
  std::string TagOf(const Object* object) const;
  void Note(std::string target, const std::string& method, const Args& args, bool isStatic);
  Value Answer(const std::string& key, const Args& args);

  std::vector<Record> records_;
  std::map<std::string, Handler> handlers_;
  std::map<std::string, Value> fields_;
  std::map<const Object*, std::string> tags_;
  std::vector<ObjectRef> made_;
};

}  // namespace java
