// Options, "Phone Cards": the cards players posted from their phones
// (fairlog-serve's inbox, data/phone_cards.h), decided one at a time at the
// terminal. An approved card is stored exactly as the grid stores it
// (StoreCard); a rejected one stores nothing and keeps its reason in the inbox.
#pragma once

#include <string>

// Menu handler (also in handlers/menu_handlers.h). Each waiting card shows:
// the player, the course, the strokes of every post (the player's own and
// his marker's; where they differ, the secretary picks one to approve), who
// posted it and when, par and points. Approve, Reject (a reason asked for) or
// Skip; Esc leaves. No card waiting: "No cards from phones are waiting".
void PhoneCards();

// How many cards wait for a decision (one per player and night, however many
// posted it), and the notice for that many: "3 cards from phones are
// waiting", "1 card from a phone is waiting", empty for none.
int WaitingPhoneCards();
std::string WaitingPhoneCardsText(int count);
