/*
 * Draws the farewell from a constant table of steps, run in order, and then waits for the tune the
 * last step starts.
 */
#include "farewell_screen.h"

#include "app/author_details.h"
#include "console/tunes/tune_player.h"

namespace tavrimon {

namespace {

constexpr std::string_view kTownCountrySeparator = ", "_cp437;
constexpr std::string_view kSignOff = "Best 73 de "_cp437;
constexpr std::string_view kMailboxSeparator = " @"_cp437;
constexpr std::string_view kClosingTune = "o2l16b9n0baan0g-n0g-n0g-eeen0o1b9n0baan0b";

using namespace steps;
// The address is placed by locate, 5 to 8; the sign-off follows on from wherever the lines before
// it end.
constexpr Step kFarewell[] = {
    clear(),
    locate(5, 5),
    line(kAuthor.callSign),
    locate(6, 5),
    line(kAuthor.fullName),
    locate(7, 5),
    line(kAuthor.street),
    locate(8, 5),
    text(kAuthor.postalCodeAndTown),
    text(kTownCountrySeparator),
    line(kAuthor.country),
    emptyLine(),
    colour(7, 0),
    text(kSignOff),
    text(kAuthor.callSign),
    text(kMailboxSeparator),
    line(kAuthor.mailboxAddress),
    play(kClosingTune),
};

}  // namespace

std::span<const Step> farewellSteps() {
  return kFarewell;
}

void runFarewell(Console& console) {
  runSteps(farewellSteps(), console);
  // Without the wait the caller could end the program while the tune still sounds.
  console.tunes.drain();
}

}  // namespace tavrimon
