#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/OrderedMap.h"

namespace MatchThree {

class ItemCupHolder;

// Breaks a group of cup holders together once every holder of the group has lost all its levels.
class CupHolderControl : public BaseControl {
 public:
  using GroupList = OrderedMap<int32_t, std::vector<ItemCupHolder*>>;

  explicit CupHolderControl(MatchDataPool* level) : BaseControl(level) {}

  void readyBeforeInitChessBoard() override;
  void update(float dTime) override;
  void reserveForLevel(std::size_t cells) override;
  void deleteData() override;
  const GroupList& getAllCupHolders() const { return itemCupHolderGroupList; }

  // The holders of each group id, groups in the order their ids were first met.
  GroupList itemCupHolderGroupList;

 private:
  std::vector<int32_t> needRemoveGroupIDs;
};

}  // namespace MatchThree
