// The player form's rows, shared by Add Player and Edit A Player, so that a
// name takes the same letters in both (CP437 letters, ' - . and blanks).
#pragma once

// The buffers the form's five fields edit, in order.
struct PlayerFormFields {
    char* id;
    char* first;
    char* last;
    char* league;
    char* points;
};

// The labels and fields into the active window, `help` the fields' help
// category; the form is then read with winpread.
void DefinePlayerForm(const PlayerFormFields& fields, int help);
