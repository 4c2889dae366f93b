#pragma once

#include "platform/host/HostMath.h"
#include "platform/host/SceneObject.h"
#include "platform/host/UiComponents.h"

// Keeps an image centred on its canvas and sized to it in one of four ways, fitting again whenever the
// canvas size or the chosen way changes (checked every frame). Without a canvas above it the fitter does
// nothing; without a sprite, or with a sprite of no size, it never sizes the image.
class UIScreenFitter final : public host::Component {
 public:
  enum class ExpandMethod {
    Fill = 0,     // covers the canvas, overflowing one dimension
    Fit = 1,      // lies inside the canvas, touching it in one dimension
    Stretch = 2,  // the canvas size, proportions lost
    Keep = 3,     // the native size, unless the canvas is larger in both dimensions: then as Fill
  };

  // Set before the component wakes; the own image component when left unset.
  host::Image* targetImage = nullptr;
  ExpandMethod expandMethod = ExpandMethod::Fill;

  void Awake() override;
  void Update() override { Fit(); }

  // The size the image gets for a canvas (W, H) and a native size (w, h).
  static host::Vector2 FittedSize(ExpandMethod method, host::Vector2 canvas, host::Vector2 native);

 private:
  void Fit();

  host::Ref<host::LayoutRect> canvasRect;
  host::Vector2 lastCanvasSize;
  host::Ref<host::LayoutRect> targetImageRect;
  host::Vector2 targetImageSize;
  ExpandMethod lastMethod = ExpandMethod::Fill;
};
