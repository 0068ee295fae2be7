/*
 * Runs the character page for one card, a list to step through, another player's card or the
 * collection's preview. The static setters choose the cards and flags before the page opens;
 * OnShow then reads them, and Current() gives the card in view. SetPage switches page roots and
 * tabs, and CheckLoad starts the figure, background or preview that the page needs, guarded by
 * load marks that are cleared when the card changes. The lock is toggled locally and sent when the
 * player leaves the card.
 */
#include "ui/character/UI_CharacterInfomation.h"

#include "app/SceneObjectUtil.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/EventTrigger.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/kit/WidgetFind.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <utility>

namespace UI_CharacterInfomation_cpp {

constexpr std::uint8_t kLockMain = 2;
constexpr std::uint8_t kLockSub = 20;
constexpr std::uint8_t kLockKindCharacter = 1;
constexpr float kStarSpacing = 38.0f;

// Page root, tab and Live2D-or-preview of each page, by page value - 1.
struct PageInfo {
    const char* root;
    int tab;
};
// Two tabs serve two pages: Resistance shares tab 0 with File, and Story shares tab 2 with Equip.
// SetPage and SetPageDisplay depend on this sharing.
constexpr std::array<PageInfo, 6> kPages = {{{"Info_File", 0},
                                             {"Info_Skill", 1},
                                             {"Info_Equip", 2},
                                             {"Info_Introduction", 3},
                                             {"Info_Patience", 0},
                                             {"Info_Story", 2}}};

// The enum can hold any number through a cast, so this test guards the index into kPages.
bool ValidPage(UI_CharacterInfomation::EInfoPage page) {
    const auto v = static_cast<std::int32_t>(page);
    return v >= 1 && v <= 6;
}

bool FigurePage(UI_CharacterInfomation::EInfoPage page) {
    using P = UI_CharacterInfomation::EInfoPage;
    // These pages show the Live2D figure and the background; the two in PreviewPage show the
    // preview character instead.
    return page == P::File || page == P::Intro || page == P::Resistance || page == P::Story;
}

bool PreviewPage(UI_CharacterInfomation::EInfoPage page) {
    using P = UI_CharacterInfomation::EInfoPage;
    return page == P::Skill || page == P::Equip;
}

// The class-wide data outlives the screen, not the engine: a new engine starts from the first page and no card.
void ResetClassData() {
    using C = UI_CharacterInfomation;
    C::mLastPage = C::EInfoPage::File;
    C::mDataList.clear();
    C::mCurrentIdx = C::mToChangeIdx = 0;
    C::isLock = C::mIsMultiple = C::isVirtualData = C::isShowStory = C::mHasRarityChange = false;
    C::mVirtualCard = TVirtualCardGear{};
    C::RarityCharIDArray.clear();
    C::mIsEquipmentChanged = false;
}

// The initializer registers the hook during static initialization; the comma expression then gives
// the constant its value, which nothing needs to read.
[[maybe_unused]] const bool kResetHooked = (engine::addResetHook(&ResetClassData), true);

}  // namespace UI_CharacterInfomation_cpp

// ---- class-wide entry points ----

void UI_CharacterInfomation::SetData(TCharacterData iData) {
    mDataList.clear();
    mCurrentIdx = 0;
    // Read before the move below empties iData.
    isLock = iData.Lock;
    mDataList.push_back(std::move(iData));
    // The flags say what kind of data is held. The page to open and mHasRarityChange are not set
    // here; that is the part of SetPageState.
    isVirtualData = false;
    isShowStory = false;
    mIsMultiple = false;
}

void UI_CharacterInfomation::SetData(std::vector<TCharacterData> dataAy, std::int32_t idx) {
    mDataList.clear();
    // The index is stored unchecked; Current() gives null for one outside the list, and OnShow
    // then stops.
    mCurrentIdx = idx;
    if (dataAy.empty()) return;
    mDataList = std::move(dataAy);
    // A start index from outside the list shows nothing (the show step stops), so its lock is not read either.
    isLock = idx >= 0 && static_cast<std::size_t>(idx) < mDataList.size() ? mDataList[idx].Lock : false;
    isVirtualData = false;
    isShowStory = false;
    // Turns on the left and right buttons, which do nothing for a single card.
    mIsMultiple = true;
}

