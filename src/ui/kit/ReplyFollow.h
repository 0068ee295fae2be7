#pragma once

#include "data/ReplyNotice.h"
#include "ui/kit/ScreenFollow.h"

#include <cstdint>

// When a screen takes the records it follows: whenever it exists, or only while it was last asked to show.
enum class EFollowWhen : std::uint8_t { Exists, Shown };

// A screen's following of one kind of reply record, held as a member of the screen S: from the screen's
// construction to its destruction each record published reaches `take`, except while the screen is marked to be
// destroyed (a successor may already stand in its place, following on its own) and, with EFollowWhen::Shown,
// while the screen was last asked to hide. A copied screen follows nothing through the copy.
template <class S, class R>
class ReplyFollow : public ScreenFollow<S, const R&> {
public:
    // `take` is called as take(screen, record): a method of S taking the record, or a callable taking both.
    template <class F>
    ReplyFollow(S* screen, F take, EFollowWhen when = EFollowWhen::Exists)
        : ScreenFollow<S, const R&>(ReplyNotice<R>::Published(), screen, Taking{when}, std::move(take)) {}

private:
    struct Taking {
        EFollowWhen when;
        bool operator()(const S& screen) const {
            return !screen.isMarkedForDestroy() && (when != EFollowWhen::Shown || screen.Visible());
        }
    };
};
