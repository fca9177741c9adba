// A player's deletion as an earlier version of the program made it, in steps
// under the record FRLDEL.TMP: the record (his clock number) written, his
// score files renamed to "<clock>.DEL" and "<clock>B.DEL", the member file
// rewritten without him (the point of no return), the ".DEL" files and the
// record deleted. Nothing writes that record now (a deletion is one change
// through the change door, data/change_door.h); what one left is settled once
// by the recovery (data/recovery.h).
#pragma once

#include <string>
#include <vector>

#include "data/records.h"

// With `members` as the member file holds them: a deletion FRLDEL.TMP in
// `dir` records is finished when the member file no longer lists him, and
// rolled back (his files renamed back) when it still does; a listed player's
// "<clock>.DEL" file whose ".DAT" is missing gets its name back, and other
// ".DEL" files of unlisted players are deleted.
void RecoverPlayerDelete(const std::string& dir, const std::vector<member_rec>& members);
