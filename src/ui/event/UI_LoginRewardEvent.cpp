/*
 * Shows one queued login reward entry per opening, as an event calendar of days or as a plain list
 * of items. OnShow takes the front entry from the queue in GData, looks up its data and picks one
 * of the two roots by its kind. Both paths clone icons from a hidden template, fill them and
 * record them in mRewardObjList, which is emptied before each refill and on destruction. The OK
 * and close buttons hand over to GFunction::CheckLoginReward.
 */
#include "ui/event/UI_LoginRewardEvent.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "data/GTexts.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/TweenComponents.h"
#include "present/AudioSys.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/EventTexts.h"
#include "ui/kit/WidgetFind.h"

#include <algorithm>
#include <string>

namespace UI_LoginRewardEvent_cpp {

// Item kind that makes OpenNormal list the contents of the bag instead of the package item itself.
constexpr std::uint8_t kLuckyBagKind = 8;

// The icon's day-just-collected animation: on for the day just collected, off (and at rest) for every other.
void Animate(engine::UITweener* tween, bool on) {
    if (!tween) return;
    tween->setEnabled(on);
    if (!on) return;
    // Rewinding first makes the tween run from its start, wherever it stood before.
    tween->resetToBeginning();
    tween->playForward();
}

}  // namespace UI_LoginRewardEvent_cpp

// Icon centres for 7, 8, 9 and 10 days, in that order. Within a layout the entries follow the
// days, row by row with x rising, so entry k belongs to day k + 1. A new layout needs
// EventLayoutOf to be changed with it.
const std::array<std::vector<engine::Vec2>, 4>& UI_LoginRewardEvent::EVENT_OBJ_POS() {
    static const std::array<std::vector<engine::Vec2>, 4> positions{{
        {{-225, 140}, {-75, 140}, {75, 140}, {225, 140}, {-180, -140}, {0, -140}, {180, -140}},
        {{-225, 140}, {-75, 140}, {75, 140}, {225, 140}, {-225, -140}, {-75, -140}, {75, -140}, {225, -140}},
        {{-180, 210}, {0, 210}, {180, 210}, {-180, 0}, {0, 0}, {180, 0}, {-180, -210}, {0, -210}, {180, -210}},
        {{-225, 210},
         {-75, 210},
         {75, 210},
         {225, 210},
         {-225, 0},
         {-75, 0},
         {75, 0},
         {225, 0},
         {-75, -210},
         {75, -210}},
    }};
    return positions;
}

int UI_LoginRewardEvent::EventLayoutOf(std::size_t days) {
    // Seven days or fewer give 0, 8 gives 1, 9 gives 2, and 10 or more give 3. The test before the
    // subtraction matters because days is unsigned: 5 - 7 would wrap to a huge value and pick the
    // last layout.
    return static_cast<int>(std::min<std::size_t>(days > 7 ? days - 7 : 0, 3));
}

void UI_LoginRewardEvent::OnLoadComplete() {
    mNormalRoot = FindInLayout("Normal");
    mEventRoot = FindInLayout("Event");
    mNormalTitle = FindUnder<engine::Label>(mNormalRoot.get(), "TopLabel");
    mNormalTexture = FindUnder<engine::TextureWidget>(mNormalRoot.get(), "Texture");
    mNormalTemplate = FindUnder(FindUnder(mNormalRoot.get(), "RewardList"), "Grp");
    mEventTitle = FindUnder<engine::Label>(mEventRoot.get(), "Top_Label");
    mEventMsg = FindUnder<engine::Label>(mEventRoot.get(), "L_Msg");
    mEventTexture = FindUnder<engine::TextureWidget>(mEventRoot.get(), "Texture");
    mEventTemplate = FindUnder(FindUnder(mEventRoot.get(), "SettlementReward"), "CardObject");
    // The templates stay hidden and serve only as sources for CloneIcon; the clones are activated
    // once they are filled.
    SceneObjectUtil::SetGobjActive(mNormalTemplate, false);
    SceneObjectUtil::SetGobjActive(mEventTemplate, false);
    BindClick(FindUnder(mNormalRoot.get(), "B_Close"), &UI_LoginRewardEvent::ClickedOk);
    BindClick(FindUnder(mEventRoot.get(), "B_Ok"), &UI_LoginRewardEvent::ClickedOk);
}

