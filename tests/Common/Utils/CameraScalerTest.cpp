/*
 * Fits a camera to several screen sizes and compares the resulting view with worked values. Fit
 * builds the camera and scaler and steps one frame, because the scaler applies its values on its
 * first frame and not when it is added. The screen size must therefore be set before Fit is
 * called.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Common/Utils/CameraScaler.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/Screen.h"
#include "support/ScopedHost.h"

namespace {

using host::Camera;
using host::SceneObject;
using host::Vector2;
using Match3::Util::CameraScaler;

struct Fitted {
  Camera* camera;
  CameraScaler* scaler;
  int calls = 0;
};

// The callback holds a reference to f, so f must stay in place while frames are stepped.
void Fit(Fitted& f, bool orthographic, float z = -10) {
  SceneObject* object = SceneObject::Create("camera");
  object->transform()->SetLocalPosition({0, 0, z});
  f.camera = object->AddComponent<Camera>();
  f.camera->SetOrthographic(orthographic);
  f.scaler = object->AddComponent<CameraScaler>();
  f.scaler->onCameraSizeChanged = [&f] { ++f.calls; };
  host::Step(0.01f);  // fitted on its first frame
}

TEST(CameraScaler, VisibleAreaKeepsTheDesignWidthOrHeight) {
  struct Case {
    int width, height;
    Vector2 desired;
    float orthographicSize;
  };
  // The expected numbers follow from a 1080 x 1920 design at 100 pixels per unit. For 540 x 1200,
  // the height is 1080 * 1200 / 540 = 2400, and the orthographic size is 2400 / 2 / 100 = 12.
  for (const Case& c : {
           Case{1080, 2400, {1080, 2400}, 12},    // taller than the design: the width is kept
           Case{1536, 2048, {1440, 1920}, 9.6f},  // wider: the height is kept
           Case{1080, 1920, {1080, 1920}, 9.6f},
           Case{540, 1200, {1080, 2400}, 12},
       }) {
    testsupport::ScopedHost scoped;
    host::Screen::SetSize(c.width, c.height);
    Fitted f;
    Fit(f, true);
    EXPECT_FLOAT_EQ(f.scaler->DesiredResolutionSize().x, c.desired.x) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(f.scaler->DesiredResolutionSize().y, c.desired.y) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(f.camera->orthographicSize(), c.orthographicSize) << c.width << "x" << c.height;
    EXPECT_EQ(f.calls, 1);
    host::Step(0.01f);
    EXPECT_EQ(f.calls, 1);  // once, on the first frame
  }
}

TEST(CameraScaler, PerspectiveFieldOfViewAndSizeDivision) {
  testsupport::ScopedHost scoped;
  host::Screen::SetSize(1080, 2400);
  Fitted perspective;
  Fit(perspective, false, -10);
  // Half the visible height is 12 world units at a distance of 10.
  EXPECT_FLOAT_EQ(perspective.camera->fieldOfView(), 2 * std::atan(1.2f) * 180 / std::numbers::pi_v<float>);
  // A perspective camera is fitted through its field of view alone, so the 12 is not written here.
  EXPECT_FLOAT_EQ(perspective.camera->orthographicSize(), 5);

  Fitted ortho;
  Fit(ortho, true);
  // The argument divides the fitted size: 12 / 2 = 6.
  ortho.scaler->SetOrthographicSize(2);
  EXPECT_FLOAT_EQ(ortho.camera->orthographicSize(), 6);
  ortho.scaler->SetOrthographicSize(0);  // no division by zero
  EXPECT_FLOAT_EQ(ortho.camera->orthographicSize(), 6);
}

}  // namespace
