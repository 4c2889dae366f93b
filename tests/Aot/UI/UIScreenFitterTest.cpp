/*
 * Checks the size arithmetic of UIScreenFitter on its own, then the component on a real canvas.
 * Stage builds a 400x300 screen with an image below the canvas and wakes the fitter only once its
 * method is set. The component fits the image when it wakes and again on a later frame if the
 * screen size or the method has changed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "Aot/UI/UIScreenFitter.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/SceneComponents.h"
#include "platform/host/Screen.h"
#include "support/ScopedHost.h"

namespace {

using host::Vector2;
using Method = UIScreenFitter::ExpandMethod;

// Fill scales by the larger of the two canvas-to-image ratios and Fit by the smaller. For a
// 100x200 canvas and a 200x100 image the ratios are 0.5 and 2, so Fill gives 400x200 and Fit
// 100x50. Keep needs a canvas strictly larger both ways: at 400x100 the heights are equal, so the
// native size stays.
TEST(UIScreenFitter, SizesForEachWay) {
  struct Case {
    Method method;
    Vector2 canvas, native, expected;
  };
  const Case cases[] = {
      // A canvas taller than the image (portrait canvas, landscape image).
      {Method::Fill, {100, 200}, {200, 100}, {400, 200}},
      {Method::Fit, {100, 200}, {200, 100}, {100, 50}},
      {Method::Stretch, {100, 200}, {200, 100}, {100, 200}},
      // A canvas wider than the image.
      {Method::Fill, {400, 100}, {100, 100}, {400, 400}},
      {Method::Fit, {400, 100}, {100, 100}, {100, 100}},
      // Equal proportions: Fill and Fit both give the canvas size.
      {Method::Fill, {300, 150}, {200, 100}, {300, 150}},
      {Method::Fit, {300, 150}, {200, 100}, {300, 150}},
      // Keep: the native size unless the canvas is larger in both dimensions, then as Fill.
      {Method::Keep, {400, 300}, {200, 100}, {600, 300}},
      {Method::Keep, {150, 300}, {200, 100}, {200, 100}},
      {Method::Keep, {400, 100}, {200, 100}, {200, 100}},
      {Method::Keep, {100, 50}, {200, 100}, {200, 100}},
      // An unknown way sizes to the canvas height.
      {static_cast<Method>(7), {400, 100}, {200, 100}, {200, 100}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UIScreenFitter::FittedSize(c.method, c.canvas, c.native), c.expected)
        << static_cast<int>(c.method) << " canvas " << c.canvas.x << "x" << c.canvas.y;
  }
}

struct Stage {
  testsupport::ScopedHost host;
  host::SceneObject* canvasObject = nullptr;
  host::Canvas* canvas = nullptr;

  explicit Stage(bool withCanvas = true) {
    host::Screen::SetSize(400, 300);
    canvasObject = host::SceneObject::CreateWithLayout("Canvas");
    // Without a canvas the pointer stays null and the image hangs below a plain layout object.
    if (withCanvas) canvas = canvasObject->AddComponent<host::Canvas>();
  }
  // An image object below the canvas, with its fitter woken.
  UIScreenFitter* fitter(std::optional<host::Sprite> sprite, Method method,
                         host::LayoutRect** rectOut = nullptr) {
    auto* object = host::SceneObject::CreateWithLayout("Back", canvasObject->transform());
    auto* rect = dynamic_cast<host::LayoutRect*>(object->transform());
    // Anchors, pivot, position and scale all start away from the centred values, so a test can
    // tell whether the fitter has set them.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 1});
    rect->SetLocalPosition({7, 9, 0});
    rect->SetLocalScale({3, 3, 3});
    object->AddComponent<host::Image>()->SetSprite(std::move(sprite));
    // Inactive while the component is added, because a fitter added to an active object would fit
    // before its method is set.
    object->SetActive(false);
    auto* f = object->AddComponent<UIScreenFitter>();
    f->expandMethod = method;
    object->SetActive(true);
    if (rectOut != nullptr) *rectOut = rect;
    return f;
  }
};

host::Sprite Picture(float w, float h) { return host::Sprite{"back", w, h, 100}; }

TEST(UIScreenFitter, CentresTheImageAndRefitsWhenTheCanvasOrTheWayChanges) {
  Stage stage;
  host::LayoutRect* rect = nullptr;
  UIScreenFitter* f = stage.fitter(Picture(200, 100), Method::Fill, &rect);
  EXPECT_EQ(rect->pivot(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(rect->anchorMin(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(rect->anchorMax(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(rect->localScale(), host::Vector3(1, 1, 1));
  EXPECT_EQ(rect->localPosition(), host::Vector3());
  EXPECT_EQ(rect->rect().size(), Vector2(600, 300));

  // The canvas follows the screen. At 100x200 the ratios for the 200x100 image are 0.5 and 2, so
  // Fill now gives 400x200.
  host::Screen::SetSize(100, 200);
  host::Step(0.016f);
  EXPECT_EQ(rect->rect().size(), Vector2(400, 200));
  // Writing the field is enough; the fitter notices the new method on the next frame.
  f->expandMethod = Method::Fit;
  host::Step(0.016f);
  EXPECT_EQ(rect->rect().size(), Vector2(100, 50));
}

TEST(UIScreenFitter, UndoesTheScaleBetweenCanvasAndImageUnlessTheCanvasUsesACamera) {
  for (const auto& [mode, expected] : std::vector<std::pair<host::CanvasRenderMode, float>>{
           {host::CanvasRenderMode::ScreenSpaceOverlay, 0.5f},
           {host::CanvasRenderMode::ScreenSpaceCamera, 1.0f}}) {
    // The variable does not hide the namespace of the same name, since a name before :: is looked
    // up only among namespaces, types and templates.
    testsupport::ScopedHost host;
    host::Screen::SetSize(400, 300);
    auto* canvasObject = host::SceneObject::CreateWithLayout("Canvas");
    canvasObject->AddComponent<host::Canvas>()->SetRenderMode(mode);
    auto* holder = host::SceneObject::CreateWithLayout("Holder", canvasObject->transform());
    // The holder doubles everything below it, so an overlay image needs 0.5 to come out at 1; with
    // a camera canvas the image keeps 1.
    holder->transform()->SetLocalScale({2, 2, 2});
    auto* object = host::SceneObject::CreateWithLayout("Back", holder->transform());
    object->AddComponent<host::Image>()->SetSprite(Picture(200, 100));
    object->AddComponent<UIScreenFitter>();
    // Checked without a frame step: the object is active, so adding the component already did the
    // work.
    EXPECT_EQ(object->transform()->localScale(), host::Vector3(expected, expected, expected))
        << static_cast<int>(mode);
  }
}

TEST(UIScreenFitter, WithoutACanvasOrASizedSpriteNothingIsSized) {
  // No sprite, no width and no height. Stretch takes its size from the canvas alone, so without
  // the sprite check these images would become 400x300 and not stay at 100x100.
  const std::optional<host::Sprite> sprites[] = {std::nullopt, Picture(0, 100), Picture(200, 0)};
  for (const auto& sprite : sprites) {
    Stage stage;
    host::LayoutRect* rect = nullptr;
    stage.fitter(sprite, Method::Stretch, &rect);
    host::Step(0.016f);
    EXPECT_EQ(rect->sizeDelta(), Vector2(100, 100));
  }
  Stage bare(false);
  host::LayoutRect* rect = nullptr;
  bare.fitter(Picture(200, 100), Method::Stretch, &rect);
  host::StepFrames(3, 0.016f);
  EXPECT_EQ(rect->sizeDelta(), Vector2(100, 100));
  // Still the pivot given by Stage, so without a canvas the image is not centred either.
  EXPECT_EQ(rect->pivot(), Vector2(0, 1));
}

}  // namespace
