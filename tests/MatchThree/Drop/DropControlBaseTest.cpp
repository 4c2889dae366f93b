#include <gtest/gtest.h>

#include "MatchThree/Drop/DropControlBase.h"
#include "MatchThree/Drop/DropControlV2.h"
#include "MatchThree/Drop/DropControlV3.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace {

using namespace MatchThree;

TEST(DropControlBaseTest, BothModelsStayBusyWhileTheGlobalDropLockIsHeld) {
  MatchDataPool level;
  DropControlV2 v2(&level);
  DropControlV3 v3(&level);
  for (DropControlBase* drop : {static_cast<DropControlBase*>(&v2), static_cast<DropControlBase*>(&v3)}) {
    EXPECT_TRUE(drop->handleComplete());
    level.increaseGlobalDropLock();
    EXPECT_FALSE(drop->handleComplete());
    level.decreaseGlobalDropLock();
    EXPECT_TRUE(drop->handleComplete());
  }
}

}  // namespace
