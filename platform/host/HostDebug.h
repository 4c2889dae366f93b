#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/HostMath.h"

namespace host {

// Named layers 0 to 31 for scene objects. Layer 0 is "Default"; the others have no name until a scene
// or test gives them one.
class Layers {
 public:
  Layers() = delete;
  // -1 for a name no layer has.
  static int NameToLayer(std::string_view name);
  // Empty for a layer without a name or out of range.
  static std::string LayerToName(int layer);
  // Out-of-range layers are ignored.
  static void SetName(int layer, std::string name);
  static void Reset();
};

struct DebugLine {
  Vector3 start;
  Vector3 end;
  Color color;
  float duration;  // seconds of game time; 0 = this frame only
  float drawnAt;   // game time when drawn
};

// Lines drawn for development tools; nothing renders them, they are kept for their lifetime so that
// tools and tests can read them.
class DebugDraw {
 public:
  DebugDraw() = delete;
  static void DrawLine(const Vector3& start, const Vector3& end, const Color& color = Color::White(),
                       float duration = 0);
  // The lines still visible, in the order drawn.
  static const std::vector<DebugLine>& Lines();
  static void Clear();
  // Called by the frame loop at the start of each frame: drops the lines whose time is over.
  static void BeginFrame();
};

}  // namespace host
