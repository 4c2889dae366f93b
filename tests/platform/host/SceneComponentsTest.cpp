/*
 * Checks how a root canvas is fitted to the screen and how the current camera and event system are
 * picked. A CanvasScaler derives a factor from the screen and reference sizes, and the canvas
 * rectangle becomes the screen size divided by it. Camera::Main and EventSystem::Current pick from
 * opposite ends: the first live camera, but the last enabled event system.
 */
#include <gtest/gtest.h>

#include "platform/host/FrameLoop.h"
#include "platform/host/SceneComponents.h"
#include "platform/host/Screen.h"
#include "support/ScopedHost.h"

namespace {

using host::Canvas;
using host::CanvasScaler;
using host::SceneObject;
using host::Screen;
using host::Vector2;

TEST(Canvas, RootCanvasFillsTheScreenByItsScaleFactor) {
  testsupport::ScopedHost scoped;
  struct Case {
    int width, height;
    host::ScreenMatchMode mode;
    float match;
    float factor;
  };
  // The factor comes from two ratios, screen width / 1080 and screen height / 1920. Matching
  // blends them by the match value on a log scale: for 1080 by 3840 they are 1 and 2, and halfway
  // gives the square root of 2. Expand takes the smaller of 2 and 1, Shrink the larger.
  const Case cases[] = {
      {1080, 1920, host::ScreenMatchMode::MatchWidthOrHeight, 0, 1},
      {540, 960, host::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.5f},
      {1080, 3840, host::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.41421356f},  // 2^(0 + (1 - 0) / 2)
      {2160, 1920, host::ScreenMatchMode::Expand, 0, 1},
      {2160, 1920, host::ScreenMatchMode::Shrink, 0, 2},
  };
  SceneObject* object = SceneObject::CreateWithLayout("canvas");
  Canvas* canvas = object->AddComponent<Canvas>();
  CanvasScaler* scaler = object->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(host::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  auto* rect = static_cast<host::LayoutRect*>(object->transform());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // No frame is stepped in this loop, so factor and size must be right straight after the
    // setters.
    Screen::SetSize(c.width, c.height);
    scaler->SetScreenMatchMode(c.mode);
    scaler->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-5f);
    EXPECT_NEAR(rect->rect().width, c.width / c.factor, 1e-2f);
    EXPECT_NEAR(rect->rect().height, c.height / c.factor, 1e-2f);
  }
  // A screen change reaches the canvas with the next frame.
  scaler->SetUiScaleMode(host::ScaleMode::ConstantPixelSize);
  // With constant pixel size the factor is 1, so the rectangle equals the screen in pixels.
  Screen::SetSize(720, 1280);
  host::Step(0.01f);
  EXPECT_EQ(rect->rect().size(), Vector2(720, 1280));
  // A canvas below another one is not fitted to the screen.
  SceneObject* inner = SceneObject::CreateWithLayout("inner", object->transform());
  inner->AddComponent<Canvas>();
  // It keeps the default layout size of 100 by 100.
  EXPECT_EQ(static_cast<host::LayoutRect*>(inner->transform())->rect().size(), Vector2(100, 100));
}

TEST(Camera, MainIsTheFirstLiveOne) {
  testsupport::ScopedHost scoped;
  EXPECT_EQ(host::Camera::Main(), nullptr);
  host::Camera* first = SceneObject::Create("a")->AddComponent<host::Camera>();
  host::Camera* second = SceneObject::Create("b")->AddComponent<host::Camera>();
  // A camera added later does not take over while the first is enabled.
  EXPECT_EQ(host::Camera::Main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(host::Camera::Main(), second);
}

TEST(EventSystem, CurrentIsTheLastEnabledLiveOne) {
  testsupport::ScopedHost scoped;
  EXPECT_EQ(host::EventSystem::Current(), nullptr);
  host::EventSystem* a = SceneObject::Create("a")->AddComponent<host::EventSystem>();
  SceneObject* bObject = SceneObject::Create("b");
  host::EventSystem* b = bObject->AddComponent<host::EventSystem>();
  EXPECT_EQ(host::EventSystem::Current(), b);
  b->SetEnabled(false);
  EXPECT_EQ(host::EventSystem::Current(), a);
  b->SetEnabled(true);
  EXPECT_EQ(host::EventSystem::Current(), b);
  // Unlike disabling, destruction is carried out by the step that follows.
  SceneObject::Destroy(bObject);
  host::Step(0.01f);
  EXPECT_EQ(host::EventSystem::Current(), a);
}

}  // namespace
