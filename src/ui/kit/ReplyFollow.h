#pragma once

#include "data/ReplyNotice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

// When a screen takes the records it follows: whenever it exists, or only while it was last asked to show.
enum class EFollowWhen : std::uint8_t { Exists, Shown };

// A screen's following of one kind of reply record, held as a member of the screen S: from the screen's
// construction to its destruction each record published reaches `take`, except while the screen is marked to be
// destroyed (a successor may already stand in its place, following on its own) and, with EFollowWhen::Shown,
// while the screen was last asked to hide. A copied screen follows nothing through the copy.
template <class S, class R>
class ReplyFollow {
public:
    // `take` is called as take(screen, record): a method of S taking the record, or a callable taking both.
    template <class F>
    ReplyFollow(S* screen, F take, EFollowWhen when = EFollowWhen::Exists) : mObserver(std::make_unique<Observer>()) {
        std::function<void(S&, const R&)> call = std::move(take);
        mObserver->Subscribe(&ReplyNotice<R>::Published(), [screen, call = std::move(call), when](const R& record) {
            if (screen->isMarkedForDestroy()) return;
            if (when == EFollowWhen::Shown && !screen->Visible()) return;
            call(*screen, record);
        });
    }
    ReplyFollow(const ReplyFollow&) {}
    ReplyFollow& operator=(const ReplyFollow&) { return *this; }

private:
    using Observer = Quillmoss::DesignPattern::Observer<const R&>;
    std::unique_ptr<Observer> mObserver;
};
