/*
 * Checks that the first use of LocalConfig fills in its defaults and switches the server to
 * "awsgold", and that later uses return the same object without touching the server again.
 */
#include <gtest/gtest.h>

#include "Aot/BootState.h"
#include "Aot/Starter/LocalConfig.h"

namespace {

TEST(LocalConfig, FirstUseSetsTheDefaultsAndSelectsProduction) {
  aottest::BootState state;
  GameOptionsSetting& options = GameOptionsSetting::Instance();
  ASSERT_TRUE(GameOptionsSetting::SetServerName(std::string("local")));

  LocalConfig& config = LocalConfig::Instance();
  EXPECT_EQ(&LocalConfig::Instance(), &config);
  EXPECT_TRUE(config.OnlyPublishedLevel);
  for (bool flag :
       {config.DontDownloadDLC, config.QuickNewPlayerAnalytics, config.NoEndless, config.EndlessLoad10Lv,
        config.ShowLoginBtn, config.UserRemoteUpdateOrDLCLogic, config.NoTutorial})
    EXPECT_FALSE(flag);
  EXPECT_EQ(GameOptionsSetting::ServerEnv(), "awsgold");
  // The expected address is built from entry 3 of the domains, so this check depends on the order
  // of that list.
  EXPECT_EQ(GameOptionsSetting::GetRouterUrl(), options.domains[3].baseUrl + "/get_router");

  // Later uses select nothing.
  ASSERT_TRUE(GameOptionsSetting::SetServerName(std::string("awstest")));
  LocalConfig::Instance().NoTutorial = true;
  EXPECT_EQ(GameOptionsSetting::ServerEnv(), "awstest");
  EXPECT_TRUE(LocalConfig::Instance().NoTutorial);
}

}  // namespace
