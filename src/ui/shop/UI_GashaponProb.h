#pragma once

#include "data/TShopData.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The published draw rates of one machine: each rarity's total, the pick-ups, then every card under its rarity,
// computed here from the machine's weights (units of 0.0001 %).
class UI_GashaponProb : public UISingleton<UI_GashaponProb> {
    ENGINE_COMPONENT(UI_GashaponProb, engine::Component)

public:
    static constexpr float PROB_OBJ_HEIGHT = -48.0f;
    static constexpr const char16_t* PROB_SHOW_FORMAT = u"{0:F3}%";
    inline static const std::array<const char*, 5> RARE_SPRITE_NAME{"UI_058", "UI_057", "UI_049", "UI_048", "UI_047"};

    void OpenUI(std::uint16_t gachaID) {
        mGachaID = gachaID;
        Show(true);
    }
    void CloseUI(engine::SceneObject* = nullptr) { CloseAndDestroy(); }
    std::uint16_t GachaID() const { return mGachaID; }

    // Weight totals and the cards sharing each rarity's remaining weight, indexed by rarity - 1 (1 to 6).
    struct Rates {
        std::array<std::int64_t, 6> total{};
        std::array<std::int64_t, 6> remain{};
        std::array<std::int32_t, 6> count{};
    };
    static Rates CalculateProb(const TGachaMachine& machine, const TGachaProb& prob);
    // A card's rate in percent: its own weight, else its rarity's share; 0 for a rarity outside 1 to 6.
    static double CardRate(const TGachaMachine& machine, const TGachaProb& prob, const Rates& rates,
                           std::uint16_t cardID);
    static std::u16string RateText(double percent);

    // What the list shows, top to bottom, for tests and roads.
    struct Row {
        enum Kind { Rarity, PickUpTitle, PickUp, Heading, Card, Info } kind;
        std::int32_t rarity;
        std::uint16_t cardID;
        std::u16string text;
        float y;
    };
    const std::vector<Row>& Rows() const { return mRows; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    void ShowUI();
    engine::SceneObject* PooledRow(std::vector<engine::Ref<engine::SceneObject>>& pool, std::size_t i,
                                   engine::SceneObject* templ);

    engine::Ref<engine::Label> mProbTitle, mProbGachaName, mProbInfo;
    std::array<engine::Ref<engine::Label>, 5> mProbStarLabel;
    engine::Ref<engine::SceneObject> mProbPickUpTitle, mProbPickUpObj, mProbNormalObj, mScrollView;
    std::array<engine::Ref<engine::SceneObject>, 5> mProbRareObj;
    std::vector<engine::Ref<engine::SceneObject>> mProbPickUpObjList, mProbNormalObjList;
    std::vector<Row> mRows;
    std::uint16_t mGachaID = 0;
};
