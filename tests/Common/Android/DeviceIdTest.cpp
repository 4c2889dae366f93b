/*
 * Follows DeviceId as it settles an identifier from the stored value, the host's advertising
 * answer, the maker's Java code or a generated fallback. The fixture scripts the Java side, and
 * each request appends its answers to a list, so the tests see both their number and their order.
 * Answers that come from outside arrive on the next frame step, while a stored identifier or the
 * hardware one is given at once.
 */
#include <filesystem>

#include "AndroidFixture.h"
#include "Common/Android/DeviceId.h"
#include "Common/Android/NativeTools.h"
#include "MMKV/MMKV.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/Preferences.h"

using host::Preferences;
using java::Args;
using java::Value;
using Match3::DeviceId;
using Match3::NativeTools;

namespace {

class DeviceIdTest : public AndroidFixture {
 protected:
  DeviceIdTest() {
    jvm->OnStatic(NativeTools::kJavaClass, "generateOpenUDID",
                  [](const Args&) { return Value("open-udid"); });
    jvm->OnStatic(NativeTools::kJavaClass, "getGoogleAdId", [this](const Args& args) {
      // The listener is the second argument; the first is the activity.
      listener = args.at(1).asObject();
      // The maker's code answers before the call has even returned.
      if (makerAnswer) listener->asProxy()->Invoke("onGoogleAdIdRead", {*makerAnswer});
      return Value();
    });
  }

  void Request() {
    DeviceId::RequestIdentifier([this](const std::string& id) { answers.push_back(id); });
  }

  // Left unset, the maker stays silent. An empty Value is different: the listener is then called
  // with null.
  std::optional<Value> makerAnswer;
  java::ObjectRef listener;
  std::vector<std::string> answers;
};

const std::string kZeros = "00000000-0000-0000-0000-000000000000";

}  // namespace

TEST_F(DeviceIdTest, StoredIdentifierIsUsedAsItIs) {
  Preferences::SetString(DeviceId::KEY_DEVICE_UUID, "abc");
  Request();
  EXPECT_EQ(answers, std::vector<std::string>{"abc"});
  EXPECT_EQ(DeviceId::UUID(), "abc");
  // A stored identifier makes any Java call needless.
  EXPECT_TRUE(jvm->records().empty());
  EXPECT_FALSE(std::filesystem::exists(Preferences::FilePath()));  // nothing was saved
}

TEST_F(DeviceIdTest, HostAnswerSettlesTheIdentifier) {
  struct Case {
    host::Device::AdvertisingAnswer answer;
    std::string expected;
  };
  // Only the first answer is used: it has a text, true and no error. Changing any one of the three
  // leads to the generated identifier.
  for (const Case& c : std::vector<Case>{
           {{"X", true, ""}, "X"},
           {{"X", false, ""}, "open-udid"},
           {{"X", true, "denied"}, "open-udid"},
           {{"", true, ""}, "open-udid"},
       }) {
    Preferences::SetString(DeviceId::KEY_DEVICE_UUID, kZeros);  // counts as missing
    host::Device::SetAdvertisingSource(c.answer);
    answers.clear();
    Request();
    EXPECT_TRUE(answers.empty());
    host::Step(0.016f);
    EXPECT_EQ(answers, std::vector<std::string>{c.expected});
    EXPECT_EQ(DeviceId::UUID(), c.expected);
    // Drops the values held in memory, so the next read proves that the identifier was written to
    // the file.
    Preferences::Reset();  // the next process
    EXPECT_EQ(Preferences::GetString(DeviceId::KEY_DEVICE_UUID), c.expected);
  }
}

