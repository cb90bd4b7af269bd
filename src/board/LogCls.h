// The board's trace log: a debugging aid that can keep a record of each step of the falls and match checks, and writes
// records and cells to the console. It has no effect on play. The board object owns one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/records.h"

namespace ossivar::board {

/// A cell as it was at one moment.
struct TraceRecord {
  std::string t;  ///< The date and time.
  std::string l;  ///< The label.

  TilePtr Tile = {};                    ///< Null when there was no cell or no tile; the rest then means nothing.
  int i = 0, j = 0, i2 = 0, index = 0;  ///< The tile's row, column, display row and code.
  Group dspgrp = {};                    ///< The tile's group.
  bool touchenabled = false, isMoving = false, matched = false;
  std::vector<Cell> path = {};
  std::optional<size_t> pathl = {};          ///< The length of `path`, if there is one.
  bool occupied = false, isBlocked = false;  ///< The cell's flags.
};

class LogCls {
 public:
  explicit LogCls(Engine& engine) : engine(engine) {}

  /// Keeps a record of that cell while `capture` is on. Always true.
  bool writeLog(const CellRecord* G, std::string_view label);
  void cellDump(int i, int j, std::string_view tag) const;
  /// Writes every record under a header.
  void Dump() const;
  /// Writes the records of one cell under a header.
  bool showTileLog(int i, int j) const;
  /// Writes one record, counted from 1.
  bool showLog(size_t idx) const;
  void removeLog() { grid = nullptr; }

  std::vector<TraceRecord> records;
  bool capture = false;             ///< Switch on in a debugger or a test.
  const CellArray* grid = nullptr;  ///< The board's cells; the owner sets it.

 private:
  Engine& engine;
};

}  // namespace ossivar::board
