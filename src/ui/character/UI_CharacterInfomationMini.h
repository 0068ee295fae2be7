#pragma once

#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "data/TBattleCharData.h"
#include "data/TCharacterData.h"
#include "data/TEquipment.h"
#include "data/TVirtualCardGear.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "ui/character/CharacterFigureTalk.h"
#include "ui/character/CharacterInfoParts.h"
#include "ui/kit/Forward.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The card of another player that the pop-up shows, as the leader-card answer handed it over.
struct TOtherPlayerCard;

struct TMiniShownCard {
    std::uint16_t cardId = 0;
    std::uint8_t level = 0;
    std::uint8_t rank = 0;
    std::uint8_t charSkillState = 0;
    std::u16string name;
};

// The small, read-only pop-up of one card: file, resistance, skill and introduction pages beside the character's
// figure, and on the skill page its battle model playing a skill. It sends nothing to the server. The openers fill
// the class-wide data (ResetPageState, one SetData form), then show it; closing runs the opener's callback once.
class UI_CharacterInfomationMini : public UISingleton<UI_CharacterInfomationMini> {
    ENGINE_COMPONENT(UI_CharacterInfomationMini, engine::Component)

public:
    enum class EInfoPage : std::int32_t { File = 1, Skill = 2, Intro = 3, Resistance = 4 };

    static constexpr std::size_t kTabCount = 3;
    static constexpr std::size_t kStarCount = 6;
    static constexpr std::size_t kLimitBreakCount = 5;
    static constexpr std::size_t kSkillRowCount = 4;  // three active skills and the fatal skill
    static constexpr std::size_t kPassiveRowCount = 5;
    static constexpr float kStarSpacing = 38.0f;

    // ---- class-wide data: set before the panel is shown, it outlives the panel ----
    inline static std::function<void()> mOnCloseCallback;
    inline static EInfoPage mLastPage = EInfoPage::File;
    inline static TCharacterData mData;
    inline static bool isVirtualData = false;
    // The gear of the virtual card shown (isVirtualData).
    inline static TVirtualCardGear mVirtualCard;
    // The names the first callers read the data by.
    inline static TCharacterData& mCharData = mData;
    inline static std::function<void()>& mCloseFunc = mOnCloseCallback;
    // The last virtual card as it was handed over.
    inline static TMiniShownCard mCard{};

    static void SetData(TCharacterData iData, std::function<void()> onCloseCallback);
    static void SetData(std::uint16_t cardId, std::uint8_t level, std::uint8_t rank, std::uint8_t charSkillState,
                        std::u16string name);
    static void SetData(std::uint16_t cardId, std::uint8_t level, std::uint8_t rank, std::uint8_t charSkillState,
                        TWeaponData weapon, TArmorData head, TArmorData body, TArmorData pants, TArmorData hand,
                        TArmorData acc, bool hasPotentialData, TPotentialInfo potentialData, std::u16string name);
    static void ResetPageState();
    // Shows the pop-up on another player's card.
    static void OpenOtherCard(const TOtherPlayerCard& card);

    // The object under which the panel previews a skill animation; it carries the preview's camera control.
    engine::SceneObject* SkillPreviewRoot() const { return mSkill.mPreview.mSkillPreviewRoot.get(); }

    // ---- pages ----
    void SetPage(EInfoPage page);
    void SetCharInfo(const TCharacterData& iData);
    void OnClickFileBtn() { SetPage(EInfoPage::File); }
    void OnClickSkillBtn() { SetPage(EInfoPage::Skill); }
    void OnClickIntroBtn() { SetPage(EInfoPage::Intro); }
    void OnClickResistBtn() { SetPage(EInfoPage::Resistance); }
    void OnClickResistBackBtn() { SetPage(EInfoPage::File); }
    void OnBattleInfoDown();
    void OnBattleInfoUp();
    void OnClickCloseBtn();

    // ---- figure, touch talk, preview ----
    void SetCharL2D(std::uint16_t iCharId);
    void SetLive2DDisplay(bool show);
    void SetCharPreview();
    void SetPreviewCharDisplay(bool show);
    void OnClickSkillPreviewBtn(engine::SceneObject* obj);
    void OnSkillPreviewEnd();
    // A touched sensor area (0-255) or an easter egg (17-19).
    void OnTouchEvent(std::int32_t iSensorIdx);
    TTalkMessage GetRandomTalkMessage(std::int32_t iSensorIdx) const;
    bool IsHaveEasterEgg(std::int32_t iIndex) const;

    // For tests and the per-frame work.
    bool Initialized() const { return mInitailized; }
    bool IsLoadingFigure() const { return mFigure.mIsLoading; }
    bool IsLoadingPreview() const { return mSkill.mIsLoadingChar; }
    L2DModel* Live2DModel() const;
    T2DModel* Touch2DModel() const;
    ModelAnimController* PreviewChar() const;
    ModelAnimController* PreviewTarget() const;
    const THometownTalkData& TalkData() const { return mFigure.mFigureTalk.mTalkData; }
    const TTalkMessage& CurrentTalkMessage() const { return mFigure.mFigureTalk.mCurrentTalkMessage; }
    float BlushTimer() const { return mFigure.mFigureTalk.mL2DBlushTimer; }
    float ForcePlayTime() const { return mFigure.mFigureTalk.mL2DForcePlayTime; }
    float Voice2Timer() const { return mFigure.mFigureTalk.mVoice2Timer; }
    std::int32_t ContinueTouchCount() const { return mFigure.mFigureTalk.OppaiContinueTouchCount; }
    // The card id of the preview model last loaded (0: none yet).
    std::uint16_t PreviewCardId() const { return mSkill.mPreviewCardId; }

