#pragma once

#include "ui/frame/EPage.h"

#include <cstdint>

class QEVSocket;

// The screen a request is asked on, as the protocols tell their connection (QEVSocket::SetScreenProbe): the full
// page on top of the page stack. A page closed and opened again between a request and its answer counts as up.
std::uint32_t AskingPageUp();

// A reply that opens a page, starts a battle or counts a purchase acts only as the answer to a request this client
// sent on the connection it came on and that no earlier message answered; a server's stray or repeated answer
// would otherwise move the player out of a battle, a room or the tutorial, or count a purchase twice. Each logs
// a reply it refuses as dropped and answers false.
//
// A purchase's credit: the answer alone. The purchase manager asks for it, not a screen, and a purchase outlives
// the screen it was bought on (the platform's store and the billing server come between); a credit dropped for a
// page change would leave a paid purchase uncounted.
bool AnsweredRequest(const QEVSocket& socket, const char* what);
// A battle start, a stage's entry or result: the answer, and the page that asked still the page up (an answer
// that comes after the player left that page must not pull them back into what it asked for). A start over a
// battle under way is refused by the battle itself.
bool AskedReply(const QEVSocket& socket, const char* what);
// A page: the answer asked on the page up, or with the page it opens up already (an earlier answer opened it, and
// this one brings it the newer state), and no battle under way (an answer that comes late must not open a page
// over a battle).
bool AskedPageReply(const QEVSocket& socket, const char* what, EPage opens);
