/*
 * Builds the adventure board from a map's data and shows what happens on it: covers, icons,
 * obstacles, large components, effects, talk bubbles and the camera view. LoadStageMap reads the
 * data and preloads the prefabs, and only then does LoadMap create the panels and cells. Cells lie
 * in a flat array at y * width + x and are looked up through Cell. Obstacles are kept twice, in a
 * grid for quick tests and in the map data's dictionary, which also names the component's origin
 * cell; the two must change together. Taps go from BlockClick to GStageAdvMgr, and lateUpdate lets
 * the camera follow the moving player.
 */
#include "stage/Com_StageMap.h"

#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/ButtonMessage.h"
#include "engine/widgets/DraggableCamera.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/TweenComponents.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "present/EffectManager.h"
#include "present/EffectPopUpLabel.h"
#include "present/ModelAnimController.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "res/RMS.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "stage/Com_MapCmp.h"
#include "stage/GStageAdvMgr.h"
#include "ui/common/Com_TalkObj.h"
#include "ui/explore/UI_Explore.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetUtil.h"

#include <cmath>
#include <string>

namespace Com_StageMap_cpp {

constexpr const char* kSender = "Com_StageMap";
constexpr int kUILayer = 5;

// Copies each UTF-16 unit into one char, so the result is exact only for ASCII text such as
// resource names.
std::string Utf8(const std::u16string& s) { return std::string(s.begin(), s.end()); }

engine::Vec3 Truncated(const engine::Vec3& v) { return {std::trunc(v.x), std::trunc(v.y), v.z}; }

// The effect of a kind from one of the two id tables; 0 outside it.
std::int32_t EffOf(const std::array<std::int32_t, 8>& table, EStageEvtKind kind) {
    // One upper bound is enough after the unsigned cast: a negative value would turn huge and give
    // 0 as well.
    const auto k = static_cast<std::size_t>(kind);
    return k < table.size() ? table[k] : 0;
}

void PlaySound(std::int32_t soundID) {
    if (AudioSys* audio = AudioSys::Inst()) audio->PlaySound(soundID);
}

}  // namespace Com_StageMap_cpp

// LoadMap gives this method's name as a string to each cell's ButtonMessage, so a rename has to be
// made in both places.
ENGINE_METHODS(Com_StageMap, BlockClick)

void Com_StageMap::awake() {
    // Collects the parts of the board by name. A part that is not found leaves its pointer empty,
    // and the later code tests the pointer before use.
    engine::SceneObject& self = object();
    engine::scene::dontDestroyOnLoad(&self);
    if (engine::SceneObject* cam = FindUnder(&self, GConst::MAP_CAMERA_NAME)) {
        mMapCam = cam->getComponent<engine::Camera>();
        mMapCamTrans = &cam->transform();
        mDraggableCam = cam->getComponent<engine::DraggableCamera>();
    }
    mBlockObj = FindUnder(&self, "blockObj");
    // blockObj, talkObj and S_Bak are templates that are cloned later. They stay inactive
    // themselves, and each clone is activated after it is placed.
    if (mBlockObj) mBlockObj->setActive(false);
    mTalkObj = FindUnder(&self, "talkObj");
    if (mTalkObj) {
        mLblTalk = FindUnder<engine::Label>(mTalkObj.get(), "lblChat");
        if (mLblTalk) mLblTalk->setText(u"");
        mTalkObj->setActive(false);
    }
    mAnchorTopObj = FindUnder(&self, GConst::MAP_ANCHOR_TOP);
    if (mAnchorTopObj) mAnchorTopTrans = &mAnchorTopObj->transform();
    mAnchorBottomObj = FindUnder(&self, GConst::MAP_ANCHOR_BOTTOM);
    if (mAnchorBottomObj) mAnchorBottomTrans = &mAnchorBottomObj->transform();
    mBlkBakObj = FindUnder(&self, "S_Bak");
    if (mBlkBakObj) {
        mBlkBakTrans = &mBlkBakObj->transform();
        mBlkBakObj->setActive(false);
    }
    // The background and the mask hang under the camera's object, so they can be looked up only
    // once the camera has been found.
    if (mMapCamTrans) {
        mBgPic = FindUnder<engine::TextureWidget>(&mMapCamTrans->object(), GConst::MAP_BG);
        mMapMaskObj = FindUnder(&mMapCamTrans->object(), "P_Mask");
    }
    if (mMapMaskObj) mMapMaskObj->setActive(false);
    mMapGameObj = &self;
    // The board starts hidden; Visible(true) brings it up.
    self.setActive(false);
}

void Com_StageMap::lateUpdate() {
    // A mapID of 0 counts as no map, and the camera is then left where it is.
    if (mMapData.mapID != 0) UpdateCameraPos();
}

