#pragma once

#include "app/DesignPattern/Observable.h"
#include "data/GRoleStore.h"

// A screen's following of the role store's changes, held by the screen as a member: it subscribes as the screen is
// made and ends as the screen goes, and hands a change to the screen only while that screen is the one shown (as
// UISingleton::ExistAndVisible reads it, also while its layout loads). The store's walk lets a screen that a change
// makes subscribe while the change is told; it hears from the next one. A copy of a screen follows nothing.
template <class Screen>
class RoleFollow {
public:
    using OnChange = void (Screen::*)(const TRoleChange&);

    RoleFollow(Screen* screen, OnChange onChange) {
        mObserver.Subscribe(&GRoleStore::Published(), [screen, onChange](TRoleChange change) {
            if (Screen::ExistAndVisible() && Screen::Inst() == screen) (screen->*onChange)(change);
        });
    }
    RoleFollow(const RoleFollow&) {}
    RoleFollow& operator=(const RoleFollow&) { return *this; }

private:
    Quillmoss::DesignPattern::Observer<TRoleChange> mObserver;
};
