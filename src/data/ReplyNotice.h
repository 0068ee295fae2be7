#pragma once

#include "app/DesignPattern/Observable.h"

// The one source of each kind of reply record: a message handler publishes the record it read, and the screens
// that take it follow it for as long as they exist, so that a handler hands a record over without naming who
// takes it. Followers are told in the order they began following. A follower of a record neither begins nor ends
// following that same record from inside its notification (the walk fails on a changed list).
template <class T>
class ReplyNotice {
public:
    ReplyNotice() = delete;

    using Source = Quillmoss::DesignPattern::Observable<const T&>;
    static Source& Published() {
        static Source source;
        return source;
    }
    static void Publish(const T& record) { Published().Notify(record); }
    // Whether anyone takes the record now, for a handler whose reading or next step depends on it.
    static bool Followed() { return !Published().Observers().empty(); }
};