FrameTask Com_StageMap::LoadStageMap(std::int32_t mapID, std::int32_t bgID) {
    MapMask(false);
    // The load fills the holder while this coroutine is suspended, so both share its ownership.
    auto holder = std::make_shared<ResObj>();
    const std::string fileName = Com_StageMap_cpp::Utf8(GFunction::GetStageMapFileName(mapID));
    if (RMS* rms = RMS::Inst()) co_yield rms->LoadEx(fileName, holder, nullptr, nullptr);
    {
        // The inner block ends the reader's life before DelObj gives up the loaded text it reads
        // from.
        PacketData pd;
        pd.ReadInPlace(holder->loadedObj.as<engine::assets::TextAsset>().get());
        GData::LoadStageMapData(pd, &mMapData);
    }
    holder->DelObj();
    // An empty map is logged but does not stop the coroutine: PreLoad then queues nothing and
    // LoadMap creates no cells.
    if (mMapData.mapWidth == 0 || mMapData.mapHeight == 0)
        engine::logf(engine::LogLevel::Error, Com_StageMap_cpp::kSender, "stage map {} ({}) is missing or empty", mapID,
                     fileName);
    if (mBgPic) {
        // The picture is tested again after the wait, because it may have been destroyed while the
        // texture was loading.
        co_yield GTextureSys::SetTexture(mBgPic.get(), GFunction::GetBgPicFileName(bgID));
        // A background that did not load shows nothing rather than an empty picture over the board.
        if (mBgPic) mBgPic->object().setActive(static_cast<bool>(mBgPic->mainTexture));
    }
    // LoadMap only fetches prefabs that are already loaded, so the preload has to finish first;
    // otherwise cells would lack their ground and components would be skipped.
    co_yield PreLoad();
    LoadMap();
}

// Gathers the names first and loads them afterwards, one at a time. Many cells share a block
// group, so the list holds each name once.
FrameTask Com_StageMap::PreLoad() {
    std::vector<std::string> names;
    auto want = [&names](std::string name) {
        if (RMSPreLoadMgr::ChkResObj(name)) return;
        for (const std::string& n : names)
            if (n == name) return;
        names.push_back(std::move(name));
    };
    if (mMapData.mapWidth != 0 && mMapData.mapHeight != 0) {
        // Block ids carry their group in the hundreds: a customObj of 305 belongs to group 3, and
        // the integer division drops the picture's own number.
        want(GFunction::GetMapBlockGrpName(mMapData.defaultBlockGrp));
        for (const auto& [key, block] : mMapData.customBlockDic)
            want(GFunction::GetMapBlockGrpName(block.customObj / 100));
        for (const auto& [key, comp] : mMapData.customCompDic) want(GFunction::GetMapCompFileName(comp.customObj));
    }
    // Tested again just before each load, since the prefab may have arrived during the wait for an
    // earlier one.
    for (std::string& name : names)
        if (!RMSPreLoadMgr::ChkResObj(name)) co_yield RMSPreLoadMgr::PreLoadObj(std::move(name));
}

// The new panel has no offset and a scale of 1, so positions computed for cells mean the same on
// each of the nested panels.
engine::SceneObject* Com_StageMap::AddPanel(const char* name, int depth, engine::Transform& parent) {
    engine::SceneObject* obj = engine::scene::createObject(name, &parent.object());
    obj->setLayer(Com_StageMap_cpp::kUILayer);
    obj->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    obj->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    obj->addComponent<engine::Panel>()->setDepth(depth);
    return obj;
}

// Needs the map data read and the prefabs preloaded. It replaces the board that stood before.
void Com_StageMap::LoadMap() {
    mCells.clear();
    mBlockOrder.clear();
    const std::int32_t w = mMapData.mapWidth;
    const std::int32_t h = mMapData.mapHeight;
    if (w * h == 0) return;
    // Destroys the old panels with everything on them and empties mCells, so it must run before
    // the arrays are sized below.
    ClearMap();
    mCells.assign(static_cast<std::size_t>(w * h), std::nullopt);
    // The grid must have its size before obstacles are entered, because SetObsCell ignores calls
    // while it is empty.
    mObsGrid.assign(static_cast<std::size_t>(w * h), 0);
    for (const auto& [key, obs] : mMapData.obstacleDic) SetObsCell(obs.posX, obs.posY, true);

    engine::SceneObject* panParent = AddPanel("panParent", 2, object().transform());
    mPanParentObj = panParent;
    mPanParentTrans = &panParent->transform();
    // Each kind of content gets its own panel, with depth 1 for the cells, 2 for the components
    // and 20 for the talk bubbles. All hang under panParent, so destroying that one object removes
    // the whole board.
    mTalkParentTrans = &AddPanel("panTalk", 20, *mPanParentTrans)->transform();
    engine::SceneObject* panBlock = AddPanel("panBlock", 1, *mPanParentTrans);
    panBlock->getComponent<engine::Panel>()->setRenderQueue(engine::RenderQueueMode::StartAt, 3);
    mPanBlockTrans = &panBlock->transform();
    mPanCmpTrans = &AddPanel("panCmp", 2, *mPanParentTrans)->transform();

    // The player drags the view within the cells.
    if (mDraggableCam) mDraggableCam->rootForBounds = panBlock;
    mBlockOrder.reserve(static_cast<std::size_t>(w * h));
    // Runs column by column, which fixes both mBlockOrder and the order of the random draws in
    // LoadMapBlock. On a board 3 wide and 2 high the order is 0, 3, 1, 4, 2, 5. Swapping the loops
    // would give another board for the same seed.
    for (std::int32_t x = 0; x < w; ++x) {
        for (std::int32_t y = 0; y < h; ++y) {
            BlockItem item;
            const std::u16string key = GFunction::GetKeyStr(x, y, 0);
            engine::SceneObject* cell = mBlockObj ? engine::scene::instantiate(*mBlockObj, panBlock)
                                                  : engine::scene::createObject("", panBlock);
            // The object's name is the cell's key, and BlockClick parses it back into coordinates,
            // so it must not be changed later.
            cell->setName(key);
            cell->transform().setLocalPosition(GetLocalPosFromXY(x, y, 0, 0));
            cell->transform().setLocalScale({1.0f, 1.0f, 1.0f});
            engine::ButtonMessage* click = cell->getComponent<engine::ButtonMessage>();
            if (!click) click = cell->addComponent<engine::ButtonMessage>();
            click->target = &object();
            click->method = "BlockClick";
            // The template is inactive and so is its clone, which has to be switched on here.
            cell->setActive(true);
            item.blockObj = cell;
            item.blkTrans = &cell->transform();
            LoadStageBlock(item, x, y, key);
            LoadMapBlock(item, key);
            LoadMapComp(item, x, y);
            // The range highlight stays off until SetImgMoveVisible turns it on.
            if (engine::SceneObject* move = FindUnder(cell, "imgMove")) {
                item.imgMove = move->getComponent<engine::Sprite>();
                item.imgMoveTween = move->getComponent<engine::TweenAlpha>();
                move->setActive(false);
            }
            // On a board 8 wide, cell 3, 2 goes to slot 2 * 8 + 3 = 19. Cell, SetObsCell and
            // ChkIsObs use the same formula.
            std::optional<BlockItem>& slot = mCells[static_cast<std::size_t>(y * w + x)];
            if (!slot) {
                slot = std::move(item);
                mBlockOrder.push_back(y * w + x);
            }
        }
    }

    if (mAnchorTopTrans) {
        // The copy hangs under the cell panel and so goes away with the board, while the original
        // anchor stays for the next map and for GetViewPos.
        engine::SceneObject* top = engine::scene::instantiate(mAnchorTopTrans->object(), panBlock);
        top->setName("Top");
        top->transform().setLocalPosition(mAnchorTopTrans->localPosition());
        top->transform().setLocalScale(mAnchorTopTrans->localScale());
    }
    if (mAnchorBottomTrans) {
        // The original anchor is moved to the last cell before it is copied, because GetViewPos
        // reads it as the right and lower limit of the view. It must therefore be placed anew for
        // each map size.
        mAnchorBottomTrans->setLocalPosition(
            GetLocalPosFromXY(w - 1, h - 1, GConst::MAP_BOTTOM_OFFSET_X, GConst::MAP_BOTTOM_OFFSET_Y));
        engine::SceneObject* bottom = engine::scene::instantiate(mAnchorBottomTrans->object(), panBlock);
        bottom->setName("Bottom");
        bottom->transform().setLocalPosition(mAnchorBottomTrans->localPosition());
        bottom->transform().setLocalScale(mAnchorBottomTrans->localScale());
    }
    if (mBlkBakObj) {
        engine::SceneObject* frame = engine::scene::instantiate(*mBlkBakObj, panBlock);
        frame->transform().setLocalPosition(mBlkBakTrans->localPosition());
        frame->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        // The frame covers all cells plus 6 units in each direction. Cells are taken as square, so
        // the height uses the width constant too.
        if (engine::Sprite* bak = frame->getComponent<engine::Sprite>())
            bak->setSize(w * GConst::MAP_BLOCK_WIDTH + 6, h * GConst::MAP_BLOCK_WIDTH + 6);
        frame->setActive(true);
    }
}

