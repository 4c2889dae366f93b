#pragma once

#include <functional>

#include "platform/tasks/Task.h"

// The lifecycle vocabulary of long-lived services: markers, start and teardown steps, and the tick
// interfaces an Updater drives.
namespace marlo::common::structures {

// Marker of a game-wide manager service.
class IManager {
 public:
  virtual ~IManager() = default;
};

class IStart {
 public:
  virtual ~IStart() = default;
  virtual void Start() = 0;
};

class IAsyncStart {
 public:
  virtual ~IAsyncStart() = default;
  virtual tasks::Task<> AsyncStart() = 0;
};

class IDestroy {
 public:
  virtual ~IDestroy() = default;
  virtual void Destroy() = 0;
};

class IPreLoad {
 public:
  virtual ~IPreLoad() = default;
  virtual void PreLoad() = 0;
};

// Called every tick with the tick's time in seconds.
class IUpdate {
 public:
  virtual ~IUpdate() = default;
  virtual void Update(float deltaTime) = 0;
};

// Called once whenever a second of tick time has accumulated.
class IUpdateBySec {
 public:
  virtual ~IUpdateBySec() = default;
  virtual void UpdateBySec() = 0;
};

// Called once whenever one logic step has accumulated, with the step length in seconds.
class IUpdateLogic {
 public:
  virtual ~IUpdateLogic() = default;
  virtual void UpdateLogic(float deltaLogicTime) = 0;
};

class ILoader {
 public:
  virtual ~ILoader() = default;
};

class ICounterLoader : public ILoader {
 public:
  virtual tasks::Task<> OnLoad() = 0;
};

using LoadProgress = std::function<void(int progress)>;

class IProgressLoader : public ILoader {
 public:
  virtual int Max() const = 0;
  virtual tasks::Task<> OnLoadAsync(LoadProgress loadProgress) = 0;
};

// Marker of an object kept by ObjPool.
class IObjPool {
 public:
  virtual ~IObjPool() = default;
};

template <class T>
class ISingleton {
 public:
  virtual ~ISingleton() = default;
  virtual T& Instance() = 0;
};

}  // namespace marlo::common::structures
