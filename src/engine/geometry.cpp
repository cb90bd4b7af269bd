/*
 * Combines rectangles, and applies, chains and inverts the transforms that place them.
 */
#include "engine/geometry.h"

#include <algorithm>
#include <limits>

namespace ossivar {

Rect Rect::joined(const Rect& other) const {
  return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
          std::max(bottom, other.bottom)};
}

// Rectangles that do not overlap give reversed edges: 0 to 10 within 20 to 30 has left 20 and
// right 10.
Rect Rect::within(const Rect& other) const {
  return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
          std::min(bottom, other.bottom)};
}

// Gives the upright box around the result: a quarter turn makes 100 by 40 into 40 by 100.
Rect Transform::operator()(const Rect& rect) const {
  const Size size{std::abs(a) * rect.width() + std::abs(c) * rect.height(),
                  std::abs(b) * rect.width() + std::abs(d) * rect.height()};
  return Rect::centred(size, (*this)(rect.centre()));
}

// The inner transform applies first, so its origin is carried through this one.
Transform Transform::operator*(const Transform& inner) const {
  const Point origin = (*this)(Point{inner.tx, inner.ty});
  return {a * inner.a + c * inner.b,
          b * inner.a + d * inner.b,
          a * inner.c + c * inner.d,
          b * inner.c + d * inner.d,
          origin.x,
          origin.y};
}

Transform Transform::inverse() const {
  const double determinant = a * d - b * c;
  // A flattened transform has no inverse. Every field becomes NaN, so range comparisons on the
  // resulting points fail.
  const double k = determinant == 0 ? std::numeric_limits<double>::quiet_NaN() : 1 / determinant;
  return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
}

}  // namespace ossivar
