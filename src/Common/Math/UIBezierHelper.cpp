#include "Common/Math/UIBezierHelper.h"

#include <stdexcept>
#include <utility>

std::vector<host::Vector3> UIBezierHelper::m_pointCache1;
std::vector<host::Vector3> UIBezierHelper::m_pointCache2;

host::Vector3 UIBezierHelper::GetBezierPoint(float t, std::span<const Vector3> sourcePoints) {
  if (sourcePoints.empty()) throw std::out_of_range("GetBezierPoint: no control points");
  if (sourcePoints.size() < 2) return sourcePoints.front();
  m_pointCache1.clear();
  m_pointCache2.clear();
  m_pointCache1.insert(m_pointCache1.end(), sourcePoints.begin(), sourcePoints.end());
  return GetBezierPointByCache(t, m_pointCache1, m_pointCache2);
}

host::Vector3 UIBezierHelper::GetBezierPointByCache(float t, std::vector<Vector3>& curPoints,
                                                    std::vector<Vector3>& resultPoint) {
  if (curPoints.empty()) throw std::out_of_range("GetBezierPointByCache: no control points");
  std::vector<Vector3>* current = &curPoints;
  std::vector<Vector3>* other = &resultPoint;
  while (current->size() > 1) {
    other->clear();
    for (size_t i = 0; i + 1 < current->size(); ++i) {
      other->push_back((*current)[i] * (1 - t) + (*current)[i + 1] * t);
    }
    std::swap(current, other);
  }
  return current->front();
}

float UIBezierHelper::CalculateBezierLength(std::span<const Vector3> p) {
  if (p.size() < 2) return 0;
  float length = 0;
  Vector3 previous = p.front();
  for (int i = 1; i <= 10; ++i) {
    const Vector3 point = GetBezierPoint(static_cast<float>(i) / 10.0f, p);
    length += Vector3::Distance(previous, point);
    previous = point;
  }
  return length;
}
