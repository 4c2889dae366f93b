#pragma once

#include <cstdint>

namespace Match3 {

// Which build of the game this is: a market (global or China) on a platform.
class PlatformVariants {
 public:
  enum PlatformVar : uint8_t {
    AndroidGlobal = 2,
    AndroidChina = 4,
    iOSGlobal = 8,
    iOSChina = 16,
    AnyGlobal = AndroidGlobal | iOSGlobal,
    AnyChina = AndroidChina | iOSChina,
  };

  // Set by the application; nothing here sets it.
  static inline PlatformVar Current = static_cast<PlatformVar>(0);

  // Whether `platformVar` shares a flag with Current.
  static bool IsMatch(PlatformVar platformVar) { return (platformVar & Current) != 0; }
};

}  // namespace Match3
