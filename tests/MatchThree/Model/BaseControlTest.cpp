/*
 * Calls the default hooks of BaseControl in one run and fixes their two answers, true from
 * handleComplete and false from afterHandleComplete, along with a name that is empty until set.
 */
#include <gtest/gtest.h>

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {
namespace {

TEST(BaseControlTest, DefaultsNeitherDelayNorProlongATurn) {
  BaseControl control;
  EXPECT_EQ(control.getName(), "");
  control.initData();
  control.readyBeforeInitChessBoard();
  control.readyAfterInitChessBoard();
  control.update(0.016f);
  control.happenConsumeStep();
  EXPECT_TRUE(control.handleComplete());
  EXPECT_FALSE(control.afterHandleComplete());
  control.deleteData();
  control.setName("MatchControl");
  EXPECT_EQ(control.getName(), "MatchControl");
}

}  // namespace
}  // namespace MatchThree
