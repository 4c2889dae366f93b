/*
 * Checks two static version functions with tables. One reads the text after the last dot as a
 * signed 64-bit build number, the other tells whether a resource version extends the application's
 * version.
 */
#include <gtest/gtest.h>

#include "Aot/ResourcePatch/FsmStates/FsmUpdatePackageVersion.h"
#include "platform/host/HostApplication.h"
#include "support/ScopedHost.h"

namespace {

using velmora::game::aot::FsmUpdatePackageVersion;

// Text that is not a number, or too large for 64 bits, gives 0 instead of a clamped value.
TEST(FsmUpdatePackageVersionTest, BuildNumberIsTheLastPartAsA64BitInteger) {
  struct Case {
    const char* version;
    int64_t build;
  } cases[] = {
      {"1.4.2.37", 37},
      {"1.4.2. 37 ", 37},
      {"1.+5", 5},
      {"1.-3", -3},
      {"1.x", 0},
      {"1.", 0},
      {"", 0},
      {" 37 ", 0},  // no "."
      {"+5", 0},
      {"1.+-3", 0},
      {"1.3 7", 0},
      {"1.9223372036854775807", INT64_MAX},
      {"1.-9223372036854775808", INT64_MIN},
      {"1.9223372036854775808", 0},
      {"1.99999999999999999999", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FsmUpdatePackageVersion::GetResVersion(c.version), c.build) << c.version;
}

TEST(FsmUpdatePackageVersionTest, AVersionBelongsToTheApplicationOnlyAtAPartBoundary) {
  testsupport::ScopedHost host;
  host::Application::SetVersion("2.1.0");
  struct Case {
    const char* version;
    bool belongs;
  } cases[] = {{"2.1.0.15", true}, {"2.1.0", true},     {"2.1.01.3", false}, {"2.1.0x", false},
               {"2.1", false},     {"2.0.9.20", false}, {"", false}};
  for (const Case& c : cases)
    EXPECT_EQ(FsmUpdatePackageVersion::BelongsToApplication(c.version), c.belongs) << c.version;
}

}  // namespace