void UI_CharacterInfomation::SetData(std::uint16_t cardId, std::uint8_t level, std::uint8_t rank,
                                     std::uint8_t charSkillState, TWeaponData weapon, TArmorData head, TArmorData body,
                                     TArmorData pants, TArmorData hand, TArmorData acc, bool hasPotentialData,
                                     TPotentialInfo potentialData, std::u16string name) {
    mDataList.clear();
    mCurrentIdx = 0;
    mDataList.push_back(GFunction::GenerateVirtualCharacterData(cardId, level, 0, rank));
    // The other player's gear travels apart from the card, because it lies in no bag of this
    // player.
    mVirtualCard = TVirtualCardGear::Of(charSkillState, weapon, head, body, pants, hand, acc, hasPotentialData,
                                        std::move(potentialData), std::move(name));
    // Another player's card carries its own lock flag, which is none of this player's business.
    isLock = false;
    // Marks the card as not owned: the Equip tab is disabled, and neither a lock nor equipment is
    // sent to the server.
    isVirtualData = true;
    isShowStory = false;
    mIsMultiple = false;
}

void UI_CharacterInfomation::SetPageState(EInfoPage setPage) {
    // Call this before SetCollectView, not after it, since it clears the rarity flag which that
    // method sets.
    mLastPage = setPage;
    mHasRarityChange = false;
    mIsEquipmentChanged = false;
}

void UI_CharacterInfomation::ResetPageState() { SetPageState(EInfoPage::File); }

void UI_CharacterInfomation::OpenOtherCard(const TOtherPlayerCard& card) {
    // Captures the card by value, as the page may open after the caller's card is gone.
    const auto apply = [card] {
        ResetPageState();
        SetData(card.cardId, card.level, card.rank, card.charSkillState, card.weapon, card.armors[0], card.armors[1],
                card.armors[2], card.armors[3], card.armors[4], card.hasPotentialData, card.potentialData.Detached(),
                card.name);
    };
    // Applied now and again in the opening callback: the static data is shared by every opening of
    // the page, and another card may have replaced it in between.
    apply();
    UI_MainBottom::Inst()->openLvAPage(
        EPage::CHARACTER_INFO,
        [apply] {
            apply();
            Inst()->Show(true);
        },
        [] { CloseAndDestroy(); }, u"", true, 1, false, false);
}

void UI_CharacterInfomation::SetCollectView(std::vector<std::uint16_t> rareidAy, std::int32_t maxRarity) {
    // A rarity past the six the collection knows would read past the ids: nothing opens.
    if (maxRarity < 1 || maxRarity > 6 || static_cast<std::size_t>(maxRarity) > rareidAy.size()) {
        engine::logf(engine::LogLevel::Warning, "UI_CharacterInfomation", "collection view of rarity {} refused",
                     maxRarity);
        // The emptied list is what keeps the page blank: Current() gives null, and OnShow returns
        // early.
        mDataList.clear();
        mCurrentIdx = 0;
        return;
    }
    mDataList.clear();
    mCurrentIdx = 0;
    RarityCharIDArray = std::move(rareidAy);
    // Starts with the highest rarity the character has, at that rarity's top level: a maxRarity of
    // 5 takes the id at place 4.
    mDataList.push_back(GFunction::GenerateVirtualCharacterData(
        RarityCharIDArray[static_cast<std::size_t>(maxRarity - 1)], GFunction::GetCharLevelMax(maxRarity, 0), 0, 5));
    // The preview has no owner: nothing of a card shown before it, its potential table included, may count in
    // its fight value.
    mVirtualCard = TVirtualCardGear{};
    mVirtualCard.mCharSkillState = 255;
    isLock = false;
    isVirtualData = true;
    // Gives tab 2 to the Story page in place of Equip.
    isShowStory = true;
    mIsMultiple = false;
    mHasRarityChange = true;
}

