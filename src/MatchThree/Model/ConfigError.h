#pragma once

#include <string>
#include <utility>

#include "MatchThree/Model/KeyedValueError.h"

namespace MatchThree {

// A rules configuration that cannot be used.
class ConfigError : public KeyedValueError {
 public:
  ConfigError(std::string key, std::string value, const std::string& reason)
      : KeyedValueError("rules configuration", std::move(key), std::move(value), reason) {}
};

}  // namespace MatchThree
