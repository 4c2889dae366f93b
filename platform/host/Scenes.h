#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tasks/Scheduler.h"

namespace host {

class SceneObject;
class World;

enum class LoadSceneMode { Single = 0, Additive = 1 };

// A loaded scene: a name and the objects in it.
class Scene {
 public:
  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  // Objects without a parent, in the order they were made.
  std::vector<SceneObject*> rootObjects() const;

 private:
  friend class World;
  explicit Scene(std::string name) : name_(std::move(name)) {}
  std::string name_;
  bool loaded_ = true;
};

// A scene load in progress; awaitable with tasks::WaitFor.
class SceneLoad final : public tasks::IOperation {
 public:
  explicit SceneLoad(std::string name) : name_(std::move(name)) {}
  bool IsDone() const override { return done_; }
  // False when no scene of that name is registered.
  bool succeeded() const { return scene_ != nullptr; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  const std::string& name() const { return name_; }
  // The loaded scene; none before it is done or after a failure.
  Scene* scene() const { return scene_; }

 private:
  friend class World;
  std::string name_;
  bool done_ = false;
  Scene* scene_ = nullptr;
};

// Scenes by name. A scene's content is made by code: a builder registered under its name creates the
// scene's objects. At start-up one empty scene, "Untitled", is loaded and active.
class Scenes {
 public:
  Scenes() = delete;
  using Builder = std::function<void(Scene& scene)>;

  // Registers (or replaces) the builder of a scene.
  static void Register(std::string name, Builder builder);
  static bool IsRegistered(std::string_view name);

  // Loads a scene at the start of the next frame, in request order. Single first unloads every loaded
  // scene except the one kept across loads (their objects get OnDisable and OnDestroy); Additive keeps
  // them. The new scene becomes the active one when the mode is Single, and its builder runs with it
  // active, so the objects it creates land in it. An unknown name fails the load with an error on the log.
  static std::shared_ptr<SceneLoad> Load(std::string name, LoadSceneMode mode = LoadSceneMode::Single);

  // The scene new root objects go to.
  static Scene* Active();
  // False (nothing changes) for a scene that is not loaded.
  static bool SetActive(Scene* scene);
  // Loaded scenes in load order, without the one kept across loads.
  static std::vector<Scene*> Loaded();
  static Scene* GetByName(std::string_view name);
  // Holds the objects kept across single loads (SceneObject::KeepAcrossLoads).
  static Scene* KeptAcrossLoads();
};

}  // namespace host