TEST_F(DeviceIdTest, MakersLaterAnswerWinsOverTheDeviceIdentifier) {
  // As the application starts: the store opens, then the identifier is settled.
  auto store = jvm->NewObject("com.tencent.mmkv.MMKV", "store");
  jvm->OnStatic("com.tencent.mmkv.MMKV", "mmkvWithID", [&](const Args&) { return Value(store); });
  TencentMMKV::MMKV::Reset();
  TencentMMKV::MMKV::Init();
  // No advertising source is set on the host here, so the request turns to the maker's code.
  // "hw-id" bridges the time until that answer is delivered.
  makerAnswer = Value("Y");
  Request();
  EXPECT_EQ(answers, std::vector<std::string>{"hw-id"});
  host::Step(0.016f);
  EXPECT_EQ(answers, (std::vector<std::string>{"hw-id", "Y"}));
  EXPECT_EQ(DeviceId::UUID(), "Y");
  EXPECT_EQ(DeviceId::GoogleAdid(), "Y");
  Preferences::Reset();
  EXPECT_EQ(Preferences::GetString(DeviceId::KEY_DEVICE_UUID), "Y");
  EXPECT_EQ(jvm->texts(), (std::vector<std::string>{
                              "com.tencent.mmkv.MMKV.mmkvWithID(\"com.pell\")",
                              "host.player.Player.currentActivity()",
                              "activity.getApplicationContext()",
                              "com.velmora.utils.NativeTools.getGoogleAdId(activity, "
                              "<com.velmora.sdk.OnAdvertisingIdentifierRead>)",
                          }));
  // The fixture does not reset this static store, which was opened on this test's Java runtime.
  TencentMMKV::MMKV::Reset();
}

TEST_F(DeviceIdTest, MakersMissingAnswerFallsBackToTheGeneratedIdentifier) {
  // Null, empty, the zero identifier and a text that merely begins with it all count as no answer.
  for (const Value& answer : {Value(), Value(""), Value(kZeros), Value(kZeros + "-tail")}) {
    // Both the memory and the stored key must go, or the "open-udid" saved by the previous round
    // would be used as it is.
    DeviceId::Reset();
    Preferences::DeleteKey(DeviceId::KEY_DEVICE_UUID);
    answers.clear();
    makerAnswer = answer;
    Request();
    host::Step(0.016f);
    EXPECT_EQ(answers, (std::vector<std::string>{"hw-id", "open-udid"})) << answer.describe();
    // The advertising identifier keeps the hardware value even though the device identifier moves
    // on to the generated one.
    EXPECT_EQ(DeviceId::GoogleAdid(), "hw-id");
    EXPECT_EQ(Preferences::GetString(DeviceId::KEY_DEVICE_UUID), "open-udid");
  }
}

TEST_F(DeviceIdTest, SettingAndForgettingTheIdentifier) {
  DeviceId::setUUID("one");
  // Empty and absent values are ignored, so "one" stays.
  DeviceId::setUUID("");
  DeviceId::setUUID(std::nullopt);
  EXPECT_EQ(DeviceId::UUID(), "one");
  EXPECT_EQ(Preferences::GetString(DeviceId::KEY_DEVICE_UUID), "one");
  DeviceId::ResetPersistentIndentifier();
  Preferences::Reset();
  EXPECT_FALSE(Preferences::HasKey(DeviceId::KEY_DEVICE_UUID));
  // Only the stored copy is removed; the running process keeps its identifier.
  EXPECT_EQ(DeviceId::UUID(), "one");
}

TEST_F(DeviceIdTest, GeneratedIdentifiers) {
  std::string a = DeviceId::GenCustomIdentifier();
  std::string b = DeviceId::GenCustomIdentifier();
  EXPECT_EQ(a.size(), 32u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(a, b);

  // The part between the first and second colon is used, or the whole text when it has no colon.
  // "a:" has nothing after its colon, so the middle is empty.
  for (const auto& [uuid, prefix] :
       std::vector<std::pair<std::string, std::string>>{{"a:b:c", "anonymous:b:"},
                                                        {"abc", "anonymous:abc:"},
                                                        {"a:", "anonymous::"},
                                                        {"", "anonymous::"}}) {
    // Assigned directly because setUUID ignores an empty text, which would make the last case
    // impossible.
    DeviceId::uuid = uuid;
    std::string id = DeviceId::GenSimulateAnonymousIdentifier();
    EXPECT_EQ(id.rfind(prefix, 0), 0u) << id;
    // The time adds 19 characters: "anonymous:b:" has 12, so that identifier is 31 long.
    EXPECT_EQ(id.size(), prefix.size() + 19) << id;  // MM/dd/yyyy HH:mm:ss
  }
}
