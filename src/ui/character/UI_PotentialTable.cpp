/*
 * Draws potential tables as a tree of nodes, one sector per group, and lets the owner buy nodes
 * and reset, rename, switch or expand tables. An opening call stores its input and the view type;
 * OnShow then runs SetData, SetPotentialTable and SetUI in that order, since each reads what the
 * one before filled. Taps reach the B_ handlers, which send requests, and the matching Receive
 * method stores the answer and redraws. mPotentialInfoAy holds the tables drawn from and
 * mNowTableIdx picks the one on screen. Node and group ids are read back from scene object names,
 * so those names are part of the logic.
 */
#include "ui/character/UI_PotentialTable.h"

#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"
#include "rules/texts/CharacterTexts.h"
#include "rules/texts/CommonTexts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace UI_PotentialTable_cpp {

constexpr const char* kSender = "UI_PotentialTable";
constexpr std::uint8_t kMain = 5;
// Each edit has its own sub number. kSubTableData goes out with the node words and kSubRename with
// a name; the other three carry nothing after the table number.
constexpr std::uint8_t kSubTableData = 40;
constexpr std::uint8_t kSubRename = 41;
constexpr std::uint8_t kSubSwitch = 42;
constexpr std::uint8_t kSubReset = 43;
constexpr std::uint8_t kSubExpand = 44;
constexpr std::int32_t kUnlockSound = 18;
// Counted in UTF-16 code units, so a character outside the basic plane uses two of the eight.
constexpr std::size_t kNameLimit = 8;
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

constexpr std::int32_t CHAR_POTENTIAL_TABLE_COUNT = 3;
// Degrees given to each group: three groups close the circle at 360.
constexpr float TABLE_ANGEL = 120.0f;
constexpr const char* LINE_STR = "line_";
constexpr const char* GROUP_STR = "_Grp";
constexpr const char* LINE_OFF_STR = "UI_179";
constexpr const char* LINE_ON_STR = "UI_180";
// SetState picks among these three: state 0 draws NODE_OFF_STR, state 1 (bought) NODE_UNLOCK_STR,
// and state 2 (can be bought now) NODE_ON_STR.
constexpr const char* NODE_OFF_STR = "UI_181";
constexpr const char* NODE_UNLOCK_STR = "UI_182";
constexpr const char* NODE_ON_STR = "UI_183";
constexpr const char* SPRITE_STR = "UI_";
// Both are the sprite number for button 0; SetSwitchBtn adds the button's index, so each stands
// for a run of consecutive sprites.
constexpr std::int32_t SWITCH_BTN_ON = 173;
constexpr std::int32_t SWITCH_BTN_SELECT = 176;
constexpr float SELECT_EFF_POS_Y = 5000.0f;
constexpr float TABLE_SIZE_MIN = 0.65f;
constexpr float TABLE_SIZE_MAX = 1.3f;
constexpr std::int32_t POINT_COST_MONEY = 50000;
constexpr std::int32_t TABLE_COST = 500;
constexpr const char* NODE_OPEN_EFF_STR = "EF04202";
constexpr const char* NODE_UNLOCK_EFF_STR = "EF04201";
// The nodes are diamonds of this inner radius; a line stops at their edges.
constexpr float NODE_EDGE = 37.47666f;
// The first layer's ring and the step to each next one.
constexpr float NODE_START_SPACING = 250.0f;
// Layer 1 lies 250 units from the centre, layer 2 at 400 and layer 3 at 550.
constexpr float NODE_SPACING = 150.0f;

std::u16string Num(std::int64_t v) { return engine::text::toUtf16(std::to_string(v)); }

// The part of a name after its first '_' (or before it), as a number; 0 when it is none.
std::int32_t NamePart(const std::string& name, bool after) {
    // Cuts at the first underscore: "line_12" gives 12 when after is set, and "3_Grp" gives 3 when
    // it is not.
    const std::size_t cut = name.find('_');
    if (cut == std::string::npos) return 0;
    const std::string part = after ? name.substr(cut + 1) : name.substr(0, cut);
    // At most six digits keeps std::stoi within range, and the digit check turns away signs,
    // spaces and letters that it would half-read or throw on.
    if (part.empty() || part.size() > 6 ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(part);
}

float Rad(float deg) { return deg * std::numbers::pi_v<float> / 180.0f; }
float Deg(float rad) { return rad * 180.0f / std::numbers::pi_v<float>; }

// Makes an effect begin again even if it is already running; a null effect is ignored, so callers
// pass a Ref's pointer unchecked.
void Restart(engine::SceneObject* eff) {
    if (!eff) return;
    eff->setActive(true);
    if (auto* p = eff->getComponent<engine::ParticleSystem>()) {
        p->restart();
        p->play();
    }
}

}  // namespace UI_PotentialTable_cpp

// ---- the node ----

std::uint8_t UI_PotentialTable::TPotentialNode::GroupID() const {
    // The group id is the number before the underscore in the parent's name, 3 for "3_Grp". A
    // missing object or parent gives 0, the value SetData treats as no group.
    engine::SceneObject* o = nodeObj.get();
    engine::Transform* parent = o ? o->transform().parent() : nullptr;
    return parent ? static_cast<std::uint8_t>(UI_PotentialTable_cpp::NamePart(parent->object().name(), false)) : 0;
}

// Read from the object's own name on every call rather than stored, so renaming a node object
// changes its id.
std::uint8_t UI_PotentialTable::TPotentialNode::NodeID() const {
    engine::SceneObject* o = nodeObj.get();
    return o ? static_cast<std::uint8_t>(UI_PotentialTable_cpp::NamePart(o->name(), true)) : 0;
}

void UI_PotentialTable::TPotentialNode::SetPos(const engine::Vec3& pos) {
    if (engine::SceneObject* o = nodeObj.get()) o->transform().setLocalPosition(pos);
}

// Angle in degrees for a line whose right end sits on node and whose body runs towards target. The
// asin of the absolute differences gives 0 to 90, and the two comparisons then move it to the
// right quadrant. Node (100,100) to target (0,0) gives 45; the reverse gives 360 - 45 = 315, then
// 180 - 315 = -135, the opposite direction. Two points less than one unit apart on both axes start
// from 0 instead of dividing by zero.
float UI_PotentialTable::LineAngle(const engine::Vec3& node, const engine::Vec3& target) {
    const float dx = static_cast<float>(static_cast<std::int32_t>(std::fabs(node.x - target.x)));
    const float dy = static_cast<float>(static_cast<std::int32_t>(std::fabs(node.y - target.y)));
    const float len = std::sqrt(dx * dx + dy * dy);
    float a = len > 0.0f ? UI_PotentialTable_cpp::Deg(std::asin(dy / len)) : 0.0f;
    if (node.y < target.y) a = 360.0f - a;
    if (node.x < target.x) a = 180.0f - a;
    return a;
}

// Length left for a line once the part covered by the diamond at each end is taken off. At
// distance 150 and rotation 45 the sine is 1, the edge is 37, and the result is 150 - 74 = 76. It
// goes negative when the nodes nearly touch, so the caller clamps it.
std::int32_t UI_PotentialTable::LineWidth(float distance, float rotation) {
    float theta = std::fmod(rotation, 360.0f);
    if (theta < 0.0f) theta += 360.0f;
    // Folds the angle into 0 to 90. The third quadrant folds as 270 - theta rather than theta -
    // 180, which changes nothing: the sine below is symmetric about 45, so 200 folded to 70 gives
    // the same edge as 20.
    for (int k = 1; k <= 4; ++k)
        if (theta > 90.0f * k && theta <= 90.0f * (k + 1)) theta = 90.0f * (k + 1) - theta;
    // The folded angle keeps the argument between 45 and 135 degrees, so the sine stays at about
    // 0.707 or more. The edge is shortest across the diamond's flat side at 45 and longest towards
    // its corners at 0 and 90.
    const float s = std::sin(UI_PotentialTable_cpp::Rad(135.0f - theta));
    const std::int32_t edge = s > 0.0f ? static_cast<std::int32_t>(UI_PotentialTable_cpp::NODE_EDGE / s) : 0;
    return static_cast<std::int32_t>(distance) - 2 * edge;
}

