#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/tasks/Scheduler.h"

// The HTTP client: transfers run on one shared libcurl multi handle that the host's frame loop moves
// forward once per frame (a frame service added while transfers are in flight). Nothing blocks and no
// thread is started: a transfer completes in some later frame, and tasks await it with tasks::WaitFor.
// Only http and https are spoken, for the first address and for every redirect. Main thread only.
namespace http {

struct Request;
class Transfer;
std::shared_ptr<Transfer> Send(Request request);

enum class Method { Get = 0, Post = 1 };

// How a transfer ended.
enum class Result {
  InProgress = 0,
  Success = 1,              // a reply came; its status may be anything below 400
  ConnectionError = 2,      // no usable reply: bad address, refused, unreachable, time-out, TLS, redirects
  ProtocolError = 3,        // the server answered with a status of 400 or more
  DataProcessingError = 4,  // the reply could not be taken (larger than the limit)
};

struct Header {
  std::string name;
  std::string value;
};

struct Request {
  Method method = Method::Get;
  std::string url;
  std::vector<Header> headers;
  // Sent as it stands for Post (no transformation, no character set conversion).
  std::string body;
  // Limit on the whole transfer in seconds; 0 or less means none.
  double timeoutSeconds = 0;
  // Limit on making the connection in seconds; 0 or less leaves it to the whole-transfer limit.
  double connectTimeoutSeconds = 0;
  // Redirects followed (http and https only); 0 follows none and hands back the 3xx reply.
  int32_t maxRedirects = 32;
  // A reply body larger than this ends the transfer with DataProcessingError.
  size_t maxResponseBytes = size_t{64} << 20;
};

// A GET of `url` with the defaults above.
Request Get(std::string url);
// A POST of `body` to `url` with the given Content-Type header (none when empty) and time-out.
Request Post(std::string url, std::string body, std::string contentType = {}, double timeoutSeconds = 0);

// One transfer. Owned by the caller and, while in flight, by the client, so dropping it early does not
// stop it (call Abort for that).
class Transfer final : public tasks::IOperation {
 public:
  bool IsDone() const override { return result_ != Result::InProgress; }
  Result result() const { return result_; }
  // The last reply's HTTP status; 0 when no reply came.
  int64_t responseCode() const { return responseCode_; }
  // The reply body as received.
  const std::string& text() const { return text_; }
  // What went wrong, for a log line; empty on success. Never holds the request's headers or body.
  const std::string& error() const { return error_; }
  // The address the transfer was made to (as requested).
  const std::string& url() const { return url_; }

  // Ends a transfer in flight as a ConnectionError "Request aborted"; nothing for one already done.
  void Abort();

  // Made by Send only.
  struct Private;
  Transfer(const Private&, std::string url);
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

 private:
  friend struct ClientAccess;
  friend std::shared_ptr<Transfer> Send(Request request);
  void Finish(Result result, int64_t code, std::string error);
  // False (and the transfer marked as overflowed) when the body would pass the limit.
  bool AppendBody(const char* data, size_t length);

  std::string url_;
  std::string body_;
  std::string text_;
  std::string error_;
  Result result_ = Result::InProgress;
  int64_t responseCode_ = 0;
  size_t maxResponseBytes_ = 0;
  bool overflow_ = false;
  void* easy_ = nullptr;     // CURL*
  void* headers_ = nullptr;  // curl_slist*
  char errorBuffer_[256] = {};
};

// Starts a transfer. A request that cannot be made at all (an address that is not an absolute http or
// https address, a header with a line break) is done at once with ConnectionError.
std::shared_ptr<Transfer> Send(Request request);

// Moves every transfer in flight forward without waiting; the frame service calls it once per frame.
void Pump();
// Transfers in flight.
size_t ActiveCount();
// Aborts every transfer in flight; for tests and shutdown.
void AbortAll();

// The address without user information, query and fragment, for log lines (these parts may carry
// secrets). Text that is not an address gives "(invalid address)".
std::string LoggableAddress(std::string_view url);

}  // namespace http
