/*
 * Declares the scene side of the adventure board: the load calls bring map data in, it becomes one
 * optional BlockItem per cell, and those cells are then queried and changed by x and y. Map data,
 * cell parts and obstacle grid describe the same cells in parallel, so a change to one may have to
 * be carried into the others. Camera travel and typed effects hand control back through a
 * callback, which lets the caller chain its next step.
 */
#pragma once

#include "app/FrameTask.h"
#include "data/TMapData.h"
#include "data/TStageMap.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "stage/StageMapTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class ModelAnimController;
namespace engine {
class Camera;
class DraggableCamera;
class Label;
class Sprite;
class TextureWidget;
}  // namespace engine

// The adventure board's view: a grid of cells built from a stage map file, with covers, grounds, icons, map
// components and obstacles, a camera that follows a figure and travels to cells, and the effects, labels and talk
// bubbles shown on cells. It lives on "StageMap" beside the manager, which drives it.
class Com_StageMap : public engine::Component {
    ENGINE_COMPONENT(Com_StageMap, engine::Component)

public:
    using EffCallBack = std::function<void(float)>;
    using CallBack = std::function<void()>;

    static constexpr const char* IMGMOVE_PATH_RANGE = "Eventbak_001";
    static constexpr float kViewMoveMin2 = 400.0f;
    static constexpr float kFollowRate = 5.0f;
    static constexpr float kFadeSecs = 0.5f;

    FrameTask LoadStageMap(std::int32_t mapID, std::int32_t bgID);
    FrameTask PreLoad();
    void LoadMap();
    void UnLoadStageMap();
    void ClearMap();

    bool Visible() const;
    void Visible(bool isVisible);
    std::int32_t MapID() const { return mMapData.mapID; }
    std::int32_t MapWidth() const { return mMapData.mapWidth; }
    std::int32_t MapHeight() const { return mMapData.mapHeight; }
    // Counts grid positions, whether or not a cell was built there: a map 8 wide and 6 high gives
    // 48, so cell indices run from 0 to 47.
    std::int32_t MapRange() const { return MapWidth() * MapHeight(); }
    // Returned by reference to the live member, so a caller that needs the old position after a
    // move must copy it first.
    const TPoint& ViewPos() const { return mNowViewPos; }
    engine::SceneObject* MapCamObj() const;
    engine::DraggableCamera* DraggableCam() const;
    void MapMask(bool isLock);
    // The board's dimming mask is up (a clear or a failure ended the board).
    bool IsMapMaskShown() const;
    const TStageMap& MapData() const { return mMapData; }
    // Writes through this reference reach only mMapData. mCells and mObsGrid are separate
    // containers, so an obstacle or a map size changed here needs the matching change there.
    TStageMap& MapDataRef() { return mMapData; }

    void SetPlayerCtrl(ModelAnimController* ctrl);
    engine::Vec3 GetViewPos(const engine::Vec3& v) const;
    void SetViewPos(const engine::Vec3& v);
    void SetViewPos(std::int32_t posX, std::int32_t posY);
    // SetViewPos offers no callback; this one does, so work that needs the camera at the target
    // cell belongs in callBack and not after the call.
    void MoveViewPos(std::int32_t posX, std::int32_t posY, CallBack callBack);
    float GetAdjViewPosTime(const engine::Vec3& targetPos) const;
    float GetAdjViewPosTime(std::int32_t posX, std::int32_t posY) const;

    engine::Vec3 GetLocalPosFromXY(std::int32_t posX, std::int32_t posY, std::int32_t xOffset,
                                   std::int32_t yOffset) const;
    // The cell's parts, or none.
    const BlockItem* GetBlockEvtImg(std::int32_t posX, std::int32_t posY) const;
    void SetBlockEvtImg(std::int32_t posX, std::int32_t posY, EStageEvtKind iconType);
    void FlipBlock(std::int32_t posX, std::int32_t posY, bool isEff);
    void OpenBlock(std::int32_t posX, std::int32_t posY);
    void ShowPathRange(const std::vector<std::u16string>& keys, bool isVisible);
    void BlockClick(engine::SceneObject* clicked);
    bool ChkIsObs(std::int32_t posX, std::int32_t posY) const;
    TPoint GetObsRelate(std::int32_t posX, std::int32_t posY) const;
    void ShowObsComp(std::int32_t posX, std::int32_t posY) { ShowCompByObs(posX, posY, true); }
    void RemoveObsComp(std::int32_t posX, std::int32_t posY) { RemoveCompByObs(posX, posY); }
    void ShowCompByObs(std::int32_t posX, std::int32_t posY, bool isFade);
    void RemoveCompByObs(std::int32_t posX, std::int32_t posY);