// Places the line that leads from this node to the prerequisite targetNodeID. Both nodes must
// already have their positions, because the length and the angle come from them. Without a line
// for that target nothing happens.
void UI_PotentialTable::TPotentialNode::SetLine(const engine::Vec3& targetPos, std::uint8_t targetNodeID) {
    engine::SceneObject* o = nodeObj.get();
    if (!o) return;
    const std::string name = std::string(UI_PotentialTable_cpp::LINE_STR) + std::to_string(targetNodeID);
    engine::Sprite* line = nullptr;
    for (std::size_t i = 0; i < lineTargets.size() && i < lineList.size(); ++i)
        if (lineTargets[i] == targetNodeID) line = lineList[i].get();
    if (!line) return;
    const engine::Vec3 pos = o->transform().localPosition();
    const float d =
        std::sqrt((pos.x - targetPos.x) * (pos.x - targetPos.x) + (pos.y - targetPos.y) * (pos.y - targetPos.y));
    const float a = LineAngle(pos, targetPos);
    // With the pivot on the right, position zero pins the line's right end to the node's centre,
    // and the rotation swings the rest towards the target.
    line->setPivot(engine::Pivot::Right, true);
    line->transform().setLocalPosition({});
    line->transform().setLocalRotation(engine::Quat::euler(0.0f, 0.0f, a));
    line->setWidth(static_cast<std::int32_t>(d));
    // The pivot moves to the middle before the final width is set, so the shortening comes off
    // both ends equally and the line stays centred between the nodes.
    line->setPivot(engine::Pivot::Center, true);
    // The angle is read back from the transform and brought into 0 to 360, since LineAngle can
    // return a negative value such as -135.
    float theta = line->transform().localEulerAngles().z;
    theta = std::fmod(theta, 360.0f);
    if (theta < 0.0f) theta += 360.0f;
    line->setWidth(std::max(0, LineWidth(d, theta)));
}

// Redraws the node for state 0 (closed), 1 (bought) or 2 (can be bought now) and remembers the
// state. State 2 is a display state that SetAllNodeState works out, while buying a node stores 1.
void UI_PotentialTable::TPotentialNode::SetState(std::uint8_t state, bool isResetTable) {
    engine::Sprite* bg = nodeBg.get();
    engine::Sprite* icon = nodeSkill.get();
    if (state == 1) {
        if (bg) bg->setSpriteName(UI_PotentialTable_cpp::NODE_UNLOCK_STR);
    } else if (state == 2) {
        if (bg) bg->setSpriteName(UI_PotentialTable_cpp::NODE_ON_STR);
        // The effect restarts when the node newly reaches state 2. On an ordinary refresh a node
        // already there is left alone; isResetTable forces the restart because another table's
        // contents are now on the same nodes.
        if (nodeState != 2 || isResetTable) UI_PotentialTable_cpp::Restart(openEff.get());
        if (icon) icon->setColor(engine::Color::white);
    } else {
        if (bg) bg->setSpriteName(UI_PotentialTable_cpp::NODE_OFF_STR);
        if (icon) icon->setColor(UI_PotentialTable_cpp::kGrey);
        kit::SetShown(openEff, false);
    }
    // The lines belong to the node that needs the others, so they light up when this node is
    // bought, not when its prerequisites are.
    for (const auto& line : lineList)
        if (engine::Sprite* l = line.get())
            l->setSpriteName(state == 1 ? UI_PotentialTable_cpp::LINE_ON_STR : UI_PotentialTable_cpp::LINE_OFF_STR);
    nodeState = state;
}

void UI_PotentialTable::TPotentialNode::SetSkillIcon(const TPotentialNodeData& data) {
    if (engine::Sprite* icon = nodeSkill.get()) icon->setSpriteName(engine::text::toUtf8(data.iconName));
}

// ---- rules ----

engine::Vec3 UI_PotentialTable::NodePosition(std::int32_t t, std::int32_t j, std::int32_t n, std::int32_t layer) {
    // t counts from 0 and j from 1. Dividing by n + 1 spreads the n nodes inside the sector and
    // keeps them off its borders. With t = 1, j = 1, n = 2 the angle is 120 + 40 = 160 degrees.
    const float theta = static_cast<float>(t) * UI_PotentialTable_cpp::TABLE_ANGEL +
                        static_cast<float>(j) * UI_PotentialTable_cpp::TABLE_ANGEL / static_cast<float>(n + 1);
    const float r =
        UI_PotentialTable_cpp::NODE_START_SPACING + static_cast<float>(layer - 1) * UI_PotentialTable_cpp::NODE_SPACING;
    const float rad = UI_PotentialTable_cpp::Rad(theta);
    // Sine goes to x and cosine to y, so angle 0 points up and angles grow clockwise. 160 degrees
    // on layer 2, radius 400, lands at about (137, -376).
    return {r * std::sin(rad), r * std::cos(rad), 0.0f};
}

// Widened to 64 bits before the multiplication so that the product cannot overflow an int. Three
// used points cost 150000.
std::int64_t UI_PotentialTable::ResetCost(std::int32_t usePoint) {
    return static_cast<std::int64_t>(usePoint) * UI_PotentialTable_cpp::POINT_COST_MONEY;
}

// Takes the index counted from 0: table index 1 costs 500 and index 2 costs 1000.
std::int32_t UI_PotentialTable::ExpandCost(std::int32_t tableIdx) {
    return tableIdx * UI_PotentialTable_cpp::TABLE_COST;
}

// Line breaks are stripped from both ends before the cut, so they do not use up the limit: a
// newline followed by "abcdefghij" becomes "abcdefgh".
std::u16string UI_PotentialTable::CutName(std::u16string text) {
    while (!text.empty() && (text.front() == u'\n' || text.front() == u'\r')) text.erase(text.begin());
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.pop_back();
    if (text.size() > UI_PotentialTable_cpp::kNameLimit) text.resize(UI_PotentialTable_cpp::kNameLimit);
    return text;
}

// Packs the bought nodes into one 16-bit word per group, in the order of tables rather than of the
// map. A group without recorded states, or a place with no table, stays 0.
std::array<std::uint16_t, 3> UI_PotentialTable::NodeWords(const TPotentialInfo& info,
                                                          const std::vector<TPotentialTableData>& tables) {
    std::array<std::uint16_t, 3> words{};
    for (std::size_t g = 0; g < words.size() && g < tables.size(); ++g) {
        if (!info.nodeStateDic) continue;
        const auto it = info.nodeStateDic->find(tables[g].groupID);
        if (it == info.nodeStateDic->end()) continue;
        const std::vector<TPotentialNodeState>& states = it->second;
        // The bit is the position in the state list, not the node id: states 1, 0, 1 give binary
        // 101, which is 5. Entries past the sixteenth have no bit and are left out.
        for (std::size_t i = 0; i < states.size() && i < 16; ++i)
            if (states[i].nodeState >= 1) words[g] = static_cast<std::uint16_t>(words[g] | (1u << i));
    }
    return words;
}

// ---- entry points ----

