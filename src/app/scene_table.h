// Every scene of the game, by the name that scene changes use.
#pragma once

namespace ossivar {

struct Game;

/// Makes the scenes known to the game's scene manager.
void addScenes(Game& game);

}  // namespace ossivar
