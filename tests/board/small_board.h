// Small boards for single rules, written on one line as `PlayedBoard::picture` gives them. The first row written is
// row 2. No new tiles enter unless a test asks for them, so every outcome is certain.
#pragma once

#include <gmock/gmock.h>

#include <sstream>

#include "board/played_board.h"
#include "board/tileCls.h"

namespace ossivar::board {

enum class Falls {
  None,    ///< Tiles stay where they are, so the picture shows just what was removed.
  Inside,  ///< They follow their links.
  Fed,     ///< And new ones enter above every column.
};

struct SmallBoard : PlayedBoard {
  explicit SmallBoard(const std::string& rows, Falls falls = Falls::None, const Rules& rules = {})
      : PlayedBoard(templateOf(rows, falls), rules) {}
  ~SmallBoard() { EXPECT_THAT(faults, testing::IsEmpty()); }

  /// As a fireball does.
  Hit hit(Cell at) { return grid().Tile->removeTile(cell(at).T); }
  /// The picture once the board has come to rest.
  std::string outcome() { return settle() ? picture() : "never at rest"; }
  std::string after(Cell from, Heading heading) { return flick(from, heading), outcome(); }
  std::string afterHit(Cell at) { return hit(at), outcome(); }

 private:
  static std::string templateOf(const std::string& rows, Falls falls) {
    std::string spawnRow, playRows;
    std::istringstream tokens(rows);
    for (std::string token; tokens >> token;) {
      playRows += token == "/" ? "\n" : token + (falls == Falls::None ? ": " : " ");
      if (playRows.find('\n') == std::string::npos) spawnRow += falls == Falls::Fed ? "v " : "_ ";
    }
    return spawnRow + "\n" + playRows;
  }
};

}  // namespace ossivar::board
