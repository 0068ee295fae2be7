// The guild screen's facility page: one box per facility with its level, values and the coins it still needs,
// and the contribution panel with its stepped slider, its plus and minus buttons and their long press.

#include "ui/social/UI_Guild.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/tasks/Wait.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "rules/GFunction.h"
#include "rules/texts/GuildTexts.h"
#include "ui/common/Com_LongClick.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace UI_Guild_Base_cpp {

// Box id sits at y = 440 - 240 * (id - 1) inside the list, so facilities 1 to 4 land at 440, 200,
// -40 and -280.
constexpr float BUILD_INIT_POS_Y = 440.0f;
constexpr float BUILD_BOX_SPACING = 240.0f;
// The cap for one contribution. It lies below the int32 limit, so B_ContributionOK can narrow a
// checked amount to 32 bits without loss.
constexpr std::int64_t GUILD_MAX_CONTRIBUTION_MONEY = 1'000'000'000;
// A held button speeds up in stages: past each further 15 counts the step is multiplied by the new
// stage number and by 2, for at most 10 stages. From a step of 1000 it becomes 2000 at count 16,
// 8000 at count 31 and 48000 at count 46.
constexpr int ADD_ONCE_COUNT = 15;
constexpr int ADD_COUNT = 10;
constexpr int ADD_VALUE = 2;
constexpr std::int32_t SE_LVUP = 104;

constexpr int kLongPressTolerance = 80;
constexpr float kLvUpEffectSeconds = 1.0f;

// A whole decimal amount, or nothing for any other text.
std::optional<std::int64_t> ParseAmount(const engine::Ref<engine::Label>& label) {
    const engine::Label* l = label.get();
    // Eighteen characters hold at most 18 digits, which fit an int64, so the sum below needs no
    // overflow check.
    if (!l || l->text().empty() || l->text().size() > 18) return std::nullopt;
    std::int64_t v = 0;
    std::size_t i = 0;
    // A leading minus is read as a sign, so "-5" gives -5 and the caller judges the value; a lone
    // "-" gives nothing.
    const bool negative = l->text()[0] == u'-';
    if (negative) i = 1;
    if (i == l->text().size()) return std::nullopt;
    for (; i < l->text().size(); ++i) {
        const char16_t c = l->text()[i];
        if (c < u'0' || c > u'9') return std::nullopt;
        v = v * 10 + (c - u'0');
    }
    return negative ? -v : v;
}

// The level and the coins still needed of facility id (1 to 4) in the guild record.
std::uint16_t LevelOf(const TGuildData& g, int id) {
    // The array order is the facility id order: base, attack, defence, energy. Any other id gives
    // 0.
    const std::uint16_t levels[] = {g.guildBaseLv, g.guildAtkBaseLv, g.guildDefBaseLv, g.guildEnergyBaseLv};
    return id >= 1 && id <= 4 ? levels[id - 1] : 0;
}
std::int32_t NeedOf(const TGuildData& g, int id) {
    // Same order as in LevelOf. Id 0, which SetBase stores while no facility is chosen, gives a
    // need of 0.
    const std::int32_t needs[] = {g.guildBaseNeedValue, g.guildAtkBaseNeedValue, g.guildDefBaseNeedValue,
                                  g.guildEnergyBaseNeedValue};
    return id >= 1 && id <= 4 ? needs[id - 1] : 0;
}

// Points into the shared table rather than at a copy, so don't keep the pointer across a reload of
// that table. Null means there is no row for the id, and SetBaseData accepts that.
const TGuildFacilityData* FacilityRow(int id) {
    const auto it = GData::mGuildFacilityDataDic.find(static_cast<std::uint8_t>(id));
    return it != GData::mGuildFacilityDataDic.end() ? &it->second : nullptr;
}

// The contribution chosen, in its label and on the slider, whose steps are whole contribution units.
void ShowContribution(const engine::Ref<engine::Label>& label, engine::Slider* slider, std::int64_t amount) {
    kit::SetText(label, engine::text::toString(amount));
    // One step would make the divisor 0, so the slider is left alone below two steps. With 6 steps
    // and 3000 chosen, taking a unit of 1000, the position is 3 / 5 = 0.6. This has to stay the
    // inverse of SliderAmount, because OnMoneySliderChange writes the label from the slider's
    // position.
    if (slider && slider->numberOfSteps >= 2)
        slider->setValue(static_cast<float>(amount / UI_Guild::GUILD_CONTRIBUTION_MONEY) /
                         static_cast<float>(slider->numberOfSteps - 1));
}

}  // namespace UI_Guild_Base_cpp

