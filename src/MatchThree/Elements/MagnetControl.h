#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/CoordinateInt.h"

namespace MatchThree {

class ItemMagnet;

// Magnets pull themselves along their line towards their partner, one line cell per hit; when a pair
// meets, both are matched out.
class MagnetControl : public BaseControl {
 public:
  explicit MagnetControl(MatchDataPool* level) : BaseControl(level) {}

  void update(float dTime) override;
  bool handleComplete() override;
  void readyBeforeInitChessBoard() override;

  // Appends the line cells between the magnet and its partner to the list and answers the list's size;
  // 0, with the list as it was, for an id no magnet has or a line that reaches no magnet.
  int32_t getMagneticLinePos(uint64_t magnetId, std::vector<CoordinateInt>& linePosList);

  void updateMagnetMove(float dTime);
  void checkMagnetExplode(ItemMagnet* itemMagnet);

 private:
  // Follows the line from the magnet; the magnet at its end, or null when the line breaks off or
  // runs longer than the board. Each line cell passed goes to cells when given.
  ItemMagnet* walkLine(const ItemMagnet* magnet, int32_t& count, std::vector<CoordinateInt>* cells) const;
  void moveMagnet(ItemMagnet* magnet, float dTime);
};

}  // namespace MatchThree