void UI_LoginRewardEvent::OnShow(bool isShow) {
    if (isShow) OpenEventReward();
}

void UI_LoginRewardEvent::onDestroy() {
    ClearIcons();
    UISingleton<UI_LoginRewardEvent>::onDestroy();
}

void UI_LoginRewardEvent::ClickedOk(engine::SceneObject*) { GFunction::CheckLoginReward(); }

void UI_LoginRewardEvent::OpenEventReward() {
    // The chain never shows this window without an entry; a show without one has nothing to draw, and a window with
    // no content would leave only its OK: it goes on along the chain instead.
    if (GData::mLoginRewardEvent.empty()) {
        engine::log(engine::LogLevel::Warning, typeName(), "shown with no event entry queued");
        CloseAndDestroy();
        return;
    }
    // The entry is copied into mEvent before pop removes it from the queue, since OpenEvent still
    // needs its day. Each show therefore uses up one entry.
    mEvent = GData::mLoginRewardEvent.front();
    GData::mLoginRewardEvent.pop();
    const TLoginEventData data = GFunction::GetEventRewardData(mEvent.eventID);
    if (data.getKind == EVENT_KIND)
        OpenEvent(data);
    else
        OpenNormal(data);
    if (AudioSys::IsExist()) AudioSys::Inst()->PlaySound(SOUND_OPEN);
}

void UI_LoginRewardEvent::SetBackground(engine::TextureWidget* texture, const TLoginEventData& data) {
    if (!texture) return;
    if (data.bgPicID.empty()) {
        texture->object().setActive(false);
        return;
    }
    // An earlier entry without a picture may have hidden the widget, so it is turned on again
    // before the load starts.
    texture->object().setActive(true);
    FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(texture, engine::text::toUtf8(data.bgPicID.view())),
                                       nullptr, this, 0.0f, false);
}

// Destroys the clones still alive, then drops the list. Running it before new icons are made keeps
// those of the previous entry from staying on screen beneath them.
void UI_LoginRewardEvent::ClearIcons() {
    for (const engine::Ref<engine::SceneObject>& icon : mRewardObjList)
        if (engine::SceneObject* obj = icon.get()) engine::scene::destroy(obj);
    mRewardObjList.clear();
}

engine::SceneObject* UI_LoginRewardEvent::CloneIcon(engine::SceneObject* templ, engine::Vec2 at) {
    if (!templ) return nullptr;
    // The clone goes under the template's own parent, so the layout coordinates are read in the
    // same space as the template's.
    engine::SceneObject* obj = engine::scene::instantiate(
        *templ, templ->transform().parent() ? &templ->transform().parent()->object() : nullptr);
    obj->transform().setLocalPosition({at.x, at.y, 0.0f});
    obj->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    // Recording the clone here is what lets ClearIcons destroy it later; an icon made any other
    // way would be left behind.
    mRewardObjList.emplace_back(obj);
    return obj;
}

