/*
 * Ends an operation through Succeed or Fail, which leave an already ended one untouched, so the
 * first outcome stands.
 */
#include "platform/packages/PackageOperation.h"

#include <utility>

namespace packages {

const char* StatusName(OperationStatus status) {
  switch (status) {
    case OperationStatus::None:
      return "None";
    case OperationStatus::Processing:
      return "Processing";
    case OperationStatus::Succeeded:
      return "Succeeded";
    case OperationStatus::Failed:
      return "Failed";
  }
  return "Unknown";
}

void Operation::Succeed() {
  if (IsDone()) return;
  status_ = OperationStatus::Succeeded;
  progress_ = 1;
}

void Operation::Fail(std::string error) {
  if (IsDone()) return;
  status_ = OperationStatus::Failed;
  error_ = std::move(error);
  progress_ = 1;
}

void CustomOperation::Abort() {
  // An operation still at None is ignored too, so OnAbort runs only for one in progress.
  if (Status() != OperationStatus::Processing) return;
  OnAbort();
  // If OnAbort already ended the operation through SetFinished, that result stays.
  Fail("aborted");
}

void CustomOperation::SetFinished(bool succeeded, std::string error) {
  if (succeeded) {
    Succeed();
  } else {
    Fail(std::move(error));
  }
}

}  // namespace packages
