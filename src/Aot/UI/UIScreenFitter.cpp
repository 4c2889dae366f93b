/*
 * Centres an image on its canvas and sizes it by the chosen method. Awake finds the two
 * rectangles, resets the image's pivot, anchors, scale, rotation and position, and records the
 * sprite's native size in pixels. Fit then reads the canvas size and applies what FittedSize,
 * which touches no state, works out. As Fit also runs from Update, its early returns cover an
 * Awake that stopped before finding a rectangle or a sprite.
 */
#include "Aot/UI/UIScreenFitter.h"

#include <cmath>

#include "platform/host/SceneComponents.h"

using host::Vector2;

void UIScreenFitter::Awake() {
  if (targetImage == nullptr) targetImage = GetComponent<host::Image>();
  host::Canvas* canvas = sceneObject()->GetComponentInParent<host::Canvas>();
  if (canvas == nullptr) return;
  canvasRect = dynamic_cast<host::LayoutRect*>(canvas->transform());
  if (!canvasRect || targetImage == nullptr) return;

  host::LayoutRect* rect = targetImage->rectTransform();
  targetImageRect = rect;
  if (rect == nullptr) return;
  const Vector2 centre(0.5f, 0.5f);
  rect->SetPivot(centre);
  rect->SetAnchorMin(centre);
  rect->SetAnchorMax(centre);
  rect->SetLocalScale(host::Vector3(1, 1, 1));
  // The local scale was set to 1 just above, so lossyScale now gives the parents' scale alone.
  // With a canvas factor of 2 and a parent scale of 0.5 the local scale becomes 4, which brings
  // the image back to 2 overall. An axis whose scale is zero or not finite keeps 1, avoiding a bad
  // division.
  if (canvas->renderMode() != host::CanvasRenderMode::ScreenSpaceCamera) {
    // Undo the scale of everything between the canvas and the image.
    const float factor = canvas->scaleFactor();
    const host::Vector3 world = rect->lossyScale();
    const auto axis = [factor](float s) { return s != 0 && std::isfinite(s) ? factor / s : 1.0f; };
    rect->SetLocalScale(host::Vector3(axis(world.x), axis(world.y), axis(world.z)));
  }
  rect->SetLocalRotation(host::Quaternion::Identity());
  rect->SetLocalPosition(host::Vector3());

  if (targetImage->sprite()) {
    const host::Sprite& sprite = *targetImage->sprite();
    targetImageSize = sprite.boundsSize() * sprite.pixelsPerUnit;
  }
  lastMethod = expandMethod;
  Fit();
}

Vector2 UIScreenFitter::FittedSize(ExpandMethod method, Vector2 canvas, Vector2 native) {
  const float W = canvas.x;
  const float H = canvas.y;
  const float w = native.x;
  const float h = native.y;
  // a is the width that goes with the full canvas height, b the height that goes with the full
  // width. For a 1000x2000 canvas and a 500x500 image, a is 2000, b is 1000 and taller holds, so
  // Fill gives 2000x2000 and Fit 1000x1000.
  const float a = H * w / h;
  const float b = W * h / w;
  const bool taller = H / W > h / w;
  switch (method) {
    case ExpandMethod::Fill:
      return taller ? Vector2(a, H) : Vector2(W, b);
    case ExpandMethod::Fit:
      return taller ? Vector2(W, b) : Vector2(a, H);
    case ExpandMethod::Stretch:
      return Vector2(W, H);
    case ExpandMethod::Keep:
      if (H <= h || W <= w) return native;
      return taller ? Vector2(a, H) : Vector2(W, b);
  }
  return Vector2(a, H);
}

void UIScreenFitter::Fit() {
  if (!canvasRect || !targetImageRect) return;
  // The proportions below divide by the native size.
  const auto usable = [](float v) { return std::isfinite(v) && v > 0; };
  if (!usable(targetImageSize.x) || !usable(targetImageSize.y)) return;
  const Vector2 canvas = canvasRect->rect().size();
  // The limit is on the squared distance, so about 0.00001 units. lastCanvasSize moves only on a
  // refit, so tiny changes add up until they pass it.
  if ((canvas - lastCanvasSize).SqrMagnitude() < 9.99999944e-11f && lastMethod == expandMethod) return;
  lastCanvasSize = canvas;
  const Vector2 size = FittedSize(expandMethod, canvas, targetImageSize);
  targetImageRect->SetSizeWithCurrentAnchors(host::Axis::Horizontal, size.x);
  targetImageRect->SetSizeWithCurrentAnchors(host::Axis::Vertical, size.y);
  lastMethod = expandMethod;
}