// Finds the cover and the icon in the cloned cell and renames them with the cell's key, so that
// each has its own name on the board.
void Com_StageMap::LoadStageBlock(BlockItem& item, std::int32_t x, std::int32_t y, const std::u16string& key) {
    engine::SceneObject& cell = *item.blockObj;
    if (engine::SceneObject* cover = FindUnder(&cell, "stageBlock")) {
        cover->setName(u"S_" + key);
        cover->setActive(true);
        item.imgBlock = cover->getComponent<engine::Sprite>();
    }
    if (engine::SceneObject* icon = FindUnder(&cell, "S_Icon")) {
        icon->setName(u"I_" + key);
        icon->setActive(true);
        item.imgIcon = icon->getComponent<engine::Sprite>();
    }
    // The icon object is active but transparent. The event component on this cell later shows it
    // by raising the alpha.
    if (item.imgIcon) item.imgIcon->setAlpha(0.0f);
    // The two cover pictures alternate like a chessboard: cell 2, 4 has the even sum 6 and gets
    // "a", cell 2, 5 gets "b".
    if (item.imgBlock)
        item.imgBlock->setSpriteName(Com_StageMap_cpp::Utf8(GFunction::GetEventIconName(0)) +
                                     ((x + y) % 2 == 0 ? "a" : "b"));
}

void Com_StageMap::LoadMapBlock(BlockItem& item, const std::u16string& key) {
    std::string resName;
    std::string picName;
    const auto custom = mMapData.customBlockDic.find(key);
    if (custom != mMapData.customBlockDic.end()) {
        resName = GFunction::GetMapBlockGrpName(custom->second.customObj / 100);
        picName = GFunction::GetMapBlockPic(custom->second.customObj);
    } else {
        // One draw of the rules' generator per plain cell, so one seed gives one board.
        const int r = GData::mRandomSeed.next(0, 5);
        // The picture id follows the same scheme as custom blocks: group 2 with a draw of 3 gives
        // 2 * 100 + 3 + 1 = 204.
        resName = GFunction::GetMapBlockGrpName(mMapData.defaultBlockGrp);
        picName = GFunction::GetMapBlockPic(mMapData.defaultBlockGrp * 100 + r + 1);
    }
    const engine::AssetRef<engine::assets::Prefab> res = RMSPreLoadMgr::GetResObj(resName).as<engine::assets::Prefab>();
    // The draw has already been taken here, so a missing prefab leaves this cell without ground
    // but does not shift the pictures of later cells.
    if (!res) return;
    engine::SceneObject* gnd = engine::assets::instantiate(*res, item.blockObj.get());
    if (!gnd) return;
    gnd->setName(u"M_" + key);
    gnd->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    gnd->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    // Makes the ground the cell's first child, ahead of the cover and the icon.
    gnd->transform().setSiblingIndex(0);
    item.imgGnd = gnd->getComponent<engine::Sprite>();
    if (item.imgGnd) item.imgGnd->setSpriteName(picName);
}

