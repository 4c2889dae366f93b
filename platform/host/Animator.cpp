/*
 * Keeps a list of states keyed by name hash and moves one playback position through the current
 * state. Play only records a request; Advance applies it and then adds the elapsed time, so
 * queries between the two still report the old state. Update feeds Advance with the frame's scaled
 * time.
 */
#include "platform/host/Animator.h"

#include <cmath>
#include <cstring>

#include "platform/host/HostLog.h"
#include "platform/host/HostTime.h"

namespace host {

int32_t Animator::StringToHash(std::string_view name) {
  // FNV-1a over the bytes of the name.
  uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  // Copies the bits unchanged, so hashes above the signed range come out negative: an empty name
  // gives -2128831035.
  int32_t out;
  std::memcpy(&out, &h, sizeof out);
  return out;
}

void Animator::AddState(std::string name, float length, bool loop) {
  int32_t hash = StringToHash(name);
  float len = std::isfinite(length) && length > 0 ? length : 0.0f;
  // Replacing a state leaves the playback position and the current hash alone, so a running state
  // goes on with its new length.
  for (State& s : states_) {
    if (s.hash == hash) {
      s = {std::move(name), hash, len, loop};
      return;
    }
  }
  states_.push_back({std::move(name), hash, len, loop});
  if (!hasCurrent_) {
    hasCurrent_ = true;
    current_ = hash;
    normalizedTime_ = 0;
  }
}

bool Animator::HasState(int32_t hash) const { return Find(hash) != nullptr; }

const Animator::State* Animator::Find(int32_t hash) const {
  for (const State& s : states_) {
    if (s.hash == hash) return &s;
  }
  return nullptr;
}

void Animator::Play(int32_t stateHash, int layer, float normalizedTime) {
  if (layer != 0 || !Find(stateHash)) {
    LogWarning("Animator on " + sceneObject()->name() + ": no such state or layer to play.");
    return;
  }
  // A second Play before the next Advance overwrites the first; requests are not queued.
  pending_ = true;
  pendingHash_ = stateHash;
  pendingTime_ = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Advance(float deltaTime) {
  if (pending_) {
    pending_ = false;
    current_ = pendingHash_;
    hasCurrent_ = true;
    normalizedTime_ = pendingTime_;
  }
  const State* s = hasCurrent_ ? Find(current_) : nullptr;
  if (!s) return;
  float dt = std::isfinite(deltaTime) ? deltaTime * speed_ : 0.0f;
  // A state without length counts as finished at once, which also avoids dividing by zero.
  // Otherwise a 2 second state at speed 1 gains 0.25 from a step of 0.5 seconds.
  if (s->length <= 0) {
    normalizedTime_ = 1;
  } else {
    normalizedTime_ += dt / s->length;
  }
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  const State* s = layer == 0 && hasCurrent_ ? Find(current_) : nullptr;
  if (!s) return {};
  return {s->hash, normalizedTime_, s->length, s->loop};
}

void Animator::Update() { Advance(Time::DeltaTime()); }

}  // namespace host
