/*
 * Pins down how the message bus delivers: in registration order, before postMsg returns, with the
 * message reset once its receivers are done. ProbeMsg and the three Recorders write to one shared
 * log, so a test states its expectation as a single sequence of deliveries and resets. A
 * Recorder's onReceive hook lets a test change the receivers, the whitelist or the bus itself from
 * inside a delivery. The bus is a singleton, so the fixture destroys it before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MatchThree/Messages/MsgDispatch.h"

namespace MatchThree {
namespace {

MsgDispatchType type(int32_t number) { return static_cast<MsgDispatchType>(number); }

// Shared record of what happened, in order: "A:2" is receiver A given type 2, "reset:2" a reset of a type-2
// message.
using Log = std::vector<std::string>;

// Writes a log entry when reset, then runs the base Reset so that CommonData is still emptied as
// for an ordinary message.
class ProbeMsg : public MsgBase {
 public:
  ProbeMsg(int32_t number, Log& log) : MsgBase(type(number), 7u), log_(log) {}
  void Reset() override {
    log_.push_back("reset:" + std::to_string(static_cast<int32_t>(MsgType)));
    MsgBase::Reset();
  }

 private:
  Log& log_;
};

class Recorder : public MsgDispatchDelegate {
 public:
  Recorder(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  void receiveMsg(MsgDispatchType msg, MsgBase* msgData) override {
    // Logged before the hook runs, so entries from a nested post come after the delivery that
    // caused them.
    log_.push_back(name_ + ":" + std::to_string(static_cast<int32_t>(msg)));
    if (onReceive) onReceive(msg, msgData);
  }
  std::function<void(MsgDispatchType, MsgBase*)> onReceive;

 private:
  std::string name_;
  Log& log_;
};

class MsgDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override { MsgDispatch::destroyInstance(); }
  void TearDown() override { MsgDispatch::destroyInstance(); }

  MsgDispatch* bus() { return MsgDispatch::getInstance(); }
  // The message lives on the stack, which works because postMsg delivers before it returns; a
  // nested call gets a message of its own.
  void post(int32_t number) {
    ProbeMsg msg(number, log);
    bus()->postMsg(type(number), &msg);
  }

  Log log;
  Recorder a{"A", log};
  Recorder b{"B", log};
  Recorder c{"C", log};
};

TEST_F(MsgDispatchTest, DeliversInRegistrationOrderOnceEachThenResets) {
  bus()->registMsgReceive(&a);
  bus()->registMsgReceive(&b);
  // A repeated registration, a null receiver and the removal of an unregistered one must all leave
  // the list at A, B.
  bus()->registMsgReceive(&a);
  bus()->registMsgReceive(nullptr);
  bus()->removeMsgReceive(&c);
  post(2);
  EXPECT_EQ(log, (Log{"A:2", "B:2", "reset:2"}));

  log.clear();
  // Removing and registering again puts A at the end, so B now comes first.
  bus()->removeMsgReceive(&a);
  bus()->registMsgReceive(&a);
  post(3);
  EXPECT_EQ(log, (Log{"B:3", "A:3", "reset:3"}));

  log.clear();
  bus()->clearMsgReceive();
  post(3);
  EXPECT_EQ(log, (Log{"reset:3"}));
}

TEST_F(MsgDispatchTest, PostUsesTheMessageTypeAndEmptiesCommonData) {
  bus()->registMsgReceive(&a);
  std::optional<uint64_t> seen;
  // The value is copied out during delivery, because Post has emptied CommonData by the time it
  // returns.
  a.onReceive = [&](MsgDispatchType, MsgBase* msgData) { seen = msgData->CommonData; };
  MsgBase msg(type(54), 9u);
  msg.Post();
  EXPECT_EQ(log, (Log{"A:54"}));
  EXPECT_EQ(seen, 9u);
  EXPECT_FALSE(msg.CommonData.has_value());
}

TEST_F(MsgDispatchTest, WhitelistFiltersOnlyTheMessageRange) {
  bus()->registMsgReceive(&a);
  auto limit = std::make_shared<MsgDispatch::DispatchLimit>(MsgDispatch::DispatchLimit{type(97)});
  bus()->setMsgDispatchLimit(limit);

  struct Case {
    int32_t number;
    bool delivered;
  };
  // With only 97 on the list, the other types between the bounds are filtered, while the bounds 0
  // and 149 and numbers outside them pass.
  const Case cases[] = {{2, false},  {1, false}, {148, false}, {97, true},  {0, true},
                        {149, true}, {-1, true}, {150, true},  {1000, true}};
  for (const Case& c : cases) {
    log.clear();
    post(c.number);
    const std::string n = std::to_string(c.number);
    // A filtered post still resets its message.
    const Log expected = c.delivered ? Log{"A:" + n, "reset:" + n} : Log{"reset:" + n};
    EXPECT_EQ(log, expected) << "type " << c.number;
  }
}

TEST_F(MsgDispatchTest, WhitelistIsTheOwnersListShared) {
  bus()->registMsgReceive(&a);
  auto limit = std::make_shared<MsgDispatch::DispatchLimit>(MsgDispatch::DispatchLimit{type(97)});
  bus()->setMsgDispatchLimit(limit);
  limit->push_back(type(2));  // the owner's later change applies
  post(2);
  EXPECT_EQ(log, (Log{"A:2", "reset:2"}));

  bus()->clearMsgDispatchLimit();
  EXPECT_TRUE(limit->empty());  // emptied for its owner too
  log.clear();
  post(5);
  EXPECT_EQ(log, (Log{"A:5", "reset:5"}));

  bus()->setMsgDispatchLimit(nullptr);
  bus()->clearMsgDispatchLimit();
  log.clear();
  post(5);
  EXPECT_EQ(log, (Log{"A:5", "reset:5"}));
}

TEST_F(MsgDispatchTest, WhitelistChangedDuringDeliveryAppliesFromNextPost) {
  // An empty list filters nothing, so the first post is delivered. A then adds 97, yet B still
  // gets type 2; the second post is checked against the filled list and only resets.
  auto limit = std::make_shared<MsgDispatch::DispatchLimit>();
  bus()->setMsgDispatchLimit(limit);
  bus()->registMsgReceive(&a);
  bus()->registMsgReceive(&b);
  a.onReceive = [&](MsgDispatchType, MsgBase*) { limit->push_back(type(97)); };
  post(2);
  a.onReceive = nullptr;
  post(2);
  EXPECT_EQ(log, (Log{"A:2", "B:2", "reset:2", "reset:2"}));
}

TEST_F(MsgDispatchTest, ReentrantPostOfAnotherTypeCompletesFirst) {
  bus()->registMsgReceive(&a);
  bus()->registMsgReceive(&b);
  a.onReceive = [&](MsgDispatchType msg, MsgBase*) {
    if (msg == type(2)) post(3);
  };
  post(2);
  EXPECT_EQ(log, (Log{"A:2", "A:3", "B:3", "reset:3", "B:2", "reset:2"}));
}

TEST_F(MsgDispatchTest, ReceiverRemovedDuringDeliveryIsNotCalledAgain) {
  bus()->registMsgReceive(&a);
  bus()->registMsgReceive(&b);
  bus()->registMsgReceive(&c);
  a.onReceive = [&](MsgDispatchType, MsgBase*) {
    bus()->removeMsgReceive(&a);  // itself
    bus()->removeMsgReceive(&b);  // one not yet called
  };
  // The first post skips B though B was registered when it began; the second shows that both
  // removals lasted.
  post(2);
  post(3);
  EXPECT_EQ(log, (Log{"A:2", "C:2", "reset:2", "C:3", "reset:3"}));
}

TEST_F(MsgDispatchTest, ReceiverAddedDuringDeliveryIsCalledFromTheNextPost) {
  bus()->registMsgReceive(&a);
  bus()->registMsgReceive(&b);
  a.onReceive = [&](MsgDispatchType msg, MsgBase*) {
    if (msg != type(2)) return;
    bus()->registMsgReceive(&c);
    bus()->removeMsgReceive(&b);
    bus()->registMsgReceive(&b);  // moves B behind C
    post(3);                      // a post of its own: the new order already holds
  };
  // Type 2 reaches only A: C was not registered when that post began, and B's removal cancelled
  // its place in it even though B registered again.
  post(2);
  a.onReceive = nullptr;
  post(4);
  EXPECT_EQ(log, (Log{"A:2", "A:3", "C:3", "B:3", "reset:3", "reset:2", "A:4", "C:4", "B:4", "reset:4"}));
}

TEST_F(MsgDispatchTest, ClearDuringDeliveryStopsTheRest) {
  bus()->registMsgReceive(&a);
  bus()->registMsgReceive(&b);
  a.onReceive = [&](MsgDispatchType, MsgBase*) {
    bus()->clearMsgReceive();
    bus()->registMsgReceive(&c);
  };
  post(2);
  a.onReceive = nullptr;
  post(3);
  EXPECT_EQ(log, (Log{"A:2", "reset:2", "C:3", "reset:3"}));
}

TEST_F(MsgDispatchTest, ReceiverErrorReachesThePosterWithoutReset) {
  bus()->registMsgReceive(&a);
  bus()->registMsgReceive(&b);
  a.onReceive = [&](MsgDispatchType, MsgBase*) {
    bus()->removeMsgReceive(&a);
    throw std::runtime_error("receiver failed");
  };
  // The error leaves postMsg before B is called and before Reset, so the log ends at A:2.
  EXPECT_THROW(post(2), std::runtime_error);
  EXPECT_EQ(log, (Log{"A:2"}));

  // The bus is usable afterwards, and the removal made before the error holds.
  log.clear();
  post(3);
  EXPECT_EQ(log, (Log{"B:3", "reset:3"}));
}

TEST_F(MsgDispatchTest, BusDestroyedDuringDeliveryFinishesIt) {
  bus()->registMsgReceive(&a);
  bus()->registMsgReceive(&b);
  // The delivery under way must keep the destroyed bus's receiver list usable until B has been
  // called and the message reset.
  a.onReceive = [&](MsgDispatchType, MsgBase*) { MsgDispatch::destroyInstance(); };
  post(2);
  EXPECT_EQ(log, (Log{"A:2", "B:2", "reset:2"}));

  // The fresh bus has no receivers and no whitelist.
  log.clear();
  post(3);
  EXPECT_EQ(log, (Log{"reset:3"}));
}

TEST_F(MsgDispatchTest, BusDestroyedInNestedDeliveryFinishesEveryLevelOfIt) {
  // Kept as a pointer because bus() returns a different object once the instance has been
  // destroyed.
  MsgDispatch* first = bus();
  first->registMsgReceive(&a);
  first->registMsgReceive(&b);
  a.onReceive = [&](MsgDispatchType msg, MsgBase*) {
    if (msg != type(2)) return;
    ProbeMsg inner(3, log);
    first->postMsg(type(3), &inner);
  };
  b.onReceive = [&](MsgDispatchType msg, MsgBase*) {
    if (msg != type(3)) return;
    MsgDispatch::destroyInstance();
    // Two deliveries are still running on the first bus here, so its storage must not have been
    // reused for the fresh one.
    EXPECT_NE(bus(), first);
  };
  post(2);
  EXPECT_EQ(log, (Log{"A:2", "A:3", "B:3", "reset:3", "B:2", "reset:2"}));

  // A receiver that fails after forgetting the bus still lets the forgotten bus go.
  MsgDispatch* second = bus();
  second->registMsgReceive(&c);
  c.onReceive = [&](MsgDispatchType, MsgBase*) {
    MsgDispatch::destroyInstance();
    throw std::runtime_error("receiver failed");
  };
  log.clear();
  EXPECT_THROW(post(4), std::runtime_error);
  EXPECT_EQ(log, (Log{"C:4"}));
  log.clear();
  // C was registered on the destroyed bus, so the fresh one has nobody to deliver to.
  post(5);
  EXPECT_EQ(log, (Log{"reset:5"}));
}

TEST_F(MsgDispatchTest, AbsentMessageIsDeliveredAndNothingReset) {
  bus()->registMsgReceive(&a);
  bool sawNull = false;
  a.onReceive = [&](MsgDispatchType, MsgBase* msgData) { sawNull = msgData == nullptr; };
  bus()->postMsg(type(2), nullptr);
  EXPECT_TRUE(sawNull);
  EXPECT_EQ(log, (Log{"A:2"}));
}

}  // namespace
}  // namespace MatchThree
