#pragma once

// The co-op battle over the second server.
class ConnectBattle {
public:
    // A co-op battle is under way.
    static bool IsConnectBattleing() { return mIsConnectBattleing; }

    inline static bool mIsConnectBattleing = false;
};
