#pragma once

#include <string>
#include <utility>

#include "MatchThree/Model/KeyedValueError.h"

namespace MatchThree {

// A level text that cannot be loaded. The key is a path into the text, such as "element[3][2][4]".
class LevelDataError : public KeyedValueError {
 public:
  LevelDataError(std::string key, std::string value, const std::string& reason)
      : KeyedValueError("level text", std::move(key), std::move(value), reason) {}
};

}  // namespace MatchThree
