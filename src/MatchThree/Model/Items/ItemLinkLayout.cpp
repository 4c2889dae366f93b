#include "MatchThree/Model/Items/ItemLinkLayout.h"

#include <stdexcept>
#include <string>

namespace MatchThree::ItemLinkLayout {

void checkLevelValue(const char* kind, const char* what, int64_t value, int64_t lo, int64_t hi) {
  if (value >= lo && value <= hi) return;
  throw std::out_of_range(std::string(kind) + " " + what + " " + std::to_string(value) + " outside " +
                          std::to_string(lo) + ".." + std::to_string(hi));
}

}  // namespace MatchThree::ItemLinkLayout
