// Points, sizes and transforms in content units: y points down, and rotation is clockwise in degrees.
#pragma once

#include <cmath>
#include <numbers>

namespace ossivar {

constexpr double radians(double degrees) { return degrees * std::numbers::pi / 180; }
constexpr double degrees(double radians) { return radians * 180 / std::numbers::pi; }

struct Point {
  constexpr Point() = default;
  constexpr Point(auto x, auto y) : x(static_cast<double>(x)), y(static_cast<double>(y)) {}

  /// The point at that distance from the origin, `angle` radians clockwise from the x axis.
  static Point polar(double distance, double angle) { return {distance * std::cos(angle), distance * std::sin(angle)}; }

  double length() const { return std::hypot(x, y); }
  constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
  constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
  constexpr Point operator*(double factor) const { return {x * factor, y * factor}; }
  constexpr Point& operator+=(Point other) { return *this = *this + other; }
  bool operator==(const Point&) const = default;

  double x = 0, y = 0;
};

struct Size {
  constexpr Size() = default;
  constexpr Size(auto width, auto height) : width(static_cast<double>(width)), height(static_cast<double>(height)) {}
  bool operator==(const Size&) const = default;

  double width = 0, height = 0;
};

struct Rect {
  static constexpr Rect centred(Size size, Point centre = {}) {
    return {centre.x - size.width / 2, centre.y - size.height / 2, centre.x + size.width / 2,
            centre.y + size.height / 2};
  }

  constexpr double width() const { return right - left; }
  constexpr double height() const { return bottom - top; }
  constexpr Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
  constexpr bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  constexpr bool overlaps(const Rect& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  /// The smallest rectangle that holds both.
  Rect joined(const Rect& other) const;
  /// The part that also lies in the other; empty when they do not overlap.
  Rect within(const Rect& other) const;
  /// With every edge moved outwards.
  constexpr Rect grown(double by) const { return {left - by, top - by, right + by, bottom + by}; }
  constexpr bool isEmpty() const { return !(left < right && top < bottom); }
  bool operator==(const Rect&) const = default;

  double left = 0, top = 0, right = 0, bottom = 0;
};

/// An affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
  constexpr Point operator()(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// The upright box around the mapped rectangle.
  Rect operator()(const Rect& rect) const;
  /// This map after `inner`.
  Transform operator*(const Transform& inner) const;
  /// A map that flattens everything has no inverse; the result then maps to non-numbers, which lie in no rectangle.
  Transform inverse() const;

  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

/// Channels from 0 to 1, not premultiplied: the renderer does that.
struct Color {
  static constexpr Color hex(unsigned rgb, double alpha = 1) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha};
  }
  bool operator==(const Color&) const = default;

  double r = 1, g = 1, b = 1, a = 1;
};

inline constexpr Color white{1, 1, 1};
inline constexpr Color black{0, 0, 0};
inline constexpr Color transparent{0, 0, 0, 0};

}  // namespace ossivar
