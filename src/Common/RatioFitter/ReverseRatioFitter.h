#pragma once

#include <cstdint>

#include "platform/host/SceneObject.h"

// Sizes its own layout rectangle to the room its parent leaves beside a region of the given aspect
// ratio (width / height): with WidthControlsHeight the height becomes the parent's height less
// width / ratio, with HeightControlsWidth the width becomes the parent's width less height * ratio.
class ReverseRatioFitter final : public host::Component {
 public:
  enum AspectMode : int32_t { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2 };

  AspectMode aspectMode() const { return m_AspectMode; }
  void setAspectMode(AspectMode mode);
  float aspectRatio() const { return m_AspectRatio; }
  void setAspectRatio(float ratio);
  void SetDirty() { m_dirty = true; }

  // Layout passes: the size is set by the fitter itself, so these do nothing.
  void SetLayoutHorizontal() {}
  void SetLayoutVertical() {}

  void OnEnable() override { SetDirty(); }
  void Update() override;
  void OnDisable() override;
  void OnRectDimensionsChanged() override { UpdateRect(); }

 private:
  host::LayoutRect* Rect();
  void UpdateRect();

  AspectMode m_AspectMode = None;
  float m_AspectRatio = 1;
  host::LayoutRect* m_Rect = nullptr;
  bool m_dirty = false;
  bool updating_ = false;
};
