#pragma once

#include <vector>

#include "MatchThree/Messages/MsgDispatch.h"
#include "MatchThree/Messages/MsgShapes.h"

namespace MatchThree {

// Every message of one type that carries an item list, as its item (null for a bare list) and a copy of
// the list made while it was delivered.
class SpreadCapture : public MsgDispatchDelegate {
 public:
  struct Post {
    ItemBase* item = nullptr;
    std::vector<ItemBase*> items;
  };

  explicit SpreadCapture(MsgDispatchType type) : type(type) {
    MsgDispatch::getInstance()->registMsgReceive(this);
  }
  ~SpreadCapture() override { MsgDispatch::getInstance()->removeMsgReceive(this); }
  SpreadCapture(const SpreadCapture&) = delete;
  SpreadCapture& operator=(const SpreadCapture&) = delete;

  void receiveMsg(MsgDispatchType msg, MsgBase* data) override {
    if (msg != type) return;
    Post post;
    if (auto* withItem = dynamic_cast<MsgItemAndItemList*>(data)) post.item = withItem->targetItem;
    if (auto* list = dynamic_cast<MsgItemList*>(data); list != nullptr && list->itemList != nullptr)
      post.items = *list->itemList;
    posts.push_back(post);
  }

  MsgDispatchType type;
  std::vector<Post> posts;
};

}  // namespace MatchThree
