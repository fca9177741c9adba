// The text-window kit: stacked windows on the 80 x 25 screen, menus, forms,
// pick lists, the key queue and its idle hook, waits and tones. Everything on
// screen is drawn through these calls; the kit shows it through kit::terminal().
//
// Rows and columns count from 0 at the top left. Window contents are addressed
// from the window's inside corner (inside the border, where there is one).
// Attributes are PC attribute bytes passed as int. Strings are CP437 bytes.
#pragma once

#include "kit/keys.h"
#include "kit/terminal.h"

// ---- border types -------------------------------------------------------
constexpr int BOX_SINGLE = 0;   // single line all round
constexpr int BOX_DOUBLE = 1;   // double line all round
constexpr int BOX_SNGDBL = 2;   // single across, double down
constexpr int BOX_NONE = 5;     // no border: the whole window is inside

// ---- title positions ----------------------------------------------------
constexpr int TLEFT = 1;
constexpr int TCENTER = 2;
constexpr int TRIGHT = 3;

// ---- windows --------------------------------------------------------------
// Opens a window from (srow, scol) to (erow, ecol), border included, filled with
// the fill character in wattr, and makes it the active one. Returns its handle
// (never reused while open) or 0 when the corners are off the screen or crossed.
int wopen(int srow, int scol, int erow, int ecol, int btype, int battr, int wattr);
// Closes the active window; what it covered shows again. The window opened
// before it becomes active. Returns 0, or 1 when no window is open.
int wclose();
// Closes the window with this handle wherever it is in the stack.
int wclosewin(int handle);
// Makes an open window the active one (drawing goes there). 0 ok, 1 not open.
int wactiv(int handle);
// Handle of the active window, 0 when none is open.
int whandle();
// The character the next wopen fills its inside with (a blank at start).
void wfillch(int ch);
// Title in the top border at position TLEFT, TCENTER or TRIGHT. A window without
// a border takes no title (returns 1).
int wtitle(const char* str, int pos, int attr);
// Text in the top (where 0) or bottom (where 1) border, `offset` columns from the
// window's left edge.
int wmessage(const char* str, int where, int offset, int attr);
// Text at an inside position; cut at the inside's right edge, nothing outside it.
int wprints(int row, int col, int attr, const char* str);
// Text at the window's cursor in its text attribute; '\n' goes to the next row.
int wputs(const char* str);
// Moves the window's cursor (inside coordinates).
int wgotoxy(int row, int col);
// Text centred on an inside row.
int wcenters(int row, int attr, const char* str);
// Horizontal / vertical line inside the window; btype as for borders (0 single,
// 1 double), cut at the inside's edges. Lines join: a cell another line passes
// through or ends in takes the crossing, T or corner the two make (╬ ╦ ╪ ╟ ┼ ...;
// a line ending on another makes a T, whichever is drawn first), and a line
// that reaches the inside's edge joins the border there (╠ ╣ ╦ ╩ on a double
// border, ╞ ╡ for a double line on a single one). Text written over a line's
// cell leaves plain text there, and the border beside it unjoined.
int whline(int row, int col, int len, int btype, int attr);
int wvline(int row, int col, int len, int btype, int attr);
// Fills the inside with blanks in the text attribute.
int wclear();
// Gives the active window a shadow: the cells one to the right and one below
// take `attr`, keeping their characters. Clipped at the screen edge.
int wshadow(int attr);
// Moves the active window's bottom-right corner, keeping its top-left and its
// contents; the border is redrawn at the new size.
int wsize(int erow, int ecol);
// Recolours the active window: border in battr, inside in wattr (characters kept).
int wchgattr(int battr, int wattr);
// Marks the active window as a working message, one that stands while the
// program works ("Now printing ...", a diagnostic window): when it closes,
// whatever the user typed while it stood is thrown away, unless the program
// waited for input meanwhile (a question asked beneath a caption). 1 when no
// window is open.
int wworking();

// ---- the screen itself ----------------------------------------------------
// Absolute text, on the screen's bottom layer beneath every window (the clock
// writes "over whatever lies there", so it goes on top: see printsontop).
void prints(int row, int col, int attr, const char* str);
// Absolute text written over everything, windows included, until they redraw.
void printsontop(int row, int col, int attr, const char* str);
// Clears the bottom layer to blanks in attr.
void cclrscrn(int attr);
// The cells as the user sees them now (all windows composed).
const kit::ScreenBuffer& screen_now();
// Sends the screen to the terminal.
void kit_present();

