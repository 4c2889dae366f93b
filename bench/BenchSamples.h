// The bundled sample levels and rules, read from the source tree by every benchmark program.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "MatchThree/Model/MatchConfig.h"

namespace benchsamples {

inline std::string readSample(const char* name) {
  std::ifstream in(std::string(M3_SOURCE_DIR) + "/data/levels/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The default rules, loaded once per program.
inline void loadRules() {
  static const bool loaded = [] {
    MatchThree::MatchConfig::Cof_SetConfigData(
        std::filesystem::path(std::string(M3_SOURCE_DIR) + "/data/rules/default.yaml"));
    return true;
  }();
  (void)loaded;
}

}  // namespace benchsamples
