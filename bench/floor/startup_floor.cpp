// The least a curses program costs to start and show a screen like Fairlog's
// main one: the start-up benchmark's floor (bench/startup_harness.cpp), a
// program of its own so that only ncurses is loaded. It fills the screen with
// the shade, draws the title box and the menu bar ("Roster Maint. ...", the
// text the harness waits for), shows it, and ends.
#include <curses.h>

#include <clocale>

int main() {
    std::setlocale(LC_ALL, "");
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (!screen) return 8;
    cbreak();
    noecho();
    nonl();
    curs_set(0);
    start_color();
    init_pair(1, COLOR_WHITE, COLOR_BLUE);
    init_pair(2, COLOR_YELLOW, COLOR_CYAN);
    wbkgd(stdscr, COLOR_PAIR(1));
    for (int r = 0; r < 25; ++r) mvwhline(stdscr, r, 0, ACS_CKBOARD, 80);
    WINDOW* title = newwin(4, 80, 0, 0);
    wbkgd(title, COLOR_PAIR(2));
    box(title, 0, 0);
    mvwaddstr(title, 1, 34, "The Fairlog");
    WINDOW* bar = newwin(3, 80, 4, 0);
    wbkgd(bar, COLOR_PAIR(2));
    box(bar, 0, 0);
    mvwaddstr(bar, 1, 2, "Roster Maint.   Team Maint.   League Reports   Courses   Scores   Options");
    wnoutrefresh(stdscr);
    wnoutrefresh(title);
    wnoutrefresh(bar);
    doupdate();
    endwin();
    delscreen(screen);
    return 0;
}
