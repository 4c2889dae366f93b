// Loads arbitrary bytes as a rules configuration: a load either commits a checked configuration or
// throws ConfigError and changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "MatchThree/Model/MatchConfig.h"

using MatchThree::MatchConfig;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  MatchConfig::resetToDefaults();

  // The scalar rules take any text.
  const std::string_view view(text);
  (void)MatchConfig::intParse(view);
  (void)MatchConfig::boolParse(view);
  (void)MatchConfig::floatParse(view);

  std::istringstream input(text);
  try {
    MatchConfig::Cof_SetConfigData(input);
  } catch (const MatchThree::ConfigError&) {
    if (MatchConfig::HadSetConfig || !MatchConfig::Cof_Match_Bomb_Range.empty()) std::abort();
    return 0;
  }
  if (!MatchConfig::HadSetConfig) std::abort();
  for (const auto* rings : {&MatchConfig::Cof_Match_Bomb_Range, &MatchConfig::Cof_Match_BombWithBomb_Range}) {
    for (const auto& ring : *rings) {
      if (ring.size() % 2 != 0) std::abort();
    }
  }
  if (MatchConfig::Cof_StepToEffectWeight.size() != 4) std::abort();
  return 0;
}