// ---- boxes ----

UI_Guild::TGuildBase::TGuildBase(engine::SceneObject* aObj) : baseObj(aObj) {
    baseContribution = TButton(aObj, "B_Ok");
    baseNameL = FindUnder<engine::Label>(aObj, "L_BuildingName");
    baseInfoL = FindUnder<engine::Label>(aObj, "L_Info");
    baseNowValueL = FindUnder<engine::Label>(aObj, "L1");
    baseNextValueL = FindUnder<engine::Label>(aObj, "L2");
    baseNextInfoL = FindUnder<engine::Label>(aObj, "L_Next");
    baseLvUpEff = FindUnder(aObj, "EF30019");
    // The effect starts hidden; ShowLvUpEff switches it on for a moment when it is run.
    SceneObjectUtil::SetGobjActive(baseLvUpEff, false);
}

// Facilities 2 and 3 keep their values in hundredths of a percent, the others as plain whole
// numbers. The text carries no unit; SetBaseData adds the percent sign.
std::u16string UI_Guild::FacilityValueText(int buildIdx, std::uint16_t value) {
    if (buildIdx != 2 && buildIdx != 3) return engine::text::toString(value);
    // The shortest form that reads back as the same float: 1250 is "12.5", 1500 is "15".
    const float hundredths = static_cast<float>(value) / 100.0f;
    // The largest input, 65535, gives "655.35", so 32 characters are ample and the error code of
    // to_chars is not looked at. The digits are ASCII, so each char widens directly to char16_t.
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, hundredths).ptr;
    return std::u16string(buf, end);
}

// Fills one box from its table row and the guild record. Entry n - 1 of facilityParm1 belongs to
// level n. With 10 entries, level 3 shows entries 2 and 3, level 10 shows entry 9 alone, and level
// 0 shows entry 0 on both sides.
void UI_Guild::TGuildBase::SetBaseData(const TGuildFacilityData* gFacilityData, const TGuildData& gData, int buildIdx) {
    if (buildIdx < 1 || buildIdx > GUILD_FACILITY_COUNT) return;
    const std::u16string name = GFunction::GetCommStr(GuildTexts::FacilityNames[buildIdx - 1]);
    const std::uint16_t level = UI_Guild_Base_cpp::LevelOf(gData, buildIdx);
    // A missing row counts as a table with no levels, so the one test for top == 0 below covers
    // both cases.
    const std::size_t top = gFacilityData ? gFacilityData->facilityParm1.size() : 0;
    // A level the table does not hold is the server's word: one above the top shows as the top, level 0 shows the
    // first level's value, and without a table row the values stay empty.
    const bool atTop = top > 0 && level >= top;
    if (atTop) {
        baseContribution.IsShowBtn(false);
        kit::SetText(baseNameL, name + GFunction::GetCommStr(GuildTexts::TopLevel));
        kit::SetText(baseNextInfoL, u"");
    } else {
        kit::SetText(baseNameL, name + engine::text::toString(level));
        kit::SetText(baseNextInfoL, GFunction::GetCommStr(GuildTexts::CoinsNeeded) +
                                        engine::text::toString(UI_Guild_Base_cpp::NeedOf(gData, buildIdx)));
    }
    kit::SetText(baseInfoL, GFunction::GetCommStr(GuildTexts::FacilityInfos[buildIdx - 1]));
    // This return must come before the lines below: they dereference the row, which may be null
    // here, and top - 1 would wrap round to a huge index.
    if (top == 0) {
        kit::SetText(baseNowValueL, u"");
        kit::SetText(baseNextValueL, u"");
        return;
    }
    const auto& values = gFacilityData->facilityParm1;
    const std::size_t nowIdx = std::min<std::size_t>(level > 0 ? level - 1u : 0u, top - 1);
    // The level itself is the index of the next level's value, since the entries count from 0. The
    // min keeps it on the last entry at the top.
    const std::size_t nextIdx = std::min<std::size_t>(level, top - 1);
    const std::u16string now = FacilityValueText(buildIdx, values[nowIdx]);
    const std::u16string next = FacilityValueText(buildIdx, values[nextIdx]);
    const bool percent = buildIdx == 2 || buildIdx == 3;
    const std::u16string unit = percent ? u"%" : u"";
    kit::SetText(baseNowValueL, atTop ? now + unit : now + unit + u" >>");
    kit::SetText(baseNextValueL, atTop ? u"" : next + unit);
}

