#pragma once

#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/widgets/TextureWidget.h"
#include "ui/kit/Forward.h"

#include <array>
#include <cstdint>
#include <vector>

// How a cast member comes on or leaves the stage.
enum class ECharShowKind : std::int32_t {
    None = 0,
    Show = 1,
    Hide = 2,
    RtoLShow = 3,
    LtoRShow = 4,
    HideToR = 5,
    HideToL = 6,
    FadeIn = 7,
    FadeOut = 8,
    HideToD = 9
};
// A cast member's movement.
enum class EAvgCharPicAct : std::int32_t { None = 0, UpAndDown = 1, LeftAndRight = 2, Shake = 3, Vibrate = 4 };

// One cast member of a story: a figure or a full-body picture that comes on and off the stage at three positions,
// plays motions and emotions, moves, shakes, talks and falls silent. Every show kind and movement that takes time
// continues the story exactly once.
class Com_AvgActorController : public engine::Component {
    ENGINE_COMPONENT(Com_AvgActorController, engine::Component)

public:
    enum class EAvgCharType : std::int32_t { Texture = 0, Live2D = 1 };
    static constexpr float SHOW_SECS = 0.2f;
    static constexpr float FADE_SECS = 0.5f;
    static constexpr float MOVE_SECS = 1.0f;
    static constexpr float DROP_SECS = 0.3f;
    static constexpr float MIN_TALK_SECS = 0.3f;
    static constexpr float DEFAULT_NEXT_CMD_SECS = 0.2f;

    // Stage positions, filled by the stage when its layout loads: off stage left and right, and 0 right,
    // 1 middle, 2 left.
    inline static engine::Ref<engine::SceneObject> mPosLOut;
    inline static engine::Ref<engine::SceneObject> mPosROut;
    inline static std::array<engine::Ref<engine::SceneObject>, 3> mActorPosAy{};

    static bool CheckShowPos(std::int32_t showPos) { return showPos >= 0 && showPos < 3; }

    void Init(std::uint16_t charID, std::int32_t actorDepth);
    // False when nothing will continue the story (the caller then continues it).
    bool Show(ECharShowKind showKind, std::int32_t showPos);
    void PlayAni(const std::vector<std::int32_t>& praAy);
    bool PlayMovement(std::int32_t actID, std::int32_t actPra, std::int32_t playTime, std::int32_t nextCmdTime);
    void SetCharTalk(bool isTalk, float talkTime);
    void SetSpParts(std::int32_t spParts, std::int32_t setVal);

    std::int32_t ActorPos() const { return mActorPos; }
    std::uint16_t CharID() const { return mCharID; }
    EAvgCharType CharType() const { return mCharType; }
    L2DModel* Model() const;
    engine::TextureWidget* Texture() const { return mActorTexture.get(); }
    float TalkTime() const { return mTalkTime; }
    float NextCmdTime() const { return mNextCmdTime; }
    // On stage and shown.
    bool IsShown() const;

protected:
    void onEnable() override;
    void update() override;
    void onDestroy() override;

private:
    void RestPose();
    void SetVisible(bool visible);
    void PlaceAt(engine::SceneObject* pos);
    static void GoNext();

    engine::Ref<L2DModel> mActorL2DModel;
    engine::Ref<engine::TextureWidget> mActorTexture;
    engine::Ref<engine::Transform> mActorTrans;
    engine::Vec3 mOriPos{};
    float mTalkTime = 0.0f;
    float mTalkTimeCount = 0.0f;
    float mNextCmdTime = 0.0f;
    float mNextCmdTimeCount = 0.0f;
    EAvgCharType mCharType = EAvgCharType::Texture;
    std::int32_t mActorPos = -1;
    std::uint16_t mCharID = 0;
    bool mInited = false;
};
