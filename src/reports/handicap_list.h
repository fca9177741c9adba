// League Reports, "Handicap List": every player's handicap index (league, nine
// holes) and course handicap on a course the user picks, through the print
// sequence (HandicapList, a menu handler declared in handlers/menu_handlers.h).
#pragma once
