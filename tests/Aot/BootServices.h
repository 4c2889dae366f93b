#pragma once

#include <string>

#include "Aot/Encrypt/Encrypt.h"
#include "support/LoopbackServer.h"
#include "support/PackageServer.h"

namespace aottest {

// The peers of the boot road on loopback servers: the router and the hot-update check on one, the
// resource server on the other. The check sends the resource server's address.
class BootServices {
 public:
  BootServices() {
    services_.on("/get_router", Scrambled(R"({"status":0,"router_list":[{"key":"hot_update_check","url":")" +
                                          services_.url("/check") + "\"}]}"));
    checkAnswers(false);
  }

  // The game options that route the production environment to these services.
  std::string options() const {
    return R"({"identifier":"com.velmora.m3","channel":"GP","serviceEnv":"awsgold","serviceList":["awsgold"],)"
           R"("domains":[{"name":"awsgold","baseUrl":")" +
           services_.url() + R"(","routerUrlPath":"get_router"}]})";
  }
  void checkAnswers(bool forceUpdate) {
    services_.on("/check",
                 Scrambled(std::string(R"({"status":0,"is_force_update":)") +
                           (forceUpdate ? "true" : "false") + R"(,"url":")" + resources_.url() + "\"}"));
  }
  testsupport::PackageServer& resources() { return resources_; }

 private:
  static testsupport::LoopbackServer::Reply Scrambled(const std::string& json) {
    return testsupport::LoopbackServer::Reply::With(200, Encrypt::Encode(json));
  }
  testsupport::LoopbackServer services_;
  testsupport::PackageServer resources_;
};

}  // namespace aottest
