// The 2D physics world of one running game. A body belongs to a node, lives in the coordinates of that node's parent
// (30 units to the metre) and goes when the node goes. Moving the node moves the body; otherwise the body moves the
// node.
//
//   engine.physics.addBody(skull, {.radius = 50});
//   scope.listen(engine.physics.contacts, [](const Contact& contact) { ... }, skull);
#pragma once

#include <memory>
#include <string>

#include "engine/loop.h"

namespace ossivar {

enum class BodyType { Static, Dynamic };

struct BodyOptions {
  BodyType type = BodyType::Dynamic;
  double radius = 0;   ///< Of a circle about the node's position; 0 takes the node's box as it is scaled now.
  double density = 1;  ///< Kilograms per square metre. No moving body is lighter than a chain can steadily hold.
  double friction = 0.3, bounce = 0.2;
  bool sensor = false;    ///< Passes through everything, but reports contacts. Two unnamed sensors never meet.
  std::string name = {};  ///< What contacts call it.
};

/// The beginning of a contact, as one of its two nodes hears of it.
struct Contact {
  Node other;
  std::string otherName;
};

/// A handle to a joint, which goes with either of its bodies. Every call on a gone joint does nothing.
class Joint {
 public:
  Joint() = default;

  explicit operator bool() const { return !data.expired(); }
  void remove() const;
  /// Pivots only. Degrees, clockwise, from the angle between the bodies when they were joined.
  void setRotationLimits(double lowest, double highest) const;
  /// Pivots only. Degrees per second, clockwise, and newton metres.
  void runMotor(double speed, double maxTorque) const;

 private:
  friend class Physics;
  struct Data;
  explicit Joint(const std::shared_ptr<Data>& data) : data(data) {}

  std::weak_ptr<Data> data;
};

class Physics {
 public:
  explicit Physics(Loop& loop);
  ~Physics();

  /// Bodies stand still until the world has been started; it then runs for the rest of the game.
  void start() { running = true; }
  /// Metres per second squared; (0, 9.8) at first.
  void setGravity(Point gravity);
  /// Continuous collision detection; on at first.
  void setContinuous(bool on);

  /// A node has at most one body.
  void addBody(const Node& node, const BodyOptions& options = {});
  /// `anchor` is in the nodes' parent's coordinates. A node without a body is a fault.
  Joint addPivot(const Node& a, const Node& b, Point anchor);
  Joint addWeld(const Node& a, const Node& b, Point anchor);
  /// Newtons, for the next frame, at a point in the node's parent's coordinates.
  void applyForce(const Node& node, Point force, Point at);

  /// One frame; then the contacts that began in it are delivered.
  void step();
  int bodyCount() const;

  /// Listened to for a node.
  Signal<Contact> contacts;

 private:
  struct World;

  Loop& loop;
  std::unique_ptr<World> world;
  bool running = false;
};

}  // namespace ossivar
