/*
 * Lets Box2D move nodes as rigid bodies, converting lengths at 30 units to the metre. `step()`
 * drops the bodies of gone nodes, carries nodes that were moved by hand over to their bodies, runs
 * the solver and writes the result back. Contacts are collected while the solver runs and emitted
 * at the end, when the nodes stand in their new places. Joint handles hold their data weakly, so
 * they do nothing once the joint is destroyed.
 */
#include "engine/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <list>
#include <utility>

#include "engine/fault.h"
#include "engine/node_data.h"

namespace ossivar {
namespace {

constexpr double unitsPerMetre = 30;

// An iterative solver stretches a chain whose links are much lighter than their load, and shakes one whose links
// turn too easily. Hence a least mass and inertia, a little air resistance, and two solver steps a frame.
constexpr float leastMass = 0.05F;
constexpr float leastInertiaPerKilogram = 25;
constexpr float airResistance = 0.4F;
constexpr int stepsPerFrame = 2, velocityIterations = 8, positionIterations = 4;

float metres(double units) { return static_cast<float>(units / unitsPerMetre); }
b2Vec2 metres(Point units) { return {metres(units.x), metres(units.y)}; }
// Converts the type without scaling: gravity and forces are given in the library's own metres,
// kilograms and seconds, unlike positions.
b2Vec2 vector(Point point) { return {static_cast<float>(point.x), static_cast<float>(point.y)}; }
float angle(double degrees) { return static_cast<float>(radians(degrees)); }

struct Body {
  Node node;
  std::string name;
  b2Body* body = nullptr;
  Point position;  // of the node when the two last agreed
  double rotation = 0;

  static Body& of(b2Fixture* fixture) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the library keeps user data as an integer
    return *reinterpret_cast<Body*>(fixture->GetBody()->GetUserData().pointer);
  }

  /// A node that was moved carries its body along, without the speed it had.
  void followNode() {
    // An exact comparison works because `moveNode()` keeps the very values it gives the node. A
    // difference means that something else moved it.
    if (node.position() == position && node->rotation == rotation) return;
    position = node.position();
    rotation = node->rotation;
    body->SetTransform(metres(position), angle(rotation));
    body->SetLinearVelocity({0, 0});
  }

  void moveNode() {
    // A static body moves only when its node does. Writing it back would merely pass the node's
    // place through the library's floats.
    if (body->GetType() == b2_staticBody) return;
    position = Point{body->GetPosition().x, body->GetPosition().y} * unitsPerMetre;
    rotation = degrees(body->GetAngle());
    node.setPosition(position);
    node->rotation = rotation;
  }
};

void addFixture(b2Body& body, const Node& node, const BodyOptions& options) {
  b2CircleShape circle;
  circle.m_radius = metres(options.radius);
  // Scaled but not turned, since the body's angle already carries the node's rotation. The scale
  // is read once, so later changes to it do not reach the fixture.
  const Rect box = Transform{node->xScale, 0, 0, node->yScale}(node.data().box().value_or(Rect{}));
  b2PolygonShape polygon;
  // A node without a box, such as a group, gets one unit each way, because a polygon needs an
  // area.
  polygon.SetAsBox(metres(std::max(box.width(), 1.0) / 2), metres(std::max(box.height(), 1.0) / 2),
                   metres(box.centre()), 0);

  b2FixtureDef fixture;
  fixture.shape = options.radius > 0 ? static_cast<b2Shape*>(&circle) : &polygon;
  fixture.density = static_cast<float>(options.density);
  fixture.friction = static_cast<float>(options.friction);
  fixture.restitution = static_cast<float>(options.bounce);
  fixture.isSensor = options.sensor;
  // Members of one negative group are never tested against each other, which spares a heap of links most of its cost.
  if (options.sensor && options.name.empty()) fixture.filter.groupIndex = -1;
  body.CreateFixture(&fixture);
}

void steadyMass(b2Body& body) {
  b2MassData data;
  data.center = body.GetLocalCenter();
  data.mass = std::max(body.GetMass(), leastMass);
  // The library takes inertia about the body's origin and subtracts mass times squared distance to
  // the centre, hence the second term. A link of 0.01 kg centred on its origin is raised to 0.05
  // kg and an inertia of at least 0.05 * 25 = 1.25.
  data.I = std::max(body.GetInertia(), data.mass * (leastInertiaPerKilogram + data.center.LengthSquared()));
  body.SetMassData(&data);
}

}  // namespace

// Keeps itself alive through `self` while the joint exists. Once that is let go, `lock()` in the
// handles yields nothing.
struct Joint::Data {
  b2World& world;
  b2Joint* joint;
  std::shared_ptr<Data> self;  // the world's hold on it, let go when the joint is destroyed

  b2RevoluteJoint& pivot() const {
    if (joint->GetType() != e_revoluteJoint) throw Fault("only a pivot has limits and a motor");
    return *static_cast<b2RevoluteJoint*>(joint);
  }

  // `self` is moved into a local first, so the data is destroyed on return and not while its own
  // member is being changed.
  static void release(b2Joint* joint) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the library keeps user data as an integer
    const std::shared_ptr<Data> last = std::move(reinterpret_cast<Data*>(joint->GetUserData().pointer)->self);
  }
};

struct Physics::World : b2ContactListener, b2DestructionListener {
  World() {
    space.SetContactListener(this);
    space.SetDestructionListener(this);
    space.SetAllowSleeping(false);  // a moved anchor would not wake what hangs from it
    // A force has to act through both solver steps of a frame, so `step()` clears the forces
    // itself after the last one.
    space.SetAutoClearForces(false);
  }
  // The library does not report joints that go down with the world. Without this loop each `Data`
  // would hold itself forever.
  ~World() override {
    for (b2Joint* joint = space.GetJointList(); joint; joint = joint->GetNext()) Joint::Data::release(joint);
  }

