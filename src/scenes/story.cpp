/*
 * Keeps the words for the skulls in a fixed table, in the order of their numbers, and copies one
 * out as a string on request, while the farewell stands outside the table.
 */
#include "scenes/story.h"

#include <array>

namespace ossivar::story {
namespace {

// Change the count and the texts together: one text too many does not compile, but one too few
// leaves a null pointer at the end, from which no string can be made. The comma after each text
// matters too, as without it two neighbours join into one.
constexpr std::array<const char*, skullCount> texts = {
    "You found the first crystal skull! Each one remembers a piece of the way home. Thousands of years ago Ossivar "
    "lost all twelve: will you help find them?",
    "Another crystal skull! They hum when they are near each other, though never in tune.",
    "The third crystal skull! It was carved from the last icicle of the very first winter.",
    "The fourth crystal skull! It can see the future, but has been asked to stop spoiling it.",
    "The fifth crystal skull! A queen once used it as a doorstop, and that door opened onto a new land each day.",
    "The sixth crystal skull! Hold it to your ear and you will hear the sea, complaining about the moon.",
    "The seventh crystal skull! It glows whenever it hears a lie, and so was never invited to court twice.",
    "The eighth crystal skull! It slept under a volcano for an age and still says it felt a draught.",
    "The ninth crystal skull! It knows the name of every star, and what their mothers called them.",
    "The tenth crystal skull! Whoever holds it dreams of home, so Ossivar is holding it a little longer.",
    "The eleventh crystal skull! It has been counting the others all these years. Only one more skull is needed!",
    "The twelfth and final crystal skull! The skulls are together at last, and a portal to Ossivar's home world has "
    "opened.",
};

}  // namespace

// Skull 12 reads entry 11. A number outside 1 to 12 makes `at` throw `std::out_of_range`; 0 does
// so too, since -1 turns into a huge index.
std::string ofSkull(int number) { return texts.at(number - 1); }

std::string farewell() {
  return "After thousands of years, Ossivar can go home, only a little late for supper. Thank you, dear friend. May "
         "all that you lose find its way back to you.";
}

}  // namespace ossivar::story
