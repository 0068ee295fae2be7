#pragma once

#include "data/GRoleStore.h"
#include "ui/kit/ScreenFollow.h"

// A screen's following of the role store's changes, held by the screen as a member: it subscribes as the screen is
// made and ends as the screen goes, and hands a change to the screen only while that screen is the one shown (as
// UISingleton::ExistAndVisible reads it, also while its layout loads). The store's walk lets a screen that a change
// makes subscribe while the change is told; it hears from the next one. A copy of a screen follows nothing.
template <class Screen>
class RoleFollow : public ScreenFollow<Screen, TRoleChange> {
public:
    using OnChange = void (Screen::*)(const TRoleChange&);

    RoleFollow(Screen* screen, OnChange onChange)
        : ScreenFollow<Screen, TRoleChange>(GRoleStore::Published(), screen, Shown{}, onChange) {}

private:
    struct Shown {
        bool operator()(const Screen& screen) const { return Screen::ExistAndVisible() && Screen::Inst() == &screen; }
    };
};