// ---- video, cursor, sound, time -------------------------------------------
// Starts the video layer; returns the adapter code (never 8: no CGA snow here).
int videoinit();
void hidecur();
void showcur();
// Waits ms milliseconds (the screen is shown first). Ctrl-Break is honoured.
void delay(unsigned ms);
// Tone in Hz; frequencies of 18 Hz or less are ignored. nosound silences.
void sound(unsigned hz);
void nosound();
// The sign of a refused key: a short low tone (220 Hz, 80 ms) and, where the
// terminal cannot sound it, the terminal's bell.
void refusal_tone();

// ---- keys -----------------------------------------------------------------
// Puts a key at the end of the queue; queued keys are read before the keyboard.
void kbput(int k);
// Throws away every queued key and any typed ahead.
void kbclear();
// Waits for a key (queue first). While waiting the idle hook runs, F1 opens
// help, mouse buttons read as Enter (left) and Esc (right), the wheel as Up and
// Down. Returns a code of keys.h. Ctrl-Break calls the break handler; a
// terminal that hangs up ends the program at once with status 0, drawing
// nothing (nothing unsaved is kept between dialogs).
int getxch();
// Waits for Esc (returns 0, whatever the Esc switch) or a key among `accept`
// (returned, echoed at the active window's cursor); `defch`, when not 0, is what
// Enter returns. Every other key is ignored.
int getchf(const char* accept, int defch);
// Installs the function called over and over while a key is awaited.
void kbidle(void (*hook)());
// The Esc switch: while off, Esc does nothing in menus, forms and pick lists.
void wsetesc(bool on);
bool wgetesc();
// The function Ctrl-Break calls (at the next key wait, timed wait or printer
// write). Without one the program ends with status 0.
void setbreak(void (*handler)());
// Acts now on a Ctrl-Break that is pending (calls the break handler); long work
// between key waits calls it at its safe points.
void kit_check_break();

// ---- mouse ----------------------------------------------------------------
// 1 when a pointing device is there.
int msinit();
void mssupport(int level);
void msspeed(int h, int v);
void msvbounds(int top, int bottom);
void mshbounds(int left, int right);

// ---- menus ----------------------------------------------------------------
// Item flags.
constexpr int M_HASPD = 1;    // has a submenu (defined by the next wmenubeg..wmenuend)
constexpr int M_NOSEL = 2;    // cannot be selected; the bar skips it
constexpr int M_CLALL = 8;    // after its handler every menu closes, wmenuget gives 32765
// Menu kinds (wmenuend), or'ed together.
constexpr int M_HORZ = 1;     // bar: Left/Right move, Down/Enter open a submenu
constexpr int M_VERT = 2;     // vertical: Up/Down move
constexpr int M_PD = 8;       // pull-down: Left/Right close it and open the neighbour
constexpr int M_SAVE = 0x20;  // keeps its current item between openings
constexpr int MENU_CLOSED_ALL = 32765;

// Starts a menu in a window of its own, opened when the menu is shown.
void wmenubeg(int srow, int scol, int erow, int ecol, int btype, int battr, int wattr,
              void (*open)() = nullptr);
// Starts a menu in the active window.
void wmenubegc();
// Adds an item to the menu being defined. `schar` is the quick-select letter (0 or
// ' ' for none), lit where it first occurs in the text (case-blind). `tag` is what
// wmenuget returns for an item with neither handler nor submenu. `handler` runs
// with the menu on screen, which then stays open on the same item.
void wmenuitem(int row, int col, const char* text, int schar, int tag, int flags,
               void (*handler)(), int help);
// Description of the last item added, written at (row, col) of the menu's window
// in attr while the item is current.
void wmenuitxt(int row, int col, int attr, const char* text);
// Ends the menu being defined: first current tag, kind, bar width (cut to the
// inside width; 0 = as wide as each item's text), text offset inside the bar, and
// the attributes of text, quick-select letters, unselectable items and the bar.
void wmenuend(int taginit, int kind, int barwidth, int textofs, int textattr,
              int scharattr, int noselattr, int barattr);
