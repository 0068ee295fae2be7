#pragma once

#include "data/TBattleCharData.h"
#include "data/TCharacterData.h"
#include "data/TGrowthReplies.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class PacketData;
namespace engine {
class InputField;
class Label;
class ParticleSystem;
class Panel;
class ScrollView;
class SceneObject;
class Sprite;
}  // namespace engine

// A card's potential tree: its groups around a disc, each group's nodes on rings by layer, lines to the nodes each
// one needs. In the editable view nodes are unlocked with points, and the card's tables are reset, renamed,
// expanded and switched through the game server; the read views show a table as it stands.
class UI_PotentialTable : public UISingleton<UI_PotentialTable> {
    ENGINE_COMPONENT(UI_PotentialTable, engine::Component)

public:
    enum class ETableViewType : std::int32_t {
        NONE = 0,
        SET_TYPE = 1,
        SELF_VIEW_TYPE = 2,
        FRIEND_VIEW_TYPE = 3,
        COLLECT_TYPE = 4
    };

    // The name under which a node's object is made, followed by its id.
    static constexpr const char* NODE_STR = "node_";

    // One node of the drawn tree.
    struct TPotentialNode {
        engine::Ref<engine::SceneObject> nodeObj;
        engine::Ref<engine::SceneObject> openEff;
        engine::Ref<engine::Sprite> nodeSkill;
        engine::Ref<engine::Sprite> nodeBg;
        std::vector<engine::Ref<engine::Sprite>> lineList;
        std::vector<std::uint8_t> lineTargets;
        std::uint8_t nodeState = 0;

        std::uint8_t GroupID() const;
        std::uint8_t NodeID() const;
        void SetPos(const engine::Vec3& pos);
        void SetLine(const engine::Vec3& targetPos, std::uint8_t targetNodeID);
        void SetState(std::uint8_t state, bool isResetTable);
        void SetSkillIcon(const TPotentialNodeData& data);
    };

    // ---- entry points ----
    void OpenPotential(TCharacterData charData);
    void OpenViewPotential(TCharacterData charData);
    void OpenFriendPotential(TPotentialInfo potentialInfo, std::uint16_t cardID);
    void OpenCollectPotential(std::vector<std::uint8_t> groupID);
    // The page's close action: sends the switch of the table in use when the shown one differs, then goes.
    void ClosePotential();

    // ---- the server's answers ----
    void ReceiveTableData(const TCharPotentialData& data);
    void ReceiveSetTableName(const TCharPotentialData& data);
    void ReceiveResetTable(const TCharPotentialData& data);
    void ReceiveExpansionTable(const TCharPotentialData& data);
    // An edit's answer, by its kind.
    void ReceiveEdited(const TPotentialEdited& edited);
    // The server refused the unlock: the node that was set before sending is locked again.
    void ReceiveUnlockRefused();

    // ---- handlers ----
    void B_Node(engine::SceneObject* node);
    void B_Unlock();
    void B_ResetNode();
    void B_SwitchTable(engine::SceneObject* clickObj);
    void B_ShowInputBox();
    void B_InputOK();
    void B_InputCancel();
    void B_ClickTable();
    void I_TableNameInput();

    // ---- rules, for the screen and its tests ----
    // Where node j (1-based) of n on layer L of group index t sits.
    static engine::Vec3 NodePosition(std::int32_t t, std::int32_t j, std::int32_t n, std::int32_t layer);
    // The line's rotation (degrees) from a node to a target, as drawn before its pivot moves.
    static float LineAngle(const engine::Vec3& node, const engine::Vec3& target);
    // The line's drawn width from its distance and its rotation read back in [0, 360).
    static std::int32_t LineWidth(float distance, float rotation);
    static std::int64_t ResetCost(std::int32_t usePoint);
    static std::int32_t ExpandCost(std::int32_t tableIdx);
    // The name input as submitted: line feeds off both ends, at most 8 code units.
    static std::u16string CutName(std::u16string text);
    // The node-state words of a table over the groups (a group missing from the card sends 0).
    static std::array<std::uint16_t, 3> NodeWords(const TPotentialInfo& info,
                                                  const std::vector<TPotentialTableData>& tables);

    // ---- zoom ----
    void SetTableSize(float v);
    void UpdateTableSize(float delta);

