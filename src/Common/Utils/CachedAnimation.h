#pragma once

#include <cstdint>
#include <string_view>

namespace Match3::Util {

// Animator state hashes by name, each computed once.
class CachedAnimation {
 public:
  CachedAnimation() = delete;
  static int32_t AnimatorStringToHash(std::string_view name);
};

}  // namespace Match3::Util
