/*
 * Draws five labelled rows in the active window and sets up an input field beside each, ready for
 * the caller to read.
 */
#include "roster/player_form.h"

#include "kit/kit.h"
#include "ui/attributes.h"

void DefinePlayerForm(const PlayerFormFields& f, int help) {
    struct Row {
        const char* label;
        char* buffer;
        const char* picture;
    };
    // Each picture is as long as its field. The buffers must outlive this call, since winpread
    // edits them later.
    const Row rows[] = {
        {"Player I.D. Number :", f.id, "%%%%%%%%%"},
        {"First Name         :", f.first, "NNNNNNNNNNNNNN"},
        {"Last Name          :", f.last, "NNNNNNNNNNNNNN"},
        {"League Member (Y/N):", f.league, "Y"},
        {"Points to Shoot for:", f.points, "%%"},
    };
    winpbeg(attrs.field.attr, attrs.bars.attr);
    int row = 1;
    for (const Row& r : rows) {
        wprints(row, 1, attrs.windows.attr, r.label);
        winpdef(row, 22, r.buffer, r.picture, 0, 1, nullptr, help);
        ++row;
    }
}
