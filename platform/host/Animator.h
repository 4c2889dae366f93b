#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/SceneObject.h"

namespace host {

// Plays named animation states. Without animation assets a state is a name, a length in seconds and
// whether it loops; the animator keeps the current state of layer 0 and its normalised time (time played
// divided by the length, growing past 1). Play takes effect at the animator's next advance, which its
// Update does once per frame with the frame time times `speed`; Advance(0) applies it at once.
class Animator final : public Component {
 public:
  struct StateInfo {
    int32_t shortNameHash = 0;
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;
  };

  // The hash by which states are played; the same for the same name in every run.
  static int32_t StringToHash(std::string_view name);

  // Adds or replaces a state. The first state added is the current one until another is played.
  void AddState(std::string name, float length, bool loop = false);
  bool HasState(int32_t hash) const;
  // Only layer 0 exists; other layers and unknown states are refused with a warning.
  void Play(int32_t stateHash, int layer = 0, float normalizedTime = 0);
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
  void Advance(float deltaTime);
  // Layer 0's current state; an empty state before any state was added.
  StateInfo GetCurrentAnimatorStateInfo(int layer) const;

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  void Update() override;

 private:
  struct State {
    std::string name;
    int32_t hash;
    float length;
    bool loop;
  };
  const State* Find(int32_t hash) const;

  std::vector<State> states_;
  int32_t current_ = 0;
  bool hasCurrent_ = false;
  float normalizedTime_ = 0;
  bool pending_ = false;
  int32_t pendingHash_ = 0;
  float pendingTime_ = 0;
  float speed_ = 1;
};

}  // namespace host
