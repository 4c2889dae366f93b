#pragma once

#include "Aot/Encrypt/Encrypt.h"
#include "Aot/Internal/GameOptionsSetting.h"
#include "Aot/Starter/LocalConfig.h"
#include "support/ScopedHost.h"

namespace aottest {

// A fresh host and fresh boot-layer state (options, debug switches, scrambler) for one test.
class BootState {
 public:
  BootState() { Reset(); }
  ~BootState() { Reset(); }
  BootState(const BootState&) = delete;
  BootState& operator=(const BootState&) = delete;

  const testsupport::ScopedHost& host() const { return host_; }
  // Writes the options resource.
  void writeOptions(const std::string& json) const {
    host_.writeFile("Resources/GameOptionsSetting.json", json);
  }

 private:
  static void Reset() {
    GameOptionsSetting::ResetForTests();
    LocalConfig::ResetForTests();
    Encrypt::ApplySettings(Encrypt::DefaultSettings());
  }
  testsupport::ScopedHost host_;
};

}  // namespace aottest
