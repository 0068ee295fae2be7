#include "ui/tutorial/UI_NoviceTeaching.h"

#include "data/GData.h"
#include "ui/system/UI_CharacterCreate.h"

FrameTask UI_NoviceTeaching::WaitForUiLoading(std::function<void()> onEnd, std::int32_t resetTo) {
    (void)resetTo;
    co_yield nullptr;
    if (onEnd) onEnd();
}

void UI_NoviceTeaching::Step200_000() {
    engine::log(engine::LogLevel::Info, "UI_NoviceTeaching", "Step200_000");
    UI_CharacterCreate::Inst()->Show(true);
}

bool UI_NoviceTeaching::CheckNoviceCompletion(bool toContinue) {
    constexpr std::uint8_t kLastNoviceStep = 7;
    if (GData::mNoviceStep > kLastNoviceStep) return true;
    GData::mIsNovice = true;
    if (toContinue) engine::log(engine::LogLevel::Info, "UI_NoviceTeaching", "resume the tutorial");
    return false;
}
