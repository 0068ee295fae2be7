// The gacha page's draw results: the shuffle into the order shown, the hand-over to the draw animation and the
// new-character presentation, the result grid and the extra rewards as lucky bags.

#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/widgets/ScrollView.h"
#include "present/AudioSys.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "ui/character/UI_Meet.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/kit/WidgetFind.h"
#include "ui/shop/UI_GashaponAnime.h"
#include "ui/shop/UI_GashaponNew.h"
#include "ui/shop/UI_LuckyBag.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>

namespace UI_GashaponNew_Result_cpp {

constexpr std::size_t kShuffled = 10;
constexpr float RESULT_OBJ_X_SIZE = 190.0f;
constexpr float RESULT_OBJ_Y_SIZE = -210.0f;
constexpr std::size_t RESULT_OBJ_PER_ROW = 3;

// The page a draw's presentation comes back to, unless it is gone or going. A presentation can end inside a destroy
// flush (the character panel that closes it tells its opener when it goes with its scene, and the page dies in the
// same flush): a page being destroyed must not go on to build its grid and queue its bags into what is dying.
UI_GashaponNew* Staying(const engine::Ref<UI_GashaponNew>& page) {
    UI_GashaponNew* live = page.get();
    return live && !live->isMarkedForDestroy() ? live : nullptr;
}

// What the drawn cards are. The reply's kind byte echoes the draw kind asked for (single, ten, a ticket ...) on
// some servers and names the machine's card kind on others: read as a card kind, a single draw (1) on a character
// machine shows its characters as weapons. The machine the draw was asked on knows what its cards are; the byte is
// the fallback only for a machine the tables do not hold.
std::uint8_t DrawnCardKind(std::uint8_t replyKind) {
    const auto gachaID = static_cast<std::uint16_t>(GMissionMgr::mHireGachaID);
    const TGachaMachine machine = GFunction::GetGachaMachine(gachaID);
    if (machine.GachaID != 0) return machine.HireKind;
    engine::logf(engine::LogLevel::Warning, "UI_GashaponNew",
                 "the draw's machine {} is not in the tables; its cards are taken as kind {}", gachaID, replyKind);
    return replyKind;
}

void ShowBars(bool on) {
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->object().setActive(on);
    if (UI_MainTop::IsExist()) UI_MainTop::Inst()->object().setActive(on);
}

}  // namespace UI_GashaponNew_Result_cpp

void UI_GashaponNew::ResultPanel::bind(UI_GashaponNew& screen) {
    mResultPanel = screen.FindInLayout("ResultPanel");
    screen.AddBtnEvent(screen.FindInLayout("ResultPanel/B_Close"), "CloseResultPanel", 0);
    mResultView = screen.FindInLayout<engine::ScrollView>("ResultPanel/ResultView");
    mResultTemplate = screen.FindInLayout("ResultPanel/ResultView/ResultTemplate");
    if (engine::SceneObject* templ = mResultTemplate.get()) templ->setActive(false);
    if (engine::SceneObject* panel = mResultPanel.get()) panel->setActive(false);
}

std::vector<std::uint16_t> UI_GashaponNew::ShuffleHireList(const std::vector<std::uint16_t>& hireList,
                                                           std::int32_t& firstIdx) {
    const std::size_t head = std::min(hireList.size(), UI_GashaponNew_Result_cpp::kShuffled);
    std::vector<std::uint16_t> pool(hireList.begin(), hireList.begin() + static_cast<std::ptrdiff_t>(head));
    std::vector<std::uint16_t> shown;
    shown.reserve(hireList.size());
    firstIdx = -1;
    bool firstTaken = false;
    while (!pool.empty()) {
        const int r = GData::mRandomSeed.next(0, static_cast<int>(pool.size()));
        shown.push_back(pool[static_cast<std::size_t>(r)]);
        pool.erase(pool.begin() + r);
        // Until the server's first id leaves the pool it stays at index 0, so the first 0 drawn is that id.
        if (r == 0 && !firstTaken) {
            firstTaken = true;
            firstIdx = static_cast<std::int32_t>(shown.size()) - 1;
        }
    }
    shown.insert(shown.end(), hireList.begin() + static_cast<std::ptrdiff_t>(head), hireList.end());
    return shown;
}