void UI_PotentialTable::Open(ETableViewType type) {
    // The type must be set before Show, because SetData and SetUI choose their branches by it.
    mViewType = type;
    Show(true);
}

// The player's own character with editing allowed; this is the view type that B_Unlock,
// B_ResetNode and table expansion insist on.
void UI_PotentialTable::OpenPotential(TCharacterData charData) {
    mCharData = std::move(charData);
    Open(ETableViewType::SET_TYPE);
}

// Same data as OpenPotential but without buying or resetting. Switching among unlocked tables and
// renaming still work.
void UI_PotentialTable::OpenViewPotential(TCharacterData charData) {
    mCharData = std::move(charData);
    Open(ETableViewType::SELF_VIEW_TYPE);
}

// The list is replaced by this single table, which is why SetData puts the shown index at 0 for
// this view.
void UI_PotentialTable::OpenFriendPotential(TPotentialInfo potentialInfo, std::uint16_t cardID) {
    mPotentialInfoAy = {std::move(potentialInfo)};
    mFriendCardID = cardID;
    Open(ETableViewType::FRIEND_VIEW_TYPE);
}

// Shows the groups alone, with no player's progress: SetAllNodeState leaves each node at state 0.
void UI_PotentialTable::OpenCollectPotential(std::vector<std::uint8_t> groupID) {
    mGroupIDAy = std::move(groupID);
    Open(ETableViewType::COLLECT_TYPE);
}

// Switching tables on screen sends nothing; the choice goes out here, once, if it differs from the
// stored one. After a data error the shown index may not belong to this character, so nothing is
// sent. The request is built before the screen is destroyed because it reads members.
void UI_PotentialTable::ClosePotential() {
    const bool own = mViewType == ETableViewType::SET_TYPE || mViewType == ETableViewType::SELF_VIEW_TYPE;
    if (own && !mIsDataError && mNowTableIdx != mCharPotentialData.nowUseTableIdx)
        SendTableRequest(UI_PotentialTable_cpp::kSubSwitch, static_cast<std::uint8_t>(mNowTableIdx + 1), nullptr,
                         false);
    CloseAndDestroy();
}

// ---- data ----

bool UI_PotentialTable::SetData() {
    // Collects group ids by view type, then loads their node tables. Returns false after showing
    // an error box, and the caller must then build nothing.
    mTableData.clear();
    std::vector<std::uint8_t> groups;
    bool ok = true;
    if (mViewType == ETableViewType::FRIEND_VIEW_TYPE) {
        ok = !mPotentialInfoAy.empty();
        const auto& ids = GFunction::GetBattleCharData(mFriendCardID).potentialGroupID;
        groups.assign(ids.begin(), ids.end());
    } else if (mViewType == ETableViewType::COLLECT_TYPE) {
        groups = mGroupIDAy;
    } else {
        mCharPotentialData = GFunction::GetCharPotential(mCharData.potentialTableIndex);
        mPotentialInfoAy = mCharPotentialData.potentialInfos;
        // Both must hold for the player's own character: at least one table, and a potential
        // record that passes the check for its index.
        ok = !mPotentialInfoAy.empty() && GFunction::CheckCharPotential(mCharData.Index);
        const auto& ids = GFunction::GetBattleCharData(mCharData.CardID).potentialGroupID;
        groups.assign(ids.begin(), ids.end());
    }
    // A card has up to three groups; an id of 0 is no group.
    std::erase(groups, std::uint8_t{0});
    // Runs after the zeros are erased, so a card whose ids are all 0 counts as having no group and
    // fails.
    if (ok) ok = !groups.empty() && GFunction::GetPotentialData(groups, mTableData);
    if (!ok) {
        // This flag also stops ClosePotential from sending a table switch.
        mIsDataError = true;
        mTableData.clear();
        engine::logf(engine::LogLevel::Warning, UI_PotentialTable_cpp::kSender,
                     "no potential data for the card ({} groups)", groups.size());
        UI_MsgBox::Inst()->ShowOneBtnMsg(CommonTexts::DataError,
                                         [](const std::vector<std::int32_t>&) {
                                             // The box can still be open when the bottom bar is
                                             // gone, so its existence is checked when the button
                                             // is pressed.
                                             if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->closeLvAPage(1);
                                         },
                                         {});
        return false;
    }
    mIsDataError = false;
    if (mViewType == ETableViewType::SET_TYPE || mViewType == ETableViewType::SELF_VIEW_TYPE) {
        // The index comes before RecomputePoints, which counts the points of the table it selects.
        mNowTableIdx = mCharPotentialData.nowUseTableIdx;
        RecomputePoints();
    } else if (mViewType == ETableViewType::FRIEND_VIEW_TYPE) {
        mNowTableIdx = 0;
    }
    return true;
}

// Points into mPotentialInfoAy, so it must be fetched again after StoreData or anything else that
// assigns that list. Null when the index is past the end, which callers have to handle.
const TPotentialInfo* UI_PotentialTable::ShownTable() const {
    return mNowTableIdx < mPotentialInfoAy.size() ? &mPotentialInfoAy[mNowTableIdx] : nullptr;
}

// Points are counted for the shown table alone: with 20 points at this level and 7 used here, 13
// remain, whatever the other tables use. Call it after the tables or the shown index change and
// before CanUnlock, which passes mUsePoint on.
void UI_PotentialTable::RecomputePoints() {
    const TPotentialInfo* shown = ShownTable();
    mUsePoint = shown ? shown->UsePoint() : 0;
    mNowPoint = static_cast<std::int32_t>(GFunction::GetPotentialTotalPoint(mCharData.Level)) - mUsePoint;
}

// The pointer leads into mTableData and lasts until SetData clears it; callbacks that run later
// keep the ids instead.
const TPotentialNodeData* UI_PotentialTable::NodeData(std::uint8_t groupID, std::uint8_t nodeID) const {
    for (const TPotentialTableData& table : mTableData) {
        if (table.groupID != groupID) continue;
        for (const TPotentialNodeData& n : table.potentialDatas)
            if (n.nodeID == nodeID) return &n;
    }
    return nullptr;
}

// Tells whether the node's conditions are met. Having enough free points is a separate test, made
// in SetSkillInfo.
bool UI_PotentialTable::CanUnlock(std::uint8_t groupID, std::uint8_t nodeID) const {
    const TPotentialInfo* shown = ShownTable();
    return shown && GFunction::CheckNodeIsCanUnlock(*shown, groupID, nodeID, mUsePoint);
}

// Finds the node by the id in its object name; null if the group or the node is not in the tree.
const UI_PotentialTable::TPotentialNode* UI_PotentialTable::Node(std::uint8_t groupID, std::uint8_t nodeID) const {
    const auto it = mTree.mNodeDic.find(groupID);
    if (it == mTree.mNodeDic.end()) return nullptr;
    for (const TPotentialNode& n : it->second)
        if (n.NodeID() == nodeID) return &n;
    return nullptr;
}

// Looks up the last tapped node. The const_cast is sound because this method is not const, so the
// tree it reaches is not const either.
UI_PotentialTable::TPotentialNode* UI_PotentialTable::SelectedNode() {
    return const_cast<TPotentialNode*>(Node(mSelectGroup, mSelectNodeID));
}

// ---- the tree ----

void UI_PotentialTable::ClearTree() {
    // Nodes and lines are children of the group objects, so destroying the groups removes them
    // too. The references are dropped afterwards.
    for (auto& grp : mTree.mGroupObjAy)
        if (engine::SceneObject* o = grp.get()) engine::scene::destroy(o);
    mTree.mGroupObjAy.clear();
    mTree.mNodeDic.clear();
}