// The box is taken by value, so the coroutine frame holds its own copy and does not depend on the
// page's array while it waits.
FrameTask UI_Guild::TGuildBase::ShowLvUpEff(TGuildBase box) {
    engine::Ref<engine::SceneObject> eff = box.baseLvUpEff;
    if (!eff) co_return;
    eff->setActive(true);
    if (AudioSys::IsExist()) AudioSys::Inst()->PlaySound(UI_Guild_Base_cpp::SE_LVUP);
    co_yield engine::seconds(UI_Guild_Base_cpp::kLvUpEffectSeconds);
    // The object may have gone during the wait, so the reference is asked again instead of using a
    // pointer from before the yield.
    if (engine::SceneObject* e = eff.get()) e->setActive(false);
}

// ---- the page ----

void UI_Guild::SetBase() {
    // The page starts with the contribution panel closed and no facility chosen;
    // B_OpenContribution sets the choice.
    SceneObjectUtil::SetGobjActive(mContribution.mContributionUI, false);
    mContribution.mChooseFacilityIdx = 0;
    engine::SceneObject* sample = mFacilities.mBuildSample.get();
    engine::SceneObject* list = mFacilities.mList.get();
    // One copy serves all four boxes. Without a guild record a default one is used, so the page is
    // still filled.
    const TGuildData guild = GData::mSelfGuildData ? *GData::mSelfGuildData : TGuildData{};
    for (int id = 1; id <= GUILD_FACILITY_COUNT; ++id) {
        TGuildBase& box = mFacilities.mGuildBase[static_cast<std::size_t>(id - 1)];
        // A box is cloned from the sample the first time and afterwards just refilled, so SetBase
        // can run again on each visit without adding boxes.
        if (!box.baseObj) {
            if (!sample || !list) return;
            engine::SceneObject* obj = engine::scene::instantiate(*sample, list);
            // The name carries the facility id: B_OpenContribution reads it back from the clicked
            // button's parent. Renaming the box, or putting another object between box and button,
            // breaks that link.
            obj->setName(std::to_string(id));
            // OnShow puts the sample away, so the clone has to be switched on itself.
            obj->setActive(true);
            box = TGuildBase(obj);
        }
        box.SetBaseData(UI_Guild_Base_cpp::FacilityRow(id), guild, id);
        if (engine::SceneObject* obj = box.baseObj.get())
            obj->transform().setLocalPosition({0.0f,
                                               UI_Guild_Base_cpp::BUILD_INIT_POS_Y -
                                                   UI_Guild_Base_cpp::BUILD_BOX_SPACING * static_cast<float>(id - 1),
                                               0.0f});
        BindClick(box.baseContribution.mBtnObj.get(), &UI_Guild::B_OpenContribution);
    }
}

void UI_Guild::SetFacilityData() {
    const TGuildData guild = GData::mSelfGuildData ? *GData::mSelfGuildData : TGuildData{};
    // The labels stand in facility id order and must match FacilityNames and LevelOf, since one id
    // indexes all three.
    const engine::Ref<engine::Label>* labels[] = {&mMainPage.mGuildBaseL, &mMainPage.mGuildAtkBaseL,
                                                  &mMainPage.mGuildDefBaseL, &mMainPage.mGuildEnergyBaseL};
    for (int id = 1; id <= GUILD_FACILITY_COUNT; ++id) {
        const std::u16string level = GFunction::ChkIsFacilityLvMax(static_cast<std::uint8_t>(id), guild)
                                         ? GFunction::GetCommStr(GuildTexts::TopLevel)
                                         : engine::text::toString(UI_Guild_Base_cpp::LevelOf(guild, id));
        kit::SetText(*labels[id - 1], GFunction::GetCommStr(GuildTexts::FacilityNames[id - 1]) + level);
    }
}

void UI_Guild::B_OpenContribution(engine::SceneObject* aObj) {
    const engine::SceneObject* box = aObj ? aObj->parent() : nullptr;
    if (!box) return;
    const std::string& name = box->name();
    int id = 0;
    // The whole name must be a number from 1 to 4: "3" is taken, while "3a", "5" and an empty name
    // are ignored.
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
    if (ec != std::errc() || end != name.data() + name.size() || id < 1 || id > GUILD_FACILITY_COUNT) return;
    // The choice is stored first because SetContribution looks up the need by it, and the panel
    // opens once its texts and slider are set.
    mContribution.mChooseFacilityIdx = id;
    SetContribution();
    OpenOrCloseContribution(true);
}