// Places the component whose origin is this cell and marks its footprint as obstacles. The object
// goes on the component panel, not into the cell, and only the origin's BlockItem refers to it.
void Com_StageMap::LoadMapComp(BlockItem& item, std::int32_t x, std::int32_t y) {
    const auto comp = mMapData.customCompDic.find(GFunction::GetKeyStr(x, y, 0));
    if (comp == mMapData.customCompDic.end()) return;
    const std::string resName = GFunction::GetMapCompFileName(comp->second.customObj);
    const engine::AssetRef<engine::assets::Prefab> res = RMSPreLoadMgr::GetResObj(resName).as<engine::assets::Prefab>();
    if (!res || !mPanCmpTrans) {
        engine::logf(engine::LogLevel::Warning, Com_StageMap_cpp::kSender, "map component {} at {}_{} is not loaded",
                     resName, x, y);
        return;
    }
    engine::SceneObject* obj = engine::assets::instantiate(*res, &mPanCmpTrans->object());
    if (!obj) return;
    obj->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    obj->transform().setLocalPosition(GetLocalPosFromXY(x, y, 0, 0) + GConst::CMP_POS_OFFSET);
    item.mapCmp = obj->getComponent<Com_MapCmp>();
    item.imgCmp = obj->getComponentInChildren<engine::TextureWidget>(true);
    // The component stays transparent until ShowCompByObs reveals it.
    if (item.imgCmp) item.imgCmp->setAlpha(0.0f);
    // Without a Com_MapCmp there is no footprint size, so the picture is placed but no obstacle is
    // added.
    if (!item.mapCmp) return;
    const std::int32_t w = mMapData.mapWidth;
    const std::int32_t h = mMapData.mapHeight;
    // The footprint runs right and down from the origin: a component of width 2 and height 3 at 4,
    // 1 covers columns 4 to 5 and rows 1 to 3.
    for (std::int32_t cx = x; cx < x + item.mapCmp->mWidth; ++cx) {
        for (std::int32_t cy = y; cy < y + item.mapCmp->mHeight; ++cy) {
            // A footprint past the board's edge would make obstacles no cell holds.
            if (cx >= w || cy >= h) {
                engine::logf(engine::LogLevel::Warning, Com_StageMap_cpp::kSender,
                             "map component {} at {}_{} reaches {}_{} outside {}x{}", resName, x, y, cx, cy, w, h);
                continue;
            }
            // Each covered cell records the origin x, y, which is how GetObsRelate leads from any
            // part of the component back to its BlockItem.
            TObsObj obs{static_cast<std::uint8_t>(cx), static_cast<std::uint8_t>(cy), x, y};
            const std::u16string key = GFunction::GetKeyStr(cx, cy, 0);
            // An entry already there, from the map data or an earlier component, is overwritten,
            // so the last component placed owns the cell.
            auto found = mMapData.obstacleDic.find(key);
            if (found != mMapData.obstacleDic.end())
                found.value() = obs;
            else
                mMapData.obstacleDic.emplace(key, obs);
            // Keeps the grid in step with the dictionary; ChkIsObs looks only at the grid.
            SetObsCell(cx, cy, true);
        }
    }
}

// Removes the built objects but keeps mMapData and mObsGrid. LoadMap calls this after the new data
// has been read, so clearing the data here would lose the map about to be built.
void Com_StageMap::ClearMap() {
    if (mPanParentObj) engine::scene::destroyImmediate(mPanParentObj.get());
    mPanParentObj = nullptr;
    mPanParentTrans = nullptr;
    mTalkParentTrans = nullptr;
    mPanBlockTrans = nullptr;
    mPanCmpTrans = nullptr;
    mCells.clear();
    mBlockOrder.clear();
}

// Drops what ClearMap leaves, that is the map data, the obstacle grid and the player's ctrl, and
// hides the board.
void Com_StageMap::UnLoadStageMap() {
    ClearMap();
    mMapData.Clear();
    mObsGrid.clear();
    mPlayerCtrl = nullptr;
    Visible(false);
}

// Looks at the object's own flag, and only once attached() has confirmed that there is an object
// to ask.
bool Com_StageMap::Visible() const { return attached() && object().activeSelf(); }
void Com_StageMap::Visible(bool isVisible) {
    if (attached()) object().setActive(isVisible);
}

engine::DraggableCamera* Com_StageMap::DraggableCam() const { return mDraggableCam.get(); }

engine::SceneObject* Com_StageMap::MapCamObj() const { return mMapCamTrans ? &mMapCamTrans->object() : nullptr; }

void Com_StageMap::MapMask(bool isLock) {
    if (mMapMaskObj) mMapMaskObj->setActive(isLock);
}

// Unlike Visible, this also needs the parents to be active: a mask switched on under a hidden
// board does not count as shown.
bool Com_StageMap::IsMapMaskShown() const { return mMapMaskObj && mMapMaskObj->activeInHierarchy(); }

// UpdateCameraPos follows this ctrl; with null the camera stays where it was put.
void Com_StageMap::SetPlayerCtrl(ModelAnimController* ctrl) { mPlayerCtrl = ctrl; }