void UI_PotentialTable::SetPotentialTable() {
    ClearTree();
    // The selection effect may sit under a node of the old tree: it goes back to the table first.
    ResetSelectNode();
    engine::SceneObject* root = mTree.mTableRoot.get();
    if (!root || !mTree.mNodeTemplate) return;
    // Makes one group object per table, with the nodes below it and their lines below the nodes.
    // All nodes of a group are created first, then placed, then joined, since a line needs the
    // position of both ends.
    for (std::size_t t = 0; t < mTableData.size(); ++t) {
        const TPotentialTableData& table = mTableData[t];
        // The number in front of the underscore is what GroupID and B_Node read back.
        engine::SceneObject* grp =
            engine::scene::createObject(std::to_string(table.groupID) + UI_PotentialTable_cpp::GROUP_STR, root);
        grp->setLayer(root->layer());
        grp->transform().setLocalPosition({});
        std::vector<TPotentialNode> nodes;
        for (const TPotentialNodeData& data : table.potentialDatas) {
            engine::SceneObject* obj = engine::scene::instantiate(*mTree.mNodeTemplate, grp);
            // The id at the end of this name is the node's only link to its data: NodeID and
            // B_Node parse it from here.
            obj->setName(std::string(NODE_STR) + std::to_string(data.nodeID));
            obj->transform().setLocalPosition({});
            obj->transform().setLocalScale({1.0f, 1.0f, 1.0f});
            obj->setActive(true);
            TPotentialNode node;
            node.nodeObj = obj;
            node.openEff = FindUnder(obj, UI_PotentialTable_cpp::NODE_OPEN_EFF_STR);
            kit::SetShown(node.openEff, false);
            node.nodeSkill = FindUnder<engine::Sprite>(obj, "Skill");
            node.nodeBg = FindUnder<engine::Sprite>(obj, "S1");
            if (engine::Sprite* bg = node.nodeBg.get()) bg->setSpriteName(UI_PotentialTable_cpp::NODE_OFF_STR);
            // Each prerequisite becomes one line. An id of 0, one the rules do not accept, or one
            // outside this group gets none, because SetNodeLine would find no node to aim it at.
            for (std::uint8_t need : data.openCondNode) {
                if (need == 0 || !GFunction::CheckPotentialNode(table.groupID, need)) continue;
                bool inGroup = false;
                for (const TPotentialNodeData& other : table.potentialDatas) inGroup |= other.nodeID == need;
                if (!inGroup || !mTree.mLineTemplate) continue;
                engine::SceneObject* line = engine::scene::instantiate(*mTree.mLineTemplate, obj);
                line->setName(std::string(UI_PotentialTable_cpp::LINE_STR) + std::to_string(need));
                line->transform().setLocalPosition({});
                line->transform().setLocalScale({1.0f, 1.0f, 1.0f});
                line->setActive(true);
                engine::Sprite* s = line->getComponent<engine::Sprite>();
                if (s) s->setSpriteName(UI_PotentialTable_cpp::LINE_OFF_STR);
                // Both lists grow together, even when the sprite is null, because SetLine matches
                // a target to its line by index.
                node.lineList.emplace_back(s);
                node.lineTargets.push_back(need);
            }
            AddBtnEvent(obj, "B_Node", 0);
            nodes.push_back(std::move(node));
        }
        mTree.mGroupObjAy.emplace_back(grp);
        // The list has to be in the map before the next two calls, which fetch it by group id.
        mTree.mNodeDic.insert_or_assign(table.groupID, std::move(nodes));
        SetNodePos(t);
        SetNodeLine(t);
    }
    // Waits until all groups are built, since it walks the whole table data.
    SetAllNodeState();
}

// Spreads the nodes of each layer over the group's sector. nodes and potentialDatas were filled in
// the same order, so one index serves both.
void UI_PotentialTable::SetNodePos(std::size_t t) {
    const TPotentialTableData& table = mTableData[t];
    std::vector<TPotentialNode>& nodes = mTree.mNodeDic[table.groupID];
    for (std::int32_t layer = 1; layer <= table.MaxLayer(); ++layer) {
        std::vector<std::size_t> onLayer;
        // The tens of the id are the layer: 11 and 12 share layer 1, 21 is on layer 2. An id below
        // 10 matches no layer and stays at the centre.
        for (std::size_t i = 0; i < table.potentialDatas.size() && i < nodes.size(); ++i)
            if (table.potentialDatas[i].nodeID / 10 == layer) onLayer.push_back(i);
        const auto n = static_cast<std::int32_t>(onLayer.size());
        // j counts from 1 because NodePosition reserves angle step 0 for the sector's border.
        for (std::int32_t j = 1; j <= n; ++j)
            nodes[onLayer[static_cast<std::size_t>(j - 1)]].SetPos(
                NodePosition(static_cast<std::int32_t>(t), j, n, layer));
    }
}

// Aims each line at the node it was made for. SetNodePos must have run for the whole group, or the
// line would point at the centre.
void UI_PotentialTable::SetNodeLine(std::size_t t) {
    const TPotentialTableData& table = mTableData[t];
    std::vector<TPotentialNode>& nodes = mTree.mNodeDic[table.groupID];
    for (TPotentialNode& node : nodes) {
        for (std::uint8_t target : node.lineTargets) {
            for (const TPotentialNode& other : nodes) {
                if (other.NodeID() != target || !other.nodeObj) continue;
                node.SetLine(other.nodeObj->transform().localPosition(), target);
            }
        }
    }
}

// Brings each node's look in line with the data. mUsePoint has to be current, since CanUnlock
// decides on it.
void UI_PotentialTable::SetAllNodeState() {
    const bool own = mViewType == ETableViewType::SET_TYPE || mViewType == ETableViewType::SELF_VIEW_TYPE;
    const TPotentialInfo* shown = ShownTable();
    for (const TPotentialTableData& table : mTableData) {
        auto it = mTree.mNodeDic.find(table.groupID);
        if (it == mTree.mNodeDic.end()) continue;
        for (std::size_t i = 0; i < table.potentialDatas.size() && i < it->second.size(); ++i) {
            const TPotentialNodeData& data = table.potentialDatas[i];
            std::uint8_t state = 0;
            if (own) {
                // Being available now wins over the stored state, and this is where state 2 comes
                // from for the player's own character. Otherwise the stored state is shown, or 0
                // when there is no table.
                state = CanUnlock(table.groupID, data.nodeID)
                            ? 2
                            : (shown ? GFunction::GetNodeState(*shown, table.groupID, data.nodeID) : 0);
            } else if (mViewType == ETableViewType::FRIEND_VIEW_TYPE && !mPotentialInfoAy.empty()) {
                state = GFunction::GetNodeState(mPotentialInfoAy.front(), table.groupID, data.nodeID);
            }
            // mIsResetTable is passed through so that a switch, reset or expansion replays the
            // effect on nodes that remain at state 2.
            it->second[i].SetState(state, mIsResetTable);
            it->second[i].SetSkillIcon(data);
        }
    }
}

// ---- widgets ----

void UI_PotentialTable::SetPointState() {
    kit::SetText(mBar.mUsePointL, UI_PotentialTable_cpp::Num(mUsePoint));
    kit::SetText(mBar.mNowPointL, UI_PotentialTable_cpp::Num(mNowPoint));
}

void UI_PotentialTable::SetTableName() {
    // A name made only of trailing NUL characters counts as empty once they are stripped, and then
    // the default title with the number counted from 1 is shown.
    const TPotentialInfo* shown = ShownTable();
    std::u16string name = shown ? shown->tableName : std::u16string();
    while (!name.empty() && name.back() == u'\0') name.pop_back();
    if (name.empty())
        name = GFunction::GetCommStr(CharacterTexts::PotentialTitle) + UI_PotentialTable_cpp::Num(mNowTableIdx + 1);
    kit::SetText(mBar.mTableNameL, std::move(name));
}

