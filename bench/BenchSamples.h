// The bundled sample levels and rules, read from the source tree by every benchmark program.
#pragma once

#include <cstdlib>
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

// A sample file name from the environment variable, or the fallback; lets one program measure another
// sample without a rebuild.
inline const char* sampleFromEnv(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0' ? value : fallback;
}

// The rules, loaded once per program: default.yaml, or the rules file named by M3_BENCH_RULES.
inline void loadRules() {
  static const bool loaded = [] {
    MatchThree::MatchConfig::Cof_SetConfigData(std::filesystem::path(
        std::string(M3_SOURCE_DIR) + "/data/rules/" + sampleFromEnv("M3_BENCH_RULES", "default.yaml")));
    return true;
  }();
  (void)loaded;
}

}  // namespace benchsamples
