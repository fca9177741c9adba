/*
 * Works out one new card's writes: an append to the active file or, when the oldest line must
 * move, an append to the archive and then the active file's new contents. The score files change
 * only when the plan is committed.
 */
#include "data/card_change.h"

#include "data/archive_step.h"
#include "data/file_names.h"
#include "data/score_file.h"
#include "sys/file_io.h"

CardPlanning PlanCard(door::Plan& plan, const door::Places& places, std::int32_t clocknum, const std::string& line,
                      bool archive_step) {
    const std::string active_name = ScoreFileName("", clocknum), archive_name = ArchiveFileName("", clocknum);
    const std::string active_path = places.dir + active_name;
    const auto active = file_io::file_end(active_path);
    if (!active || !file_io::can_write(active_path)) return CardPlanning::Unwritable;
    const std::string appended = ScoreLineAppend(active->last, line);
    if (!archive_step)
        return door::append(plan, places, active_name, appended) ? CardPlanning::Planned : CardPlanning::Unwritable;
    const auto lines = active->size == 0 ? std::optional<std::string>(std::string())
                                         : file_io::read_bounded(active_path, kMaxScoreFileBytes);
    const auto archive = file_io::file_end(places.dir + archive_name);
    if (!lines || !archive || !file_io::can_write(places.dir + archive_name)) return CardPlanning::Unwritable;
    // The new line is joined on before the step, so an empty active file still has a line to move:
    // the new card itself. After Unwritable the plan may already hold the archive's append, so it
    // must not be committed.
    const auto step = ArchiveStepBytes(*lines + appended, archive->last);
    if (!step || !door::append(plan, places, archive_name, step->moved) ||
        !door::replace_whole(plan, places, active_name, step->rest))
        return CardPlanning::Unwritable;
    return CardPlanning::Planned;
}
