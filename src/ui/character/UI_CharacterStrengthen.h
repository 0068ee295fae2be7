#pragma once

#include "data/TCharacterData.h"
#include "data/TEquipReplies.h"
#include "data/TGrowthReplies.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The strengthen page: one main card is fed up to 99 material cards, chosen through the bag. The page previews
// the experience, the level under the cap, the ranks gained and the coins before anything is sent; OK refuses
// locked equipment and a card that can gain nothing, asks for confirmation, checks the coins and sends (5,20). The
// reply hands the before and after cards to the presentation and hides the page, which comes back with the same
// card and no materials. The selection is class-wide: the bag and the replies change it while the page is hidden
// or destroyed.
class UI_CharacterStrengthen : public UISingleton<UI_CharacterStrengthen> {
    ENGINE_COMPONENT(UI_CharacterStrengthen, engine::Component)

public:
    enum class CharStrengthenState_Back : std::uint8_t {
        BagBack_MainChar = 0,
        BagBack_SpendChar = 1,
        CleanState = 2,
        CleanSpend = 3,
        None = 4,
    };
    using Action = std::function<void()>;

    inline static CharStrengthenState_Back UIState_Back = CharStrengthenState_Back::None;
    inline static std::int32_t MainCharIndex = -1;
    inline static std::vector<std::int32_t> SpendMemberIndex{};
    inline static TCharacterData BeforMember{};
    inline static TCharacterData& AfterMember_ = TStrengthenStore::mAfterMember;
    inline static std::shared_ptr<std::vector<std::uint16_t>> CostMemberId{};
    inline static bool& SuccessUp = TStrengthenStore::mSuccessUp;

    // ---- what feeding materials to a card will do; reads the bag and the tables, changes nothing ----

    // The experience the material gives the main card.
    static std::int32_t ExpCom(std::int32_t mainCardIndex, std::int32_t eatCardIndex);
    // The experience from level 1 to `level`.
    static std::int32_t GetLevelExp(std::uint16_t level);
    // The card after `exp` more experience under the cap `maxLevel`.
    static TCharacterData GetAddExpFinish(const TCharacterData& mainData, std::int32_t exp, std::int32_t maxLevel);
    // The sum of ExpCom over the materials, in their order.
    static std::int32_t TotalExp(std::int32_t mainCardIndex, const std::vector<std::int32_t>& materials);
    // The ranks one material is worth to the main card; 0 when it gives none.
    static std::int32_t RankWorth(std::int32_t mainCardIndex, std::int32_t eatCardIndex);
    static bool GivesRank(std::int32_t mainCardIndex, std::int32_t eatCardIndex) {
        return RankWorth(mainCardIndex, eatCardIndex) > 0;
    }
    // The ranks the materials add, never past the top rank.
    static std::int32_t RankGain(std::int32_t mainCardIndex, const std::vector<std::int32_t>& materials);
    // The materials' order: negative when a comes first, positive when b does.
    static int CompareMaterial(std::int32_t a, std::int32_t b);
    static void SortMaterials(std::vector<std::int32_t>& materials);

    // ---- entry points of the home screen, the bag and the replies ----

    static void ChangeState(CharStrengthenState_Back backState) { UIState_Back = backState; }
    // The server's answer to the success-up question.
    static void Send_SuccessUpSet(bool swi) { TStrengthenStore::SetSuccessUp(swi); }
    static bool SuccessUpSet() { return SuccessUp; }
    // The card after the strengthening, as the server returned it.
    static void SetAfterMember(const TCharacterData& memberData) { TStrengthenStore::SetAfterMember(memberData); }
    static const TCharacterData& AfterMember() { return AfterMember_; }
    // The server accepted the strengthening: the presentation takes over.
    void Value_OpenAniUI(std::uint8_t successKind) { PlayStrengthenAni(successKind); }

