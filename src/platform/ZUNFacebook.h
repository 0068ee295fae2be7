#pragma once

// The social network SDK.
class ZUNFacebook {
public:
    // Initialises the SDK once, then reports the app activation.
    static void FBInit();
};
