#include "platform/java/FakeJavaRuntime.h"

namespace java {

// The object is also held in made_, because tags_ is keyed by its address: if it were freed, a
// later object at the same address could take over its tag.
ObjectRef FakeJavaRuntime::NewObject(const std::string& className, const std::string& tag) {
  auto object = std::make_shared<Object>(className);
  tags_[object.get()] = tag;
  made_.push_back(object);
  return object;
}

void FakeJavaRuntime::OnStatic(const std::string& className, const std::string& method, Handler handler) {
  handlers_[className + "::" + method] = std::move(handler);
}

void FakeJavaRuntime::OnField(const std::string& className, const std::string& field, Value value) {
  fields_[className + "::" + field] = std::move(value);
}

// The key is built from the tag, not from the object, so two objects given the same tag share
// their handlers.
void FakeJavaRuntime::On(const ObjectRef& target, const std::string& method, Handler handler) {
  handlers_[TagOf(target.get()) + "." + method] = std::move(handler);
}

std::vector<std::string> FakeJavaRuntime::texts() const {
  std::vector<std::string> out;
  for (const Record& record : records_) out.push_back(record.text);
  return out;
}

std::vector<FakeJavaRuntime::Record> FakeJavaRuntime::recordsOf(const std::string& method) const {
  std::vector<Record> out;
  for (const Record& record : records_)
    if (record.method == method) out.push_back(record);
  return out;
}

// Objects not made by NewObject, such as an application's proxy, have no tag and show as their
// class name in angle brackets.
std::string FakeJavaRuntime::TagOf(const Object* object) const {
  auto it = tags_.find(object);
  if (it != tags_.end()) return it->second;
  return "<" + object->className() + ">";
}

void FakeJavaRuntime::Note(std::string target, const std::string& method, const Args& args, bool isStatic) {
  std::string text = target + "." + method + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) text += ", ";
    const auto* object = std::get_if<ObjectRef>(&args[i].data);
    text += object ? TagOf(object->get()) : args[i].describe();
  }
  text += ")";
  // The text is built before this line because target is moved into the record here.
  records_.push_back(Record{std::move(target), method, args, isStatic, std::move(text)});
}

Value FakeJavaRuntime::Answer(const std::string& key, const Args& args) {
  auto it = handlers_.find(key);
  if (it == handlers_.end() || !it->second) return {};
  // A copy: the handler may script the fake again.
  Handler handler = it->second;
  return handler(args);
}

Value FakeJavaRuntime::CallStatic(const std::string& className, const std::string& method, const Args& args) {
  Note(className, method, args, true);
  return Answer(className + "::" + method, args);
}

Value FakeJavaRuntime::GetStatic(const std::string& className, const std::string& field) {
  // A field read is noted with no arguments, so reading FIELD of class A gives the text
  // "A.FIELD()".
  Note(className, field, {}, true);
  auto it = fields_.find(className + "::" + field);
  return it == fields_.end() ? Value{} : it->second;
}

Value FakeJavaRuntime::Call(const ObjectRef& target, const std::string& method, const Args& args) {
  std::string tag = TagOf(target.get());
  Note(tag, method, args, false);
  return Answer(tag + "." + method, args);
}

}  // namespace java
