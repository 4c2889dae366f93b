/*
 * Builds the one shared counter on the first getInstance call.
 */
#include "MatchThree/Model/MatchUUIDCreator.h"

namespace MatchThree {

MatchUUIDCreator& MatchUUIDCreator::getInstance() {
  static MatchUUIDCreator s_MatchUUIDCreator;
  return s_MatchUUIDCreator;
}

}  // namespace MatchThree