TCharacterData* UI_CharacterInfomation::Current() {
    // The sign is tested before the cast, which would turn -1 into a huge index. The pointer
    // returned leads into mDataList, so it is void once the list is replaced.
    if (mCurrentIdx < 0 || static_cast<std::size_t>(mCurrentIdx) >= mDataList.size()) return nullptr;
    return &mDataList[static_cast<std::size_t>(mCurrentIdx)];
}

// ---- wiring ----

void UI_CharacterInfomation::OnLoadComplete() {
    mFigure.bind(*this);
    // The order of the handlers must match the tab numbers in kPages: 0 File, 1 Skill, 2 Equip or
    // Story, 3 Intro.
    mTabs.bind(*this, LayoutRoot(), {"OnClickFileBtn", "OnClickSkillBtn", "OnClickEquipBtn", "OnClickIntroBtn"});
    mHeader.bind(*this);
    mFile.bind(*this);
    mSkill.bind(*this);
    mEquip.bind(*this);
    mStory.bind(*this);
    mInitailized = true;
}

void UI_CharacterInfomation::HeaderPanel::bind(UI_CharacterInfomation& screen) {
    using namespace std::string_literals;
    mName = ComponentOf<engine::Label>(screen.FindInLayout("L_Name"));
    // The layout holds one star as a pattern; it is cloned for each place in mStarSpriteAy and
    // hidden afterwards.
    if (engine::SceneObject* tmpl = screen.FindInLayout("L_Name/S1")) {
        engine::SceneObject* parent = tmpl->transform().parent() ? &tmpl->transform().parent()->object() : nullptr;
        const engine::Vec3 at = tmpl->transform().localPosition();
        for (std::size_t i = 0; i < mStarSpriteAy.size(); ++i) {
            engine::SceneObject* star = engine::scene::instantiate(*tmpl, parent);
            star->setName(std::to_string(i));
            // Stars run to the right of the pattern at steps of 38, so star 3 stands 114 from it.
            star->transform().setLocalPosition(
                at + engine::Vec3{UI_CharacterInfomation_cpp::kStarSpacing * static_cast<float>(i), 0.0f, 0.0f});
            star->transform().setLocalScale({1.0f, 1.0f, 1.0f});
            star->transform().setLocalRotation(engine::Quat{});
            mStarSpriteAy[i] = star->getComponent<engine::Sprite>();
            // Stars can be tapped just in the collection view. The flag is read while the layout
            // is bound, so it has to be set before the screen loads.
            if (mHasRarityChange) {
                engine::Sprite* sprite = mStarSpriteAy[i].get();
                auto* box = star->getComponent<engine::BoxCollider>();
                // A tap needs a collider; one is added where the pattern has none, and its size is
                // taken from the sprite.
                if (!box) box = star->addComponent<engine::BoxCollider>();
                if (sprite)
                    box->size = {static_cast<float>(sprite->width()), static_cast<float>(sprite->height()), 0.0f};
                screen.AddBtnEvent(star, "OnClickStar", 0);
            }
        }
        // Comes after the loop, which still needs the pattern as it was laid out.
        tmpl->setActive(false);
    }

    mLeftBtn = screen.FindInLayout("L");
    mRightBtn = screen.FindInLayout("R");
    screen.AddBtnEvent(mLeftBtn.get(), "OnClickLeftBtn", 0);
    screen.AddBtnEvent(mRightBtn.get(), "OnClickRightBtn", 0);
    mItemHintRootObject = screen.FindInLayout("Info_Details");
    // The button and the mask behind the hint both close it, so a tap beside the hint works as
    // well.
    screen.AddBtnEvent(screen.FindInLayout("Info_Details/CloseButton"), "OnClickCloseHint", 0);
    screen.AddBtnEvent(screen.FindInLayout("Info_Details/Maskbak"), "OnClickCloseHint", 0);
    SceneObjectUtil::SetGobjActive(mItemHintRootObject, false);
}

