#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "MatchThree/Director/SkillHandlerBase.h"
#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

// Holds the level's skill handlers and drives them. Nothing adds a handler, so every operation finds an
// empty list: the skill step does nothing and no progress is reported.
class SkillManager : public BaseControl {
 public:
  explicit SkillManager(MatchDataPool* level) : BaseControl(level) {}

  void deleteData() override { skillHandlerList.clear(); }
  void happenConsumeStep() override;

  // True when some handler fired; needTime is the longest wait they report.
  bool skillHandle(float& needTime);
  bool skillRestore(float& needTime);
  float getSkillProgress() const;
  void completePiecesCollectWithChain(MatchChain* chain);
  void completePiecesCollect(Pieces* pieces);
  void setCollectProgress(int32_t count);
  int32_t getPiecesCollectCount() const;

  const std::vector<std::unique_ptr<SkillHandlerBase>>& getSkillHandlerList() const {
    return skillHandlerList;
  }

 private:
  void postProgress() const;

  std::vector<std::unique_ptr<SkillHandlerBase>> skillHandlerList;
};

}  // namespace MatchThree
