// Roster Maint., "Handicap Record": one player's cards with the why of every
// change of his handicap index (league, nine holes), through the print
// sequence (HandicapRecord, a menu handler declared in handlers/menu_handlers.h).
#pragma once