void UI_PotentialTable::SetSwitchBtn() {
    for (std::size_t j = 0; j < mBar.mSwitchBtns.size(); ++j) {
        engine::SceneObject* btn = mBar.mSwitchBtns[j].get();
        engine::Sprite* s = btn ? btn->getComponent<engine::Sprite>() : nullptr;
        if (!s) continue;
        // With table 1 on screen, button 0 gets UI_173 and button 1 gets UI_177, the base 176 plus
        // its index.
        const std::int32_t base =
            j == mNowTableIdx ? UI_PotentialTable_cpp::SWITCH_BTN_SELECT : UI_PotentialTable_cpp::SWITCH_BTN_ON;
        s->setSpriteName(std::string(UI_PotentialTable_cpp::SPRITE_STR) +
                         std::to_string(base + static_cast<std::int32_t>(j)));
        // An index beyond the list is treated as locked, so its button is grey but still shown.
        const bool unlocked = j < mPotentialInfoAy.size() && mPotentialInfoAy[j].isTableUnlock;
        s->setColor(unlocked ? engine::Color::white : UI_PotentialTable_cpp::kGrey);
    }
}

void UI_PotentialTable::SetUI() {
    // Points and table buttons appear for the player's own character, the reset button only when
    // editing, and the name everywhere but in the collection view.
    const bool own = mViewType == ETableViewType::SET_TYPE || mViewType == ETableViewType::SELF_VIEW_TYPE;
    const bool collect = mViewType == ETableViewType::COLLECT_TYPE;
    if (!collect) SetTableName();
    if (own) {
        SetPointState();
        EnableBtn(mBar.mResetBtn.get(), mUsePoint > 0);
        SetSwitchBtn();
    }
    kit::SetShown(mBar.mUsePointObj, own);
    kit::SetShown(mBar.mNowPointObj, own);
    for (auto& b : mBar.mSwitchBtns) kit::SetShown(b, own);
    kit::SetShown(mBar.mResetBtn, mViewType == ETableViewType::SET_TYPE);
    kit::SetShown(mBar.mTableNameObj, !collect);
    kit::SetShown(mSkill.mSkillPanel, false);
    kit::SetShown(mNameBox.mInputBox, false);
    // Freshly built groups do not carry the zoom yet, so the current scale is applied to them
    // again.
    SetTableSize(mTree.mUpdateScale);
}

// Fills the panel for a node. Cost, condition and unlock button appear only when editing a node
// that is not yet bought; in other cases the two texts are emptied and the button hidden. Without
// node data the skill id 0 is used.
void UI_PotentialTable::SetSkillInfo(std::uint8_t groupID, std::uint8_t nodeID) {
    const TPotentialNodeData* data = NodeData(groupID, nodeID);
    kit::SetShown(mSkill.mSkillPanel, true);
    const std::uint16_t skill = data ? data->skillID : 0;
    kit::SetText(mSkill.mSkillNameL, GFunction::GetSkillIntroNameStr(skill));
    kit::SetText(mSkill.mSkillTextL, GFunction::GetSkillIntroTextStr(skill));
    const TPotentialInfo* shown = ShownTable();
    const bool unlocked = shown && GFunction::CheckNodeIsUnlocked(*shown, groupID, nodeID);
    if (mViewType == ETableViewType::SET_TYPE && data && !unlocked) {
        kit::SetText(mSkill.mCostL, GFunction::GetCommStr(CharacterTexts::PotentialCost) +
                                        UI_PotentialTable_cpp::Num(data->costPoint));
        kit::SetText(mSkill.mCondL, GFunction::GetCommStr(CharacterTexts::PotentialCondition) +
                                        UI_PotentialTable_cpp::Num(data->openCondPoint));
        kit::SetShown(mSkill.mUnlockBtn, true);
        // Only one of the two texts stays: the cost once the conditions are met, the required
        // points until then.
        const bool can = CanUnlock(groupID, nodeID);
        if (can)
            kit::SetText(mSkill.mCondL, u"");
        else
            kit::SetText(mSkill.mCostL, u"");
        // A node can meet its conditions and still be too dear: with a cost of 3 and 2 points
        // left, the cost is shown but the button stays disabled.
        EnableBtn(mSkill.mUnlockBtn.get(), can && mNowPoint >= data->costPoint);
        return;
    }
    kit::SetText(mSkill.mCostL, u"");
    kit::SetText(mSkill.mCondL, u"");
    kit::SetShown(mSkill.mUnlockBtn, false);
}

// Takes the selection effect off its node, parks it 5000 units up under the table root and hides
// the skill panel. mSelectGroup and mSelectNodeID keep their values, so SelectedNode still finds
// the last tapped node.
void UI_PotentialTable::ResetSelectNode() {
    if (engine::SceneObject* eff = mTree.mSelectEff.get()) {
        if (auto* p = eff->getComponent<engine::ParticleSystem>()) p->stop(true, true);
        if (engine::SceneObject* root = mTree.mTableRoot.get()) eff->transform().setParent(&root->transform(), false);
        eff->transform().setLocalPosition({0.0f, UI_PotentialTable_cpp::SELECT_EFF_POS_Y, 0.0f});
        eff->transform().setLocalScale({mTree.mUpdateScale, mTree.mUpdateScale, mTree.mUpdateScale});
    }
    kit::SetShown(mSkill.mSkillPanel, false);
}

void UI_PotentialTable::UpdateTable() {
    // Used after the shown table or its data changes. The points come before SetAllNodeState
    // because the node states depend on them.
    if (mViewType != ETableViewType::COLLECT_TYPE) {
        SetTableName();
        ResetSelectNode();
    }
    if (mViewType == ETableViewType::SET_TYPE) {
        RecomputePoints();
        SetPointState();
        EnableBtn(mBar.mResetBtn.get(), mUsePoint > 0);
    }
    SetAllNodeState();
}

// ---- handlers ----

void UI_PotentialTable::B_Node(engine::SceneObject* node) {
    // Both ids are parsed from the names given in SetPotentialTable, so the handler needs only the
    // tapped object.
    if (!node) return;
    const auto nodeID = static_cast<std::uint8_t>(UI_PotentialTable_cpp::NamePart(node->name(), true));
    engine::Transform* parent = node->transform().parent();
    const auto groupID =
        static_cast<std::uint8_t>(parent ? UI_PotentialTable_cpp::NamePart(parent->object().name(), false) : 0);
    if (engine::SceneObject* eff = mTree.mSelectEff.get()) {
        // As a child of the node at position zero, the effect follows it when the table is
        // scrolled or zoomed.
        eff->transform().setParent(&node->transform(), false);
        eff->transform().setLocalPosition({});
        eff->transform().setLocalScale({mTree.mUpdateScale, mTree.mUpdateScale, mTree.mUpdateScale});
        UI_PotentialTable_cpp::Restart(eff);
    }
    SetSkillInfo(groupID, nodeID);
    mSelectGroup = groupID;
    mSelectNodeID = nodeID;
}

void UI_PotentialTable::B_ClickTable() { ResetSelectNode(); }

