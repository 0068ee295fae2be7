#pragma once

#include "app/DesignPattern/Observable.h"

#include <functional>
#include <utility>

// A screen's following of one source, held by the screen S as a member: it subscribes as the screen is made and
// ends as the screen goes, and hands each value to `take` as take(screen, value) (a method of S or a callable
// taking both) while `gate(screen)` lets it through. A copied screen follows nothing through the copy.
template <class S, class T>
class ScreenFollow {
public:
    template <class Gate, class Take>
    ScreenFollow(Quillmoss::DesignPattern::Observable<T>& source, S* screen, Gate gate, Take take) {
        mObserver.Subscribe(&source, [screen, gate = std::move(gate), take = std::move(take)](T value) {
            if (gate(*screen)) std::invoke(take, *screen, value);
        });
    }
    ScreenFollow(const ScreenFollow&) {}
    ScreenFollow& operator=(const ScreenFollow&) { return *this; }

private:
    Quillmoss::DesignPattern::Observer<T> mObserver;
};
