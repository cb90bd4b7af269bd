/*
 * Brings up one running game and takes it down again. Building the shared objects comes first and
 * outside any shield, so an exception there leaves the constructor; the start-up steps then run in
 * a fixed order, each behind the loop's shield. Troubles with stores on disk may be heard before
 * the log has its database, so they wait in a list until the log is set up and are then written.
 * On the way down the scenes go first, because they use the shared objects.
 */
#include "app/application.h"

#include <utility>
#include <vector>

#include "app/scene_table.h"
#include "app/service_clients.h"
#include "graphics/particleCLS.h"
#include "graphics/sheets.h"
#include "services/database.h"
#include "shell/log.h"
#include "shell/utility.h"

namespace ossivar {

// The members are initialised in the order of their declaration and destroyed in reverse, and
// several depend on it. The callback given to the clients may run while they are being built, so
// `logDatabase`, `log` and `storeTroubles` must stand above `clients`. `game` stands last because
// its initialiser dereferences the clients and refers to the rest.
struct Application::Shared {
  Shared(Engine& engine, Options options)
      : build(options.build),
        utility(engine),
        log(engine),
        clients(engine, options, [this](const std::string& why) { tellOfAStore(why); }),
        P(engine.particles),
        sheets(engine.assets.folder),
        levels(options.levels ? std::move(*options.levels) : scenemaps::campaign()),
        game{.engine = engine,
             .build = build,
             .utility = utility,
             .metrics = utility,
             .log = log,
             .parse = *clients.parse,
             .analytics = *clients.analytics,
             .ads = *clients.ads,
             .social = *clients.social,
             .gameCentre = *clients.gameCentre,
             .Particles = engine.particles,
             .P = P,
             .sheets = sheets,
             .scenemaps = levels} {
    // The utility is built before the log, so it can be given the log's address only here.
    utility.log = &log;
  }
  /// The log's own store is looked after while the log can still tell of it, which it cannot once it is gone.
  ~Shared() {
    // Null when the step that opens the database did not get that far.
    if (!logDatabase) return;
    // This must come before the callback is cleared, so that whatever it reports still reaches the
    // log.
    logDatabase->setAsideStandIns();
    // The database is declared above the log and so outlives it; a callback left in place would
    // refer to a destroyed log.
    logDatabase->onTrouble = nullptr;
  }
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;

  // Whether `logDatabase` is set decides the route: before that the reason is queued, afterwards
  // it goes straight to the log.
  void tellOfAStore(const std::string& why) {
    if (logDatabase)
      log.error(why);
    else
      storeTroubles.push_back(why);
  }

  const BuildSettings build;
  Utility utility;
  // Declared before `log`, which is handed a plain pointer to it and must be destroyed first.
  std::unique_ptr<Database> logDatabase;
  Log log;
  std::vector<std::string> storeTroubles;  ///< Heard before the log could keep them.
  ServiceClients clients;
  particleCLS P;
  Sheets sheets;
  scenemaps levels;
  Game game;
};

Application::Application(Engine& engine, Options options) {
  engine.device.hideStatusBar();
  // Every step below works through `shared`, so it has to be complete before the first one runs.
  shared = std::make_unique<Shared>(engine, std::move(options));

  // The logger is listening by now: a fault in one step is reported, and the next one still runs.
  for (const auto step : {&Application::startBackend, &Application::startAnalytics, &Application::openLogDatabase,
                          &Application::startAdvertising, &Application::seedChance, &Application::loadSettings,
                          &Application::enterTitleScene})
    engine.loop.shield([&] { (this->*step)(); });
}

// The body runs while `shared` is still alive; the member itself is destroyed only afterwards.
// Clearing the scenes before the sweep lets the sweep also release callbacks that were cancelled
// as the scenes went.
Application::~Application() {
  Engine& engine = game().engine;
  engine.scenes.clear();
  engine.loop.sweep();  // cancelled callbacks may still hold things that refer to the shared objects
}

Game& Application::game() { return shared->game; }

// The log is given the backend only after `init` has returned. If `init` throws, the shield ends
// this step and the log goes on without a backend.
void Application::startBackend() {
  Parse& parse = game().parse;
  parse.init(shared->build.backendApplicationId, shared->build.backendRestKey);
  shared->log.parse = &parse;
  parse.appOpened();
}

void Application::startAnalytics() {
  const BuildSettings& build = shared->build;
  game().analytics.configure({.debug = false,
                              .runInSimulator = false,
                              .submitSystemInfo = true,
                              .submitAverageFps = true,
                              .averageFpsInterval = 10s,
                              .submitUnhandledErrors = true});
  game().analytics.init(build.analyticsGameKey, build.analyticsSecretKey, build.analyticsBuildName);
}

// Gives the log its database and then writes the troubles heard so far. The log is set up before
// the first of them is written, since without a database it would keep none.
void Application::openLogDatabase() {
  Database::Store store = Database::openStore(game().engine.documents / "sample.db");
  // Without a database the logger would write nothing, not even why; one in memory forgets only which file is current.
  shared->logDatabase = store.database ? std::move(store.database) : Database::open(":memory:");
  // Holds a reference to the log, which is why the destructor of `Shared` clears it.
  shared->logDatabase->onTrouble = [&log = shared->log](const std::string& why) { log.error(why); };
  shared->log.set({.db = shared->logDatabase.get(), .alertEmail = shared->build.reportRecipient});
  // This database's own troubles go in front of those that the clients queued while they were
  // built.
  shared->storeTroubles.insert(shared->storeTroubles.begin(), store.troubles.begin(), store.troubles.end());
  // The exchange empties the list before the loop starts, so no trouble is written twice.
  for (const std::string& trouble : std::exchange(shared->storeTroubles, {})) shared->log.error(trouble);
}

// Only the exact platform name "Android" selects the Android units; a desktop gets the others. The
// banner is initialised before the interstitial, and events from both are ignored.
void Application::startAdvertising() {
  const bool android = game().engine.device.info().platformName == "Android";
  const BuildSettings::AdUnits& units = android ? shared->build.androidAds : shared->build.otherAds;
  game().interstitialAppID = units.interstitial;
  for (const std::string& unit : {units.banner, units.interstitial}) game().ads.init("admob", unit, [](Ads::Event) {});
}

void Application::seedChance() { game().engine.random.seed(game().engine.calendarSeconds()); }

void Application::loadSettings() { shared->utility.loadSettings(); }

// The scenes must be registered before one is asked for by name. The slide index comes from the
// settings, so this step has to follow `loadSettings`.
void Application::enterTitleScene() {
  addScenes(game());
  game().engine.scenes.gotoScene("home", SceneEffect::Fade, 0ms,
                                 {{"slideIndex", shared->utility.gameSettings.slideIndex}, {"slideaction", "snap"}});
}

}  // namespace ossivar