void UI_PotentialTable::B_Unlock() {
    // Cleared first, so that declining the question leaves no unlock pending.
    mIsUnlocking = false;
    const TPotentialNodeData* data = NodeData(mSelectGroup, mSelectNodeID);
    if (!data || mViewType != ETableViewType::SET_TYPE) return;
    // The question may outlast the screen; the callback holds a Ref and does nothing when it no
    // longer resolves.
    engine::Ref<UI_PotentialTable> self(this);
    // Copied now because a later tap can change the selection while the question is open.
    const std::uint8_t group = mSelectGroup;
    const std::uint8_t node = mSelectNodeID;
    UI_MsgBox::Inst()->ShowTwoBtnMsg(
        GFunction::GetFormatCommStr(CharacterTexts::PotentialUnlockAsk, UI_PotentialTable_cpp::Num(data->costPoint)),
        [self, group, node](const std::vector<std::int32_t>&) {
            UI_PotentialTable* me = self.get();
            if (!me) return;
            // The node is marked as bought before the server agrees, and ReceiveUnlockRefused
            // undoes it. If the mark cannot be made, no request is sent.
            if (!GFunction::SetNodeState(me->mCharPotentialData, me->mNowTableIdx, group, node, 1)) return;
            me->SendTableRequest(UI_PotentialTable_cpp::kSubTableData, static_cast<std::uint8_t>(me->mNowTableIdx + 1),
                                 nullptr, true);
            // Tells ReceiveTableData to play the effect and sound, and ReceiveUnlockRefused that
            // there is something to undo.
            me->mIsUnlocking = true;
        },
        nullptr, true, {});
}

void UI_PotentialTable::B_ResetNode() {
    mIsResetTable = false;
    if (mViewType != ETableViewType::SET_TYPE || mUsePoint <= 0) return;
    // Worked out once, so the amount asked about is the amount checked against the player's coins.
    const std::int64_t cost = ResetCost(mUsePoint);
    engine::Ref<UI_PotentialTable> self(this);
    UI_MsgBox::Inst()->ShowTwoBtnMsg(
        GFunction::GetFormatCommStr(CharacterTexts::PotentialResetAsk, UI_PotentialTable_cpp::Num(cost)),
        [self, cost](const std::vector<std::int32_t>&) {
            UI_PotentialTable* me = self.get();
            if (!me || !GFunction::IsCoinEnough(static_cast<std::uint32_t>(cost), nullptr)) return;
            // Stays set until the answer: ReceiveResetTable redraws with it and then clears it.
            me->mIsResetTable = true;
            me->SendTableRequest(UI_PotentialTable_cpp::kSubReset, static_cast<std::uint8_t>(me->mNowTableIdx + 1),
                                 nullptr, false);
        },
        nullptr, true, {});
}

// An unlocked table is shown at once without a request. A locked one leads, when editing, to the
// offer to expand.
void UI_PotentialTable::B_SwitchTable(engine::SceneObject* clickObj) {
    mIsResetTable = false;
    if (!clickObj) return;
    // "B_Table_<index>": the third part of the name.
    const std::string& name = clickObj->name();
    const std::size_t cut = name.rfind('_');
    // Exactly one character may follow the last underscore: "B_Table_1" passes, "B_Table_12" does
    // not. The range check below then rejects a character that is not 0, 1 or 2.
    if (cut == std::string::npos || cut + 1 >= name.size() || name.size() - cut > 2) return;
    const int idx = name[cut + 1] - '0';
    if (idx < 0 || idx >= UI_PotentialTable_cpp::CHAR_POTENTIAL_TABLE_COUNT) return;
    const auto i = static_cast<std::size_t>(idx);
    if (i < mPotentialInfoAy.size() && mPotentialInfoAy[i].isTableUnlock) {
        // Raised only around the redraw, so the effects restart for the newly shown table but not
        // on later refreshes.
        mIsResetTable = true;
        mNowTableIdx = static_cast<std::uint8_t>(idx);
        UpdateTable();
        SetSwitchBtn();
        mIsResetTable = false;
        return;
    }
    if (mViewType != ETableViewType::SET_TYPE) return;
    // Tables open in order: index 2 can be bought only when index 1 is unlocked. Index 0 has none
    // before it.
    const bool previousOpen = idx == 0 || (i - 1 < mPotentialInfoAy.size() && mPotentialInfoAy[i - 1].isTableUnlock);
    if (!previousOpen) {
        UI_MsgBox::ShowOk(CharacterTexts::PotentialExpandLocked);
        return;
    }
    const std::int32_t cost = ExpandCost(idx);
    engine::Ref<UI_PotentialTable> self(this);
    UI_MsgBox::Inst()->ShowTwoBtnMsg(
        GFunction::GetFormatCommStr(CharacterTexts::PotentialExpandAsk, UI_PotentialTable_cpp::Num(cost)),
        [self, cost, idx](const std::vector<std::int32_t>&) {
            UI_PotentialTable* me = self.get();
            if (!me ||
                !GFunction::IsCrystalEnough(static_cast<std::uint32_t>(cost), {}, {}, {}, EProductType::All, u""))
                return;
            me->mIsResetTable = true;
            // The view stays on the old table until the server answers; ReceiveExpansionTable then
            // moves to this index.
            me->mTempTableIdx = static_cast<std::uint8_t>(idx);
            me->SendTableRequest(UI_PotentialTable_cpp::kSubExpand, static_cast<std::uint8_t>(idx + 1), nullptr, false);
        },
        nullptr, true, {});
}

void UI_PotentialTable::B_ShowInputBox() {
    const bool own = mViewType == ETableViewType::SET_TYPE || mViewType == ETableViewType::SELF_VIEW_TYPE;
    if (!own) return;
    kit::SetShown(mNameBox.mInputBox, true);
    // The stored name is shown without its trailing NULs. An unnamed table gives an empty field,
    // not the default title.
    const TPotentialInfo* shown = ShownTable();
    std::u16string name = shown ? shown->tableName : std::u16string();
    while (!name.empty() && name.back() == u'\0') name.pop_back();
    if (engine::InputField* in = mNameBox.mNameInput.get()) {
        in->setValue(name);
        in->setSelected(true);
    }
}

void UI_PotentialTable::I_TableNameInput() {
    // Writes the shortened name back on submit, so the player sees what will be sent.
    if (engine::InputField* in = mNameBox.mNameInput.get()) in->setValue(CutName(in->value()));
}

void UI_PotentialTable::B_InputOK() {
    std::u16string name;
    // Cut again, because OK can be tapped without the field having been submitted.
    if (engine::InputField* in = mNameBox.mNameInput.get()) name = CutName(in->value());
    SendTableRequest(UI_PotentialTable_cpp::kSubRename, static_cast<std::uint8_t>(mNowTableIdx + 1), &name, false);
    kit::SetShown(mNameBox.mInputBox, false);
}

void UI_PotentialTable::B_InputCancel() { kit::SetShown(mNameBox.mInputBox, false); }

// ---- requests ----

void UI_PotentialTable::SendTableRequest(std::uint8_t sub, std::uint8_t tableNumber, const std::u16string* name,
                                         bool withWords) {
    // The order of the pushes is the layout of the request: three ids, the table number, then the
    // node words or the name if asked for. The table number counts from 1, while mNowTableIdx
    // counts from 0.
    auto request = std::make_shared<PacketData>();
    request->Push(mCharPotentialData.bagIdx);
    request->Push(mCharPotentialData.itemIdx);
    request->Push(mCharPotentialData.playerSN);
    request->Push(tableNumber);
    if (withWords) {
        // With no table to show, three zero words go out, so the length of the request stays the
        // same.
        const TPotentialInfo* shown = ShownTable();
        const std::array<std::uint16_t, 3> words =
            shown ? NodeWords(*shown, mTableData) : std::array<std::uint16_t, 3>{};
        for (std::uint16_t w : words) request->Push(w);
    }
    if (name) request->Push(*name);
    // Only the switch of the table in use is sent again after a reconnect: the page has closed by then.
    GFunction::SendAndWait(request, UI_PotentialTable_cpp::kMain, sub, sub == UI_PotentialTable_cpp::kSubSwitch);
}

