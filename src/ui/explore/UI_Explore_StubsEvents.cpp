#include "present/AudioSys.h"
#include "stage/GStageAdvMgr.h"
#include "ui/explore/UI_Explore.h"

namespace UI_Explore_StubsEvents_cpp {

// The windows close on the next frame: the board's step that opened them never continues inside its own call.
template <class F>
void NextFrame(F&& call) {
    if (GStageAdvMgr* mgr = GStageAdvMgr::Inst()) mgr->invokeAfter(0.0f, std::forward<F>(call));
}

constexpr std::uint8_t kBuffKind = 7;

}  // namespace UI_Explore_StubsEvents_cpp

void UI_Explore::OpenChanceEvt(std::int32_t chanceID, std::int32_t isAdd, const TCommItemData& item) {
    engine::logf(engine::LogLevel::Info, "UI_Explore", "chance {} isAdd {} kind {}", chanceID, isAdd, item.itemKind);
    mChanceItem = item;
    mChanceIsAdd = isAdd;
    UI_Explore_StubsEvents_cpp::NextFrame([] {
        if (UI_Explore::IsExist()) UI_Explore::Inst()->CloseChanceEvt();
    });
}

void UI_Explore::CloseChanceEvt() {
    GStageAdvMgr* mgr = GStageAdvMgr::Inst();
    if (!mgr) return;
    if (mChanceItem.itemKind == UI_Explore_StubsEvents_cpp::kBuffKind && !mChanceItem.itemPraAy.empty()) {
        const auto buffID = static_cast<std::uint16_t>(mChanceItem.itemPraAy[0]);
        // A bad buff for a loss, a good one for a gain; of two buffs with one effect the new one is kept.
        const bool isGood = mChanceIsAdd == 0;
        const std::int32_t same = mgr->ChkSameEffBuff(buffID, isGood);
        if (same >= 0) mgr->RemoveBuff(same, isGood);
        mgr->AddBuff(buffID, isGood);
    }
    GStageAdvMgr::DoProc();
}

void UI_Explore::OpenSelChanceEvt(const TClientBlockEvt& blkEvt) {
    engine::logf(engine::LogLevel::Info, "UI_Explore", "choice {}", blkEvt.praVal1);
    mSelEvt = blkEvt;
    mSelIdx = 0;
    UI_Explore_StubsEvents_cpp::NextFrame([] {
        if (UI_Explore::IsExist()) UI_Explore::Inst()->CloseSelChanceEvtEnd();
    });
}

void UI_Explore::CloseSelChanceEvtEnd() {
    GStageAdvMgr* mgr = GStageAdvMgr::Inst();
    if (!mgr) return;
    if (mSelIdx < 0 || static_cast<std::size_t>(mSelIdx) >= mSelEvt.itemDataAy.size()) {
        // A choice without its options has nothing to show: the board goes on.
        engine::log(engine::LogLevel::Warning, "UI_Explore", "choice without options");
        GStageAdvMgr::DoProc();
        return;
    }
    const TEvtItemData& option = mSelEvt.itemDataAy[static_cast<std::size_t>(mSelIdx)];
    const TCommItemData& item = option.rewardItem;
    if (item.itemKind == UI_Explore_StubsEvents_cpp::kBuffKind)
        mgr->SetTempBuff(item.itemPraAy.empty() ? 0 : item.itemPraAy[0], mSelIdx);
    else if (item.itemKind != 0)
        mgr->AddGotItemFromSel(option, mSelIdx);
    if (AudioSys* audio = AudioSys::Inst()) audio->PlaySound(option.isAdd != 0 ? 19 : 17);
    OpenChanceEvt(option.praID, option.isAdd, item);
}