engine::Vec3 Com_StageMap::GetLocalPosFromXY(std::int32_t posX, std::int32_t posY, std::int32_t xOffset,
                                             std::int32_t yOffset) const {
    // A map without width has no column to wrap into.
    const std::int32_t w = mMapData.mapWidth;
    // A column past the width wraps round: posX 9 on a board 8 wide gives column 1. Rows do not
    // wrap, and they count downwards, so posY is subtracted.
    const std::int32_t x = w > 0 ? posX % w : posX;
    return {static_cast<float>(xOffset + GConst::MAP_GAP * x + GConst::MAP_START_X),
            static_cast<float>(yOffset - GConst::MAP_GAP * posY + GConst::MAP_START_Y), 0.0f};
}

// Turns a wanted camera position into one whose view stays between the two anchors. For example,
// with a half width of 480 and the right edge at 2000, an x of 1800 would show up to 2280 and is
// pulled back to 1520.
engine::Vec3 Com_StageMap::GetViewPos(const engine::Vec3& v) const {
    // A missing anchor counts as the origin.
    const engine::Vec3 top = mAnchorTopTrans ? mAnchorTopTrans->localPosition() : engine::Vec3{};
    const engine::Vec3 bottom = mAnchorBottomTrans ? mAnchorBottomTrans->localPosition() : engine::Vec3{};
    const float hw = static_cast<float>(GConst::MAP_CAM_VIEW_HW);
    const float hh = static_cast<float>(GConst::MAP_CAM_VIEW_HH);
    // The far edge is clamped first and the top-left one last, so that on a board narrower or shorter than the
    // view the top-left edge holds wherever the view is asked to go. Tested the other way round, a low cell of a
    // short board would put the view's bottom on the board's and leave the top edge free, where the drag bounds
    // of the cells (which keep a small board's top edge) would spring the view back after the next tap.
    float x = std::trunc(v.x);
    if (bottom.x <= x + hw) x = bottom.x - hw;
    if (top.x >= x - hw) x = std::trunc(top.x + hw);
    float y = std::trunc(v.y);
    if (bottom.y >= y - hh) y = bottom.y + hh;
    if (top.y <= y + hh) y = top.y - hh;
    return {x, y, v.z};
}

void Com_StageMap::SetViewPos(const engine::Vec3& v) {
    if (mMapCamTrans) mMapCamTrans->setLocalPosition(v);
}

void Com_StageMap::SetViewPos(std::int32_t posX, std::int32_t posY) {
    mNowViewPos.SetPos(posX, posY);
    // The camera aims 18 units below the cell's position. MoveViewPos uses the same offset, so a
    // jump and a tween to one cell end at the same place.
    SetViewPos(GetViewPos(GetLocalPosFromXY(posX, posY, 0, -18)));
}

// One second per 1000 units, held between 0.2 and 1: a move of 500 units takes 0.5 s, one of 50
// units 0.2 s and one of 3000 units 1 s.
float Com_StageMap::GetAdjViewPosTime(const engine::Vec3& targetPos) const {
    const engine::Vec3 now = mMapCamTrans ? mMapCamTrans->localPosition() : engine::Vec3{};
    const float t = (targetPos - now).magnitude() * 0.001f;
    return t < 0.2f ? 0.2f : (t > 1.0f ? 1.0f : t);
}

float Com_StageMap::GetAdjViewPosTime(std::int32_t posX, std::int32_t posY) const {
    // Computes the same target as MoveViewPos, so the result is the length of the tween that a
    // move to this cell would start.
    return GetAdjViewPosTime(GetViewPos(GetLocalPosFromXY(posX, posY, 0, -18)));
}

void Com_StageMap::MoveViewPos(std::int32_t posX, std::int32_t posY, CallBack callBack) {
    const engine::Vec3 target = GetViewPos(GetLocalPosFromXY(posX, posY, 0, -18));
    const engine::Vec3 now = mMapCamTrans ? mMapCamTrans->localPosition() : engine::Vec3{};
    // Compares squared lengths, which saves the root. A view that is already close enough is not
    // moved, and the callback then runs before this method returns.
    if (mMapCamTrans && (target - now).sqrMagnitude() > kViewMoveMin2) {
        // The lock and the change of mNowViewPos belong to a real move; the short path does
        // neither.
        if (UI_Explore* explore = UI_Explore::Inst()) explore->Lock();
        mNowViewPos.SetPos(posX, posY);
        TweenUtil::LocalMove(*mMapCamTrans, target, GetAdjViewPosTime(target), engine::tween::Ease::InOutCubic,
                             std::move(callBack));
        return;
    }
    if (callBack) callBack();
}

// Runs each frame but acts only while the player's figure is moving, so a view the player has
// dragged stays put when the figure stands still.
void Com_StageMap::UpdateCameraPos() {
    ModelAnimController* ctrl = mPlayerCtrl.get();
    if (!ctrl || !ctrl->IsOnMove() || !mMapCamTrans) return;
    const engine::Vec3 target = GetViewPos(ctrl->PositionLocal());
    const engine::Vec3 now = mMapCamTrans->localPosition();
    // The share of the remaining way covered in this frame. With a rate of 5 and a frame of 0.02 s
    // it would be a tenth, so the camera slows down as it nears the figure.
    const float t = kFollowRate * engine::clock().delta();
    // The blended point is clamped again, because the present position may lie outside the limits
    // even when the target does not.
    mMapCamTrans->setLocalPosition(GetViewPos(engine::Vec3::lerp(now, target, t)));
}

