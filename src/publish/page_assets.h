// What every page carries inline, so a page opened from disk needs nothing
// else: its style sheet (readable on a phone, clean on paper) and the script
// that sorts its tables.
#pragma once

namespace publish {

// The <style> element's content.
extern const char* const kStyle;

// The <script> element's content. A click on a header of a table with class
// "sortable" sorts its body rows by that column, a second click reverses
// them; a cell's data-v, when there, is what it sorts by, and values that are
// all numbers sort as numbers. Keyboard: Enter or Space on a header. A URL
// ending "#sort=ID" (or "#sort=ID,ID,...") clicks the headers with those ids
// in turn once the page is loaded, so a link can open a table sorted.
extern const char* const kScript;

}  // namespace publish
