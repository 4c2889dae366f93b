#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/FrameLoop.h"
#include "platform/host/SceneObject.h"
#include "platform/host/Scenes.h"
#include "platform/tasks/Task.h"
#include "support/LogCapture.h"
#include "support/ScopedHost.h"

namespace {

using host::LoadSceneMode;
using host::SceneObject;
using host::Scenes;

std::vector<std::string> Names(const std::vector<host::Scene*>& scenes) {
  std::vector<std::string> out;
  for (const host::Scene* s : scenes) out.push_back(s->name());
  return out;
}

class Tracker : public host::Component {
 public:
  explicit Tracker(int* destroyed) : destroyed_(destroyed) {}
  void OnDestroy() override { ++*destroyed_; }

 private:
  int* destroyed_;
};

tasks::Task<std::string> LoadAndWait(std::string name, LoadSceneMode mode) {
  std::shared_ptr<host::SceneLoad> load = Scenes::Load(name, mode);
  co_await tasks::WaitFor(*load);
  co_return load->succeeded() ? load->scene()->name() : std::string("failed");
}

TEST(Scenes, SingleLoadsReplaceAdditiveLoadsAddAndKeptObjectsStay) {
  int destroyed = 0;  // outlives the host, whose reset still calls hooks
  testsupport::ScopedHost scoped;
  Scenes::Register("Boot", [&](host::Scene&) {
    SceneObject::Create("boot object")->AddComponent<Tracker>(&destroyed);
    SceneObject* keeper = SceneObject::Create("keeper");
    SceneObject::Create("kept child", keeper->transform());
    SceneObject::KeepAcrossLoads(keeper);
  });
  Scenes::Register("Login", [&](host::Scene& scene) {
    SceneObject* o = SceneObject::Create("login object");
    EXPECT_EQ(o->scene(), &scene);
  });
  EXPECT_EQ(Names(Scenes::Loaded()), std::vector<std::string>{"Untitled"});
  SceneObject::Create("untitled object")->AddComponent<Tracker>(&destroyed);

  tasks::Task<std::string> boot = LoadAndWait("Boot", LoadSceneMode::Single);
  host::Step(0.01f);
  EXPECT_EQ(boot.Result(), "Boot");
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(Names(Scenes::Loaded()), std::vector<std::string>{"Boot"});

  tasks::Task<std::string> login = LoadAndWait("Login", LoadSceneMode::Additive);
  host::Step(0.01f);
  EXPECT_EQ(login.Result(), "Login");
  EXPECT_EQ(Names(Scenes::Loaded()), (std::vector<std::string>{"Boot", "Login"}));
  EXPECT_EQ(Scenes::Active()->name(), "Boot");  // an additive load leaves the active scene
  EXPECT_EQ(SceneObject::Find("login object")->scene()->name(), "Login");

  Scenes::Load("Login");
  host::Step(0.01f);
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(Names(Scenes::Loaded()), std::vector<std::string>{"Login"});
  ASSERT_NE(SceneObject::Find("kept child"), nullptr);
  EXPECT_EQ(SceneObject::Find("kept child")->scene(), Scenes::KeptAcrossLoads());
  EXPECT_EQ(SceneObject::Find("boot object"), nullptr);
}

TEST(Scenes, UnknownSceneFailsAndChangesNothing) {
  testsupport::ScopedHost scoped;
  testsupport::LogCapture log;
  SceneObject::Create("stays");
  tasks::Task<std::string> t = LoadAndWait("Nowhere", LoadSceneMode::Single);
  host::Step(0.01f);
  EXPECT_EQ(t.Result(), "failed");
  EXPECT_TRUE(log.contains("Nowhere"));
  EXPECT_NE(SceneObject::Find("stays"), nullptr);
  EXPECT_FALSE(Scenes::SetActive(nullptr));
}

}  // namespace
