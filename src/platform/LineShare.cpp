#include "platform/LineShare.h"

#include "engine/device/Device.h"

bool LineShare::IsLineInstalled() {
    engine::device::Device& device = engine::device::device();
    const bool android = device.platform() == engine::device::Platform::Android;
    return device.share().isAppInstalled(android ? ANDROID_PACKAGE : IPHONE_SCHEME);
}

void LineShare::PostText(std::u16string_view text) { engine::device::device().share().postText(text); }
