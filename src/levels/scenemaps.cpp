/*
 * Builds the level table and looks records up in it. A record finds its template through a number
 * stored as it is added; both lists count from 1, so lookups subtract 1.
 */
#include "levels/scenemaps.h"

#include <utility>

#include "engine/fault.h"

namespace ossivar {

void LevelRecord::useSheets(const std::vector<std::string>& names) {
  sheetinfo.clear();
  imagesheets.clear();
  for (const std::string& name : names) {
    sheetinfo.push_back("sprites." + name);
    imagesheets.push_back("sprites/" + name + ".png");
  }
}

void scenemaps::add(LevelRecord record, GridTemplate layout) {
  const int number = levelCount() + 1;
  record.scene = layout.board == BoardKind::Grid ? "scenebuilder" : "scenebuilder2";
  record.Title = "Level " + std::to_string(number);
  record.nextsceneindex = number + 1;
  scenegridtemplates.push_back(std::move(layout));
  // Read after the push, so the new size is the layout's own number: 1 for the first.
  record.scenegridtemplates = static_cast<int>(scenegridtemplates.size());
  sceneparameters.push_back(std::move(record));
}

const LevelRecord& scenemaps::level(int number) const {
  if (!hasLevel(number)) throw Fault("no level " + std::to_string(number));
  return sceneparameters[number - 1];
}

LevelRecord& scenemaps::level(int number) { return const_cast<LevelRecord&>(std::as_const(*this).level(number)); }

const GridTemplate& scenemaps::templateOf(const LevelRecord& record) const {
  // A record that never went through `add` still holds 0 and is refused here. `std::cmp_greater`
  // compares the int with the unsigned size by value.
  if (record.scenegridtemplates < 1 || std::cmp_greater(record.scenegridtemplates, scenegridtemplates.size()))
    throw Fault("no template for " + record.Title);
  return scenegridtemplates[record.scenegridtemplates - 1];
}

}  // namespace ossivar