// Runs the menu tree defined last (once: define it again for the next run).
// Returns the tag of an item without handler or submenu chosen in the
// outermost menu, -1 when Esc leaves the outermost menu, 32765 after an
// M_CLALL item's handler. Inside a submenu, an item without handler or submenu
// closes that submenu, as Esc would. Left/Right in a pull-down opened from a
// bar move the bar to the neighbour and open its pull-down, if it has one. A
// letter selects the first selectable item with that quick-select letter. A
// left click on an item picks it (an item of a menu beneath an open submenu
// too); a click anywhere else (a frame, a title, blank space, outside every
// menu) does nothing; the right button is Esc. M_SAVE menus
// reopen on the item left, also when built again in the same window. The
// menu's windows are closed on return; a menu defined in an existing window
// (wmenubegc) leaves that window open.
int wmenuget();

// ---- forms ----------------------------------------------------------------
// Picture characters: '#' digit; '9' digit + - .; '%' digit or blank; 'A' letter
// or blank; 'X' letter, digit or blank; 'Y' Y N y n; '*' any printable; 'N' a
// name's character: a letter of code page 437 (é, ü, ñ ... as well as A-Z),
// an apostrophe, a hyphen, a period or blank; text in single quotes is shown
// and skipped, never stored.
// Starts a form in the active window: attribute of waiting and of edited fields.
void winpbeg(int fieldattr, int textattr);
// Defines a field at (row, col) editing `buffer` (at least as long as the
// picture's stored positions + 1) under `picture`. conv: 0, 'U' upper case,
// '9' right-aligned number. mode 0 opens blank, 1 shows the text, 2 shows it
// until the first printable key replaces it. validate (may be null) returns 0 to
// keep the user in the field. help: the field's help category.
int winpdef(int row, int col, char* buffer, const char* picture, int conv, int mode,
            int (*validate)(char*), int help);
// Reads the form, with the cursor shown in the field being edited. Enter moves
// to the next field; Enter on the last writes every field to its buffer and
// returns 0. Esc returns 1 with the buffers untouched. Tab/Down and
// Shift-Tab/Up move between fields (round the ends); a field is left only
// blank or fitting its picture. Typing overwrites; a full field stays put; a
// character the picture refuses changes nothing and sounds a short low tone.
// Each buffer gets every stored position, trailing blanks included, then a
// NUL: callers trim. The form is forgotten afterwards (winpbeg starts anew).
int winpread();
// The field (0 for the first, in the order defined) the next winpread opens
// in; without it, the first. A form that comes back after a refusal opens on
// the field at fault.
void winpfield(int field);

// ---- pick lists -------------------------------------------------------------
// Shows `strs` (ended by a null pointer) in a window from (srow, scol) to
// (erow, ecol), scrolling when there are more than its inside rows. `open` runs
// right after the window opens. Enter returns the index of the string under the
// bar; Esc, an empty list or a window that cannot open return -1. A typed letter
// moves the bar to the next string that begins with it (case-blind, an
// accented letter found by its plain one, round the end). Up/Down/PgUp/PgDn/
// Home/End move the bar without going round. A click on a string picks it;
// anywhere else it does nothing. Each key costs the window's height, whatever
// the list's length.
int wpickstr(int srow, int scol, int erow, int ecol, int btype, int battr, int wattr,
             int barattr, char** strs, void (*open)());
// The same list with its `count` strings made as they are shown: entry(n)
// gives string n, read at once (it may live in a buffer the next call
// reuses). Opening and each key make only the rows in view, so a list of
// every player opens in the time of a short one; the first letter typed
// makes every string once.
int wpickfn(int srow, int scol, int erow, int ecol, int btype, int battr, int wattr,
            int barattr, int count, const char* (*entry)(int n), void (*open)());
// For the next wpickstr or wpickfn only: a typed letter looks at each string
// from column `col` on, past a mark area the strings begin with (the player
// lists' three columns of ticks and team marks). Each list starts again from 0.
void wpickkeycol(int col);

// ---- help -------------------------------------------------------------------
// Defines help: file, hot key, window/text/cross-reference/bar attributes, and a
// callback run each time the help window has opened. Returns 0 on success.
int whelpdef(const char* file, int hotkey, int winattr, int textattr, int selattr,
             int barattr, void (*open)());
// Sets the current category (menus and fields do it themselves).
void whelpcat(int category);
int whelpcurrent();
// Pushes the current category / a given one; pops the top; clears everything.
int whelpush();
int whelpushc(int category);
int whelppop();
void whelpclr();
// The help window's opener, installed by the help system; F1 calls it.
void whelp_set_viewer(void (*viewer)());

// ---- tests ------------------------------------------------------------------
// Forgets every window, menu, form, queued key, hook and the help state, as at
// program start (tests running several dialogs in one process).
void kit_reset();