// Gives null outside the board, before the cells are built and for a slot without an object. The
// pointer goes stale when ClearMap or LoadMap empties mCells, so it should not be kept.
BlockItem* Com_StageMap::Cell(std::int32_t posX, std::int32_t posY) {
    // The map data is read before the cells exist, so a position can be on the map while mCells is
    // still empty.
    if (!mMapData.Contains(posX, posY) || mCells.empty()) return nullptr;
    std::optional<BlockItem>& slot = mCells[static_cast<std::size_t>(posY * mMapData.mapWidth + posX)];
    return slot && slot->blockObj ? &*slot : nullptr;
}

const BlockItem* Com_StageMap::Cell(std::int32_t posX, std::int32_t posY) const {
    // The cast only shares the lookup; the other overload changes nothing, and the result is const
    // again.
    return const_cast<Com_StageMap*>(this)->Cell(posX, posY);
}

const BlockItem* Com_StageMap::GetBlockEvtImg(std::int32_t posX, std::int32_t posY) const { return Cell(posX, posY); }

// Normal switches the icon's object off. For other kinds both the object and the alpha are set,
// because either one may be hiding the icon.
void Com_StageMap::SetBlockEvtImg(std::int32_t posX, std::int32_t posY, EStageEvtKind iconType) {
    BlockItem* cell = Cell(posX, posY);
    if (!cell || !cell->imgIcon) return;
    if (iconType == EStageEvtKind::Normal) {
        cell->imgIcon->object().setActive(false);
        return;
    }
    cell->imgIcon->setSpriteName(Com_StageMap_cpp::Utf8(GFunction::GetEventIconName(static_cast<int>(iconType))));
    cell->imgIcon->object().setActive(true);
    cell->imgIcon->setAlpha(1.0f);
}

// Clears the cover and the icon at once, whether or not the effect plays. Unlike OpenBlock, it
// does not reveal a component standing on the cell.
void Com_StageMap::FlipBlock(std::int32_t posX, std::int32_t posY, bool isEff) {
    BlockItem* cell = Cell(posX, posY);
    if (!cell) return;
    if (isEff) EffectManager::PlayEft(GConst::FLIP_BLOCK_EFFID, cell->blockObj.get(), 0.0f, 0.0f, nullptr, true);
    if (cell->imgBlock) cell->imgBlock->setAlpha(0.0f);
    if (cell->imgIcon) cell->imgIcon->setAlpha(0.0f);
}

void Com_StageMap::OpenBlock(std::int32_t posX, std::int32_t posY) {
    BlockItem* cell = Cell(posX, posY);
    if (!cell) {
        engine::logf(engine::LogLevel::Warning, Com_StageMap_cpp::kSender, "OpenBlock: no cell {}_{}", posX, posY);
        return;
    }
    if (cell->imgBlock) cell->imgBlock->setAlpha(0.0f);
    if (cell->imgIcon) cell->imgIcon->setAlpha(0.0f);
    // Opening one cell of a component reveals the whole of it, here without a fade.
    if (ChkIsObs(posX, posY)) ShowCompByObs(posX, posY, false);
}

void Com_StageMap::SetImgMoveVisible(const std::u16string& key, bool isVisible) {
    std::int32_t x = 0;
    std::int32_t y = 0;
    // A key that does not parse is ignored, and so is one that names no cell.
    if (!GFunction::GetPosFromStr(key, x, y)) return;
    BlockItem* cell = Cell(x, y);
    if (!cell || !cell->imgMove) return;
    if (isVisible) {
        cell->imgMove->setSpriteName(IMGMOVE_PATH_RANGE);
        if (cell->imgMoveTween) {
            // Rewinds first, so a highlight shown again starts its pulse from the beginning.
            cell->imgMoveTween->resetToBeginning();
            cell->imgMoveTween->playForward();
        }
    }
    cell->imgMove->object().setActive(isVisible);
}

void Com_StageMap::ShowPathRange(const std::vector<std::u16string>& keys, bool isVisible) {
    for (const std::u16string& key : keys) SetImgMoveVisible(key, isVisible);
}

void Com_StageMap::BlockClick(engine::SceneObject* clicked) {
    if (!clicked) return;
    std::int32_t x = 0;
    std::int32_t y = 0;
    const std::string& name = clicked->name();
    // An object whose name is not a cell key triggers nothing.
    if (!GFunction::GetPosFromStr(std::u16string(name.begin(), name.end()), x, y)) return;
    if (GStageAdvMgr* mgr = GStageAdvMgr::Inst()) mgr->TrigEvt(x, y);
}

// Changes the grid only; whoever calls it must keep obstacleDic in step. Positions off the board
// are ignored, so a footprint may be passed unclipped.
void Com_StageMap::SetObsCell(std::int32_t x, std::int32_t y, bool isObs) {
    if (!mMapData.Contains(x, y) || mObsGrid.empty()) return;
    mObsGrid[static_cast<std::size_t>(y * mMapData.mapWidth + x)] = isObs ? 1 : 0;
}

// Answers from the grid without building a key string. A position off the board gives false, so a
// caller that needs the bounds must test them separately.
bool Com_StageMap::ChkIsObs(std::int32_t posX, std::int32_t posY) const {
    if (!mMapData.Contains(posX, posY) || mObsGrid.empty()) return false;
    return mObsGrid[static_cast<std::size_t>(posY * mMapData.mapWidth + posX)] != 0;
}

// Gives the origin cell of the component that covers this cell, or -1, -1 when the cell is no
// obstacle; callers test for the negative values.
TPoint Com_StageMap::GetObsRelate(std::int32_t posX, std::int32_t posY) const {
    if (!ChkIsObs(posX, posY)) return {-1, -1};
    const auto found = mMapData.obstacleDic.find(GFunction::GetKeyStr(posX, posY, 0));
    if (found == mMapData.obstacleDic.end()) return {-1, -1};
    return {found->second.relateCmpX, found->second.relateCmpY};
}