    // ---- buttons ----
    void Onclick_MainCharButton(engine::SceneObject* obj);
    void Onclick_SpendCharButton(engine::SceneObject* obj);
    void Info_OkFrame_Open(engine::SceneObject* obj);
    void Info_MsgFunction(engine::SceneObject* button);
    void OnClickHelpBtn(engine::SceneObject* obj);

    // The screen's own message box, plain or titled (a non-empty title).
    void InfoMsgPrint(const std::u16string& content, Action yesFunction, Action noFunction,
                      const std::u16string& title);
    // The confirmation text for the current materials, and whether a warning line was added to it.
    static std::u16string ConfirmText(bool& lineAdded);
    // The names of the materials that carry locked equipment, joined by "、"; empty when none does.
    static std::u16string LockedMaterialNames();
    // The main card is at its cap and nothing in the materials can raise the cap.
    static bool CannotGain();

    // For tests.
    std::uint8_t LastSuccessKind() const { return mLastSuccessKind; }
    const std::vector<engine::Ref<engine::SceneObject>>& SpendBoxes() const { return SpendMemberBoxObject; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    void Open_MainPage();
    void MainCharDataP();
    void RankCountSet(std::int32_t origCount, std::int32_t addCount);
    void SpendMemberDataP(engine::SceneObject* boxObject, std::int32_t index, bool isHide);
    void SetCharBoxDataP(engine::SceneObject* boxObject, std::uint16_t charID, bool isHide);
    void SetDollorS();
    void SetOkButton();
    void SetSelNum();
    void CheckCoinEnough(std::uint32_t coin);
    void Send_Server();
    static void Send_ServerSuccessUp();
    void PlayStrengthenAni(std::uint8_t successKind);

    CharStrengthenState_Back mUIState_Back = CharStrengthenState_Back::None;
    engine::Ref<engine::SceneObject> SuccessUpSprite;
    engine::Ref<engine::SceneObject> MainPage;
    engine::Ref<engine::SceneObject> MainNullLabel;
    engine::Ref<engine::SceneObject> Main_BaseAble;
    engine::Ref<engine::Label> Main_Level;
    engine::Ref<engine::Label> Main_Hp;
    engine::Ref<engine::Label> Main_Atk;
    engine::Ref<engine::Label> Main_Def;
    std::array<engine::Ref<engine::Sprite>, 5> Main_RankUpSprite{};
    engine::Ref<engine::SceneObject> MainHeadBox;
    engine::Ref<engine::SceneObject> MainFrameButton;
    engine::Ref<engine::Sprite> ExpNowBar;
    engine::Ref<engine::Sprite> ExpAddBar;
    std::vector<engine::Ref<engine::SceneObject>> SpendMemberBoxObject;
    engine::Ref<engine::Label> CostDollarS;
    engine::Ref<engine::Label> HaveDollarS;
    engine::Ref<engine::SceneObject> OK_Button;
    engine::Ref<engine::Sprite> mImgAddIcon;
    engine::Ref<engine::Label> mLblEmptyInfo;
    engine::Ref<engine::Label> mLblSelNum;
    engine::Ref<engine::SceneObject> Info_MsgBox;
    engine::Ref<engine::SceneObject> Info_MsgBox_Title;
    engine::Ref<engine::SceneObject> mHelpBtn;
    Action mMsgYesFunction;
    Action mMsgNoFunction;
    std::uint8_t mLastSuccessKind = 0;
    ReplyFollow<UI_CharacterStrengthen, TStrengthenDone> mDoneFollow{
        this, [](UI_CharacterStrengthen& s, const TStrengthenDone& done) { s.Value_OpenAniUI(done.successKind); },
        EFollowWhen::Shown};
    ReplyFollow<UI_CharacterStrengthen, TStrengthenChanceUp> mChanceUpFollow{
        this,
        [](UI_CharacterStrengthen& s, const TStrengthenChanceUp&) {
            if (s.SuccessUpSprite) s.SuccessUpSprite->setActive(SuccessUp);
        },
        EFollowWhen::Shown};
};