void UI_GashaponNew::ReceiveHireResult(std::uint8_t hireKind, std::vector<std::uint16_t> hireList,
                                       std::vector<TCommItemData> rewardList) {
    engine::logf(engine::LogLevel::Info, "UI_GashaponNew", "ReceiveHireResult {} {} {}", hireKind, hireList.size(),
                 rewardList.size());
    mResult.mResultNewNpcList.clear();
    mResultKind = UI_GashaponNew_Result_cpp::DrawnCardKind(hireKind);
    std::int32_t u = -1;
    const std::vector<std::uint16_t> shown = ShuffleHireList(hireList, u);
    mResultHireList.clear();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::uint16_t id = shown[i];
        TCommItemData item;
        switch (mResultKind) {
            case 0: {
                item.itemKind = 5;
                item.itemRarity = GFunction::GetCharacterRarity(id);
                const std::uint16_t npc = GFunction::GetCharNpcID(id);
                const auto& met = UI_Meet::NewMeetList();
                const bool isNew =
                    std::find(met.begin(), met.end(), npc) != met.end() ||
                    (GData::mCardCollectInfoDic.contains(npc) && !GData::mPlayerCollectData.contains(npc));
                if (item.itemRarity != 0 && isNew &&
                    std::find(mResult.mResultNewNpcList.begin(), mResult.mResultNewNpcList.end(), npc) ==
                        mResult.mResultNewNpcList.end()) {
                    UI_Meet::SetChar(id);
                    mResult.mResultNewNpcList.push_back(npc);
                }
                break;
            }
            case 1:
                item.itemKind = 14;
                item.itemRarity = GFunction::GetWeaponData(id).rareVal;
                break;
            case 2:
                item.itemKind = 15;
                item.itemRarity = GFunction::GetArmorData(id).rareVal;
                break;
            case 3:
                item.itemKind = 6;
                item.itemRarity = GFunction::GetItemDatabyCardID(id).Rarity2();
                break;
            default: break;
        }
        // Every card the tables know has a rarity: one without is an id this client cannot show.
        if (item.itemKind != 0 && item.itemRarity == 0) {
            engine::logf(engine::LogLevel::Error, "UI_GashaponNew", "drawn card {} of kind {} is not in the tables", id,
                         mResultKind);
            item = TCommItemData{};
        } else if (item.itemKind != 0) {
            item.itemPraAy[0] = id;
        }
        mResultHireList.push_back(item);
        if (static_cast<std::int32_t>(i) == u && item.itemRarity <= 4) u = -1;
    }
    mResultRewardList = std::move(rewardList);
    mResult.mUnStarUpIdx = u;
    PlayAnime();
}

void UI_GashaponNew::PlayAnime() {
    mResult.mNowBgmID = AudioSys::Inst()->CurrentBGMID();
    UI_GashaponNew_Result_cpp::ShowBars(false);
    object().transform().setLocalPosition(OBJ_POS_OUT);
    const engine::Ref<UI_GashaponNew> self(this);
    UI_GashaponAnime::Inst()->OpenUI(mResultKind, mResultHireList, mResult.mResultNewNpcList, mResult.mUnStarUpIdx,
                                     [self] {
                                         if (UI_GashaponNew* s = UI_GashaponNew_Result_cpp::Staying(self))
                                             s->OnAnimeFinish();
                                     });
}

void UI_GashaponNew::OnAnimeFinish() {
    if (mResult.mResultNewNpcList.empty()) {
        OnMeetFinish();
        return;
    }
    const engine::Ref<UI_GashaponNew> self(this);
    UI_Meet::Meet(UI_Meet::EMeetType::Gacha, [self] {
        if (UI_GashaponNew* s = UI_GashaponNew_Result_cpp::Staying(self)) s->OnMeetFinish();
    });
}