    // ---- read by tests ----
    ETableViewType ViewType() const { return mViewType; }
    bool IsDataError() const { return mIsDataError; }
    bool IsUnlocking() const { return mIsUnlocking; }
    std::uint8_t NowTableIdx() const { return mNowTableIdx; }
    std::int32_t UsePoint() const { return mUsePoint; }
    std::int32_t NowPoint() const { return mNowPoint; }
    float Scale() const { return mTree.mUpdateScale; }
    const TPotentialNode* Node(std::uint8_t groupID, std::uint8_t nodeID) const;
    const TCharPotentialData& PotentialData() const { return mCharPotentialData; }
    // The last answer told and its record.
    std::string_view LastAnswer() const { return mLastAnswer; }
    const TCharPotentialData& LastData() const { return mLastData; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;
    void update() override;

private:
    void Open(ETableViewType type);
    bool SetData();
    void SetPotentialTable();
    void ClearTree();
    void SetNodePos(std::size_t t);
    void SetNodeLine(std::size_t t);
    void SetAllNodeState();
    void SetUI();
    void SetSkillInfo(std::uint8_t groupID, std::uint8_t nodeID);
    void ResetSelectNode();
    void UpdateTable();
    void SetSwitchBtn();
    void SetTableName();
    void SetPointState();
    void RecomputePoints();
    void StoreData(const TCharPotentialData& data);
    const TPotentialInfo* ShownTable() const;
    TPotentialNode* SelectedNode();
    const TPotentialNodeData* NodeData(std::uint8_t groupID, std::uint8_t nodeID) const;
    bool CanUnlock(std::uint8_t groupID, std::uint8_t nodeID) const;
    void SendTableRequest(std::uint8_t sub, std::uint8_t tableNumber, const std::u16string* name, bool withWords);
    void PinchFrame();

    std::string_view mLastAnswer;
    TCharPotentialData mLastData{};
    ETableViewType mViewType = ETableViewType::NONE;
    TCharacterData mCharData;
    std::uint16_t mFriendCardID = 0;
    std::vector<std::uint8_t> mGroupIDAy;
    TCharPotentialData mCharPotentialData;
    std::vector<TPotentialInfo> mPotentialInfoAy;
    std::vector<TPotentialTableData> mTableData;
    std::uint8_t mNowTableIdx = 0;
    std::uint8_t mTempTableIdx = 0;
    std::int32_t mUsePoint = 0;
    std::int32_t mNowPoint = 0;
    std::uint8_t mSelectGroup = 0;
    std::uint8_t mSelectNodeID = 0;
    bool mIsDataError = false;
    bool mIsUnlocking = false;
    bool mIsResetTable = false;

    // The tree under the scroll: its root and backdrop, the node and line templates, the selection and unlock
    // effects, the groups and nodes made from the tables, and the zoom with the last two touches of a pinch. bind()
    // finds them and hides the unlock effect and the templates.
    struct TreePanel {
        engine::Ref<engine::ScrollView> mScrollView;
        engine::Ref<engine::SceneObject> mTableRoot;
        engine::Ref<engine::SceneObject> mTableBG;
        engine::Ref<engine::SceneObject> mNodeTemplate;
        engine::Ref<engine::SceneObject> mLineTemplate;
        engine::Ref<engine::SceneObject> mSelectEff;
        engine::Ref<engine::SceneObject> mUnlockEff;
        std::vector<engine::Ref<engine::SceneObject>> mGroupObjAy;
        std::unordered_map<std::uint8_t, std::vector<TPotentialNode>> mNodeDic;
        float mUpdateScale = 1.0f;
        engine::Vec2 mOldTouchPosA;
        engine::Vec2 mOldTouchPosB;
        void bind(UI_PotentialTable& screen);
    };

    // The points spent and left, the table's name, the reset button and the three table switches. bind() finds them
    // and binds the name, the reset and the switches to the screen's handlers.
    struct BarPanel {
        engine::Ref<engine::SceneObject> mUsePointObj;
        engine::Ref<engine::SceneObject> mNowPointObj;
        engine::Ref<engine::Label> mUsePointL;
        engine::Ref<engine::Label> mNowPointL;
        engine::Ref<engine::SceneObject> mTableNameObj;
        engine::Ref<engine::Label> mTableNameL;
        engine::Ref<engine::SceneObject> mResetBtn;
        std::array<engine::Ref<engine::SceneObject>, 3> mSwitchBtns{};
        void bind(UI_PotentialTable& screen);
    };

    // The selected node's skill: its name, text, cost and condition, and the unlock button bound to B_Unlock.
    struct SkillPanel {
        engine::Ref<engine::SceneObject> mSkillPanel;
        engine::Ref<engine::Label> mSkillNameL;
        engine::Ref<engine::Label> mSkillTextL;
        engine::Ref<engine::Label> mCostL;
        engine::Ref<engine::Label> mCondL;
        engine::Ref<engine::SceneObject> mUnlockBtn;
        void bind(UI_PotentialTable& screen);
    };

    // The box that renames the table: its input (cut on submit) and its two buttons.
    struct NameBoxPanel {
        engine::Ref<engine::SceneObject> mInputBox;
        engine::Ref<engine::InputField> mNameInput;
        void bind(UI_PotentialTable& screen);
    };

    TreePanel mTree;
    BarPanel mBar;
    SkillPanel mSkill;
    NameBoxPanel mNameBox;
    ReplyFollow<UI_PotentialTable, TPotentialUnlockRefused> mUnlockRefusedFollow{
        this, [](UI_PotentialTable& s, const TPotentialUnlockRefused&) { s.ReceiveUnlockRefused(); },
        EFollowWhen::Shown};
    ReplyFollow<UI_PotentialTable, TPotentialEdited> mEditedFollow{this, &UI_PotentialTable::ReceiveEdited,
                                                                   EFollowWhen::Shown};
};
