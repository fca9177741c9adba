// The site's two shared files, at its top and linked from every page, so a
// page opened from disk needs nothing from the network: the style sheet
// (site.css: readable on a phone, clean on paper) and the script (site.js)
// that sorts the tables and runs the index's search box.
#pragma once

namespace publish {

// site.css.
extern const char* const kStyle;

// site.js. The headers of a table with class "sortable" become buttons (the
// arrow beside each hidden from screen readers); a click sorts the body rows
// by that column, a second click reverses them, and the header says which
// way (aria-sort). A cell's data-v, when there, is what it sorts by, and
// values that are all numbers sort as numbers. A URL ending "#sort=ID" (or
// "#sort=ID,ID,...") clicks the headers with those ids in turn once the page
// is loaded, so a link can open a table sorted. The search box on the index
// loads players.js (every player's number and name) when first used and
// lists the players whose name or number holds what is typed, accents and
// capitals aside.
extern const char* const kScript;

}  // namespace publish