// ---- answers ----

void UI_PotentialTable::StoreData(const TCharPotentialData& data) {
    // Updates the record and the list drawn from together; pointers from ShownTable are invalid
    // afterwards. The shown index is left alone, so callers that need another table set it
    // themselves.
    mCharPotentialData = data;
    mPotentialInfoAy = data.potentialInfos;
}

void UI_PotentialTable::ReceiveEdited(const TPotentialEdited& edited) {
    switch (edited.edit) {
        case EPotentialEdit::Unlock: ReceiveTableData(edited.data); return;
        case EPotentialEdit::Name: ReceiveSetTableName(edited.data); return;
        // This answer leaves the stored data and the view as they are.
        case EPotentialEdit::Set: return;
        case EPotentialEdit::Reset: ReceiveResetTable(edited.data); return;
        case EPotentialEdit::Expand: ReceiveExpansionTable(edited.data); return;
    }
}

void UI_PotentialTable::ReceiveTableData(const TCharPotentialData& data) {
    // Takes the new data, then refreshes in order of dependence: points, node states, and last the
    // skill panel, which reads both.
    mLastAnswer = "ReceiveTableData";
    mLastData = data;
    LogAction(mLastAnswer);
    StoreData(data);
    if (TPotentialNode* sel = SelectedNode(); sel && ShownTable()) {
        sel->SetState(GFunction::GetNodeState(*ShownTable(), mSelectGroup, mSelectNodeID), mIsResetTable);
        if (const TPotentialNodeData* d = NodeData(mSelectGroup, mSelectNodeID)) sel->SetSkillIcon(*d);
    }
    RecomputePoints();
    EnableBtn(mBar.mResetBtn.get(), mUsePoint >= 1);
    SetPointState();
    SetAllNodeState();
    if (SelectedNode()) SetSkillInfo(mSelectGroup, mSelectNodeID);
    // The effect and sound belong to a purchase made on this screen; data arriving without one
    // pending only refreshes the view.
    if (mIsUnlocking) {
        if (TPotentialNode* sel = SelectedNode(); sel && mTree.mUnlockEff && sel->nodeObj) {
            engine::SceneObject* eff = mTree.mUnlockEff.get();
            // The single unlock effect is moved to the bought node and replayed there.
            eff->transform().setParent(&sel->nodeObj->transform(), false);
            eff->transform().setLocalPosition({});
            eff->transform().setLocalScale({1.0f, 1.0f, 1.0f});
            UI_PotentialTable_cpp::Restart(eff);
        }
        mIsUnlocking = false;
        AudioSys::Inst()->PlaySound(UI_PotentialTable_cpp::kUnlockSound);
    }
}

void UI_PotentialTable::ReceiveUnlockRefused() {
    mLastAnswer = "ReceiveUnlockRefused";
    LogAction(mLastAnswer);
    // Without a purchase pending there is nothing to take back, and the selected node must not be
    // changed.
    if (!mIsUnlocking) return;
    mIsUnlocking = false;
    // The node was set in the player's data before the request went; the refusal takes it back.
    GFunction::SetNodeState(mCharPotentialData, mNowTableIdx, mSelectGroup, mSelectNodeID, 0);
    // The list drawn from is copied again after the undo, and the points are then counted from it.
    mPotentialInfoAy = mCharPotentialData.potentialInfos;
    RecomputePoints();
    SetPointState();
    EnableBtn(mBar.mResetBtn.get(), mUsePoint >= 1);
    SetAllNodeState();
    if (SelectedNode()) SetSkillInfo(mSelectGroup, mSelectNodeID);
}

void UI_PotentialTable::ReceiveSetTableName(const TCharPotentialData& data) {
    mLastAnswer = "ReceiveSetTableName";
    mLastData = data;
    LogAction(mLastAnswer);
    // Only the title depends on the name, so the tree is not redrawn.
    StoreData(data);
    SetTableName();
}

void UI_PotentialTable::ReceiveResetTable(const TCharPotentialData& data) {
    mLastAnswer = "ReceiveResetTable";
    mLastData = data;
    LogAction(mLastAnswer);
    StoreData(data);
    // Redraws while mIsResetTable is still set, which restarts the effect on each node that can
    // now be bought; the flag is cleared after.
    UpdateTable();
    mIsResetTable = false;
}

void UI_PotentialTable::ReceiveExpansionTable(const TCharPotentialData& data) {
    mLastAnswer = "ReceiveExpansionTable";
    mLastData = data;
    LogAction(mLastAnswer);
    StoreData(data);
    // The new data is stored first, then the view moves to the bought table, so that the redraw
    // finds it unlocked.
    mNowTableIdx = mTempTableIdx;
    UpdateTable();
    SetSwitchBtn();
    mIsResetTable = false;
}

// ---- zoom ----

void UI_PotentialTable::SetTableSize(float v) {
    // Scales the groups rather than their common root; nodes and lines follow as children.
    const engine::Vec3 s{v, v, v};
    if (engine::SceneObject* o = mTree.mSelectEff.get()) o->transform().setLocalScale(s);
    if (engine::SceneObject* o = mTree.mTableBG.get()) o->transform().setLocalScale(s);
    for (auto& grp : mTree.mGroupObjAy)
        if (engine::SceneObject* o = grp.get()) o->transform().setLocalScale(s);
}

// Adds delta to the zoom, positive to enlarge. Ignored while a server answer is awaited.
void UI_PotentialTable::UpdateTableSize(float delta) {
    if (GFunction::IsWaitServer()) return;
    engine::ScrollView* sv = mTree.mScrollView.get();
    if (delta < 0.0f && sv) {
        sv->invalidateBounds();
        const engine::Bounds b = sv->bounds();
        const engine::Panel* panel = sv->panel();
        if (panel) {
            const engine::Vec4& clip = panel->clipRegion();
            // Extents are half sizes, hence the doubling. Once the content no longer exceeds the
            // window in either direction, shrinking stops, even above the minimum scale.
            if (b.extents.x * 2.0f <= clip.z || b.extents.y * 2.0f <= clip.w) return;
        }
    }
    mTree.mUpdateScale += delta;
    // Only the limit in the direction of travel is applied: 1.25 plus 0.1 stops at 1.3, and 0.7
    // minus 0.1 at 0.65.
    if (delta > 0.0f)
        mTree.mUpdateScale = std::min(mTree.mUpdateScale, UI_PotentialTable_cpp::TABLE_SIZE_MAX);
    else
        mTree.mUpdateScale = std::max(mTree.mUpdateScale, UI_PotentialTable_cpp::TABLE_SIZE_MIN);
    SetTableSize(mTree.mUpdateScale);
    if (sv) {
        // The old bounds no longer fit the new scale; they are renewed before the scrollbars and
        // the position are corrected by them.
        sv->invalidateBounds();
        sv->updateScrollbars(true);
        sv->restrictWithinBounds(true);
    }
}

void UI_PotentialTable::update() {
    if (IsLoaded() && Visible()) PinchFrame();
}

