#pragma once

#include <memory>

#include "platform/java/FakeJavaRuntime.h"

namespace testsupport {

// Installs a fresh recording Java runtime for one test and takes it away afterwards (with any work still
// posted to the main thread). Make it after the ScopedHost.
class ScopedJava {
 public:
  ScopedJava() : fake_(std::make_shared<java::FakeJavaRuntime>()) {
    java::MainThread::Reset();
    java::Runtime::Install(fake_);
  }
  ~ScopedJava() {
    java::Runtime::Install(nullptr);
    java::MainThread::Reset();
  }
  ScopedJava(const ScopedJava&) = delete;
  ScopedJava& operator=(const ScopedJava&) = delete;

  java::FakeJavaRuntime& fake() { return *fake_; }
  java::FakeJavaRuntime* operator->() { return fake_.get(); }

 private:
  std::shared_ptr<java::FakeJavaRuntime> fake_;
};

}  // namespace testsupport
