#include "platform/ZUNFacebook.h"

#include "engine/device/Device.h"

void ZUNFacebook::FBInit() {
    engine::device::SocialService& social = engine::device::device().social();
    if (social.isInitialized()) {
        social.activate();
        return;
    }
    // The SDK settles later; the activation is reported only once it is up.
    social.init([] {
        engine::device::SocialService& settled = engine::device::device().social();
        if (settled.isInitialized()) settled.activate();
    });
}
