#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/SceneObject.h"
#include "platform/host/Scenes.h"

namespace host {

// The scene model's own state and the frame loop's phases over it. Internal to the host.
class World {
 public:
  // Frame phases, called by the frame loop in this order.
  static void RunSceneLoads();
  static void RunLayout();
  static void RunFixedUpdate();
  static void RunStarts();
  static void RunUpdates();
  static void RunLateUpdates();
  static void RunDestroys();
  // Tears every scene down (OnDisable, OnDestroy) and starts over with one empty scene.
  static void Reset();

  // Calls a hook, logging what it throws.
  static void Guard(const std::function<void()>& call);

  // For the scene model's own classes.
  static SceneObject* NewObject(std::string name, Transform* parent, bool layout);
  static void Own(SceneObject* object, std::unique_ptr<Component> component);
  static void MarkDestroy(SceneObject* object);
  static void MarkDestroy(Component* component);
  static void MoveToScene(SceneObject* object, Scene* scene);
  static void ActivationChanged(SceneObject* object, bool wasActive);
  static const std::vector<std::unique_ptr<SceneObject>>& Objects();
  static Scene* ActiveScene();
  static bool SetActiveScene(Scene* scene);
  static std::vector<Scene*> LoadedScenes();
  static Scene* KeptScene();
  static std::shared_ptr<SceneLoad> QueueLoad(std::string name, LoadSceneMode mode);
  static void RegisterBuilder(std::string name, Scenes::Builder builder);
  static bool HasBuilder(std::string_view name);

 private:
  static void Teardown(SceneObject* object);
  static void TeardownComponent(Component* component);
  static void ForEachComponent(const std::function<void(Component&)>& call,
                               const std::function<bool(const Component&)>& wanted);
};

}  // namespace host
