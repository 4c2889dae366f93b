#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace loopback {

// An HTTP server on 127.0.0.1 at a free port, answering from its own thread while its owner runs: the
// only peer the client tests and the boot demo ever talk to. Paths without a handler get 404.
class LoopbackServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    int delayMs = 0;       // the handler waits this long before it answers
    std::string location;  // sent as the Location header when set

    static Reply With(int status, std::string body, int delayMs = 0) {
      Reply r;
      r.status = status;
      r.body = std::move(body);
      r.delayMs = delayMs;
      return r;
    }
    static Reply Redirect(std::string location) {
      Reply r;
      r.status = 302;
      r.location = std::move(location);
      return r;
    }
  };
  struct Received {
    std::string method;
    std::string path;
    std::string body;
    std::string contentType;
  };
  using Handler = std::function<Reply(const Received&)>;

  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Replies on `path` for GET and POST.
  void on(const std::string& path, Handler handler);
  void on(const std::string& path, Reply reply);

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by `path`.
  std::string url(std::string_view path = {}) const;
  // Every request taken so far, in arrival order.
  std::vector<Received> received() const;

  // A loopback port on which nothing listens (a server was there a moment ago).
  static int UnusedPort();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

}  // namespace loopback
