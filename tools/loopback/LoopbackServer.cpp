/*
 * Runs an HTTP server on a background thread and routes GET and POST requests by exact path to
 * registered handlers. The constructor binds the port, starts the thread and waits until the
 * server runs, so a constructed object can take requests at once. The handler map and request log
 * are shared between the owner and the serving threads, so one mutex guards both.
 */
#include "tools/loopback/LoopbackServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace loopback {

struct LoopbackServer::Impl {
  httplib::Server server;
  std::thread thread;
  mutable std::mutex mutex;
  std::map<std::string, Handler> handlers;
  std::vector<Received> received;

  void Serve(const httplib::Request& req, httplib::Response& res) {
    Received r{req.method, req.path, req.body, req.get_header_value("Content-Type")};
    // The handler is copied out under the lock and called after it is released, so a slow one
    // holds up no other caller, and it may itself call on() or received(). The request is logged
    // first, so those answered with 404 appear in received() too.
    Handler handler;
    {
      std::lock_guard<std::mutex> lock(mutex);
      received.push_back(r);
      auto it = handlers.find(req.path);
      if (it != handlers.end()) handler = it->second;
    }
    if (!handler) {
      res.status = 404;
      return;
    }
    const Reply reply = handler(r);
    if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
    res.status = reply.status;
    if (!reply.location.empty()) res.set_header("Location", reply.location);
    // Responses with status 204 or 304 carry no body in HTTP, so none is set for them.
    if (reply.status != 204 && reply.status != 304) res.set_content(reply.body, reply.contentType.c_str());
  }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
  // The client must reach the loopback server itself, never a proxy named by the environment.
  for (const char* name :
       {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
    unsetenv(name);
  Impl* impl = impl_.get();
  auto serve = [impl](const httplib::Request& req, httplib::Response& res) { impl->Serve(req, res); };
  // One request per connection, so stopping never waits for an idle kept-alive connection.
  impl->server.set_keep_alive_max_count(1);
  impl->server.Get(".*", serve);
  impl->server.Post(".*", serve);
  // Binding before the thread starts makes the port known here, and a failed bind throws while
  // there is no thread to join.
  port_ = impl->server.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
  impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
  while (!impl->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  // stop() ends the listen loop, which lets join() return; only then may Impl be freed, since the
  // thread uses it through a raw pointer.
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

void LoopbackServer::on(const std::string& path, Handler handler) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->handlers[path] = std::move(handler);
}

void LoopbackServer::on(const std::string& path, Reply reply) {
  on(path, [reply](const Received&) { return reply; });
}

std::string LoopbackServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<LoopbackServer::Received> LoopbackServer::received() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->received;
}

int LoopbackServer::UnusedPort() {
  // Bind a port and close it again without listening.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("cannot make a socket");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(addr);
  // Port 0 in the zeroed address lets the system choose; getsockname then reads the chosen port
  // back into addr.
  const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
                  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0;
  close(fd);
  if (!ok) throw std::runtime_error("cannot bind a loopback port");
  return ntohs(addr.sin_port);
}

}  // namespace loopback