// One step per whole unit the player can give, plus one for zero. With a unit of 1000, 5500 coins
// and a need of 3000 give 4 steps: 0, 1000, 2000 and 3000. With a need of 10000 the coins limit it
// to 6 steps. A negative need can give a negative count, which SetContribution raises to 0.
int UI_Guild::SliderSteps(std::uint32_t coins, std::int32_t need) {
    if (coins < GUILD_CONTRIBUTION_MONEY) return 0;
    // Compared in 64 bits, because the unsigned coin count can exceed the int32 range.
    const std::int64_t cap = need < 0 ? need : std::min<std::int64_t>(need, coins);
    return static_cast<int>(cap / GUILD_CONTRIBUTION_MONEY + 1);
}

// Turns a position into the nearest multiple of 1000, halves going up. With 6 steps, 0.5 gives
// 2500 and so 3000. With 11 steps, 0.7 held as a float gives about 6999.9999; floor and ceil then
// make 6999 + 1 = 7000, where plain truncation would lose a whole unit.
std::int64_t UI_Guild::SliderAmount(int steps, float position) {
    const double a = static_cast<double>(position) * (static_cast<double>(steps) * 1000.0 - 1000.0);
    const double r = std::fmod(a, 1000.0);
    const double amount =
        r >= 500.0 && r < 1000.0 ? std::floor(a) + std::ceil(1000.0 - r) : std::floor(a) - std::floor(r);
    return static_cast<std::int64_t>(amount);
}

void UI_Guild::SetContribution() {
    const std::uint32_t coins = GData::mRoleData.gameCoin;
    const std::int32_t need =
        GData::mSelfGuildData ? UI_Guild_Base_cpp::NeedOf(*GData::mSelfGuildData, mContribution.mChooseFacilityIdx) : 0;
    // Stays visible just when there is no slider; otherwise the call at the end replaces it with
    // the amount at position 0.
    kit::SetText(mContribution.mContributionValueL, u"1000");
    kit::SetText(mContribution.mInfoL,
                 GFunction::GetFormatCommStr(GuildTexts::ContributionRate, GData::mGuildContribution, 1));
    kit::SetText(mContribution.mSelfMoneyL, GFunction::GetFormatCommStr(GuildTexts::BaseCoins, coins));
    if (engine::Slider* slider = mContribution.mMoneySlider.get()) {
        const int steps = SliderSteps(coins, need);
        slider->numberOfSteps = std::max(steps, 0);
        slider->setValue(0.0f);
        slider->forceUpdate();
    }
    // With less than one unit of coins the slider's collider is off, so it takes no touches.
    if (engine::BoxCollider* c = mContribution.mMoneySliderCollider.get())
        c->setEnabled(coins >= GUILD_CONTRIBUTION_MONEY);
    // Called directly so that the label is right even if setting the position to 0 changed
    // nothing.
    OnMoneySliderChange();
}

void UI_Guild::OnMoneySliderChange() {
    const engine::Slider* slider = mContribution.mMoneySlider.get();
    if (!slider) return;
    kit::SetText(mContribution.mContributionValueL,
                 engine::text::toString(SliderAmount(slider->numberOfSteps, slider->value())));
}

void UI_Guild::B_ContributionValue(engine::SceneObject* aObj) {
    if (!aObj) return;
    const auto read = UI_Guild_Base_cpp::ParseAmount(mContribution.mContributionValueL);
    if (!read) return;
    std::int64_t amount = *read;
    const std::int64_t coins = GData::mRoleData.gameCoin;
    const std::int64_t need =
        GData::mSelfGuildData ? UI_Guild_Base_cpp::NeedOf(*GData::mSelfGuildData, mContribution.mChooseFacilityIdx) : 0;
    // Plus and minus share this handler and are told apart by object name, so the names must match
    // those ContributionPanel::bind looks up.
    if (aObj->name() == "AddButton") {
        if (!GFunction::IsCoinEnough(static_cast<std::uint32_t>(GUILD_CONTRIBUTION_MONEY), nullptr)) return;
        amount += GUILD_CONTRIBUTION_MONEY;
        // Reaching the coins rounds down to whole units: with 5500 coins, a unit of 1000 and 5000
        // chosen, plus gives 6000, which is cut back to 5000.
        if (amount >= coins)
            amount = coins / GUILD_CONTRIBUTION_MONEY * GUILD_CONTRIBUTION_MONEY;
        else if (amount > UI_Guild_Base_cpp::GUILD_MAX_CONTRIBUTION_MONEY)
            amount = UI_Guild_Base_cpp::GUILD_MAX_CONTRIBUTION_MONEY;
        else if (amount > need)
            amount = need;
    } else if (aObj->name() == "ReduceButton") {
        amount = std::max<std::int64_t>(amount - GUILD_CONTRIBUTION_MONEY, 0);
    } else {
        return;
    }
    UI_Guild_Base_cpp::ShowContribution(mContribution.mContributionValueL, mContribution.mMoneySlider.get(), amount);
}