void UI_LoginRewardEvent::OpenEvent(const TLoginEventData& data) {
    SceneObjectUtil::SetGobjActive(mNormalRoot, false);
    SceneObjectUtil::SetGobjActive(mEventRoot, true);
    if (engine::Label* title = mEventTitle.get()) title->setText(data.titleName.str());
    if (engine::Label* msg = mEventMsg.get())
        msg->setText(GTexts::GetFormatCommStr(EventTexts::LoginEventDates, data.startDate.Year + 2000,
                                              data.startDate.Month, data.startDate.Day, data.endDate.Year + 2000,
                                              data.endDate.Month, data.endDate.Day));
    SetBackground(mEventTexture.get(), data);
    const std::size_t n = data.packList.size();
    // With fewer than seven days the seven-day layout is used and its last positions stay empty.
    const std::vector<engine::Vec2>& positions = EVENT_OBJ_POS()[static_cast<std::size_t>(EventLayoutOf(n))];
    ClearIcons();
    // The layouts hold ten days at most; the days past them have no place and are left out, said once in the log.
    if (n > positions.size())
        engine::log(engine::LogLevel::Warning, typeName(),
                    "event " + std::to_string(data.eventID) + " has " + std::to_string(n) + " days, shown " +
                        std::to_string(positions.size()));
    for (std::size_t k = 0; k < std::min(n, positions.size()); ++k) {
        engine::SceneObject* icon = CloneIcon(mEventTemplate.get(), positions[k]);
        // A null icon means the template is missing, which holds for every later day too, so the
        // loop ends.
        if (!icon) return;
        const int dayNum = static_cast<int>(k) + 1;
        icon->setName("CardObject_" + std::to_string(dayNum));
        if (engine::Label* day = FindUnder<engine::Label>(icon, "L_Day"))
            day->setText(engine::text::format(u"{0}", dayNum));
        engine::SceneObject* get = FindUnder(icon, "Get");
        // With mEvent.day at 3, days 1 to 3 show the Get mark, but only day 3 plays the tweens and
        // the particle effect; day 4 onward shows neither.
        const bool isNew = dayNum == mEvent.day;
        if (get) get->setActive(mEvent.day >= dayNum);
        UI_LoginRewardEvent_cpp::Animate(ComponentOf<engine::TweenScale>(icon), isNew);
        UI_LoginRewardEvent_cpp::Animate(ComponentOf<engine::TweenScale>(get), isNew);
        UI_LoginRewardEvent_cpp::Animate(ComponentOf<engine::TweenAlpha>(get), isNew);
        if (engine::SceneObject* effect = FindUnder(get, "Particle System")) effect->setActive(isNew);
        const TPackage package = GFunction::GetPackageData(data.packList[k]);
        GFunction::SetReward(icon, package.item, true, false, false, false, false);
        // Activation comes last, so the icon appears with its day, mark and reward already set.
        icon->setActive(true);
    }
}

// Only the first package in the list is used here. An empty list still shows the title and
// background, with no icons.
void UI_LoginRewardEvent::OpenNormal(const TLoginEventData& data) {
    SceneObjectUtil::SetGobjActive(mNormalRoot, true);
    SceneObjectUtil::SetGobjActive(mEventRoot, false);
    if (engine::Label* title = mNormalTitle.get()) title->setText(data.titleName.str());
    SetBackground(mNormalTexture.get(), data);
    std::vector<TCommItemData> items;
    if (!data.packList.empty()) {
        const TPackage package = GFunction::GetPackageData(data.packList[0]);
        if (package.item.itemKind == UI_LoginRewardEvent_cpp::kLuckyBagKind) {
            // For a bag, the first item parameter is the id of the bag to look up.
            const TLuckyBagData bag = GFunction::GetLuckyBagData(static_cast<std::uint16_t>(package.item.itemPraAy[0]));
            for (const TCommItemData& item : bag.luckyBagContentAy)
                if (item.itemKind != 0) items.push_back(item);
        } else {
            items.push_back(package.item);
        }
    }
    ClearIcons();
    // Items beyond the fixed positions are dropped, here without a log line.
    for (std::size_t k = 0; k < std::min(items.size(), NORMAL_OBJ_POS.size()); ++k) {
        engine::SceneObject* icon = CloneIcon(mNormalTemplate.get(), NORMAL_OBJ_POS[k]);
        if (!icon) return;
        icon->setName("Grp_" + std::to_string(k + 1));
        GFunction::SetReward(icon, items[k], true, false, false, false, false);
        icon->setActive(true);
    }
}
