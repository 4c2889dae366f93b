#pragma once

#include "platform/host/SceneObject.h"

namespace Match3 {

// Keeps the user-interface content of its layout rectangle out of a notch: the rectangle spans from the
// screen's lower-left corner to the safe area's upper-right corner. A panel inside another one
// (`isNestedSafeArea`, fixed when it is made) does nothing.
class SafeAreaPanel final : public host::Component {
 public:
  explicit SafeAreaPanel(bool isNestedSafeArea = false) : isNestedSafeArea(isNestedSafeArea) {}

  const bool isNestedSafeArea;

  host::LayoutRect* target() const { return target_.get(); }

  void Awake() override;
  void Start() override;

 private:
  void ApplySafeArea();
  host::Ref<host::LayoutRect> target_;
};

}  // namespace Match3