// Called repeatedly while a button is held, with a rising count. The step and its stage live in
// mContribution between calls, and a count below 2 marks a new press and starts them over.
void UI_Guild::Long_ContributionValue(engine::SceneObject* aObj, int aCount) {
    if (!aObj) return;
    if (aCount < 2) {
        mContribution.mRecordAddCount = 0;
        mContribution.mNowAddValue = GUILD_CONTRIBUTION_MONEY;
    }
    const auto read = UI_Guild_Base_cpp::ParseAmount(mContribution.mContributionValueL);
    if (!read) return;
    std::int64_t amount = *read;
    if (mContribution.mRecordAddCount <= UI_Guild_Base_cpp::ADD_COUNT - 1 &&
        aCount > UI_Guild_Base_cpp::ADD_ONCE_COUNT * (mContribution.mRecordAddCount + 1)) {
        ++mContribution.mRecordAddCount;
        mContribution.mNowAddValue =
            mContribution.mNowAddValue * mContribution.mRecordAddCount * UI_Guild_Base_cpp::ADD_VALUE;
    }
    // Run when a limit is hit. The hold count goes on, so if the press lasts, the stages are
    // climbed again at one per call instead of one per 15 counts.
    const auto reset = [this] {
        mContribution.mRecordAddCount = 0;
        mContribution.mNowAddValue = GUILD_CONTRIBUTION_MONEY;
    };
    const std::int64_t coins = GData::mRoleData.gameCoin;
    const std::int64_t need =
        GData::mSelfGuildData ? UI_Guild_Base_cpp::NeedOf(*GData::mSelfGuildData, mContribution.mChooseFacilityIdx) : 0;
    if (aObj->name() == "AddButton") {
        if (!GFunction::IsCoinEnough(static_cast<std::uint32_t>(GUILD_CONTRIBUTION_MONEY), nullptr)) return;
        amount += mContribution.mNowAddValue;
        if (amount >= coins) {
            amount = coins / GUILD_CONTRIBUTION_MONEY * GUILD_CONTRIBUTION_MONEY;
            reset();
        } else if (amount > UI_Guild_Base_cpp::GUILD_MAX_CONTRIBUTION_MONEY) {
            amount = UI_Guild_Base_cpp::GUILD_MAX_CONTRIBUTION_MONEY;
            reset();
        }
        // A separate test rather than another else, so an amount already cut to the coins or the
        // cap is also held to the need.
        if (amount > need) {
            amount = need;
            reset();
        }
    } else if (aObj->name() == "ReduceButton") {
        amount -= mContribution.mNowAddValue;
        if (amount < 0) {
            amount = 0;
            reset();
        }
    } else {
        return;
    }
    UI_Guild_Base_cpp::ShowContribution(mContribution.mContributionValueL, mContribution.mMoneySlider.get(), amount);
}

void UI_Guild::B_ContributionOK(engine::SceneObject*) {
    const auto read = UI_Guild_Base_cpp::ParseAmount(mContribution.mContributionValueL);
    if (!read) return;
    const std::int64_t amount = *read;
    // The range is checked before the casts: a negative amount would turn into a huge unsigned one
    // in the coin check.
    if (amount < 0 || amount > UI_Guild_Base_cpp::GUILD_MAX_CONTRIBUTION_MONEY) return;
    if (!GFunction::IsCoinEnough(static_cast<std::uint32_t>(amount), nullptr)) return;
    // Zero means nothing to give, so the panel closes and no request goes out.
    if (amount < 1) return OpenOrCloseContribution(false);
    auto request = std::make_shared<PacketData>();
    // The facility goes first as one byte, then the amount as an int32. The receiver depends on
    // this order and on these widths.
    request->Push(static_cast<std::uint8_t>(mContribution.mChooseFacilityIdx));
    request->Push(static_cast<std::int32_t>(amount));
    GFunction::SendAndWait(request, 18, 43, false);
}

void UI_Guild::B_ContributionCanel(engine::SceneObject*) { OpenOrCloseContribution(false); }

void UI_Guild::OpenOrCloseContribution(bool isOpen) {
    if (engine::SceneObject* panel = mContribution.mContributionUI.get()) {
        // The panel appears at full size at once, unlike the message editor, which is scaled in.
        panel->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        panel->setActive(isOpen);
    }
    ShowMask(isOpen, mContribution.mContributionUI.get());
}
