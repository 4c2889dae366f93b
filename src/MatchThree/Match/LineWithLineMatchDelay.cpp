/*
 * Sets up the record of two combined lines with the centre, the partner's cell and a separate id
 * for each of the four half beams.
 */
#include "MatchThree/Match/LineWithLineMatchDelay.h"

#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchUUIDCreator.h"

namespace MatchThree {

void LineWithLineMatchDelay::setData(int32_t centerColumn, int32_t centerRow, int32_t otherColumn,
                                     int32_t otherRow) {
  MatchEffectDelay::setData(centerColumn, centerRow, MatchConfig::Cof_LineWithLineWaitTime_1);
  OtherColumn = otherColumn;
  OtherRow = otherRow;
  for (uint64_t* id : {&left_id, &right_id, &top_id, &bottom_id})
    *id = MatchUUIDCreator::getInstance().getUUID();
}

void LineWithLineMatchDelay::reset() {
  MatchEffectDelay::reset();
  MatchStep = 0;
  // Column 0 and row 0 are real cells, so -1 marks no partner.
  OtherColumn = OtherRow = -1;
  left_id = right_id = top_id = bottom_id = 0;
}

}  // namespace MatchThree
