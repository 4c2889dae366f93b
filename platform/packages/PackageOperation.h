#pragma once

#include <cstdint>
#include <string>

#include "platform/tasks/Scheduler.h"

// Operations of the resource package layer: something that runs over frames and ends as succeeded or
// failed. Every operation is awaitable with tasks::WaitFor; its status changes on the main thread.
namespace packages {

enum class OperationStatus : int32_t { None = 0, Processing = 1, Succeeded = 2, Failed = 3 };

// "None", "Processing", "Succeeded", "Failed".
const char* StatusName(OperationStatus status);

class Operation : public tasks::IOperation {
 public:
  Operation() = default;
  virtual ~Operation() = default;
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;

  OperationStatus Status() const { return status_; }
  // What went wrong; empty unless the operation failed.
  const std::string& Error() const { return error_; }
  // From 0 to 1; 1 once the operation has ended.
  float Progress() const { return progress_; }
  // Succeeded or failed.
  bool IsDone() const override {
    return status_ == OperationStatus::Succeeded || status_ == OperationStatus::Failed;
  }

  // Layer internals: the operation's own code moves it along.
  void MarkProcessing() { status_ = OperationStatus::Processing; }
  void SetProgress(float progress) { progress_ = progress; }
  // Ends the operation (nothing when it has ended already).
  void Succeed();
  void Fail(std::string error);

 private:
  OperationStatus status_ = OperationStatus::None;
  std::string error_;
  float progress_ = 0;
};

// An operation written by the layer's users. The manager's operation system starts it once (OnStart),
// then calls OnUpdate once per frame while it is processing; Abort ends it as failed. Handed to
// Manager::StartOperation.
class CustomOperation : public Operation {
 public:
  // Ends a processing operation as failed "aborted" after OnAbort; nothing otherwise.
  void Abort();

 protected:
  virtual void OnStart() = 0;
  virtual void OnUpdate(float deltaTime) = 0;
  virtual void OnAbort() = 0;
  // Ends the operation from its own code.
  void SetFinished(bool succeeded, std::string error = {});

 private:
  friend class Manager;
  bool started_ = false;
};

}  // namespace packages