void UI_CharacterInfomation::BindHold(engine::SceneObject* obj, const char* down, const char* up) {
    if (!obj) return;
    // Reuses a trigger that is already there, so binding an object again does not pile up
    // components. Both method names must appear in ENGINE_METHODS.
    auto* trigger = obj->getOrAddComponent<engine::EventTrigger>();
    trigger->onPress.set(engine::assets::Delegate(*this, down));
    trigger->onRelease.set(engine::assets::Delegate(*this, up));
}

void UI_CharacterInfomation::onDestroy() {
    // The widget arrays are emptied first, while the singleton base has not yet done its own
    // teardown.
    mTabs = {};
    mHeader.mStarSpriteAy = {};
    mEquip.mEquipSlots = {};
    mSkill.mSkillInfoBoxAy = {};
    UISingleton<UI_CharacterInfomation>::onDestroy();
}

// ---- show, hide, pages ----

void UI_CharacterInfomation::OnShow(bool isShow) {
    if (isShow) {
        TCharacterData* current = Current();
        if (!current) {
            engine::logf(engine::LogLevel::Warning, "UI_CharacterInfomation", "no card at {} of {}", mCurrentIdx,
                         mDataList.size());
            return;
        }
        // Stepping makes sense for a list only, so a single card hides both arrows.
        SceneObjectUtil::SetGobjActive(mHeader.mLeftBtn, mIsMultiple);
        SceneObjectUtil::SetGobjActive(mHeader.mRightBtn, mIsMultiple);
        mFigure.mFigureTalk.ResetTimers(true);
        UpdateBagCache();
        SetPage(mLastPage);
        SetCharInfo(*Current());
        // Clearing the marks makes the CheckLoad below load for the card now in view, whatever had
        // been loaded before.
        mFigure.mIsBgLoaded = mFigure.mIsBgNeedReload = mFigure.mIsL2DLoaded = mSkill.mIsCharLoaded =
            mFigure.mIsL2DneedReload = mSkill.mIsCharNeedReload = false;
        CheckLoad();
        // Back from the bag's quick wear: the slots it chose are the server's to know as well.
        if (mIsEquipmentChanged && !isVirtualData) SendWholeEquipment();
        // The second tutorial step is tried only if the first check returns false.
        if (GData::mIsNovice && !UI_NoviceTeaching::CheckNovice(204, 410)) UI_NoviceTeaching::CheckNovice(204, 419);
        return;
    }
    // Hiding undoes what OnShow started: timers, load marks, preview, figure and background
    // texture. The lock goes last and still finds the card through Current().
    mFigure.mFigureTalk.ResetTimers(false);
    mFigure.mIsBgLoaded = mFigure.mIsBgNeedReload = mFigure.mIsL2DLoaded = mSkill.mIsCharLoaded =
        mFigure.mIsL2DneedReload = mSkill.mIsCharNeedReload = false;
    SceneObjectUtil::SetGobjActive(mHeader.mItemHintRootObject, false);
    ReleasePreview();
    RemoveFigure();
    if (engine::TextureWidget* bg = mFigure.mBackground.get()) bg->mainTexture = {};
    SendLockOnLeave(false);
}

void UI_CharacterInfomation::SendLockOnLeave(bool alsoListEntry) {
    TCharacterData* current = Current();
    // Compares the end state, not the taps: locking and unlocking again before leaving sends
    // nothing.
    if (!current || isLock == current->Lock) return;
    // Only the player's own cards have a lock to send: a virtual card has no bag place, and its index would lock
    // whichever own card sits at index 0.
    if (isVirtualData || isShowStory) return;
    LockRequest(*current, isLock)
        ->SendMsg(UI_CharacterInfomation_cpp::kLockMain, UI_CharacterInfomation_cpp::kLockSub, false);
    // The player's stored card is changed right after sending, without waiting here for a reply.
    TCharacterData own = GFunction::FindCharacterByIndex(current->Index);
    // The lookup may yield another or a blank card; the index must match and must not be -1 before
    // anything is written back.
    if (own.Index == current->Index && own.Index != -1) {
        own.Lock = isLock;
        GFunction::SetCharacterData(std::move(own));
    }
    // Written last, because the test at the top compares isLock with the old value.
    if (alsoListEntry) current->Lock = isLock;
}

