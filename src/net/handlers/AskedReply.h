#pragma once

class QEVSocket;

// A reply that opens a page, starts a battle or counts a purchase acts only as the answer to a request this client
// sent on the connection it came on and that no earlier message answered; a server's stray or repeated answer
// would otherwise move the player out of a battle, a room or the tutorial, or count a purchase twice. Each logs
// a reply it refuses as dropped and answers false.
//
// A battle start, a stage's entry or result, a purchase's credit: the answer alone is checked (a start over a
// battle under way is refused by the battle itself).
bool AskedReply(const QEVSocket& socket, const char* what);
// A page: the answer, and no battle under way (an answer that comes late must not open a page over a battle).
bool AskedPageReply(const QEVSocket& socket, const char* what);
