/*
 * Drives a static key-value facade over two kinds of store: one kept in the host's preferences
 * file, and one that forwards to a Java object. Init picks the store from the host platform, so a
 * test sets the platform first and then calls Init. After that the facade forwards reads and
 * writes until Close, and only a Reset lets it open again. Some tests skip the facade and build
 * the implementation or a wrapper directly, to reach openings that Init does not make.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "MMKV/AndroidMMKVWraper.h"
#include "MMKV/DefaultMMKVWrapper.h"
#include "MMKV/MMKV.h"
#include "platform/host/HostApplication.h"
#include "platform/host/Preferences.h"
#include "support/LogCapture.h"
#include "support/ScopedHost.h"
#include "support/ScopedJava.h"

using java::Args;
using java::Value;
using TencentMMKV::MMKV;
using testsupport::LogCapture;
using testsupport::ScopedHost;
using testsupport::ScopedJava;

namespace {

// A fresh host and a facade before Init.
class MMKVTest : public ::testing::Test {
 protected:
  // The facade is static and would carry over between tests. The host member is built before this
  // body runs and destroyed after the destructor's body, so both resets happen while the host
  // exists.
  MMKVTest() { MMKV::Reset(); }
  ~MMKVTest() override { MMKV::Reset(); }

  // What a new process sees: the preferences file read again and the facade not yet initialised.
  void Restart() {
    // The facade is reset and initialised last, so that it opens on preferences that have already
    // dropped their state and point at the same folder.
    host::Preferences::Reset();
    host::Application::SetPersistentDataPath(host_.persistentPath());
    MMKV::Reset();
    MMKV::Init();
  }

  ScopedHost host_;
};

// A closed or never opened facade, and iPhone's: no store at all.
void ExpectNoStore() {
  // Without a store, reads hand back the caller's default, or the type's empty value when none is
  // given. Writes report false, and counts and sizes are -1, which sets them apart from an empty
  // store's 0. The calls without a result must simply do nothing.
  EXPECT_TRUE(MMKV::IsClosed());
  EXPECT_TRUE(MMKV::GetBool("a", true));
  EXPECT_EQ(MMKV::GetInt("a"), 0);
  EXPECT_EQ(MMKV::GetInt("a", 7), 7);
  EXPECT_EQ(MMKV::GetDouble("a", 1.5), 1.5);
  EXPECT_EQ(MMKV::GetString("a"), std::nullopt);
  EXPECT_EQ(MMKV::GetString("a", "x"), "x");
  EXPECT_FALSE(MMKV::SetInt("a", 1));
  EXPECT_FALSE(MMKV::HasKey("a"));
  EXPECT_EQ(MMKV::GetCount(), -1);
  EXPECT_EQ(MMKV::GetFileSize(), -1);
  EXPECT_EQ(MMKV::GetActualSize(), -1);
  MMKV::RemoveKey("a");
  MMKV::ClearAll();
  MMKV::Sync();
}

}  // namespace

TEST_F(MMKVTest, PreferencesStoreKeepsTypedValuesAcrossARestart) {
  MMKV::Init();
  EXPECT_TRUE(MMKV::IsInitialized());
  EXPECT_FALSE(MMKV::IsClosed());
  EXPECT_EQ(MMKV::MMKVImpl()->MMKVmmapID(), "com.pell");
  EXPECT_TRUE(MMKV::SetInt("a", 5));
  EXPECT_TRUE(MMKV::SetBool("flag", true));
  EXPECT_TRUE(MMKV::SetFloat("f", 2.5f));
  EXPECT_TRUE(MMKV::SetDouble("d", 0.1));
  EXPECT_TRUE(MMKV::SetString("s", "text"));
  // Every set saves at once: a new process reads them back without any Sync.
  Restart();
  EXPECT_EQ(MMKV::GetInt("a"), 5);
  EXPECT_TRUE(MMKV::GetBool("flag"));
  EXPECT_EQ(MMKV::GetFloat("f"), 2.5f);
  // The preferences store keeps a double as a float, so 0.1 comes back as the widened 0.1f and not
  // as the value written.
  EXPECT_EQ(MMKV::GetDouble("d"), static_cast<double>(0.1f));
  EXPECT_EQ(MMKV::GetString("s"), "text");
  EXPECT_TRUE(MMKV::HasKey("s"));
  MMKV::RemoveKey("s");
  Restart();
  EXPECT_FALSE(MMKV::HasKey("s"));
  // Four keys are still stored here: this store does not count its entries and answers 0.
  EXPECT_EQ(MMKV::GetCount(), 0);
}

TEST_F(MMKVTest, GettersGiveTheStoresAnswerAndTheDefaultOnlyForNullKeys) {
  MMKV::Init();
  MMKV::SetInt("n", 3);
  MMKV::SetString("empty", "");
  // Written past the facade, to put in an integer other than 0 and 1 for the boolean read.
  host::Preferences::SetInt("two", 2);
  struct Case {
    const char* key;
    int32_t asInt;
    std::optional<std::string> asString;
    bool asBool;
  };
  // Asked with the defaults 7, "x" and true: an absent key reads as the store's 0, "" and false.
  for (const Case& c : {
           Case{"missing", 0, "", false},
           Case{"n", 3, "", false},  // held as another type: that type's empty value
           Case{"empty", 0, "", false}, Case{"two", 2, "", false},  // only a stored 1 is true
       }) {
    EXPECT_EQ(MMKV::GetInt(c.key, 7), c.asInt) << c.key;
    EXPECT_EQ(MMKV::GetString(c.key, "x"), c.asString) << c.key;
    EXPECT_EQ(MMKV::GetBool(c.key, true), c.asBool) << c.key;
  }
  EXPECT_EQ(MMKV::GetFloat("missing", 2.5f), 0);
  EXPECT_EQ(MMKV::GetDouble("missing", 2.5), 0);
  // A null key is the case where the default does come back, and writing under one, or writing a
  // null string, reports false.
  EXPECT_EQ(MMKV::GetInt(std::nullopt, 4), 4);
  EXPECT_EQ(MMKV::GetString(std::nullopt, "x"), "x");
  EXPECT_FALSE(MMKV::SetInt(std::nullopt, 1));
  EXPECT_FALSE(MMKV::SetString("s", std::nullopt));
  EXPECT_FALSE(MMKV::HasKey(std::nullopt));
  MMKV::RemoveKey(std::nullopt);
}

TEST_F(MMKVTest, ASetWhoseSaveFailedReportsFailure) {
  // The store's folder would have to be made where a file stands.
  host::Preferences::SetFilePath(host_.writeFile("plain", "") + "/preferences.txt");
  MMKV::Init();
  LogCapture log;
  // Each set saves at once, so the failure shows in the result of that very call and not at some
  // later Sync.
  EXPECT_FALSE(MMKV::SetInt("a", 5));
  EXPECT_FALSE(MMKV::SetBool("b", true));
  EXPECT_FALSE(MMKV::SetFloat("f", 1));
  EXPECT_FALSE(MMKV::SetDouble("d", 1));
  EXPECT_FALSE(MMKV::SetString("s", "v"));
  EXPECT_TRUE(log.contains("Could not save the preferences"));
}

TEST_F(MMKVTest, ClearAllRemovesOnlyItsOwnKeysEvenAfterARestart) {
  // This key belongs to other code sharing the preferences. It is written past the facade, so it
  // never enters the key index and must survive ClearAll.
  host::Preferences::SetString("k_device_uuid", "id");
  MMKV::Init();
  MMKV::SetInt("a", 1);
  MMKV::SetString("b:with:colons", "2");
  // Writing a key a second time must not list it twice in the index.
  MMKV::SetInt("a", 3);
  EXPECT_EQ(TencentMMKV::DefaultMMKVWrapper::WrittenKeys(), (std::vector<std::string>{"a", "b:with:colons"}));
  // Restarting before ClearAll proves that the list of keys comes from the saved index and not
  // from memory.
  Restart();
  MMKV::ClearAll();
  EXPECT_FALSE(MMKV::HasKey("a"));
  EXPECT_FALSE(MMKV::HasKey("b:with:colons"));
  EXPECT_FALSE(host::Preferences::HasKey(TencentMMKV::DefaultMMKVWrapper::kKeyIndex));
  Restart();
  EXPECT_EQ(host::Preferences::GetString("k_device_uuid"), "id");
  EXPECT_FALSE(MMKV::HasKey("a"));
}

TEST_F(MMKVTest, DamagedKeyIndexKeepsItsReadableEntries) {
  // The index holds each key as its length, a colon and the text, which is why keys may contain
  // colons themselves: b:with:colons is stored with the length 13. In 1:a9:bc the second length
  // runs past the end, so reading stops there and keeps a.
  for (const auto& [text, keys] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"1:a2:bc", {"a", "bc"}},
           {"1:a9:bc", {"a"}},
           {"x:a", {}},
           {"1:a:", {"a"}},
           {"", {}},
       }) {
    host::Preferences::SetString(TencentMMKV::DefaultMMKVWrapper::kKeyIndex, text);
    EXPECT_EQ(TencentMMKV::DefaultMMKVWrapper::WrittenKeys(), keys) << text;
  }
}

TEST_F(MMKVTest, ClosedFacadeHasNoStoreAndInitDoesNotReopenIt) {
  ExpectNoStore();  // before Init
  MMKV::Init();
  MMKV::SetInt("a", 5);
  MMKV::Close();
  ExpectNoStore();
  // Close is final for the process: a second Init leaves the facade closed, and only the Reset
  // inside Restart opens it again.
  MMKV::Init();
  ExpectNoStore();
  // The capture starts after the checks above, so the exact match covers just the one message
  // logged by MMKVImpl.
  LogCapture log;
  EXPECT_EQ(MMKV::MMKVImpl(), nullptr);
  EXPECT_EQ(log.texts(), std::vector<std::string>{"[mmkv] is not init."});
  // The value is still in the preferences store for the next process.
  Restart();
  EXPECT_EQ(MMKV::GetInt("a"), 5);
}

TEST_F(MMKVTest, IPhoneHasNoStore) {
  // Must come before Init, which chooses the store by platform. Here Init completes and reports
  // itself initialised although there is no store behind it.
  host::Application::SetPlatform(host::RuntimePlatform::IPhone);
  MMKV::Init();
  EXPECT_TRUE(MMKV::IsInitialized());
  EXPECT_FALSE(MMKV::SetInt("a", 1));
  EXPECT_EQ(MMKV::GetCount(), -1);
  LogCapture log;
  EXPECT_EQ(MMKV::MMKVImpl(), nullptr);
  EXPECT_TRUE(log.contains("[mmkv] is not init."));
}

TEST_F(MMKVTest, OpeningRefusesEmptyIdentifiersAndPaths) {
  ScopedJava jvm;
  // No answer is set up for the Java class, so the opening with a valid identifier gets no object
  // back. The empty arguments are refused earlier, before a Java call is made, as the empty record
  // list shows.
  TencentMMKV::MMKVImpl impl(std::make_unique<TencentMMKV::AndroidMMKVWraper>());
  EXPECT_EQ(impl.mmkvWithID(""), std::nullopt);
  EXPECT_EQ(impl.mmkvWithID("", "key"), std::nullopt);
  EXPECT_EQ(impl.mmkvWithID("id", "key", ""), std::nullopt);
  EXPECT_TRUE(jvm->records().empty());
  // The store answers no object: nothing is recorded as opened.
  EXPECT_EQ(impl.mmkvWithID("id"), std::nullopt);
  EXPECT_EQ(impl.MMKVmmapID(), std::nullopt);

  // An implementation without a wrapper behaves like a closed store instead of failing.
  TencentMMKV::MMKVImpl none(nullptr);
  EXPECT_EQ(none.mmkvWithID("id"), std::nullopt);
  EXPECT_EQ(none.GetCount(), -1);
}

TEST_F(MMKVTest, AndroidStoreSpeaksToTheJavaClass) {
  ScopedJava jvm;
  host::Application::SetPlatform(host::RuntimePlatform::Android);
  // The Java object and its answers have to be in place before Init, because Init already opens
  // the store through mmkvWithID.
  auto store = jvm->NewObject("com.tencent.mmkv.MMKV", "store");
  jvm->OnStatic("com.tencent.mmkv.MMKV", "mmkvWithID", [&](const Args&) { return Value(store); });
  jvm->On(store, "containsKey", [](const Args& a) { return Value(a.at(0) != Value("missing")); });
  jvm->On(store, "encode", [](const Args&) { return Value(true); });
  jvm->On(store, "decodeInt", [](const Args&) { return Value(5); });
  jvm->On(store, "decodeString", [](const Args&) { return Value(); });
  // 2 to the power of 40 does not fit the facade's 32-bit count, so GetCount below has to stop at
  // the int32_t maximum instead of wrapping.
  jvm->On(store, "count", [](const Args&) { return Value(int64_t{1} << 40); });
  jvm->On(store, "totalSize", [](const Args&) { return Value(int64_t{4096}); });

  MMKV::Init();
  EXPECT_TRUE(MMKV::SetBool("b", true));
  EXPECT_TRUE(MMKV::SetInt("i", 5));
  EXPECT_TRUE(MMKV::SetFloat("f", 0.5f));
  EXPECT_TRUE(MMKV::SetDouble("d", 0.25));
  EXPECT_TRUE(MMKV::SetString("s", "v"));
  EXPECT_EQ(MMKV::GetInt("i", 9), 5);
  EXPECT_FALSE(MMKV::HasKey("missing"));
  // Java answers null for this string, so the default is used, unlike in the preferences store,
  // where an absent key reads as empty text.
  EXPECT_EQ(MMKV::GetString("s", "x"), "x");  // the store gave none
  MMKV::RemoveKey("i");
  MMKV::ClearAll();
  MMKV::Sync();
  EXPECT_EQ(MMKV::GetCount(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(MMKV::GetFileSize(), 4096);
  // The wrapper answers 0 by itself: the list below has no Java call between totalSize and close.
  EXPECT_EQ(MMKV::GetActualSize(), 0);
  MMKV::Close();
  // The second Close and the read after it must not reach Java, so close appears once, as the last
  // entry.
  MMKV::Close();
  EXPECT_EQ(MMKV::GetInt("i", 9), 9);

  // The exact order and argument types matter: 0.5f and 0.25 show that floats and doubles go to
  // Java as different types, without the narrowing of the preferences store.
  EXPECT_EQ(jvm->texts(), (std::vector<std::string>{
                              "com.tencent.mmkv.MMKV.mmkvWithID(\"com.pell\")",
                              "store.encode(\"b\", true)",
                              "store.encode(\"i\", 5)",
                              "store.encode(\"f\", 0.5f)",
                              "store.encode(\"d\", 0.25)",
                              "store.encode(\"s\", \"v\")",
                              "store.decodeInt(\"i\")",
                              "store.containsKey(\"missing\")",
                              "store.decodeString(\"s\")",
                              "store.removeValueForKey(\"i\")",
                              "store.clearAll()",
                              "store.sync()",
                              "store.count()",
                              "store.totalSize()",
                              "store.close()",
                          }));
}

TEST_F(MMKVTest, AndroidKeyedOpeningsPassTheModeAndKey) {
  ScopedJava jvm;
  auto store = jvm->NewObject("com.tencent.mmkv.MMKV", "store");
  jvm->OnStatic("com.tencent.mmkv.MMKV", "mmkvWithID", [&](const Args&) { return Value(store); });
  TencentMMKV::MMKVImpl impl(std::make_unique<TencentMMKV::AndroidMMKVWraper>());
  EXPECT_EQ(impl.mmkvWithID("id", "secret"), "id");
  // A missing key is still passed, as null, so that the relative path keeps its place as the
  // fourth argument.
  EXPECT_EQ(impl.mmkvWithID("id2", std::nullopt, "rel"), "id2");
  // The identifier reported is that of the latest successful opening.
  EXPECT_EQ(impl.MMKVmmapID(), "id2");
  EXPECT_EQ(jvm->texts(), (std::vector<std::string>{
                              "com.tencent.mmkv.MMKV.mmkvWithID(\"id\", 1, \"secret\")",
                              "com.tencent.mmkv.MMKV.mmkvWithID(\"id2\", 1, null, \"rel\")",
                          }));
}

TEST_F(MMKVTest, AndroidWithoutAStoreObjectCallsNothing) {
  ScopedJava jvm;
  TencentMMKV::AndroidMMKVWraper wraper;
  wraper.Initialize();
  EXPECT_FALSE(wraper.mmkvWithID("id"));
  // Drops what the opening attempt recorded, so the final check covers only the calls made without
  // a store object.
  jvm->clearRecords();
  EXPECT_FALSE(wraper.SetInt("a", 1));
  EXPECT_FALSE(wraper.HasKey("a"));
  EXPECT_EQ(wraper.GetString("a"), std::nullopt);
  // The wrapper itself says 0 here, while the implementation without a wrapper says -1.
  EXPECT_EQ(wraper.GetCount(), 0);
  wraper.ClearAll();
  wraper.Close();
  EXPECT_TRUE(jvm->records().empty());
}