std::shared_ptr<PacketData> UI_CharacterInfomation::LockRequest(const TCharacterData& card, bool lock) {
    // The order of the pushes and their integer types make up the message, so neither can change
    // without the receiver changing too.
    auto request = std::make_shared<PacketData>();
    request->Push(static_cast<std::uint16_t>(1));
    request->Push(UI_CharacterInfomation_cpp::kLockKindCharacter);
    request->Push(GFunction::GetCardBagOrder(card.Index));
    request->Push(GFunction::GetCardBagIndex(card.Index));
    request->Push(card.CardID);
    request->Push(static_cast<std::uint8_t>(lock ? 1 : 0));
    return request;
}

void UI_CharacterInfomation::SetPage(EInfoPage iPage) {
    // Kept in static data, so the next opening starts on this page. An invalid value is stored as
    // well, but then no page is switched and nothing is loaded.
    mLastPage = iPage;
    if (UI_CharacterInfomation_cpp::ValidPage(iPage)) {
        // The other pages are hidden first and the chosen one shown last. With File chosen, hiding
        // Resistance deselects their common tab 0; done afterwards, that would leave File without
        // a lit tab.
        for (std::int32_t p = 1; p <= 6; ++p)
            if (p != static_cast<std::int32_t>(iPage)) SetPageDisplay(static_cast<EInfoPage>(p), false);
        SetPageDisplay(iPage, true);
        if (iPage == EInfoPage::Skill) ResetSkillScroll();
        if (iPage == EInfoPage::Story) ResetStoryScroll();
        if (UI_CharacterInfomation_cpp::FigurePage(iPage)) {
            // Figure and preview exclude each other, so each switch sets both.
            SetLive2DDisplay(true);
            SetPreviewCharDisplay(false);
        } else {
            SetLive2DDisplay(false);
            SetPreviewCharDisplay(true);
            if (iPage == EInfoPage::Equip) UI_NoviceTeaching::CheckFirstTimeTeachCompletion(204);
        }
    }
    // Starts whatever the new page needs and has not yet loaded for this card.
    CheckLoad();
}

void UI_CharacterInfomation::SetPageDisplay(EInfoPage iPage, bool iShow) {
    if (!UI_CharacterInfomation_cpp::ValidPage(iPage)) return;
    const UI_CharacterInfomation_cpp::PageInfo& info =
        UI_CharacterInfomation_cpp::kPages[static_cast<std::size_t>(static_cast<std::int32_t>(iPage) - 1)];
    // The page roots belong to different panels, so the switch picks a pointer to the one wanted.
    const engine::Ref<engine::SceneObject>* root = nullptr;
    switch (iPage) {
        case EInfoPage::File: root = &mFile.mInfoRoot; break;
        case EInfoPage::Skill: root = &mSkill.mSkillRoot; break;
        case EInfoPage::Equip: root = &mEquip.mEquipRoot; break;
        case EInfoPage::Intro: root = &mFile.mIntroRoot; break;
        case EInfoPage::Resistance: root = &mFile.mResistRoot; break;
        case EInfoPage::Story: root = &mStory.mStoryRoot; break;
    }
    if (root) SceneObjectUtil::SetGobjActive(*root, iShow);
    const auto tab = static_cast<std::size_t>(info.tab);
    if (iPage == EInfoPage::Equip) {
        // Tab 2 belongs to Story in this view, so Equip must leave it alone even while being
        // hidden. The Story branch does the reverse.
        if (isShowStory) return;
        if (isVirtualData) {
            // Another player's card cannot be re-equipped, so its tab is disabled whether the page
            // is shown or hidden.
            mTabs.Disable(tab);
            return;
        }
    } else if (iPage == EInfoPage::Story) {
        if (!isShowStory) return;
        // Outside the rarity view the story is open at once; inside it, the character must have
        // been collected. The test uses the npc, so any rarity of the character will do.
        bool met = !mHasRarityChange;
        if (!met)
            if (const TCharacterData* current = Current())
                met = GData::mPlayerCollectData.contains(current->BattleData().npcID);
        // Set on each call, in both directions: this runs for Story at every page change, so the
        // tab opens again once the condition holds.
        if (engine::SceneObject* obj = mTabs.mTabObjAy[tab].get())
            if (auto* box = obj->getComponent<engine::BoxCollider>()) box->setEnabled(met);
        if (met)
            mTabs.Select(tab, iShow);
        else
            mTabs.Disable(tab);
        return;
    }
    mTabs.Select(tab, iShow);
}

