// Named scenes and the changes between them. A scene's constructor is its create phase and its destructor its
// destroy phase; the manager owns it in between. A change runs: the old scene's `willHide`, the new scene's
// constructor and `willShow`, the effect, the old scene's `didHide` and destructor, the new scene's `didShow`.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/scope.h"

namespace ossivar {

/// What one scene hands to the next: `{{"level", 3}}`.
using SceneParameters = std::map<std::string, std::variant<int, std::string>, std::less<>>;

/// The parameter of that name, if it is there and a number.
std::optional<int> numberIn(const SceneParameters& parameters, std::string_view name);

enum class SceneEffect {
  Fade,       ///< The old scene fades out, then the new one fades in.
  SlideUp,    ///< The new scene pushes the old one up.
  SlideLeft,  ///< The new scene pushes the old one to the left.
  FromTop,    ///< The new scene comes down over the old one.
};

class Scene {
 public:
  explicit Scene(Engine& engine);
  virtual ~Scene();

  virtual void willShow() {}
  virtual void didShow() {}
  virtual void willHide() {}
  virtual void didHide() {}
  /// A kept scene is not destroyed once hidden, and its next visit starts at `willShow`.
  virtual bool isKept() const { return false; }

  const Group view;

 protected:
  Scope scope;
};

class SceneManager {
 public:
  using Factory = std::function<std::unique_ptr<Scene>(const SceneParameters&)>;

  struct Change {
    std::string name;
    SceneEffect effect;
    Duration time;
    SceneParameters parameters;
  };

  explicit SceneManager(Engine& engine);

  void add(std::string name, Factory factory);
  bool has(std::string_view name) const { return factories.contains(name); }

  /// Asks for a change, which starts between callbacks, after any change under way. Of several requests the last
  /// holds. Touches are ignored during the effect. An unknown name is a fault.
  void gotoScene(std::string name, SceneEffect effect, Duration time, SceneParameters parameters = {});
  /// Destroys a kept scene that is not on show.
  void removeScene(std::string_view name);
  /// Destroys every kept scene that is not on show.
  void removeHidden() { kept.clear(); }
  /// From now on, the end of each change destroys every scene that is not on show, kept or not. The older scene
  /// interface worked so once a scene had asked for it.
  void purgeAtEachChange() { purging = true; }
  /// Destroys every scene, without its hide phases. Not from inside a callback.
  void clear();

  /// The scene on show or being brought in; null before the first.
  Scene* current() const { return shown.scene.get(); }
  const std::string& currentName() const { return shown.name; }
  /// A change has been asked for or is under way.
  bool isChanging() const { return requested || running; }

  /// Starts, advances and ends changes; the engine calls it once a step.
  void update();

  /// Raised as a change starts.
  Signal<Change> changes;

 private:
  struct Visit {
    std::string name;
    std::unique_ptr<Scene> scene;
  };

  void begin(const Change& change);
  void placeViews(SceneEffect effect, double progress) const;
  void finish();
  void runPhase(const Visit& visit, void (Scene::*phase)());

  Engine& engine;
  std::map<std::string, Factory, std::less<>> factories;
  std::map<std::string, std::unique_ptr<Scene>, std::less<>> kept;
  Visit shown, leaving;
  std::optional<Change> requested, running;
  Duration runningSince{};
  bool purging = false;
};

}  // namespace ossivar
