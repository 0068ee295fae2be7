#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <string_view>

// Apple's store kit on the scene. This edition sells through other stores: it only remembers the product asked.
class GStoreKitManager : public engine::Component {
    ENGINE_COMPONENT(GStoreKitManager, engine::Component)

public:
    inline static std::string mBuyPid;

    void BuyProduct(std::string_view pId) { mBuyPid = pId; }
};
