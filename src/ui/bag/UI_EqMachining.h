#pragma once

#include "data/TEquipment.h"
#include "data/TItem.h"
#include "ui/bag/UI_EqEnhance.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <functional>
#include <string>

class PacketData;

// A decoration the server rolled for an occupied socket: the old bead stays until the player confirms.
struct TPendingDecoration {
    std::uint8_t kind = 0;
    std::int32_t cardIndex = -1;
    std::uint16_t equipID = 0;
    std::uint8_t slot = 0;
    std::uint16_t beadID = 0;
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
};

// The machining screen (decoration, recast, reorder): the choices it keeps across openings and the rules the bag
// and the results share. The results update the bag whether or not the screen is shown; only a shown screen plays
// their effects.
class UI_EqMachining : public UISingleton<UI_EqMachining> {
    ENGINE_COMPONENT(UI_EqMachining, engine::Component)

public:
    static constexpr std::int32_t UIKIND_DECORATION = 0;
    static constexpr std::int32_t UIKIND_WPREORDER = 1;
    static constexpr float BIGSUCCESS_PERCENT = 0.95f;

    // ---- the choices, kept while the screen is closed ----
    inline static std::int32_t mUiKind = UIKIND_DECORATION;
    inline static std::int32_t mDecorationWpIdx = -1;
    inline static std::int32_t mDecorationArIdx = -1;
    inline static std::int32_t mReOrderWpIdx = -1;
    inline static std::int32_t mBeadIdx = -1;
    inline static std::int32_t mNowDecorationIdx = 0;
    static void Reset() { mUiKind = UIKIND_DECORATION; }
    // The home menu's page action.
    void OpenUI() { Show(true); }
    static void SetUIKindDecoration() { mUiKind = UIKIND_DECORATION; }
    static void ResetStatics() {
        mUiKind = UIKIND_DECORATION;
        mDecorationWpIdx = mDecorationArIdx = mReOrderWpIdx = mBeadIdx = -1;
        mNowDecorationIdx = 0;
        mPending = {};
    }
    // The piece the bag chose: the reorder page's weapon, or the decoration page's weapon or armour (the other
    // cleared, the socket back to the first, a bead that does not fit the new piece dropped).
    static void SetEquip(std::int32_t wpIdx, std::int32_t arIdx);
    // The bead the bag chose; only the decoration page takes one.
    static void SetBead(std::int32_t beadIdx) {
        if (mUiKind == UIKIND_DECORATION) mBeadIdx = beadIdx;
    }
    // The chosen piece of the page shown, as the bag holds it now; eqID 0 when there is none.
    static TEquipData GetNowSelEquipData();
    static TItemData GetNowSelBeadItem();

    // ---- rules ----
    // Whether a bead of set-kind mask setKind fits the chosen piece: bit (profession - 1) for a weapon, (armour
    // kind + 4) for armour; every bead passes while no piece is chosen. mBeadSetKindCheck, when set, decides instead.
    static bool CheckBeadSetKind(std::int32_t setKind);
    inline static std::function<bool(std::int32_t)> mBeadSetKindCheck;
    static bool ChkBeadKind();
    // 2 at the maximum, 1 from 95 % of it, else 0; a graded group 1 overrides group 0.
    static std::int32_t DecorationGrade(std::uint16_t beadID, std::uint16_t effVal1, std::uint16_t effVal2);

    static EEqGrowthResult ApplyDecoration(PacketData& msg);
    // result, when given, receives the server's result byte (0 confirmed, 1 declined, 2 error; 255 cut short).
    static EEqGrowthResult ApplyDecorationConfirm(PacketData& msg, std::uint8_t* result = nullptr);
    static EEqGrowthResult ApplyReorder(PacketData& msg);
    void ReceiveDecoration(PacketData& msg);
    void ReceiveDecorationConfirm(PacketData& msg);
    void ReceiveReorder(PacketData& msg);
    // The recast result carries nothing the client uses.
    void ReceiveRecast(PacketData&) {}
    void SetBeadSel() { LogAction("SetBeadSel"); }
    // Releases the input lock taken for a request; the page's buttons follow.
    void SetButton();
    // The new and old values of a decoration that waits for the player's confirmation.
    static const TPendingDecoration& PendingDecoration() { return mPending; }

private:
    void ShowMachiningError();
    inline static TPendingDecoration mPending{};
};