  // The world is locked during a step, so the contact is only noted, once for each of the two
  // nodes with the other as its partner.
  void BeginContact(b2Contact* contact) override {
    const Body &a = Body::of(contact->GetFixtureA()), &b = Body::of(contact->GetFixtureB());
    begun.push_back({a.node, {b.node, b.name}});
    begun.push_back({b.node, {a.node, a.name}});
  }
  void SayGoodbye(b2Joint* joint) override { Joint::Data::release(joint); }
  void SayGoodbye(b2Fixture*) override {}

  auto find(const Node& node) { return std::ranges::find(bodies, node, &Body::node); }

  b2Body* bodyOf(const Node& node) {
    const auto found = find(node);
    // A gone node may still have its body in the list until the next step, so finding it is not
    // enough.
    if (!node || found == bodies.end()) throw Fault("the node has no physics body");
    // Joints take their anchors from where the bodies are, so a node moved since the last step
    // must be followed first.
    found->followNode();
    return found->body;
  }

  template <class Definition>
  Joint join(const Node& a, const Node& b, Point anchor) {
    Definition definition;
    definition.Initialize(bodyOf(a), bodyOf(b), metres(anchor));
    const auto data = std::make_shared<Joint::Data>(Joint::Data{space, space.CreateJoint(&definition), nullptr});
    data->self = data;
    data->joint->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(data.get());
    return Joint(data);
  }

  void dropBodiesOfGoneNodes() {
    // Destroying a body also destroys its joints, and `SayGoodbye()` then releases their data.
    for (const Body& body : bodies)
      if (!body.node) space.DestroyBody(body.body);
    bodies.remove_if([](const Body& body) { return !body.node; });
  }

  b2World space{{0, 9.8F}};
  // The library's user data holds the address of each element, so the container must not move them
  // as others come and go.
  std::list<Body> bodies;
  std::vector<std::pair<Node, Contact>> begun;
};

void Joint::remove() const {
  if (const auto held = data.lock()) {
    // `DestroyJoint()` does not call `SayGoodbye()`, so the world's hold is dropped here. `held`
    // keeps the data alive until the joint is gone.
    held->self.reset();
    held->world.DestroyJoint(held->joint);
  }
}

void Joint::setRotationLimits(double lowest, double highest) const {
  if (const auto held = data.lock()) {
    // Degrees, relative to how the two bodies stood when joined. The library requires the lowest
    // not to exceed the highest.
    held->pivot().SetLimits(angle(lowest), angle(highest));
    held->pivot().EnableLimit(true);
  }
}

void Joint::runMotor(double speed, double maxTorque) const {
  if (const auto held = data.lock()) {
    held->pivot().SetMotorSpeed(angle(speed));
    held->pivot().SetMaxMotorTorque(static_cast<float>(maxTorque));
    held->pivot().EnableMotor(true);
  }
}

Physics::Physics(Loop& loop) : loop(loop), world(std::make_unique<World>()) {}

Physics::~Physics() = default;

void Physics::setGravity(Point gravity) { world->space.SetGravity(vector(gravity)); }

void Physics::setContinuous(bool on) { world->space.SetContinuousPhysics(on); }

void Physics::addBody(const Node& node, const BodyOptions& options) {
  if (world->find(node) != world->bodies.end()) throw Fault("the node has a physics body already");
  Body& added = world->bodies.emplace_back(Body{node, options.name, nullptr, node.position(), node->rotation});

  b2BodyDef definition;
  definition.type = options.type == BodyType::Static ? b2_staticBody : b2_dynamicBody;
  definition.position = metres(added.position);
  definition.angle = angle(added.rotation);
  definition.linearDamping = definition.angularDamping = airResistance;
  definition.userData.pointer = reinterpret_cast<std::uintptr_t>(&added);
  added.body = world->space.CreateBody(&definition);
  addFixture(*added.body, node, options);
  // Must follow the fixture, because adding one makes the library work out the mass anew.
  if (options.type == BodyType::Dynamic) steadyMass(*added.body);
}

Joint Physics::addPivot(const Node& a, const Node& b, Point anchor) {
  return world->join<b2RevoluteJointDef>(a, b, anchor);
}

Joint Physics::addWeld(const Node& a, const Node& b, Point anchor) { return world->join<b2WeldJointDef>(a, b, anchor); }

void Physics::applyForce(const Node& node, Point force, Point at) {
  world->bodyOf(node)->ApplyForce(vector(force), metres(at), true);
}

void Physics::step() {
  // Comes before the test for running, so gone nodes lose their bodies even while the simulation
  // stands still.
  world->dropBodiesOfGoneNodes();
  if (!running || world->bodies.empty()) return;

  for (Body& body : world->bodies) body.followNode();
  for (int i = 0; i < stepsPerFrame; ++i)
    world->space.Step(1.0F / (framesPerSecond * stepsPerFrame), velocityIterations, positionIterations);
  world->space.ClearForces();
  for (Body& body : world->bodies) body.moveNode();

  // The list is taken out first, so the loop walks over its own copy and the next step starts with
  // an empty one.
  for (const auto& [node, contact] : std::exchange(world->begun, {})) loop.emit(contacts, contact, &node);
}

int Physics::bodyCount() const {
  return static_cast<int>(std::ranges::count_if(world->bodies, [](const Body& body) { return bool(body.node); }));
}

}  // namespace ossivar
