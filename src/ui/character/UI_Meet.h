#pragma once

#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "data/GNewCharQueue.h"
#include "data/TCommItemData.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/kit/Forward.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The presentation of the characters just obtained: each slides in as its figure (or picture) with the star effect
// of its rarity, a new one with the "new" effect and, the first time, its meeting story. What is queued for it
// (SetNewChar, SetChar) is class-wide: the callers fill it before the screen exists; the new characters are
// GNewCharQueue's.
//
// The characters already presented as new are kept in "newchar.sav", one file per player id (a folder named after
// the id in the downloaded-files folder): the file was shared by every account of a device, so one account's
// presentations would have hidden another's.
class UI_Meet : public UISingleton<UI_Meet> {
    ENGINE_COMPONENT(UI_Meet, engine::Component)

public:
    using Action = std::function<void()>;

    // Why the presentation opens; only Gacha behaves differently.
    enum class EMeetType : std::int32_t {
        None = 0,
        Gacha = 1,
        LuckyBag = 2,
        BattleFin = 3,
        ExploFiin = 4,
        Store = 5,
        Mail = 6,
        Rotary = 7,
        Crusade = 8
    };

    static constexpr std::int32_t INIT_STAR_EFT_ID = 1010;
    static constexpr std::int32_t STAR_EFT_COUNT = 6;
    static constexpr std::int32_t NEW_EFT_ID = 1022;
    static constexpr const char* PLAYED_FILE = "newchar.sav";

    // ---- class-wide: the callers' side ----
    inline static EMeetType mMeetType = EMeetType::None;
    inline static Action OnClose;
    inline static std::map<std::int32_t, std::uint16_t> mGetCharDic;
    inline static std::vector<std::uint16_t>& mNewMeetList = GNewCharQueue::mNewMeetList;
    inline static std::vector<std::uint16_t> mFilterMeetList;

    // A character the server reported newly obtained (by npc); one without a collection record is never new.
    static void SetNewChar(std::uint16_t npcID);
    static void ClearNewCharList() { GNewCharQueue::Clear(); }
    static const std::vector<std::uint16_t>& NewMeetList() { return mNewMeetList; }
    // A character the gacha hired, presented in the order queued.
    static void SetChar(std::uint16_t charID);
    // Chooses whom to present and opens the presentation; with nobody to present the callback runs at once and
    // no screen opens. The gacha passes no item list (its characters come from SetChar).
    static void Meet(EMeetType meetType, Action callbackFunc,
                     std::optional<std::vector<TCommItemData>> itemList = std::nullopt);

    // ---- the played list ("newchar.sav") ----
    // The file of the logged-in player.
    static std::string PlayedListPath();
    static std::vector<std::uint16_t> LoadPlayedList();
    static void SavePlayedList(const std::vector<std::uint16_t>& list);
    // The list in an unmasked file image read from its first id count on. The count is held to what the bytes can
    // carry: a damaged count would otherwise read billions of zero ids.
    static std::vector<std::uint16_t> ReadPlayedList(PacketData& pd);

    // ---- read by tests ----
    // Meet calls so far and the last item list given.
    inline static int mMeetCount = 0;
    inline static std::vector<TCommItemData> mMeetItems;

    // ---- the presentation ----
    void OnAvgEnd();
    void B_Skip();
    void B_DisplayNext();
    void ForceInQuart();
    void HideEffect();
    void CloseUI();
    std::int32_t NextDisplayIdx() const { return mCurDisplayIdx + 1; }
    std::uint8_t GetMaxRarity() const;

    bool IsTweening() const { return mIsTweening; }
    bool IsSkip() const { return mIsSkip; }
    bool IsClose() const { return mIsClose; }
    std::int32_t CurDisplayIdx() const { return mCurDisplayIdx; }
    std::int32_t DisplayEftID() const { return mDisplayEftID; }
    std::uint16_t NowCharID() const { return mNowCharID; }
    const std::vector<std::uint16_t>& PlayedList() const { return mPlayedList; }
    // The effect object of an id once made; null before.
    engine::SceneObject* EffectObject(std::int32_t effID) const;
    L2DModel* Figure() const;

    // The figure camera's viewport for a screen of height / width `ratio`.
    static std::array<float, 4> ViewportForRatio(float ratio);

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    void CharInQuart();
    void SetNextChar();
    void CharOutQuart();
    void EndTweenIn();
    void PlayEffect(std::int32_t effID, bool isPlay);
    void PlayMeetStory(std::uint16_t npc);
    void OpenCharInfo(std::uint16_t charID);
    void UnLoad();
    void ShowOtherUI(bool isShow);
    void ShowUI(bool isShow);
    void KillSlide();
    static bool Holds(const std::vector<std::uint16_t>& list, std::uint16_t id);
    static std::uint32_t MeetStoryOf(std::uint16_t npc);
    std::uint16_t CharAt(std::int32_t idx) const;

    FrameTask StarSteps(engine::Ref<UI_Meet> self);
    FrameTask LoadChar(engine::Ref<UI_Meet> self, engine::Ref<engine::TextureWidget> tex, std::uint16_t charID);
    FrameTask LoadEffect(engine::Ref<UI_Meet> self, std::int32_t effID);
    static FrameTask PreLoadEffect();

    bool mIsSkip = false;
    bool mIsClose = false;
    bool mIsTweening = false;
    bool mIsGoingToPlay = false;
    std::uint16_t mNowCharID = 0;
    std::int32_t mDisplayEftID = 0;
    std::int32_t mCurDisplayIdx = -1;
    std::int32_t mBGMID = 0;
    engine::Ref<SoundBox> mSoundBox;
    engine::tween::Tween mMoveTween;
    engine::Ref<engine::SceneObject> mL2DRoot;
    engine::Ref<L2DRender> mL2DRender;
    engine::Ref<L2DModel> mL2DModel;
    engine::Ref<engine::TextureWidget> mCharTexture;
    engine::Ref<engine::Label> mGachaNameLabel;
    engine::Ref<engine::Camera> mL2DCamera;
    engine::Ref<engine::SceneObject> mSkipBtn;
    engine::Ref<engine::SceneObject> mTouchBtn;
    engine::Ref<engine::SceneObject> mEffectRoot;
    std::vector<std::uint16_t> mPlayedList;
    std::vector<engine::Ref<engine::SceneObject>> mOpenChildList;
    std::unordered_map<std::int32_t, engine::Ref<engine::SceneObject>> mParitcleObjDic;
    std::unordered_map<std::int32_t, engine::Ref<L2DModel>> mL2DModelDic;
    FrameTaskManager::FrameTaskExPtr mStarFrameTask;
    FrameTaskManager::FrameTaskExPtr mCharFrameTask;
};