// Works from any cell of the footprint: it goes back to the origin, shows the picture there and
// clears the covers of all the cells beneath it.
void Com_StageMap::ShowCompByObs(std::int32_t posX, std::int32_t posY, bool isFade) {
    if (!ChkIsObs(posX, posY)) return;
    // Plays for each obstacle, even one that turns out below to have no component.
    Com_StageMap_cpp::PlaySound(21);
    const TPoint rel = GetObsRelate(posX, posY);
    if (rel.pX < 0 || rel.pY < 0) return;
    BlockItem* origin = Cell(rel.pX, rel.pY);
    if (!origin || !origin->mapCmp || !mMapData.customCompDic.contains(GFunction::GetKeyStr(rel.pX, rel.pY, 0))) return;
    auto fadeIn = [isFade](engine::Widget* widget) {
        if (!widget) return;
        if (isFade)
            TweenUtil::FadeAlpha(*widget, 1.0f, kFadeSecs, 0.0f, engine::tween::Ease::InOutCubic, nullptr);
        else
            widget->setAlpha(1.0f);
    };
    auto fadeOut = [isFade](engine::Widget* widget) {
        if (!widget) return;
        if (isFade)
            TweenUtil::FadeAlpha(*widget, 0.0f, kFadeSecs, 0.0f, engine::tween::Ease::InOutCubic, nullptr);
        else
            widget->setAlpha(0.0f);
    };
    // Only the origin's item holds the picture, so it is faded once, outside the loop over the
    // cells.
    fadeIn(origin->imgCmp.get());
    const std::int32_t cw = origin->mapCmp->mWidth;
    const std::int32_t ch = origin->mapCmp->mHeight;
    for (std::int32_t cx = rel.pX; cx < rel.pX + cw; ++cx) {
        for (std::int32_t cy = rel.pY; cy < rel.pY + ch; ++cy) {
            BlockItem* cell = Cell(cx, cy);
            // The footprint may reach past the board's edge, where there is no cell.
            if (!cell) continue;
            // Each covered cell is reported as walked, not only the one that was asked for.
            if (GStageAdvMgr* mgr = GStageAdvMgr::Inst()) mgr->AddWalkedPos(cx, cy);
            fadeOut(cell->imgBlock.get());
            if (cell->imgMove && cell->imgMove->object().activeSelf()) fadeOut(cell->imgMove.get());
        }
    }
}

// Frees the whole footprint for any one of its cells. The picture fades out but its object stays,
// and so does the entry in customCompDic.
void Com_StageMap::RemoveCompByObs(std::int32_t posX, std::int32_t posY) {
    if (!ChkIsObs(posX, posY)) return;
    // The origin is held as a copy, since the loop below erases the very entries it was read from.
    const TPoint rel = GetObsRelate(posX, posY);
    if (rel.pX < 0 || rel.pY < 0) return;
    BlockItem* origin = Cell(rel.pX, rel.pY);
    if (!origin || !origin->mapCmp || !mMapData.customCompDic.contains(GFunction::GetKeyStr(rel.pX, rel.pY, 0))) return;
    if (origin->imgCmp && origin->imgCmp->alpha() != 0.0f)
        TweenUtil::FadeAlpha(*origin->imgCmp, 0.0f, kFadeSecs, 0.0f, engine::tween::Ease::InOutCubic, nullptr);
    for (std::int32_t cx = rel.pX; cx < rel.pX + origin->mapCmp->mWidth; ++cx) {
        for (std::int32_t cy = rel.pY; cy < rel.pY + origin->mapCmp->mHeight; ++cy) {
            // Both records go together: with the grid alone cleared, the dictionary would still
            // name an owner for a free cell.
            mMapData.obstacleDic.erase(GFunction::GetKeyStr(cx, cy, 0));
            SetObsCell(cx, cy, false);
        }
    }
}

