/*
 * Runs HTTP transfers side by side on one curl multi handle, driven by the frame loop. Send checks
 * a request, sets up its easy handle and adds the transfer to the active list; a frame service
 * then calls Pump, which moves data and finishes the transfers that are done. Requests that cannot
 * start come back as transfers already finished with an error, so callers have one way to read
 * results. The active list owns a reference to each transfer in flight, because curl holds raw
 * pointers into it. The shared state has no lock, so calls belong on one thread.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/host/FrameLoop.h"

namespace http {

// Defined only here, so code elsewhere cannot construct a Transfer, although make_shared needs a
// constructor it can reach.
struct Transfer::Private {};

// Gives the file's free functions a narrow way to Transfer's private members.
struct ClientAccess {
  static CURL* Easy(Transfer& t) { return static_cast<CURL*>(t.easy_); }
  static void Finish(Transfer& t, Result result, int64_t code, std::string error) {
    t.Finish(result, code, std::move(error));
  }
  static bool Overflowed(const Transfer& t) { return t.overflow_; }
  static const char* ErrorBuffer(const Transfer& t) { return t.errorBuffer_; }
  static bool Append(Transfer& t, const char* data, size_t length) { return t.AppendBody(data, length); }
};

namespace {

struct Client {
  CURLM* multi = nullptr;
  std::vector<std::shared_ptr<Transfer>> active;
  // 0 means that no frame service is registered.
  int serviceId = 0;

  Client() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
  }
  ~Client() {
    for (const std::shared_ptr<Transfer>& t : active) {
      // curl wants easy handles out of the multi handle before either is cleaned up, and clearing
      // the list may free the transfers.
      curl_multi_remove_handle(multi, ClientAccess::Easy(*t));
    }
    active.clear();
    curl_multi_cleanup(multi);
  }
};

Client& C() {
  static Client client;
  return client;
}

// Called after each Send; does nothing while the service is still registered.
void KeepServiceRunning() {
  Client& c = C();
  // A host reset drops the frame services; a lost service would leave the transfers hanging.
  if (c.serviceId == 0 || !host::HasFrameService(c.serviceId))
    c.serviceId = host::AddFrameService([] { Pump(); });
}

void StopServiceWhenIdle() {
  Client& c = C();
  if (c.active.empty() && c.serviceId != 0) {
    if (host::HasFrameService(c.serviceId)) host::RemoveFrameService(c.serviceId);
    c.serviceId = 0;
  }
}

// Takes a transfer out of the multi handle and the list in flight; false when it was not in flight.
bool Detach(Transfer* t) {
  Client& c = C();
  for (size_t i = 0; i < c.active.size(); ++i) {
    if (c.active[i].get() == t) {
      curl_multi_remove_handle(c.multi, ClientAccess::Easy(*t));
      c.active.erase(c.active.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

// Rounds up, so 0.0004 seconds becomes 1 and not 0, which curl takes as no timeout of the caller's
// own. Zero, negative and NaN give 0, and the cap keeps the value within a 32-bit long.
long Milliseconds(double seconds) {
  if (!(seconds > 0)) return 0;
  const double ms = std::ceil(seconds * 1000.0);
  const double cap = static_cast<double>(std::numeric_limits<int32_t>::max());
  return static_cast<long>(std::min(ms, cap));
}

bool HasLineBreakOrNul(std::string_view text) {
  // The explicit length of 3 keeps the NUL in the search set; a plain literal would end before it.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// The checked parts of an absolute http or https address.
struct ParsedUrl {
  bool ok = false;
  std::string scheme, host, port, path;
};

// Copies one part out and frees curl's string. A part that is absent, such as an unwritten port,
// comes back empty.
std::string Part(CURLU* u, CURLUPart part) {
  char* value = nullptr;
  std::string out;
  if (curl_url_get(u, part, &value, 0) == CURLUE_OK && value != nullptr) out = value;
  curl_free(value);
  return out;
}

ParsedUrl ParseUrl(std::string_view url) {
  ParsedUrl parsed;
  // c_str() below would cut the text at a NUL, so curl would check a different address from the
  // one given.
  if (url.empty() || url.find('\0') != std::string_view::npos) return parsed;
  CURLU* u = curl_url();
  if (u == nullptr) return parsed;
  const std::string text(url);
  // Without flags curl does not guess a scheme, so "example.com/a" fails here.
  if (curl_url_set(u, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
    parsed.scheme = Part(u, CURLUPART_SCHEME);
    parsed.host = Part(u, CURLUPART_HOST);
    parsed.port = Part(u, CURLUPART_PORT);
    parsed.path = Part(u, CURLUPART_PATH);
    parsed.ok = (parsed.scheme == "http" || parsed.scheme == "https") && !parsed.host.empty();
  }
  curl_url_cleanup(u);
  return parsed;
}

// Such a transfer has no easy handle and never enters the active list.
std::shared_ptr<Transfer> Failed(std::string url, std::string error) {
  auto t = std::make_shared<Transfer>(Transfer::Private{}, std::move(url));
  ClientAccess::Finish(*t, Result::ConnectionError, 0, std::move(error));
  return t;
}

}  // namespace

Transfer::Transfer(const Private&, std::string url) : url_(std::move(url)) {}

Transfer::~Transfer() {
  // The easy handle goes first, as it still refers to the header list.
  if (easy_ != nullptr) curl_easy_cleanup(static_cast<CURL*>(easy_));
  if (headers_ != nullptr) curl_slist_free_all(static_cast<curl_slist*>(headers_));
}

void Transfer::Finish(Result result, int64_t code, std::string error) {
  result_ = result;
  responseCode_ = code;
  error_ = std::move(error);
}

void Transfer::Abort() {
  if (IsDone()) return;
  // Keep this object alive while the client lets go of its reference.
  std::shared_ptr<Transfer> keep;
  for (const std::shared_ptr<Transfer>& t : C().active) {
    if (t.get() == this) keep = t;
  }
  // Detach may drop the last other reference; keep lets the lines after it still use this object.
  Detach(this);
  Finish(Result::ConnectionError, 0, "Request aborted");
  StopServiceWhenIdle();
}

namespace {

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  // Returning less than was offered makes curl stop with CURLE_WRITE_ERROR; Pump then looks at
  // overflow_ to learn the reason.
  return ClientAccess::Append(*t, data, size * count) ? size * count : 0;
}

}  // namespace

bool Transfer::AppendBody(const char* data, size_t length) {
  // Compares with the room left, which cannot wrap around: with a limit of 100 and 90 bytes held,
  // 20 more exceed 10 and are refused whole.
  if (length > maxResponseBytes_ - std::min(maxResponseBytes_, text_.size())) {
    overflow_ = true;
    return false;
  }
  text_.append(data, length);
  return true;
}

Request Get(std::string url) {
  Request r;
  r.url = std::move(url);
  return r;
}

Request Post(std::string url, std::string body, std::string contentType, double timeoutSeconds) {
  Request r;
  r.method = Method::Post;
  r.url = std::move(url);
  r.body = std::move(body);
  // With no content type given, curl adds its own default for a POST.
  if (!contentType.empty()) r.headers.push_back({"Content-Type", std::move(contentType)});
  r.timeoutSeconds = timeoutSeconds;
  return r;
}

std::shared_ptr<Transfer> Send(Request request) {
  if (!ParseUrl(request.url).ok) {
    return Failed(std::move(request.url),
                  "Cannot use the address: it is not an absolute http or https address");
  }
  for (const Header& h : request.headers) {
    // A line break would end the header early and turn the rest into another one; a colon would
    // move the end of the name.
    if (h.name.empty() || h.name.find(':') != std::string::npos || h.name.find(' ') != std::string::npos ||
        HasLineBreakOrNul(h.name) || HasLineBreakOrNul(h.value)) {
      return Failed(std::move(request.url), "Cannot use the request header \"" + h.name + "\"");
    }
  }

  Client& c = C();
  // Copies the address, since the failure paths below still move it out of the request.
  auto t = std::make_shared<Transfer>(Transfer::Private{}, request.url);
  CURL* easy = curl_easy_init();
  if (easy == nullptr) return Failed(std::move(request.url), "Cannot start a transfer");
  t->easy_ = easy;
  t->body_ = std::move(request.body);
  t->maxResponseBytes_ = request.maxResponseBytes;

  curl_slist* headers = nullptr;
  for (const Header& h : request.headers) {
    // "Name;" is curl's form for a header with an empty value.
    const std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
    headers = curl_slist_append(headers, line.c_str());
  }
  // No "100-continue" round trip before a body.
  headers = curl_slist_append(headers, "Expect:");
  t->headers_ = headers;

  curl_easy_setopt(easy, CURLOPT_URL, t->url().c_str());
  // Pump gets the transfer back from the easy handle through this pointer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // With no redirects allowed, following is switched off, so a 302 comes back as a Success with
  // that status instead of an error.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(request.maxRedirects, 0)));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer_);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(request.timeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  if (request.method == Method::Post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // curl does not copy these bytes, so they must stay in body_ until the transfer ends.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->body_.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body_.size()));
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }

  if (curl_multi_add_handle(c.multi, easy) != CURLM_OK) {
    // The local t is released on return, and its destructor frees the easy handle and headers.
    return Failed(std::move(request.url), "Cannot start a transfer");
  }
  c.active.push_back(t);
  KeepServiceRunning();
  return t;
}

// One step of all transfers, without waiting for the network. It runs once per service call and
// drops the service when the list is empty.
void Pump() {
  Client& c = C();
  if (c.active.empty()) {
    StopServiceWhenIdle();
    return;
  }
  int running = 0;
  curl_multi_perform(c.multi, &running);
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(c.multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // Read out now, because removing the handle in Detach makes msg invalid.
    CURL* easy = msg->easy_handle;
    const CURLcode code = msg->data.result;
    char* owner = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
    auto* t = reinterpret_cast<Transfer*>(owner);
    // Holds the transfer past Detach, which gives up the list's reference.
    std::shared_ptr<Transfer> keep;
    for (const std::shared_ptr<Transfer>& a : c.active) {
      if (a.get() == t) keep = a;
    }
    if (!keep) continue;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    Detach(t);
    // An error reply is its status, however long its body.
    if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && ClientAccess::Overflowed(*t) && status >= 400)) {
      if (status >= 400) {
        ClientAccess::Finish(*t, Result::ProtocolError, status, "HTTP error " + std::to_string(status));
      } else {
        ClientAccess::Finish(*t, Result::Success, status, {});
      }
    } else if (code == CURLE_WRITE_ERROR && ClientAccess::Overflowed(*t)) {
      ClientAccess::Finish(*t, Result::DataProcessingError, status, "The reply is larger than allowed");
    } else {
      const char* detail = ClientAccess::ErrorBuffer(*t);
      ClientAccess::Finish(*t, Result::ConnectionError, status,
                           detail[0] != '\0' ? std::string(detail) : std::string(curl_easy_strerror(code)));
    }
  }
  StopServiceWhenIdle();
}

size_t ActiveCount() { return C().active.size(); }

void AbortAll() {
  Client& c = C();
  // A copy, because each Abort erases from the active list.
  std::vector<std::shared_ptr<Transfer>> all = c.active;
  for (const std::shared_ptr<Transfer>& t : all) t->Abort();
}

// Rebuilds the address from scheme, host, port and path, so user name, password, query and
// fragment stay out of the log.
std::string LoggableAddress(std::string_view url) {
  const ParsedUrl p = ParseUrl(url);
  if (!p.ok) return "(invalid address)";
  std::string out = p.scheme + "://" + p.host;
  if (!p.port.empty()) out += ":" + p.port;
  out += p.path;
  return out;
}

}  // namespace http