    void PlayEvtEff(std::int32_t posX, std::int32_t posY, EStageEvtKind effKind, std::uint8_t effType,
                    EffCallBack callBack);
    // Second name for the typed PlayEvtEff. callBack is taken by value and moved on, so whatever
    // it captured is not copied again.
    void PlayEft(std::int32_t posX, std::int32_t posY, EStageEvtKind effKind, std::uint8_t effType,
                 EffCallBack callBack) {
        PlayEvtEff(posX, posY, effKind, effType, std::move(callBack));
    }
    // This overload picks the effect by its ID string and has no callback, so a caller cannot
    // chain a step to its end.
    void PlayEvtEff(std::int32_t posX, std::int32_t posY, std::string_view effID);
    void PlayPreviewEft(const std::vector<std::u16string>& keys);
    void PlayDelRes(std::int32_t posX, std::int32_t posY, std::int32_t delFood, std::int32_t delWater);
    void ShowTalk(std::int32_t posX, std::int32_t posY, std::int32_t talkID);
    void PlayTalk(std::int32_t posX, std::int32_t posY, std::int32_t talkID) { ShowTalk(posX, posY, talkID); }

    engine::Transform* PanParentTrans() const { return mPanParentTrans.get(); }
    engine::Transform* TalkParentTrans() const { return mTalkParentTrans.get(); }
    engine::Transform* MapCamTrans() const { return mMapCamTrans.get(); }
    // Counts entries of the build order. mCells.size() is no substitute, because its optional
    // slots can be empty.
    std::size_t BlockCount() const { return mBlockOrder.size(); }

protected:
    void awake() override;
    void lateUpdate() override;

private:
    engine::SceneObject* AddPanel(const char* name, int depth, engine::Transform& parent);
    void UpdateCameraPos();
    void LoadStageBlock(BlockItem& item, std::int32_t x, std::int32_t y, const std::u16string& key);
    void LoadMapBlock(BlockItem& item, const std::u16string& key);
    void LoadMapComp(BlockItem& item, std::int32_t x, std::int32_t y);
    void SetImgMoveVisible(const std::u16string& key, bool isVisible);
    // Keeps one cell of mObsGrid in step with obstacleDic; without it, a search would go on seeing
    // an obstacle that was removed, or miss one that was added.
    void SetObsCell(std::int32_t x, std::int32_t y, bool isObs);
    // The result can be null, and it points into the storage of mCells, so it must not be kept
    // across a call that clears or rebuilds the cells.
    BlockItem* Cell(std::int32_t posX, std::int32_t posY);
    const BlockItem* Cell(std::int32_t posX, std::int32_t posY) const;

    engine::Ref<engine::SceneObject> mMapMaskObj;
    engine::Ref<engine::SceneObject> mMapGameObj;
    TStageMap mMapData;
    engine::Ref<engine::Camera> mMapCam;
    engine::Ref<engine::DraggableCamera> mDraggableCam;
    engine::Ref<engine::Transform> mMapCamTrans;
    engine::Ref<engine::Transform> mTalkParentTrans;
    engine::Ref<engine::SceneObject> mTalkObj;
    engine::Ref<engine::Label> mLblTalk;
    engine::Ref<engine::SceneObject> mBlockObj;
    engine::Ref<engine::SceneObject> mPanParentObj;
    engine::Ref<engine::SceneObject> mAnchorTopObj;
    engine::Ref<engine::Transform> mAnchorTopTrans;
    engine::Ref<engine::SceneObject> mAnchorBottomObj;
    engine::Ref<engine::Transform> mAnchorBottomTrans;
    engine::Ref<engine::SceneObject> mBlkBakObj;
    engine::Ref<engine::Transform> mBlkBakTrans;
    // The cells by index y * width + x; mBlockOrder keeps the x-major build order. "x_y" is only their name.
    std::vector<std::optional<BlockItem>> mCells;
    // Holds what mCells cannot tell: the order of building. With a width of 10, cell (3, 2) has
    // index 2 * 10 + 3 = 23, while x-major order starts with (0, 0), (0, 1), (0, 2), which are
    // indices 0, 10 and 20.
    std::vector<std::int32_t> mBlockOrder;
    engine::Ref<engine::TextureWidget> mBgPic;
    engine::Ref<ModelAnimController> mPlayerCtrl;
    TPoint mNowViewPos;
    engine::Ref<engine::Transform> mPanParentTrans;
    engine::Ref<engine::Transform> mPanBlockTrans;
    engine::Ref<engine::Transform> mPanCmpTrans;
    // Per cell: 1 where obstacleDic holds the cell, so that searches test obstacles without a key.
    std::vector<std::uint8_t> mObsGrid;
};