void UI_PotentialTable::PinchFrame() {
    // No pinching in novice mode, without the bottom bar, or while a page lies open above this
    // one.
    if (GData::mIsNovice || !UI_MainBottom::IsExist() || UI_MainBottom::Inst()->isLvBPageOpenned()) return;
    const engine::Input& in = engine::input();
    const engine::Touch* a = in.touch(0);
    const engine::Touch* b = in.touch(1);
    auto ended = [](const engine::Touch* t) {
        return t && (t->phase == engine::TouchPhase::Ended || t->phase == engine::TouchPhase::Cancelled);
    };
    // When either finger lifts, the remembered positions go back to zero, so the next pinch does
    // not measure from this one, and scrolling is turned on again.
    if (in.touchCount() == 2 && (ended(a) || ended(b))) {
        mTree.mOldTouchPosA = {};
        mTree.mOldTouchPosB = {};
        if (engine::ScrollView* sv = mTree.mScrollView.get()) sv->setEnabled(true);
        return;
    }
    if (in.touchCount() != 2 || !a || !b) return;
    if (a->phase != engine::TouchPhase::Moved || b->phase != engine::TouchPhase::Moved) return;
    // Scrolling is off while both fingers move, or the view would drag along with the zoom.
    if (engine::ScrollView* sv = mTree.mScrollView.get()) sv->setEnabled(false);
    engine::SceneObject* camObj = engine::scene::find("Camera");
    engine::Camera* cam = camObj ? camObj->getComponent<engine::Camera>() : nullptr;
    // Distances are measured in world units and used directly as scale: fingers going from 1.10 to
    // 1.25 apart add 0.15. Without the camera the raw screen position is used.
    auto world = [cam](const engine::Vec2& p) {
        if (!cam) return p;
        const engine::Vec3 w = cam->screenToWorldPoint({p.x, p.y, 0.0f});
        return engine::Vec2{w.x, w.y};
    };
    const engine::Vec2 pa = world(a->position);
    const engine::Vec2 pb = world(b->position);
    const float now = std::hypot(pa.x - pb.x, pa.y - pb.y);
    const float before =
        std::hypot(mTree.mOldTouchPosA.x - mTree.mOldTouchPosB.x, mTree.mOldTouchPosA.y - mTree.mOldTouchPosB.y);
    // The first frame of a pinch has no earlier distance, so it only records the positions below
    // and the zoom does not jump.
    if (now > 0.0f && before > 0.0f) UpdateTableSize(now - before);
    mTree.mOldTouchPosA = pa;
    mTree.mOldTouchPosB = pb;
}

// ---- cycle ----

void UI_PotentialTable::TreePanel::bind(UI_PotentialTable& screen) {
    engine::SceneObject* root = screen.LayoutRoot();
    engine::SceneObject* clip = FindUnder(root, "ClipPanel");
    mScrollView = clip ? clip->getComponent<engine::ScrollView>() : nullptr;
    mTableRoot = FindUnder(clip, "Table");
    mTableBG = FindUnder(mTableRoot.get(), "BG");
    mSelectEff = FindUnder(root, "SelectEff");
    mUnlockEff = FindUnder(root, UI_PotentialTable_cpp::NODE_UNLOCK_EFF_STR);
    kit::SetShown(mUnlockEff, false);
    // The templates stay hidden as the source for SetPotentialTable, which switches each copy on
    // itself.
    engine::SceneObject* templates = FindUnder(root, "Templates");
    mNodeTemplate = FindUnder(templates, "Node");
    mLineTemplate = FindUnder(templates, "Line");
    kit::SetShown(engine::Ref<engine::SceneObject>(templates), false);
}

void UI_PotentialTable::BarPanel::bind(UI_PotentialTable& screen) {
    engine::SceneObject* root = screen.LayoutRoot();
    mUsePointObj = FindUnder(root, "UsePoint");
    mNowPointObj = FindUnder(root, "NowPoint");
    // Both counters use the same label name, so each is searched for under its own parent.
    mUsePointL = FindUnder<engine::Label>(mUsePointObj.get(), "L_Num");
    mNowPointL = FindUnder<engine::Label>(mNowPointObj.get(), "L_Num");
    mTableNameObj = FindUnder(root, "TableName");
    mTableNameL = FindUnder<engine::Label>(mTableNameObj.get(), "L_Name");
    screen.AddBtnEvent(mTableNameObj.get(), "B_ShowInputBox", 0);
    mResetBtn = FindUnder(root, "B_Reset");
    screen.AddBtnEvent(mResetBtn.get(), "B_ResetNode", 0);
    for (std::size_t j = 0; j < mSwitchBtns.size(); ++j) {
        // The digit ending this name is what B_SwitchTable reads as the table index.
        mSwitchBtns[j] = FindUnder(root, "B_Table_" + std::to_string(j));
        screen.AddBtnEvent(mSwitchBtns[j].get(), "B_SwitchTable", 0);
    }
}

void UI_PotentialTable::SkillPanel::bind(UI_PotentialTable& screen) {
    mSkillPanel = FindUnder(screen.LayoutRoot(), "SkillPanel");
    mSkillNameL = FindUnder<engine::Label>(mSkillPanel.get(), "L_SkillName");
    mSkillTextL = FindUnder<engine::Label>(mSkillPanel.get(), "L_SkillText");
    mCostL = FindUnder<engine::Label>(mSkillPanel.get(), "L_Cost");
    mCondL = FindUnder<engine::Label>(mSkillPanel.get(), "L_Cond");
    mUnlockBtn = FindUnder(mSkillPanel.get(), "B_Unlock");
    screen.AddBtnEvent(mUnlockBtn.get(), "B_Unlock", 0);
}

void UI_PotentialTable::NameBoxPanel::bind(UI_PotentialTable& screen) {
    mInputBox = FindUnder(screen.LayoutRoot(), "InputBox");
    if (engine::SceneObject* in = FindUnder(mInputBox.get(), "I_TableNameInput")) {
        mNameInput = in->getComponent<engine::InputField>();
        if (engine::InputField* field = mNameInput.get()) {
            // The field keeps this callback, so it holds a Ref and checks it rather than using the
            // screen pointer directly.
            engine::Ref<UI_PotentialTable> self(&screen);
            field->onSubmit.add([self] {
                if (UI_PotentialTable* me = self.get()) me->I_TableNameInput();
            });
        }
    }
    screen.AddBtnEvent(FindUnder(mInputBox.get(), "B_InputOK"), "B_InputOK", 0);
    screen.AddBtnEvent(FindUnder(mInputBox.get(), "B_InputCancel"), "B_InputCancel", 0);
}

void UI_PotentialTable::OnLoadComplete() {
    // The panels collect their widgets here, before the first showing uses them.
    mTree.bind(*this);
    mBar.bind(*this);
    mSkill.bind(*this);
    mNameBox.bind(*this);
    // A tap on the empty table area clears the selection.
    AddBtnEvent(FindUnder(LayoutRoot(), "DragBox"), "B_ClickTable", 0);
}

void UI_PotentialTable::OnShow(bool isShow) {
    // Pinching needs two touches, so multi-touch is on only while the screen is shown. It comes
    // before the data check, and hiding turns it off even after a data error.
    engine::device::device().setMultiTouch(isShow);
    if (!isShow) return;
    if (!SetData()) return;
    SetPotentialTable();
    SetUI();
}

void UI_PotentialTable::onDestroy() {
    // Covers a screen destroyed while still visible, which would otherwise leave multi-touch on
    // for the rest of the game.
    if (Visible()) engine::device::device().setMultiTouch(false);
    mTree.mNodeDic.clear();
    mTree.mGroupObjAy.clear();
    UISingleton<UI_PotentialTable>::onDestroy();
}

// Holds each handler name passed as a string to AddBtnEvent; renaming a handler means changing
// both the string and this list.
ENGINE_METHODS(UI_PotentialTable, B_Node, B_Unlock, B_ResetNode, B_SwitchTable, B_ShowInputBox, B_InputOK,
               B_InputCancel, B_ClickTable, I_TableNameInput)