void UI_CharacterInfomation::CheckLoad() {
    TCharacterData* current = Current();
    if (!current) return;
    if (UI_CharacterInfomation_cpp::FigurePage(mLastPage)) {
        // The mark is set before the load begins, so another CheckLoad in the meantime does not
        // start it twice. Going from File to Intro therefore keeps the figure already loaded.
        if (!mFigure.mIsL2DLoaded) {
            mFigure.mIsL2DLoaded = true;
            SetCharL2D(current->CardID);
        }
        if (!mFigure.mIsBgLoaded) {
            mFigure.mIsBgLoaded = true;
            LoadBg();
        }
    } else if (UI_CharacterInfomation_cpp::PreviewPage(mLastPage)) {
        // Skill and Equip share one preview character, hence one mark for both.
        if (!mSkill.mIsCharLoaded) {
            mSkill.mIsCharLoaded = true;
            SetCharPreview();
        }
    }
}

void UI_CharacterInfomation::OnClickFileBtn() { SetPage(EInfoPage::File); }
void UI_CharacterInfomation::OnClickSkillBtn() { SetPage(EInfoPage::Skill); }
void UI_CharacterInfomation::OnClickIntroBtn() { SetPage(EInfoPage::Intro); }
void UI_CharacterInfomation::OnClickResistBtn() { SetPage(EInfoPage::Resistance); }
void UI_CharacterInfomation::OnClickResistBackBtn() { SetPage(EInfoPage::File); }

void UI_CharacterInfomation::OnClickEquipBtn() {
    // Tab 2 has one handler for two pages. The collection view goes to Story, another player's
    // card ignores the tap, and an own card opens Equip.
    if (isShowStory) {
        SetPage(EInfoPage::Story);
        return;
    }
    if (isVirtualData) return;
    UI_NoviceTeaching::CheckNovice(204, 412);
    SetPage(EInfoPage::Equip);
}

void UI_CharacterInfomation::OnClickLockIcon() {
    // Changes the local flag and the icon alone; SendLockOnLeave sends the result when the page
    // closes or steps on.
    isLock = !isLock;
    if (engine::Sprite* icon = mFile.mLockIcon.get()) icon->setSpriteName(isLock ? SPRITE_LOCK_ON : SPRITE_LOCK_OFF);
}

void UI_CharacterInfomation::OnPressLoveIcon(bool pressed) {
    // Called with true on press and false on release, so the love info stays up for as long as the
    // icon is held.
    if (engine::Sprite* icon = mFile.mLoveIcon.get()) icon->setSpriteName(pressed ? SPRITE_LOVE_ON : SPRITE_LOVE_OFF);
    SceneObjectUtil::SetGobjActive(mFile.mLoveInfoObj, pressed);
}

void UI_CharacterInfomation::OnPressBattleInfo(bool pressed) {
    SceneObjectUtil::SetGobjActive(mFile.mBattleInfoObj, pressed);
}

void UI_CharacterInfomation::OnClickCloseHint() { SceneObjectUtil::SetGobjActive(mHeader.mItemHintRootObject, false); }

// ---- stepping ----

void UI_CharacterInfomation::OnClickLeftBtn() {
    // The wait flag keeps a second step from starting while ChangeChar is still sending for the
    // card being left.
    if (!mIsMultiple || mIsWaitProtocol || mDataList.empty()) return;
    mToChangeIdx = mCurrentIdx - 1;
    // Wraps around: left of index 0 in a list of 5 gives -1 + 5 = 4. A list of one card comes back
    // to itself.
    if (mToChangeIdx < 0) mToChangeIdx += static_cast<std::int32_t>(mDataList.size());
    FrameTaskManager::StartFrameTaskEx(ChangeChar(), {}, this);
}

