// A plan's notes for reading top to bottom: the screen's lines of a note
// joined into paragraphs, and the name a list gives a note.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bands/plan_data.h"

namespace tavrimon {

// The note's lines joined by blanks into paragraphs; a line that starts a
// numbered item ("1)", "2.") or a dash item starts a new paragraph.
std::vector<std::string> noteParagraphs(const plans::Note& note);

// A note's name in lists: its heading without the screens' footnote stars,
// or "note N" (counted from 1 in the plan) when the screen gives it none.
std::string noteName(const plans::Plan& plan, std::size_t note);
// The names of the notes `notes` (indices into plan.notes), "; " between them.
std::string noteNames(const plans::Plan& plan, const std::vector<std::size_t>& notes);

}  // namespace tavrimon
