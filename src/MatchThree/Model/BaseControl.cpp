/*
 * Gives controls a default update that ignores dTime and changes nothing.
 */
#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

void BaseControl::update(float dTime) { (void)dTime; }

}  // namespace MatchThree
