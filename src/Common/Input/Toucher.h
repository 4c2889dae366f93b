#pragma once

#include <cstdint>
#include <vector>

namespace Match3 {

// An input module whose touch processing can be switched off and on.
class IInputMouldle {
 public:
  virtual bool ShouldProcessTouches() const = 0;
  virtual void setShouldProcessTouches(bool value) = 0;

 protected:
  ~IInputMouldle() = default;
};

// The registry of input modules: the current one first. Any code can switch touch processing through it,
// also for a while with a later restore. A module leaves the registry when it is destroyed (Forget), so
// nothing here points to a module that is gone.
class Toucher {
 public:
  Toucher() = delete;

  // The first module listed, or none. Writing moves the module to the front (listing it once); writing
  // none makes Current read none until a module is written again.
  static IInputMouldle* Current();
  static void setCurrent(IInputMouldle* module);

  // The current module's switch (false without one); writing without a current module does nothing.
  static bool ShouldProcessTouches();
  static void setShouldProcessTouches(bool value);

  // Drops a module that is going away. Current then reads none, even when another module had been made
  // current after it, until a module is written again. A module that is not listed changes nothing.
  static void Forget(IInputMouldle* module);

  // A module and its switch as they were; Restore sets the switch back, current or not, as long as
  // the module is still listed (a module made later at the same address is another one).
  class TouchRestore {
   public:
    TouchRestore() = default;
    void Restore() const;

    IInputMouldle* inputMouldle = nullptr;
    bool oldTouchEnabled = false;

   private:
    friend class Toucher;
    uint64_t listing_ = 0;
  };

  // Remembers the current module's switch and turns it off.
  static TouchRestore TemporaryDisableTouch();

 private:
  struct Entry {
    IInputMouldle* module;
    uint64_t listing;  // unique per listing, so a reused address is not mistaken for its predecessor
  };
  static std::vector<Entry>& List();
  static uint64_t ListingOf(const IInputMouldle* module);
};

}  // namespace Match3
