/*
 * Checks that the type numbers from 0 to 149 are each covered by one message, or by none where
 * that is expected. expectedKind holds the expected answer as sets of numbers. The test collects
 * the actual answer by passing every row of M3_MSG_CLASS_TABLE and six plain builders through
 * claim, which files each type in the found map. The two are then compared number by number, so a
 * new message needs its table row and, unless it has a class of its own, its number in the right
 * set.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "MatchThree/Messages/MsgFactory.h"

namespace MatchThree {
namespace {

enum class Kind { Bound, NumberOnly, Plain, Shape, Own };

std::string kindName(Kind kind) {
  switch (kind) {
    case Kind::Bound:
      return "bound";
    case Kind::NumberOnly:
      return "number only";
    case Kind::Plain:
      return "plain MsgBase";
    case Kind::Shape:
      return "shared shape";
    case Kind::Own:
      return "own class";
  }
  return "?";
}

// What the catalogues say of each type number.
Kind expectedKind(int32_t type) {
  static const std::set<int32_t> bounds{0, 149};
  static const std::set<int32_t> numberOnly{37, 50, 87, 103, 104};
  static const std::set<int32_t> plain{1, 5, 39, 54, 96, 98};
  static const std::set<int32_t> shape{57,  62,  108, 109, 110, 116, 117, 118, 119, 120,
                                       121, 122, 123, 124, 125, 126, 127, 128, 129, 130,
                                       131, 132, 133, 134, 135, 136, 137, 138, 145};
  if (bounds.count(type)) return Kind::Bound;
  if (numberOnly.count(type)) return Kind::NumberOnly;
  if (plain.count(type)) return Kind::Plain;
  if (shape.count(type)) return Kind::Shape;
  // A number in none of the sets must have a class of its own, so a forgotten entry shows up as a
  // mismatch instead of passing unnoticed.
  return Kind::Own;
}

TEST(MsgCatalogueTest, ClassifiesEveryTypeNumber) {
  ASSERT_EQ(Msg_MatchSystem_Start, 0);
  ASSERT_EQ(Msg_MatchSystem_End, 149);
  MsgFactory::resetForTests();

  std::map<int32_t, Kind> found;
  // emplace leaves an existing entry alone and reports false, so a second claim on one number
  // fails with the name of the later claimant.
  auto claim = [&](MsgDispatchType type, Kind kind, const char* name) {
    EXPECT_TRUE(found.emplace(type, kind).second) << name << " claims type " << type << " twice";
  };

// The inner braces give every table row its own scope, so msg and isShape can be declared again
// for the next class.
#define M3_CLASSIFY(Class, Event, Builder)                                                                   \
  {                                                                                                          \
    const Class msg;                                                                                         \
    EXPECT_EQ(msg.MsgType, Class::kMsgType) << #Class;                                                       \
    EXPECT_FALSE(msg.CommonData.has_value()) << #Class;                                                      \
    constexpr bool isShape = std::is_base_of_v<MsgItemOnly, Class> || std::is_base_of_v<MsgItemList, Class>; \
    claim(Class::kMsgType, isShape ? Kind::Shape : Kind::Own, #Class);                                       \
  }
  M3_MSG_CLASS_TABLE(M3_CLASSIFY)
#undef M3_CLASSIFY

  // The plain messages are MsgBase objects, one per builder.
  const std::pair<MsgBase*, const char*> plain[] = {
      {MsgFactory::NewMsgChessBoardWillChange(), "NewMsgChessBoardWillChange"},
      {MsgFactory::NewMsgTransmitOver(1), "NewMsgTransmitOver"},
      {MsgFactory::NewMsgBase(Msg_StepToEffectOver, 0), "NewMsgBase"},
      {MsgFactory::NewMsgItemFlyParry(2), "NewMsgItemFlyParry"},
      {MsgFactory::NewMsgIntoNextTurn(), "NewMsgIntoNextTurn"},
      {MsgFactory::NewMsgAllComplete(), "NewMsgAllComplete"},
  };
  std::set<MsgBase*> objects;
  for (const auto& [msg, name] : plain) {
    EXPECT_EQ(typeid(*msg), typeid(MsgBase)) << name;
    EXPECT_TRUE(objects.insert(msg).second) << name;
    claim(msg->MsgType, Kind::Plain, name);
  }

  for (int32_t type = 0; type <= 149; ++type) {
    const auto it = found.find(type);
    const Kind expected = expectedKind(type);
    if (expected == Kind::Bound || expected == Kind::NumberOnly) {
      EXPECT_TRUE(it == found.end()) << "type " << type << " is " << kindName(expected) << " but has a class";
    } else {
      // Fatal, because the next check dereferences the iterator.
      ASSERT_TRUE(it != found.end()) << "type " << type << " (" << kindName(expected) << ") has no message";
      EXPECT_EQ(kindName(it->second), kindName(expected)) << "type " << type;
    }
  }
  // 150 numbers less 2 bounds and 5 number-only ones leaves 143. The total also catches a claim
  // outside 0 to 149, which the loop cannot see.
  EXPECT_EQ(found.size(), 143u);
  MsgFactory::resetForTests();
}

}  // namespace
}  // namespace MatchThree