void Com_StageMap::PlayEvtEff(std::int32_t posX, std::int32_t posY, EStageEvtKind effKind, std::uint8_t effType,
                              EffCallBack callBack) {
    BlockItem* cell = Cell(posX, posY);
    if (!cell) {
        // No cell to play on: the chain that waits for this effect still goes on, once.
        engine::logf(engine::LogLevel::Warning, Com_StageMap_cpp::kSender,
                     "effect of kind {} asked for missing cell {}_{}", static_cast<int>(effKind), posX, posY);
        if (callBack) callBack(0.0f);
        return;
    }
    engine::SceneObject* cellObj = cell->blockObj.get();
    engine::Camera* uiCam = WidgetUtil::CameraFor2DUI();
    engine::SceneObject* uiObj = uiCam ? &uiCam->object() : nullptr;
    const engine::Vec3 cellPos = cell->blkTrans ? cell->blkTrans->localPosition() : engine::Vec3{};
    const engine::Vec3 camPos = mMapCamTrans ? mMapCamTrans->localPosition() : engine::Vec3{};
    // Effects on the UI camera know nothing of the board's scrolling, so the cell's place is taken
    // relative to the map camera. A cell at 500, -300 with the camera at 400, -250 gives 100, -68,
    // the 18 units of downward shift included.
    const float sx = cellPos.x - camPos.x;
    const float sy = cellPos.y - 18.0f - camPos.y;
    // Each kind has two effects, one per table, and the cases below choose between them by
    // effType.
    const std::int32_t base = Com_StageMap_cpp::EffOf(GConst::STAGEMAP_EFF_ID_AY, effKind);
    const std::int32_t alt = Com_StageMap_cpp::EffOf(GConst::STAGEMAP_EFFEX_ID_AY, effKind);
    switch (effKind) {
        case EStageEvtKind::Goal:
        case EStageEvtKind::Middle:
            // Two effects play together here, one over the UI and one on the cell's ground. Only
            // the first gets the callback, so the waiting chain is not continued twice.
            if (effType != 0) {
                Com_StageMap_cpp::PlaySound(12);
                EffectManager::PlayEft(base, uiObj, sx, sy, std::move(callBack), true);
                EffectManager::PlayEft(
                    effKind == EStageEvtKind::Middle ? GConst::STAGE_MIDDLE_GROUND : GConst::STAGE_GOAL_GROUND, cellObj,
                    0.0f, -18.0f, nullptr, true);
            } else {
                EffectManager::PlayEft(alt, cellObj, 0.0f, 0.0f, std::move(callBack), true);
            }
            return;
        case EStageEvtKind::RewardBox:
            Com_StageMap_cpp::PlaySound(7);
            // With effType 0 a fixed effect takes the place of the table's.
            EffectManager::PlayEft(effType != 0 ? base : 5, uiObj, sx, sy, std::move(callBack), true);
            return;
        case EStageEvtKind::Monster:
            if (effType != 0) {
                Com_StageMap_cpp::PlaySound(10);
                // Plays at the UI's own origin, not over the cell; the other branch uses the
                // cell's place on screen.
                EffectManager::PlayEft(alt, uiObj, 0.0f, 0.0f, std::move(callBack), true);
            } else {
                Com_StageMap_cpp::PlaySound(12);
                EffectManager::PlayEft(base, uiObj, sx, sy, std::move(callBack), true);
            }
            return;
        case EStageEvtKind::Chance:
            Com_StageMap_cpp::PlaySound(effType != 0 ? 19 : 17);
            EffectManager::PlayEft(base, uiObj, sx, sy, std::move(callBack), true);
            return;
        case EStageEvtKind::Transmission:
            Com_StageMap_cpp::PlaySound(165);
            // Started by name and attached to the cell, so it needs no screen offset and moves
            // with the board.
            EffectManager::PlayEftEx("EF07_26_03_000", cellObj, 0.0f, -18.0f, std::move(callBack), false, true);
            return;
        case EStageEvtKind::Preview:
            EffectManager::PlayEft(19, cellObj, 0.0f, -18.0f, std::move(callBack), true);
            return;
        default: return;
    }
}

void Com_StageMap::PlayEvtEff(std::int32_t posX, std::int32_t posY, std::string_view effID) {
    // No callback is taken here, so a missing cell can be passed over in silence.
    if (BlockItem* cell = Cell(posX, posY)) EffectManager::PlayEft(effID, cell->blockObj.get(), 0.0f, -18.0f, nullptr);
}

void Com_StageMap::PlayPreviewEft(const std::vector<std::u16string>& keys) {
    for (const std::u16string& key : keys) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        if (GFunction::GetPosFromStr(key, x, y)) PlayEvtEff(x, y, EStageEvtKind::Preview, 0, nullptr);
    }
}

void Com_StageMap::PlayDelRes(std::int32_t posX, std::int32_t posY, std::int32_t delFood, std::int32_t delWater) {
    BlockItem* cell = Cell(posX, posY);
    if (!cell) return;
    // The amounts are negated to appear as losses: a delFood of 5 is passed as -5. The water label
    // starts 40 units away from the food label, so the two do not cover each other.
    EffectPopUpLabel::PlayPopUpLabel(4, 0, -delFood, cell->blockObj.get(), 0.0f, 0.0f, 100.0f);
    EffectPopUpLabel::PlayPopUpLabel(4, 1, -delWater, cell->blockObj.get(), 0.0f, 40.0f, 100.0f);
}

void Com_StageMap::ShowTalk(std::int32_t posX, std::int32_t posY, std::int32_t talkID) {
    if (mTalkObj && mTalkParentTrans) {
        engine::SceneObject* talk = engine::scene::instantiate(*mTalkObj, &mTalkParentTrans->object());
        // Starts at scale 0, and the tween below grows the bubble to full size in half a second.
        talk->transform().setLocalScale({0.0f, 0.0f, 0.0f});
        if (engine::Label* lbl = FindUnder<engine::Label>(talk, "lblChat"))
            lbl->setText(GFunction::GetStageNpcTalk(static_cast<std::uint16_t>(talkID)));
        // In the last column the bubble goes to the left of the figure and is mirrored, as it
        // would otherwise reach past the board. On a board 8 wide, posX 7 gives an offset of -132
        // and posX 6 gives 132.
        const bool lastColumn = posX >= mMapData.mapWidth - 1;
        if (lastColumn)
            if (engine::Sprite* bubble = FindUnder<engine::Sprite>(talk, "imgChat"))
                bubble->setFlip(engine::SpriteFlip::Horizontally);
        talk->transform().setLocalPosition(GetLocalPosFromXY(posX, posY, lastColumn ? -132 : 132, 240));
        talk->setActive(true);
        TweenUtil::LocalSize(talk->transform(), 1.0f, 0.5f, engine::tween::Ease::Unset, nullptr, 0.0f);
        talk->addComponent<Com_TalkObj>();
    }
    // Called even when no bubble could be made, so the manager's flow does not depend on the talk
    // objects being there.
    if (GStageAdvMgr* mgr = GStageAdvMgr::Inst()) mgr->DelayDoProc(2.0f);
}
