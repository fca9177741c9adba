// Deleting a player, in steps a kill can cut short at any instant without
// leaving him listed with his cards gone. FRLDEL.TMP in the data directory
// names the player while the deletion is under way; the member file is the
// point of no return:
//   1. FRLDEL.TMP is written (whole, synced) with his clock number;
//   2. his score files are renamed to "<clock>.DEL" and "<clock>B.DEL";
//   3. the caller rewrites the member file without him;
//   4. the ".DEL" files are deleted, then FRLDEL.TMP.
// At the next start (RecoverPlayerDelete) a deletion found under way is
// finished when the member file no longer lists him, and rolled back (his
// files renamed back) when it still does. Either way the league is the old
// one (player and cards) or the new one (neither).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/records.h"

// Steps 1 and 2 for the player `clocknum` in the data directory `dir`. False
// when a step failed: everything is put back as it was.
bool BeginPlayerDelete(const std::string& dir, std::int32_t clocknum);
// Step 4, after the member file was rewritten without him.
void FinishPlayerDelete(const std::string& dir, std::int32_t clocknum);
// Undoes steps 1 and 2 (the member file could not be rewritten): his files get
// their names back. False when one of them could not: FRLDEL.TMP is kept so
// that the next start tries again.
bool CancelPlayerDelete(const std::string& dir, std::int32_t clocknum);
// At start-up, with `members` as the member file holds them: finishes or rolls
// back a deletion FRLDEL.TMP records, and gives back to a listed player any
// "<clock>.DEL" file whose ".DAT" is missing (an older copy of the program
// renamed them before rewriting the member file); other ".DEL" files of
// unlisted players are deleted.
void RecoverPlayerDelete(const std::string& dir, const std::vector<member_rec>& members);