void UI_GashaponNew::OnMeetFinish() {
    UI_GashaponNew_Result_cpp::ShowBars(true);
    object().transform().setLocalPosition(OBJ_POS_IN);
    AudioSys* audio = AudioSys::Inst();
    if (audio->CurrentBGMID() != mResult.mNowBgmID) audio->PlayMusic(mResult.mNowBgmID);
    OpenResult();
}

void UI_GashaponNew::OpenResult() {
    for (const auto& o : mResult.mResultObjList)
        if (engine::SceneObject* obj = o.get()) obj->setActive(false);
    engine::SceneObject* templ = mResult.mResultTemplate.get();
    for (std::size_t i = 0; i < mResultHireList.size() && templ; ++i) {
        if (i >= mResult.mResultObjList.size()) {
            engine::SceneObject* made = engine::scene::instantiate(
                *templ, templ->transform().parent() ? &templ->transform().parent()->object() : nullptr);
            if (!made) break;
            engine::Transform& t = made->transform();
            t.setLocalScale(templ->transform().localScale());
            const engine::Vec3 at = templ->transform().localPosition();
            t.setLocalPosition({at.x + static_cast<float>(i % UI_GashaponNew_Result_cpp::RESULT_OBJ_PER_ROW) *
                                           UI_GashaponNew_Result_cpp::RESULT_OBJ_X_SIZE,
                                at.y + static_cast<float>(i / UI_GashaponNew_Result_cpp::RESULT_OBJ_PER_ROW) *
                                           UI_GashaponNew_Result_cpp::RESULT_OBJ_Y_SIZE,
                                at.z});
            made->setName("Result" + std::to_string(i));
            mResult.mResultObjList.emplace_back(made);
        }
        engine::SceneObject* obj = mResult.mResultObjList[i].get();
        if (!obj) continue;
        const TCommItemData& item = mResultHireList[i];
        GFunction::SetReward(obj, item, true, false, true, false, false);
        if (engine::SceneObject* ef = FindUnder(obj, "EF_R5")) ef->setActive(item.itemRarity >= 5);
        obj->setActive(true);
    }
    if (!mResultRewardList.empty()) {
        UI_LuckyBag::ResetData();
        for (const TCommItemData& reward : mResultRewardList) UI_LuckyBag::AddData(reward);
        mResult.mIsLuckyBag = true;
    }
    if (engine::SceneObject* panel = mResult.mResultPanel.get()) panel->setActive(true);
    mResult.mResetResultView = true;
    ResetResultViewWhenShown();
    if (GData::mIsNovice) UI_NoviceTeaching::CheckNovice(202, 2081);
}

// The new-character presentation gives its end before it shows the screens it hid again, so the panel can open on a
// hidden page. A hidden view has no shown items to measure, and a reset then would leave the grid scrolled off: the
// reset waits until the view is shown.
void UI_GashaponNew::ResetResultViewWhenShown() {
    engine::ScrollView* view = mResult.mResultView.get();
    if (!view) {
        mResult.mResetResultView = false;
        return;
    }
    if (!view->object().activeInHierarchy()) return;
    view->resetPosition();
    mResult.mResetResultView = false;
}

void UI_GashaponNew::CloseResultPanel(engine::SceneObject*) {
    if (engine::SceneObject* panel = mResult.mResultPanel.get()) panel->setActive(false);
    if (mIsDirty) {
        mIsDirty = false;
        RefreshGacha();
    } else if (mNowGachaID != 0 && mBanner.mBannerList.size() == BANNER_OBJ_MAX) {
        UpdateGacha(mNowGachaID);
    }
    if (mResult.mIsLuckyBag) {
        mResult.mIsLuckyBag = false;
        UI_LuckyBag::SetTitle(true);
        UI_LuckyBag::Inst()->Show(true);
    }
    if (GData::mIsNovice) UI_NoviceTeaching::CheckNovice(202, 208);
}
