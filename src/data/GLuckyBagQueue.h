#pragma once

#include "data/GLookups.h"
#include "data/TCommItemData.h"
#include "data/TLuckyBagOpenData.h"
#include "data/TShopData.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// How a queued bag is opened on the lucky-bag screen: one reward as one large icon, or a package of up to ten.
enum class ELuckyBagShow : std::int32_t { None = 0, LuckyBag = 1, LuckyPackageBag = 2 };

// The rewards waiting to be opened on the lucky-bag screen, oldest first: filled by whoever received them, before
// the screen exists, and drained by the screen one bag a show.
class GLuckyBagQueue {
public:
    GLuckyBagQueue() = delete;
    static constexpr std::size_t PACKAGE_SIZE = 10;

    static void ResetData() {
        mBagContentList.clear();
        mOpenStateList.clear();
        mPicIdList.clear();
    }
    // One reward alone.
    static void AddData(const TCommItemData& bagContent) {
        mBagContentList.push_back({bagContent.Clone()});
        mOpenStateList.push_back(ELuckyBagShow::LuckyBag);
        mPicIdList.push_back(0);
    }
    // The items cut into packages of ten in their order, the last padded with empty items; nothing for none.
    static void AddData(const std::vector<TCommItemData>& bagContent, std::int32_t picId) {
        for (std::size_t start = 0; start < bagContent.size(); start += PACKAGE_SIZE) {
            std::vector<TCommItemData> package(PACKAGE_SIZE);
            for (std::size_t k = 0; k < PACKAGE_SIZE && start + k < bagContent.size(); ++k)
                package[k] = bagContent[start + k].Clone();
            mBagContentList.push_back(std::move(package));
            mOpenStateList.push_back(ELuckyBagShow::LuckyPackageBag);
            mPicIdList.push_back(picId);
        }
    }
    // What one bag the server opened gave: a bag of items, or a lucky bag by its record (its items as packages
    // with the record's picture, or its first item alone); false for an opening that has nothing to show.
    static bool AddOpening(const TLuckyBagOpenData& bag) {
        if (bag.kind == 2) {
            AddData(bag.luckyBagPrizeAy, 0);
            return true;
        }
        if (bag.kind != 1) return false;
        const TLuckyBagData row = GLookups::GetLuckyBagData(bag.luckyBagId);
        if (row.luckyBagType != 0) {
            AddData(bag.luckyBagPrizeAy, row.luckyBagPicId);
            return true;
        }
        // A bag of the first-item kind that gave nothing has nothing to show.
        if (bag.luckyBagPrizeAy.empty()) return false;
        AddData(bag.luckyBagPrizeAy.front());
        return true;
    }

    inline static std::vector<std::vector<TCommItemData>> mBagContentList;
    inline static std::vector<ELuckyBagShow> mOpenStateList;
    inline static std::vector<std::int32_t> mPicIdList;
};
