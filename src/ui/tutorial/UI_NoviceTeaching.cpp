#include "ui/tutorial/UI_NoviceTeaching.h"

#include "battle/BattleSys.h"
#include "data/GData.h"
#include "ui/home/UI_Home.h"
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

void UI_NoviceTeaching::FinishNovice() {
    mCurrentStep = 0;
    GData::mIsNovice = false;
    engine::log(engine::LogLevel::Info, "UI_NoviceTeaching", "the tutorial has ended");
    if (UI_Home::IsExist()) UI_Home::Inst()->SetOnNoviceFinish();
}

bool UI_NoviceTeaching::CheckNoviceCompletion(bool toContinue) {
    constexpr std::uint8_t kLastNoviceStep = 7;
    if (GData::mNoviceStep > kLastNoviceStep) {
        // The server has the player past the tutorial's last step while this run still plays it (a new guest on its
        // way home from the character's creation): the tutorial ends here, so the home opens as any player's home.
        if (GData::mIsNovice) FinishNovice();
        return true;
    }
    GData::mIsNovice = true;
    if (toContinue) engine::log(engine::LogLevel::Info, "UI_NoviceTeaching", "resume the tutorial");
    return false;
}

namespace UI_NoviceTeaching_cpp {

void keepStanding(std::uint8_t idx) {
    TCharacter_BattleData* d = BattleSys::charData(idx);
    if (d && d->Index != -1 && d->Hp_Now < 1) d->Hp_Now = 1;
}

}  // namespace UI_NoviceTeaching_cpp

void UI_NoviceTeaching::CheckLockHp(std::uint8_t idx) {
    if (!GData::mIsNovice || !mScriptedLockHp || !mScriptedLockHp(idx)) return;
    UI_NoviceTeaching_cpp::keepStanding(idx);
}

void UI_NoviceTeaching::CheckLockHpFirstTime(std::uint8_t idx) {
    if (idx >= BattleConst::MAX_PEOPLE_NUM || !GData::mIsInFirstTime || !mScriptedFirstTimeLockHp ||
        !mScriptedFirstTimeLockHp())
        return;
    UI_NoviceTeaching_cpp::keepStanding(idx);
}
