/*
 * Keeps two small process-wide tables: 32 layer names and the debug lines still alive. DrawLine
 * stamps each line with the current game time, and BeginFrame later compares that stamp with the
 * clock to decide which lines go.
 */
#include "platform/host/HostDebug.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/host/HostTime.h"

namespace host {
namespace {

std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}

std::vector<DebugLine>& LineList() {
  static std::vector<DebugLine> lines;
  return lines;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers store empty strings, so without this check an empty name would match the first
  // of them. For duplicate names the lowest layer wins.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i) {
    if (Names()[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

std::string Layers::LayerToName(int layer) {
  return layer >= 0 && layer < 32 ? Names()[static_cast<size_t>(layer)] : std::string();
}

void Layers::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) Names()[static_cast<size_t>(layer)] = std::move(name);
}

void Layers::Reset() {
  Names().fill(std::string());
  Names()[0] = "Default";
}

void DebugDraw::DrawLine(const Vector3& start, const Vector3& end, const Color& color, float duration) {
  float d = std::isfinite(duration) && duration > 0 ? duration : 0.0f;
  LineList().push_back({start, end, color, d, Time::GameTime()});
}

const std::vector<DebugLine>& DebugDraw::Lines() { return LineList(); }
void DebugDraw::Clear() { LineList().clear(); }

void DebugDraw::BeginFrame() {
  float now = Time::GameTime();
  // A line drawn at 10 for 0.5 seconds goes once game time reaches 10.5. Zero duration is tested
  // separately so such lines go even while game time stands still.
  std::erase_if(LineList(),
                [now](const DebugLine& l) { return l.duration == 0 || now >= l.drawnAt + l.duration; });
}

}  // namespace host
