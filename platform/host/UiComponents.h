#pragma once

#include <optional>
#include <string>

#include "platform/host/HostMath.h"
#include "platform/host/SceneObject.h"

// User-interface pieces that the system sets up and reads: images with their sprites and text labels.
// Nothing is drawn.
namespace host {

// A picture's size: pixel width and height and how many pixels make one world unit.
struct Sprite {
  std::string name;
  float width = 0;
  float height = 0;
  float pixelsPerUnit = 100;
  // The size in world units.
  Vector2 boundsSize() const {
    return pixelsPerUnit > 0 ? Vector2(width / pixelsPerUnit, height / pixelsPerUnit) : Vector2();
  }
};

// An image on a layout rectangle.
class Image final : public Component {
 public:
  const std::optional<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::optional<Sprite> sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // Sizes the rectangle to the sprite's pixel size, keeping its anchors; nothing without a sprite or a
  // layout rectangle.
  void SetNativeSize();
  // The object's layout rectangle, or none.
  LayoutRect* rectTransform() const;

 private:
  std::optional<Sprite> sprite_;
  Color color_ = Color::White();
};

// A line of text.
class Label final : public Component {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace host
