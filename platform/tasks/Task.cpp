/*
 * Logs errors that no awaiter will receive and supplies an already finished task.
 */
#include "platform/tasks/Task.h"

#include <string>

#include "platform/host/HostLog.h"

namespace tasks {

namespace detail {

void ReportUnobserved(std::exception_ptr error) noexcept {
  try {
    // An exception_ptr cannot be inspected directly; rethrowing lets the handlers reach what().
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    host::LogException(std::string("Unobserved task error: ") + e.what());
  } catch (...) {
    host::LogException("Unobserved task error");
  }
}

}  // namespace detail

Task<> CompletedTask() { co_return; }

}  // namespace tasks
