// Entry codes at the terminal: League Reports, "Entry Codes" (the night's
// switch and its report), and the codes the pairing sheets print on a night
// that uses them (data/entry_codes.h holds the file's rules).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Menu handler (also in handlers/menu_handlers.h). On a night without codes:
// " Use Entry Codes Tonight? " (Yes/No, the bar on Yes); Yes switches the night
// on, and its pairing sheets then give each group its code. On a night with
// codes: the printer test, the paper prompt and the report of every group's
// code and players; before any sheet has given one, a message says so.
void EntryCodesCaller();

// The codes a pairing sheet printed now prints, one per group (the groups'
// clock numbers, in sheet order): none on a night without codes; on a night
// with them, each group's (a group printed before keeps its code), the new
// ones written to FAIRCODE.DAT as one change of the change log before the
// sheet prints. Empty optional when they could not be read or written (the
// message shown): the sheet is then not printed.
std::optional<std::vector<std::string>> SheetCodes(const std::vector<std::vector<std::int32_t>>& groups);
