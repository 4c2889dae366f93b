/*
 * Holds the single LocalConfig in a function-local slot that Instance fills whenever it is empty.
 */
#include "Aot/Starter/LocalConfig.h"

#include <memory>

#include "Aot/Internal/GameOptionsSetting.h"

namespace {

std::unique_ptr<LocalConfig>& Slot() {
  static std::unique_ptr<LocalConfig> instance;
  return instance;
}

}  // namespace

LocalConfig::LocalConfig() { GameOptionsSetting::SetServerName(std::string("awsgold")); }

LocalConfig& LocalConfig::Instance() {
  std::unique_ptr<LocalConfig>& slot = Slot();
  if (!slot) slot.reset(new LocalConfig());
  return *slot;
}

// References obtained from Instance earlier must not be used afterwards.
void LocalConfig::ResetForTests() { Slot().reset(); }
