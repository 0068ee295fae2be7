#pragma once

// The home screen. For now only what its callers need; the home screen fills it in later.
class UI_Home {
public:
    // Forgets the remembered facility and interacting character, so that the home screen opens plain. Nothing is
    // remembered yet.
    static void ResetState() {}

    // The screen does not exist yet, so it is never shown and the refreshes below have nothing to refresh.
    static bool ExistAndVisible() { return false; }
    static void UpdateInteractCount() {}
    static void UpdateExtraMenu() {}
    static void UpdateRotary() {}
};
