#pragma once

#include "platform/host/HostMath.h"
#include "platform/host/SceneObject.h"

// Components of the scene model that the system reads and sets: cameras, canvases with their scalers,
// and the user-interface event dispatcher. Nothing is drawn.
namespace host {

class Camera final : public Component {
 public:
  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool on) { orthographic_ = on; }
  // Half the visible height in world units, for an orthographic camera; 5 until set.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // Vertical field of view in degrees, for a perspective camera; 60 until set.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }

  // The first camera, in creation order, that is active and enabled; none without one.
  static Camera* Main();

 private:
  bool orthographic_ = false;
  float orthographicSize_ = 5;
  float fieldOfView_ = 60;
};

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a user interface. A canvas with no canvas above it, in a screen-space mode, fills the
// screen: its layout rectangle is sized to the screen divided by the scale factor and its object scaled
// by it, every frame and whenever its scaler changes. Put it on an object made with CreateWithLayout.
class Canvas final : public Component {
 public:
  CanvasRenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(CanvasRenderMode mode);
  Camera* worldCamera() const { return worldCamera_.get(); }
  void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
  // From the canvas scaler on the same object; 1 without one.
  float scaleFactor() const { return scaleFactor_; }
  bool isRootCanvas() const;

  void Awake() override;
  void OnEnable() override { Refresh(); }

  // Fits this canvas to the screen now.
  void Refresh();
  // Fits every root canvas; the frame loop calls it each frame.
  static void RefreshAll();
  static void ResetAll() {}

 private:
  CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  float scaleFactor_ = 1;
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// Chooses the scale factor of the canvas on its object. With ScaleWithScreenSize the factor compares the
// screen with the reference resolution: MatchWidthOrHeight blends the width and height ratios
// logarithmically by matchWidthOrHeight (0 follows the width, 1 the height), Expand takes the smaller
// ratio, Shrink the larger. ConstantPixelSize uses scaleFactor; ConstantPhysicalSize scales the screen's
// dots per inch (96 when unknown) to 96.
class CanvasScaler final : public Component {
 public:
  ScaleMode uiScaleMode() const { return scaleMode_; }
  void SetUiScaleMode(ScaleMode mode);
  Vector2 referenceResolution() const { return referenceResolution_; }
  // Sizes below 1e-5 on an axis are raised to it.
  void SetReferenceResolution(Vector2 resolution);
  ScreenMatchMode screenMatchMode() const { return matchMode_; }
  void SetScreenMatchMode(ScreenMatchMode mode);
  float matchWidthOrHeight() const { return match_; }
  // Clamped to [0, 1].
  void SetMatchWidthOrHeight(float match);
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor);

  // The factor this scaler gives for the current screen.
  float ComputeScaleFactor() const;

  void OnEnable() override { Apply(); }
  void OnDisable() override;

 private:
  void Apply();
  ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
  Vector2 referenceResolution_{800, 600};
  ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0;
  float scaleFactor_ = 1;
};

// The dispatcher of user-interface input events. Current is the live one enabled last; disabling it
// stops input reaching the user interface.
class EventSystem final : public Component {
 public:
  // The event system enabled most recently that is still active and enabled; none without one.
  static EventSystem* Current();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace host