    // One row of the skill page: name, text, type caption (a button on active rows) and type picture.
    struct TSkillRow {
        engine::Ref<engine::Label> name;
        engine::Ref<engine::Label> text;
        engine::Ref<engine::SceneObject> typeBtn;
        engine::Ref<engine::Label> typeLabel;
        engine::Ref<engine::Sprite> typeSprite;
    };
    const std::array<TSkillRow, kSkillRowCount>& SkillRows() const { return mSkill.mSkillRows; }
    const std::array<TSkillRow, kPassiveRowCount>& PassiveRows() const { return mSkill.mPassiveRows; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;
    void update() override;

private:
    void SetPageDisplay(EInfoPage page, bool show);
    void SetCharStatsInfo(const TCharacterData& iData);
    void SetRarityStar(std::uint16_t charID, std::int32_t rareValue);
    void SetSkillInfo(const TBattleCharData& row);
    void RemoveFigure();
    FrameTask LoadL2D(engine::Ref<UI_CharacterInfomationMini> self, THometownTalkData talkData);
    FrameTask LoadBg(engine::Ref<UI_CharacterInfomationMini> self);
    FrameTask LoadPreviewChar(engine::Ref<UI_CharacterInfomationMini> self);
    void ReleasePreview();
    void StopFigureTasks();
    void UpdateTouch();
    void UpdateTouch2D();
    void UpdateLive2DExpression();
    void UpdateLive2DTalk();
    void PlayCurrentLive2DVoice(std::int32_t SoundID);

    bool mInitailized = false;

    // The character's figure and the skill preview's picture (ui/character/UI_CharacterInfomationMini_Figure.cpp):
    // the Live2D camera, its touch reader, root and background, the model or picture shown with its touch talk and
    // loads, and the two cameras' drawn textures. bind() finds them and has both cameras draw into their widgets.
    struct FigurePanel {
        bool mIsLoading = false;
        CharacterFigureTalk mFigureTalk;
        engine::Ref<engine::Camera> mLive2DCamera, mLive2DCameraCalc;
        engine::Ref<L2DRender> mLive2DRender;
        engine::Ref<engine::SceneObject> mLive2DRoot;
        engine::Ref<L2DModel> mLive2DModel;
        engine::Ref<T2DModel> mTouch2DModel;
        engine::Ref<L2DTouch> mTouch;
        engine::Ref<engine::TextureWidget> mBackground, mL2DScene;
        std::shared_ptr<engine::render::RenderTexture> mL2DTexture, mPreviewTexture;
        FrameTaskManager::FrameTaskExPtr mLoadL2DHandle, mLoadBgHandle;
        engine::Ref<engine::TextureWidget> mSkillPreviewSceneTexture;
        engine::Ref<engine::Camera> mSkillPreviewSceneCamera;
        void bind(UI_CharacterInfomationMini& screen);
    };

    // The card's name and its rarity stars, made from the layout's star.
    struct HeaderPanel {
        engine::Ref<engine::Label> mName;
        std::array<engine::Ref<engine::Sprite>, kStarCount> mStarSpriteAy{};
        void bind(UI_CharacterInfomationMini& screen);
    };

    // The file, resistance and introduction pages: their roots, the class picture, the held fight details, the
    // limit-break marks, the introduction's scroll and the labels they fill. bind() finds them and binds the held
    // details and the resistance page's way in and out to the screen's handlers.
    struct FilePanel {
        engine::Ref<engine::SceneObject> mInfoRoot, mResistRoot, mIntroRoot;
        std::array<engine::Ref<engine::Sprite>, kLimitBreakCount> mLimitBreakAy{};
        engine::Ref<engine::Sprite> mClassSprite;
        engine::Ref<engine::SceneObject> mBattleInfoObj;
        engine::Ref<engine::ScrollView> mIntroScrollView;
        CharacterInfoParts::PageLabels mLabels;
        void bind(UI_CharacterInfomationMini& screen);
    };

    // The skill page: its rows made from the layout's rows, the scroll, and the skill preview's root, stands and
    // battle models with their loading. bind() finds them, makes the rows and binds their buttons to the preview.
    struct SkillPanel {
        engine::Ref<engine::SceneObject> mSkillRoot;
        std::array<TSkillRow, kSkillRowCount> mSkillRows{};
        std::array<TSkillRow, kPassiveRowCount> mPassiveRows{};
        engine::Vec3 mSkillInfoStartPos;
        engine::Ref<engine::ScrollView> mSkillScrollView;
        CharacterInfoParts::SkillPreview mPreview;
        bool mIsLoadingChar = false;
        std::uint16_t mPreviewCardId = 0;
        void bind(UI_CharacterInfomationMini& screen);
    };

    FigurePanel mFigure;
    CharacterInfoParts::PageTabs<kTabCount> mTabs;
    HeaderPanel mHeader;
    FilePanel mFile;
    SkillPanel mSkill;
};