void UI_CharacterInfomation::OnClickRightBtn() {
    if (!mIsMultiple || mIsWaitProtocol || mDataList.empty()) return;
    mToChangeIdx = mCurrentIdx + 1;
    // Right of index 4 in a list of 5 gives 5 - 5 = 0.
    if (mToChangeIdx >= static_cast<std::int32_t>(mDataList.size()))
        mToChangeIdx -= static_cast<std::int32_t>(mDataList.size());
    FrameTaskManager::StartFrameTaskEx(ChangeChar(), {}, this);
}

FrameTask UI_CharacterInfomation::ChangeChar() {
    mIsWaitProtocol = true;
    SceneObjectUtil::SetGobjActive(mHeader.mItemHintRootObject, false);
    if (!Current()) {
        mIsWaitProtocol = false;
        co_return;
    }
    // Must run before mCurrentIdx moves, because it finds the card being left through Current().
    // The list entry is updated too, as the player can step back to it.
    SendLockOnLeave(true);
    mIsWaitProtocol = false;
    mCurrentIdx = mToChangeIdx;
    // The mark belongs to the card just left; kept, it would make the next show send equipment for
    // the new one.
    mIsEquipmentChanged = false;
    TCharacterData* next = Current();
    if (!next) co_return;
    // From here on the lock icon and the next comparison in SendLockOnLeave refer to the new card.
    isLock = next->Lock;
    SceneObjectUtil::SetGobjActive(mHeader.mLeftBtn, mIsMultiple);
    SceneObjectUtil::SetGobjActive(mHeader.mRightBtn, mIsMultiple);
    mFigure.mFigureTalk.ResetTimers(true);
    // The three marks are cleared before SetPage, whose CheckLoad then loads for the new card.
    mSkill.mIsCharLoaded = mFigure.mIsL2DLoaded = mFigure.mIsBgLoaded = false;
    UpdateBagCache();
    // Replaces mDataList, after which next points into the old list. That is why the card is
    // fetched through Current() again below.
    RefreshDataList();
    SetPage(mLastPage);
    if (TCharacterData* shown = Current()) SetCharInfo(*shown);
    CheckLoad();
}

void UI_CharacterInfomation::RefreshDataList() {
    // Looks up each card again by its bag index, so changes made since the page opened appear.
    // Length and order stay the same, which keeps mCurrentIdx valid.
    std::vector<TCharacterData> fresh;
    fresh.reserve(mDataList.size());
    for (const TCharacterData& entry : mDataList) fresh.push_back(GFunction::FindCharacterByIndex(entry.Index));
    mDataList = std::move(fresh);
}

// Buttons, tabs and hold triggers name their handlers as text, and this list is where those names
// are resolved; a new handler has to be added here.
ENGINE_METHODS(UI_CharacterInfomation, OnClickFileBtn, OnClickSkillBtn, OnClickEquipBtn, OnClickIntroBtn,
               OnClickResistBtn, OnClickResistBackBtn, OnClickLockIcon, OnClickLeftBtn, OnClickRightBtn,
               OnClickCloseHint, OnPressLoveIcon, OnPressBattleInfo, OnLoveIconDown, OnLoveIconUp, OnBattleInfoDown,
               OnBattleInfoUp, OnClickWeaponBtn, OnClickHeadBtn, OnClickBodyBtn, OnClickPantsBtn, OnClickHandBtn,
               OnClickAccBtn, OnLongClickWeaponBtn, OnLongClickHeadBtn, OnLongClickBodyBtn, OnLongClickPantsBtn,
               OnLongClickHandBtn, OnLongClickAccBtn, OnClickQuickBtn, OnClickOneKeyEquip, OnClickOneKeyUnEquip,
               OnClickStar, OnClickStarInfo, OnClickSkillPreviewBtn, OnClickSkillHintBtn, OnClickReplayBtn,
               OnClickKizunaNoEnough, OnClickLvNoEnough, OnClickBothNoEnough, OnClickPreStageNotClearBtn,
               OnClickPointNotArriveBtn, OnClickRedirectBtn, OnClickArrowBtn)
