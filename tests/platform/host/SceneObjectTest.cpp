/*
 * Checks the life of scene objects: the order of component hooks, activation, deferred
 * destruction, failing hooks, routines and lookups. Recorder components append their hooks to a
 * Log owned by the test, and comparing that vector checks order as well as presence. Awake and
 * OnEnable run while a component is added to an active object, whereas Start, the updates and the
 * clean-up after Destroy run inside host::Step. Tests clear the log between phases to look at one
 * step at a time.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/FrameLoop.h"
#include "platform/host/SceneObject.h"
#include "platform/tasks/Scheduler.h"
#include "support/LogCapture.h"
#include "support/ScopedHost.h"

namespace {

using host::Component;
using host::SceneObject;
using Log = std::vector<std::string>;

// Writes every hook it gets, with its tag.
class Recorder : public Component {
 public:
  // The tag tells recorders apart when several share one log.
  Recorder(Log* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  void Awake() override { Mark("Awake"); }
  void OnEnable() override { Mark("OnEnable"); }
  void Start() override { Mark("Start"); }
  void FixedUpdate() override { Mark("FixedUpdate"); }
  void Update() override { Mark("Update"); }
  void LateUpdate() override { Mark("LateUpdate"); }
  void OnDisable() override { Mark("OnDisable"); }
  void OnDestroy() override { Mark("OnDestroy"); }

 private:
  void Mark(const char* hook) { log_->push_back(tag_ + "." + hook); }
  // Borrowed from the test, never freed here.
  Log* log_;
  std::string tag_;
};

TEST(SceneObject, LifecycleRunsInFrameOrder) {
  Log log;  // outlives the host, whose reset still calls hooks
  testsupport::ScopedHost scoped;
  SceneObject* object = SceneObject::Create("a");
  object->AddComponent<Recorder>(&log, "a");
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
  log.clear();
  host::Step(0.02f);  // one fixed step of 0.02
  // Start comes in the first frame after the component is added; FixedUpdate shows up only from
  // the second frame, ahead of Update.
  EXPECT_EQ(log, (Log{"a.Start", "a.Update", "a.LateUpdate"}));
  log.clear();
  host::Step(0.02f);
  EXPECT_EQ(log, (Log{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  log.clear();
  SceneObject::Destroy(object);
  EXPECT_TRUE(log.empty());  // removed at the end of the frame, without updates meanwhile
  EXPECT_TRUE(object->IsDestroying());
  // Taken while the object is still there but marked for destruction; it must read as empty once
  // the step has removed the object.
  host::Ref<SceneObject> ref(object);
  host::Step(0.01f);
  EXPECT_EQ(log, (Log{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(ref);
}

TEST(SceneObject, InactiveObjectsWakeWhenFirstActivated) {
  Log log;  // outlives the host, whose reset still calls hooks
  testsupport::ScopedHost scoped;
  SceneObject* parent = SceneObject::Create("p");
  SceneObject* child = SceneObject::Create("c", parent->transform());
  // Deactivated before the component is added, so even Awake is held back. The child's own flag
  // stays true; only its state in the hierarchy changes.
  parent->SetActive(false);
  Recorder* r = child->AddComponent<Recorder>(&log, "c");
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  host::Step(0.01f);
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable"}));
  r->SetEnabled(false);
  // Repeats the current state and must not cause a second OnDisable.
  r->SetEnabled(false);
  parent->SetActive(false);
  parent->SetActive(true);  // a disabled component gets neither hook
  r->SetEnabled(true);
  // The parent's off and on switch adds nothing between OnDisable and the last OnEnable, because
  // the component itself was disabled then. Awake runs once in its life.
  EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST(SceneObject, DestroyTakesChildrenFirstAndSingleComponents) {
  Log log;  // outlives the host, whose reset still calls hooks
  testsupport::ScopedHost scoped;
  SceneObject* root = SceneObject::Create("root");
  root->AddComponent<Recorder>(&log, "root");
  SceneObject* child = SceneObject::Create("child", root->transform());
  child->AddComponent<Recorder>(&log, "child");
  Recorder* extra = root->AddComponent<Recorder>(&log, "extra");
  log.clear();
  SceneObject::Destroy(extra);
  EXPECT_EQ(root->GetComponents<Recorder>().size(), 1u);  // a component being destroyed is not found
  host::Step(0.01f);
  // Each hook runs over all components before the next hook starts, not object by object. The
  // component marked for destruction gets no Start or update, yet still gets OnDisable and
  // OnDestroy at the end of the frame.
  EXPECT_EQ(log, (Log{"root.Start", "child.Start", "root.Update", "child.Update", "root.LateUpdate",
                      "child.LateUpdate", "extra.OnDisable", "extra.OnDestroy"}));
  log.clear();
  SceneObject::Destroy(root);
  // Destroying twice must not run the hooks twice.
  SceneObject::Destroy(root);
  host::Step(0.01f);
  EXPECT_EQ(log, (Log{"child.OnDisable", "child.OnDestroy", "root.OnDisable", "root.OnDestroy"}));
  EXPECT_EQ(SceneObject::Find("child"), nullptr);

  // Three calls are refused with one log entry each: destroying a transform, layer 32 and layer
  // -1. Layer 5 is accepted without one.
  testsupport::LogCapture warnings;
  SceneObject* other = SceneObject::Create("other");
  SceneObject::Destroy(other->transform());
  other->SetLayer(32);
  other->SetLayer(-1);
  other->SetLayer(5);
  EXPECT_EQ(other->layer(), 5);
  EXPECT_EQ(warnings.entries().size(), 3u);
}

// Fails in every frame's Update, to show that an exception does not get out of the frame loop.
class Thrower : public Component {
 public:
  void Update() override { throw std::runtime_error("update failed"); }
};

TEST(SceneObject, FailingHookIsLoggedAndOthersRun) {
  Log log;
  testsupport::ScopedHost scoped;
  testsupport::LogCapture capture;
  // Created before the good object, so a loop that stopped at the exception would never reach the
  // recorder.
  SceneObject::Create("bad")->AddComponent<Thrower>();
  SceneObject::Create("good")->AddComponent<Recorder>(&log, "good");
  host::Step(0.01f);
  EXPECT_TRUE(capture.contains("update failed"));
  // The last entry is from LateUpdate, so the frame went on through its later hooks too.
  EXPECT_EQ(log.back(), "good.LateUpdate");
}

// Sits inside the routine and logs when it is destroyed, which makes the release of the routine's
// local state visible.
struct Marker {
  Log* log;
  ~Marker() { log->push_back("~routine"); }
};

// The loop has no end, so the marker's entry can only come from the suspended routine being
// destroyed from outside.
tasks::Task<> Routine(Log* log) {
  Marker m{log};
  for (;;) {
    co_await tasks::Delay(0.5f);
    log->push_back("tick");
  }
}

TEST(SceneObject, RoutinesStopWithTheirObjectAndNeverResume) {
  Log log;  // outlives the host, whose reset still calls hooks
  testsupport::ScopedHost scoped;
  struct Runner : Component {};
  // Runs the same checks for both ways of stopping a routine: destroying its object, or just
  // deactivating it.
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy);
    log.clear();
    SceneObject* object = SceneObject::Create("runner");
    Runner* runner = object->AddComponent<Runner>();
    // A nonzero result means the routine was accepted; 0 means it was refused.
    EXPECT_NE(runner->StartRoutine(Routine(&log)), 0u);
    // Two frames of 0.25 make up the delay of 0.5, which gives exactly one tick.
    host::StepFrames(2, 0.25f);
    EXPECT_EQ(log, Log{"tick"});
    if (destroy) {
      SceneObject::Destroy(object);
    } else {
      object->SetActive(false);
    }
    host::Step(0.25f);  // the routine ticks in this frame, before the end of the frame
    EXPECT_EQ(log, (Log{"tick", "~routine"}));
    // A full second more. A routine still alive would tick again in that time, so an unchanged log
    // shows that it was not resumed.
    host::StepFrames(4, 0.25f);
    EXPECT_EQ(log.size(), 2u);
    // The stopped routine's delay must not stay behind in the scheduler either.
    EXPECT_EQ(tasks::PendingCount(), 0u);
    if (!destroy) {
      testsupport::LogCapture capture;
      EXPECT_EQ(runner->StartRoutine(Routine(&log)), 0u);  // refused on an inactive object
      // The routine runs up to its first wait when called, before StartRoutine can refuse it. Its
      // marker therefore exists and adds a third entry as the refused task is destroyed.
      EXPECT_EQ(log.size(), 3u);
      EXPECT_EQ(capture.entries().size(), 1u);
    }
  }
}

TEST(SceneObject, FindAndComponentLookupsFollowTheHierarchy) {
  Log log;  // outlives the host, whose reset still calls hooks
  testsupport::ScopedHost scoped;
  SceneObject* root = SceneObject::Create("root");
  Recorder* top = root->AddComponent<Recorder>(&log, "top");
  SceneObject* mid = SceneObject::Create("mid", root->transform());
  SceneObject* leaf = SceneObject::Create("leaf", mid->transform());
  Recorder* deep = leaf->AddComponent<Recorder>(&log, "deep");
  // The upward search begins with the object itself, so the leaf finds its own component before
  // the one on the root.
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), deep);
  EXPECT_EQ(mid->GetComponentInParent<Recorder>(), top);
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), deep);
  EXPECT_EQ(mid->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(SceneObject::Find("leaf"), leaf);
  mid->SetActive(false);
  // The leaf's own flag is still on, but Find skips an object with an inactive ancestor.
  EXPECT_EQ(SceneObject::Find("leaf"), nullptr);
  // The transform is a component as well, and it comes first in the list.
  EXPECT_EQ(root->components().front(), root->transform());
}

}  // namespace
