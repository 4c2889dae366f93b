/*
 * Adds an adapter to a canvas and reads back what it wrote to the CanvasScaler beside it. No frame
 * is stepped, so the adapter has to do its work while it is being added. The scaler must be
 * present and configured by then, as its reference resolution is the design the adapter starts
 * from.
 */
#include <gtest/gtest.h>

#include "Common/Utils/CanvasAdapter.h"
#include "platform/host/Screen.h"
#include "support/ScopedHost.h"

namespace {

using host::CanvasScaler;
using host::SceneObject;
using host::Vector2;
using Match3::Util::CanvasAdapter;

TEST(CanvasAdapter, FollowsTheWidthOnTallerScreensAndTheHeightOtherwise) {
  struct Case {
    int width, height;
    Vector2 reference;
    float match;
  };
  // A match of 0 follows the width and 1 the height. For 1536 x 2048 the height stays 1920 and the
  // width becomes 1920 * 1536 / 2048 = 1440.
  for (const Case& c : {
           Case{1080, 2400, {1080, 2400}, 0}, Case{1536, 2048, {1440, 1920}, 1},
           Case{1080, 1920, {1080, 1920}, 1},  // the design aspect itself follows the height
       }) {
    testsupport::ScopedHost scoped;
    host::Screen::SetSize(c.width, c.height);
    SceneObject* object = SceneObject::CreateWithLayout("canvas");
    object->AddComponent<host::Canvas>();
    auto* scaler = object->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    // Differs from both expected results, so an adapter that leaves the match alone fails every
    // case.
    scaler->SetMatchWidthOrHeight(0.5f);
    // Modes the adapter must replace.
    scaler->SetUiScaleMode(host::ScaleMode::ConstantPixelSize);
    scaler->SetScreenMatchMode(host::ScreenMatchMode::Expand);
    auto* adapter = object->AddComponent<CanvasAdapter>();
    // Keeps the design as it was before the adapter overwrote the scaler's reference resolution.
    EXPECT_EQ(adapter->initialDesignResolution(), Vector2(1080, 1920));
    EXPECT_EQ(scaler->uiScaleMode(), host::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->screenMatchMode(), host::ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_FLOAT_EQ(scaler->referenceResolution().x, c.reference.x) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(scaler->referenceResolution().y, c.reference.y) << c.width << "x" << c.height;
    EXPECT_EQ(scaler->matchWidthOrHeight(), c.match);
  }
}

TEST(CanvasAdapter, WithoutAScalerDoesNothing) {
  testsupport::ScopedHost scoped;
  SceneObject* object = SceneObject::CreateWithLayout("plain");
  auto* adapter = object->AddComponent<CanvasAdapter>();
  EXPECT_EQ(adapter->initialDesignResolution(), Vector2(0, 0));
}

}  // namespace
