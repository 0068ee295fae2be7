// The mailbox's gift box: the package list with its expiry, six pooled rows, marking with the bag-room checks, the
// receive panel, the claims (marked, all, one, a self-select lucky bag) and what the player is shown after one.

#include "app/SceneObjectUtil.h"
#include "app/StringUtil.h"
#include "data/GData.h"
#include "data/GLookups.h"
#include "data/GTexts.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/MailTexts.h"
#include "ui/character/UI_Meet.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/shop/UI_LuckyBag.h"
#include "ui/shop/UI_LuckyBagContent.h"
#include "ui/social/MailRowRing.h"
#include "ui/social/UI_Mail.h"
#include "ui/system/UI_SystemSetting.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace UI_Mail_Package_cpp {

using engine::SceneObject;

// The stored number is cast without a check, so a kind the enum does not name passes straight
// through. The switches on it below keep a default branch for that reason.
ECommItmKind KindOf(const TCommItemData& item) { return static_cast<ECommItmKind>(item.itemKind); }

// The two constants share a number but belong to different scales. This one is compared with a bag
// record's luckyBagType, while the next is handed to UI_LuckyBagContent::SetData to pick the view.
// A change to one must not be copied to the other.
constexpr std::uint8_t kSelfSelectBagType = 3;
constexpr std::uint16_t kSelfSelectViewType = 3;

// For a lucky bag, Param(0) holds the bag's id, cut here to 16 bits. For a plain item the same
// slot holds the item id and Param(1) the amount, so test the kind before trusting this lookup.
// The record comes back by value, which matters to callers that keep a reference into it.
TLuckyBagData BagOf(const TCommItemData& item) {
    return GFunction::GetLuckyBagData(static_cast<std::uint16_t>(item.Param(0)));
}

bool IsBag(const TCommItemData& item) {
    return KindOf(item) == ECommItmKind::LuckyBag || KindOf(item) == ECommItmKind::LuckyChar;
}

// The count is the total the bag has to take, not the amount of the latest package, which is why
// marking passes running sums. For characters, weapons and armors the callers give 0 as the item
// id; an id matters for EBagType::Other. With showMsg false the check is asked to stay quiet.
bool Full(EBagType bag, std::int32_t itemId, std::int32_t count, bool showMsg) {
    return GFunction::CheckBagIsFull(bag, nullptr, nullptr, static_cast<std::uint16_t>(itemId), count, showMsg);
}

// The player's skip setting suppresses the view alone. Whatever the caller has put into
// UI_LuckyBag before this call stays there, so the data must be filled first and the view shown
// last.
void ShowLuckyBagUnlessSkipped() {
    if (UI_SystemSetting::MailSkipFlag()) return;
    UI_LuckyBag::Inst()->Show(true);
}

// Builds the caption followed by held and capacity, so 12 cards in a bag for 50 end in "12/50".
// Nothing is clamped: a bag holding more than its capacity shows the larger number first.
std::u16string BagLine(std::int32_t textId, std::size_t held, std::int32_t capacity) {
    return GFunction::GetUIStr(textId) + engine::text::toString(static_cast<std::int64_t>(held)) + u"/" +
           engine::text::toString(capacity);
}

}  // namespace UI_Mail_Package_cpp

// ---- rows ----

void UI_Mail::PackageObject::Bind(engine::SceneObject* root) {
    // The root is stored first because each lookup below searches under it. The names must match
    // the layout's DragObject, from which the rows are made.
    rootObject = root;
    iconObject = FindUnder(rootObject.get(), "CardObject");
    contentObject = FindUnder(rootObject.get(), "Content");
    contentLabel = FindUnder<engine::Label>(rootObject.get(), "L2");
    timeLabel = FindUnder<engine::Label>(rootObject.get(), "L3");
    checkSprite = FindUnder(rootObject.get(), "Check");
    scopeSprite = FindUnder<engine::Sprite>(rootObject.get(), "Sprite");
    // -1 is no list index, so a fresh row stands for no package until an update gives it one.
    currentIndex = -1;
    SceneObjectUtil::SetGobjActive(checkSprite, false);
    if (engine::Sprite* s = scopeSprite.get()) s->object().setActive(false);
}

void UI_Mail::PackageObject::SetCheck(bool isChecked) {
    // The active state is changed just when it differs, so refilling a row while scrolling causes
    // no needless switches. A row without the sprite is passed over.
    if (engine::SceneObject* o = checkSprite.get(); o && o->activeSelf() != isChecked) o->setActive(isChecked);
}

void UI_Mail::PackageObject::SetScope(bool isScoped) {
    if (engine::Sprite* s = scopeSprite.get(); s && s->object().activeSelf() != isScoped)
        s->object().setActive(isScoped);
}

void UI_Mail::PackageListPanel::bind(UI_Mail& screen) {
    // The package root has to be found before the row template and the scroll view, which are
    // searched beneath it. Both tabs use the names DragObject and SlidePanel, so a search from the
    // whole layout could hit the mail tab's widgets.
    mPackageRoot = FindUnder(screen.LayoutRoot(), "Package");
    mOriginalPackageObject = FindUnder(mPackageRoot.get(), "DragObject");
    mPackageScrollView = FindUnder<engine::ScrollView>(mPackageRoot.get(), "SlidePanel");
    mail_rows::BindScroll(mPackageScrollView.get(), mPackageScrollStartPos, mPackageEndObject, screen,
                          &UI_Mail::OnPackageDragStart, &UI_Mail::OnPackageDragEnd);
    // The clicks are bound to two children of a row, not to its root. The handlers then climb one
    // parent to reach the root, whose name carries the list index, so moving either child deeper
    // in the layout would break the taps.
    mail_rows::MakeRows(mOriginalPackageObject.get(), mPackageObjectAy, mPackageOriginalStartPos,
                        [&screen](PackageObject& row) {
                            screen.BindClick(row.iconObject.get(), &UI_Mail::OnClickPackageIcon);
                            screen.BindClick(row.contentObject.get(), &UI_Mail::OnClickPackageContent);
                        });
}

void UI_Mail::ClaimPanel::bind(UI_Mail& screen) {
    mPackageReceivePanel = FindUnder(FindUnder(screen.LayoutRoot(), "Package"), "ReceivePanel");
    mPackageGetSelectedBtn = FindUnder(mPackageReceivePanel.get(), "B01");
    mPackageGetAllBtn = FindUnder(mPackageReceivePanel.get(), "B02");
    mPackageCardCount = FindUnder<engine::Label>(mPackageReceivePanel.get(), "L1");
    mPackageWeaponCount = FindUnder<engine::Label>(mPackageReceivePanel.get(), "L2");
    mPackageEquipCount = FindUnder<engine::Label>(mPackageReceivePanel.get(), "L3");
    screen.BindClick(mPackageGetSelectedBtn.get(), &UI_Mail::OnClickPackageGetSelected);
    screen.BindClick(mPackageGetAllBtn.get(), &UI_Mail::OnClickPackageGetAll);
}

engine::ScrollView* UI_Mail::PackageScrollView() const { return mPackages.mPackageScrollView.get(); }

// ---- the list ----

bool UI_Mail::IsSelfSelectLuckyBag(const TCommItemData& item) {
    // The kind is tested first, so the bag table is asked for an id just when Param(0) really is
    // one. Bags of this type need a choice from the player and therefore stay out of marking and
    // of claim-all.
    return UI_Mail_Package_cpp::KindOf(item) == ECommItmKind::LuckyBag &&
           UI_Mail_Package_cpp::BagOf(item).luckyBagType == UI_Mail_Package_cpp::kSelfSelectBagType;
}

std::u16string UI_Mail::GetExpireTimeString(engine::TimeSpan span) {
    // The units are tried from small to large and the value is rounded down, so the text does not
    // promise more time than is left. 30 seconds gives the under-a-minute text, 90 minutes gives 1
    // hour, and 47 hours gives 1 day. A negative span gives an empty string.
    if (span.totalSeconds() < 0.0) return {};
    if (span.totalMinutes() < 1.0) return GFunction::GetCommStr(CommonTexts::UnderAMinuteLeft);
    const auto whole = [](double v) { return static_cast<std::int64_t>(std::floor(v)); };
    if (span.totalHours() < 1.0)
        return engine::text::format(GFunction::GetCommStr(CommonTexts::MinutesLeft), whole(span.totalMinutes()));
    if (span.totalDays() < 1.0)
        return engine::text::format(GFunction::GetCommStr(CommonTexts::HoursLeft), whole(span.totalHours()));
    return engine::text::format(GFunction::GetCommStr(CommonTexts::DaysLeft), whole(span.totalDays()));
}

void UI_Mail::UpdatePackageTempData() {
    // Rebuilding changes what an index means: expired records are left out, so entry 3 here need
    // not be record 3 in PlayerPackageBox. Claims therefore send idx and serialNum, not the
    // position. Marks made on the old list must be dropped with ResetPackageSelection after a
    // rebuild.
    mPackages.mPackageList.clear();
    const engine::DateTime now = GFunction::GetFixedServerUtcTime();
    for (const TPackageMail& record : GData::PlayerPackageBox) {
        PackageMail p(false);
        p.title = record.titleText;
        p.contents = record.descText;
        p.commonData = record.commonData.Clone();
        p.idx = record.idx;
        p.serialNum = record.serialNum;
        p.sendTime = record.time;
        p.expireTime = record.expireTime;
        // In the record, expireTime is a lifetime counted from sending, and zero or less means the
        // package does not expire. In the list it becomes the time left. A package sent 2 days ago
        // with a lifetime of 7 days gets -2 + 7 = 5 days.
        if (record.expireTime.totalSeconds() <= 0.0) {
            p.isNoExpire = true;
        } else {
            // Counted on spans, which saturate: a hostile span cannot carry the date out of range.
            const engine::TimeSpan left = (record.time - now) + record.expireTime;
            // Exactly zero ticks left still counts as present; the package drops out of the list
            // once the remainder is negative.
            if (left.ticks() < 0) continue;
            p.expireTime = left;
        }
        mPackages.mPackageList.push_back(std::move(p));
    }
}

void UI_Mail::UpdatePackageObject(bool forceUpdate) {
    if (!mIsInitialized) return;
    // The vertical scroll position decides which packages the pooled rows stand for. Without a
    // scroll view it is taken as 0, the same value an untouched list at the origin would give.
    const float y = mPackages.mPackageScrollView ? mPackages.mPackageScrollView->transform().localPosition().y : 0.0f;
    mail_rows::Update(mPackages.mPackageObjectAy, mPackages.mPackageCurrentStartIndex,
                      static_cast<std::int32_t>(mPackages.mPackageList.size()), y, MAIL_OBJECT_GAP,
                      mPackages.mPackageOriginalStartPos, forceUpdate,
                      [this](PackageObject& row, std::int32_t i) { FillPackageRow(row, i); });
}

void UI_Mail::FillPackageRow(PackageObject& row, std::int32_t i) {
    // The index is not checked here; it relies on the row update staying within the list size it
    // was given.
    const PackageMail& p = mPackages.mPackageList[static_cast<std::size_t>(i)];
    if (engine::Label* l = row.contentLabel.get()) l->setText(p.contents);
    // The root's name is the link from a tapped widget back to its package: the click handlers
    // parse it as a number. It must be written on every refill, since a pooled row stands for
    // different packages in turn.
    if (engine::SceneObject* o = row.rootObject.get()) o->setName(std::to_string(i));
    row.SetCheck(p.isChecked);
    if (engine::Label* l = row.timeLabel.get()) {
        // A package without expiry hides the label, and the label must be switched on again when
        // the same row is reused for one that does expire.
        l->object().setActive(!p.isNoExpire);
        if (!p.isNoExpire) l->setText(GetExpireTimeString(p.expireTime));
    }
    UpdatePackageIconObject(row, p.commonData);
}

void UI_Mail::UpdatePackageIconObject(PackageObject& row, const TCommItemData& item) {
    GFunction::SetReward(row.iconObject.get(), item, true, false, false, true, false);
    row.SetScope(UI_Mail_Package_cpp::IsBag(item));
}

void UI_Mail::UpdatePackageScrollObject() {
    UpdatePackageObject(true);
    // The end marker sits one gap past the start for each package, where the next row would go.
    // With 10 packages that is 10 gaps from the first row, and with an empty list it is the first
    // row's own place.
    if (engine::SceneObject* end = mPackages.mPackageEndObject.get())
        end->transform().setLocalPosition(
            mPackages.mPackageOriginalStartPos +
            engine::Vec3{0.0f, MAIL_OBJECT_GAP * static_cast<float>(mPackages.mPackageList.size()), 0.0f});
}

void UI_Mail::ResetPackageScroll(bool isReset) {
    if (engine::SceneObject* end = mPackages.mPackageEndObject.get())
        end->transform().setLocalPosition(
            mPackages.mPackageOriginalStartPos +
            engine::Vec3{0.0f, MAIL_OBJECT_GAP * static_cast<float>(mPackages.mPackageList.size()), 0.0f});
    engine::ScrollView* scroll = mPackages.mPackageScrollView.get();
    if (!scroll) return;
    // A short list, or a caller that asks for it, goes back to the start. A longer list is not
    // repositioned here: it gets a press and an immediate release instead, so a player who claims
    // one package far down is not thrown to the top.
    if (isReset || mPackages.mPackageList.size() <= 4) {
        // Back to where the layout put the list rather than by the content's bounds, which a hidden tab lacks.
        scroll->disableSpring();
        // The move is relative, so the difference between start and present position is passed.
        // The spring is switched off beforehand, or it could go on pulling the list after the
        // move.
        scroll->moveRelative(mPackages.mPackageScrollStartPos - scroll->transform().localPosition());
    } else {
        scroll->press(true);
        scroll->press(false);
    }
}

// ---- marking ----

void UI_Mail::ResetPackageSelection() {
    // A mark lives in several places: the index list, the four tallies, the row sprites and each
    // package's isChecked. They are cleared together, because taps go by the index list while a
    // refilled row draws its tick from isChecked.
    mClaim.mPackageSelectionList.clear();
    mClaim.mPackageSelectionCardNum = 0;
    mClaim.mPackageSelectionWeaponNum = 0;
    mClaim.mPackageSelectionEquipNum = 0;
    mClaim.mPackageSelectionItemDic.clear();
    for (PackageObject& row : mPackages.mPackageObjectAy) row.SetCheck(false);
    for (PackageMail& p : mPackages.mPackageList) p.isChecked = false;
    UpdatePackageReceivePanel();
}

// Works on copies of the tallies and writes them back after all room checks have passed, so a
// refusal leaves the selection as it was. The index must not be marked already, since no duplicate
// test is made: the icon handler looks it up first, and the other callers start from an empty
// selection. Sprites and isChecked are left to the caller.
bool UI_Mail::TryAddPackageIdxToSelection(std::int32_t index, bool showMsg) {
    if (index < 0 || static_cast<std::size_t>(index) >= mPackages.mPackageList.size()) return false;
    const TCommItemData& item = mPackages.mPackageList[static_cast<std::size_t>(index)].commonData;
    std::unordered_map<std::int32_t, std::int32_t> items = mClaim.mPackageSelectionItemDic;
    std::int32_t cards = mClaim.mPackageSelectionCardNum, weapons = mClaim.mPackageSelectionWeaponNum,
                 armors = mClaim.mPackageSelectionEquipNum;
    bool full = false;
    switch (UI_Mail_Package_cpp::KindOf(item)) {
        case ECommItmKind::Character: full = UI_Mail_Package_cpp::Full(EBagType::Character, 0, ++cards, showMsg); break;
        case ECommItmKind::Weapon: full = UI_Mail_Package_cpp::Full(EBagType::Weapon, 0, ++weapons, showMsg); break;
        case ECommItmKind::Armor: full = UI_Mail_Package_cpp::Full(EBagType::Armor, 0, ++armors, showMsg); break;
        case ECommItmKind::Item: {
            // The stack cap holds for the sum of every marked package of this item, not for each alone: two
            // packages that each fit could together overflow the stack and lose the rest of the claim.
            std::int32_t& sum = items[item.Param(0)];
            // With 30 of an item marked already, a package of 50 more asks for room for 80, not
            // 50.
            sum += item.Param(1);
            full = UI_Mail_Package_cpp::Full(EBagType::Other, item.Param(0), sum, showMsg);
            break;
        }
        case ECommItmKind::LuckyBag: {
            // The present tallies go in as starting values, so the bag's possible contents come on
            // top of what is already marked. The checks stop at the first bag that is full, which
            // also keeps the player from getting several messages for one tap.
            GFunction::AnalyzeLukcyBagQuantity(UI_Mail_Package_cpp::BagOf(item), cards, weapons, armors, items);
            full = UI_Mail_Package_cpp::Full(EBagType::Character, 0, cards, showMsg) ||
                   UI_Mail_Package_cpp::Full(EBagType::Weapon, 0, weapons, showMsg) ||
                   UI_Mail_Package_cpp::Full(EBagType::Armor, 0, armors, showMsg);
            for (auto it = items.begin(); !full && it != items.end(); ++it)
                full = UI_Mail_Package_cpp::Full(EBagType::Other, it->first, it->second, showMsg);
            break;
        }
        default: break;
    }
    if (full) return false;
    mClaim.mPackageSelectionList.push_back(index);
    mClaim.mPackageSelectionCardNum = cards;
    mClaim.mPackageSelectionWeaponNum = weapons;
    mClaim.mPackageSelectionEquipNum = armors;
    for (const auto& [id, n] : items) mClaim.mPackageSelectionItemDic[id] = n;
    return true;
}

// The counterpart of TryAddPackageIdxToSelection: a kind that is counted there has to be
// subtracted here by the same amounts, or later room checks would refuse packages that fit.
void UI_Mail::RemovePackageIdxFromSelection(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= mPackages.mPackageList.size()) return;
    const TCommItemData& item = mPackages.mPackageList[static_cast<std::size_t>(index)].commonData;
    std::unordered_map<std::int32_t, std::int32_t> items;
    // A tally stops at 0 instead of going negative: taking 3 from 2 gives 0. A negative tally
    // would make later checks ask for too little room.
    const auto less = [](std::int32_t& v, std::int32_t by) { v = std::max(0, v - by); };
    switch (UI_Mail_Package_cpp::KindOf(item)) {
        case ECommItmKind::Character: less(mClaim.mPackageSelectionCardNum, 1); break;
        case ECommItmKind::Weapon: less(mClaim.mPackageSelectionWeaponNum, 1); break;
        case ECommItmKind::Armor: less(mClaim.mPackageSelectionEquipNum, 1); break;
        case ECommItmKind::Item: items[item.Param(0)] = item.Param(1); break;
        case ECommItmKind::LuckyBag: {
            // The counts start from zero here, unlike in marking, because the bag's own amounts
            // are wanted in order to take them off the tallies.
            std::int32_t cards = 0, weapons = 0, armors = 0;
            GFunction::AnalyzeLukcyBagQuantity(UI_Mail_Package_cpp::BagOf(item), cards, weapons, armors, items);
            less(mClaim.mPackageSelectionCardNum, cards);
            less(mClaim.mPackageSelectionWeaponNum, weapons);
            less(mClaim.mPackageSelectionEquipNum, armors);
            break;
        }
        default: break;
    }
    std::erase(mClaim.mPackageSelectionList, index);
    for (const auto& [id, n] : items)
        if (auto it = mClaim.mPackageSelectionItemDic.find(id); it != mClaim.mPackageSelectionItemDic.end())
            less(it->second, n);
}

// The labels show what the bags hold now, not what is marked, so marking a package does not change
// the numbers. They move once GData's bags do.
void UI_Mail::UpdatePackageReceivePanel() {
    using UI_Mail_Package_cpp::BagLine;
    if (engine::Label* l = mClaim.mPackageCardCount.get())
        l->setText(BagLine(MailTexts::CardBag, GData::PlayerCharacterBag.size(), GData::PlayerCharacterBagCountMax));
    if (engine::Label* l = mClaim.mPackageWeaponCount.get())
        l->setText(BagLine(MailTexts::WeaponBag, GData::PlayerWeaponBag.size(), GData::PlayerWeaponBagCountMax));
    if (engine::Label* l = mClaim.mPackageEquipCount.get())
        l->setText(BagLine(MailTexts::ArmorBag, GData::PlayerEquipmentBag.size(), GData::PlayerEquipmentBagCountMax));
}

void UI_Mail::OnClickPackageIcon(engine::SceneObject* icon) {
    engine::Transform* parent = icon ? icon->transform().parent() : nullptr;
    const std::int32_t index = parent ? StringUtil::ToInt(parent->object().name()) : 0;
    if (index < 0 || static_cast<std::size_t>(index) >= mPackages.mPackageList.size()) {
        engine::logf(engine::LogLevel::Error, "UI_Mail", "a tapped row names package {}, not in the list", index);
        return;
    }
    PackageMail& p = mPackages.mPackageList[static_cast<std::size_t>(index)];
    // Such a bag cannot be marked because its claim needs a choice; the player is told so, and the
    // content area of the row opens the choice.
    if (IsSelfSelectLuckyBag(p.commonData)) {
        UI_MsgBox::ShowOk(MailTexts::SelfSelectHint);
        return;
    }
    // The pool is used as a ring: package i sits in slot i % MAIL_OBJECT_COUNT. With six rows and
    // a start index of 5, package 8 is in slot 2. Outside the window that slot shows another
    // package, so its tick must be left alone and just isChecked is kept up to date.
    const bool onScreen =
        index >= mPackages.mPackageCurrentStartIndex && index < mPackages.mPackageCurrentStartIndex + MAIL_OBJECT_COUNT;
    PackageObject& row = mPackages.mPackageObjectAy[static_cast<std::size_t>(index % MAIL_OBJECT_COUNT)];
    if (std::ranges::find(mClaim.mPackageSelectionList, index) != mClaim.mPackageSelectionList.end()) {
        RemovePackageIdxFromSelection(index);
        if (onScreen) row.SetCheck(false);
        p.isChecked = false;
    } else {
        // A refusal has shown its message inside the room check and changed no mark, so there is
        // nothing to undo.
        if (!TryAddPackageIdxToSelection(index, true)) {
            UpdatePackageReceivePanel();
            return;
        }
        if (onScreen) row.SetCheck(true);
        p.isChecked = true;
    }
    UpdatePackageReceivePanel();
}

// ---- claims ----

void UI_Mail::OnClickPackageGetSelected(engine::SceneObject*) { SendGetSelectedPackageProtocol(); }
void UI_Mail::OnClickPackageGetAll(engine::SceneObject*) { SendGetAllPackageProtocol(); }

void UI_Mail::OnClickPackageContent(engine::SceneObject* obj) {
    engine::Transform* parent = obj ? obj->transform().parent() : nullptr;
    SendGetOnePackageProtocol(parent ? StringUtil::ToInt(parent->object().name()) : 0);
}

// Replaces the player's own marks. A package that does not fit is passed over quietly and the loop
// goes on, so with a full weapon bag the items behind it are still taken. The cap counts marked
// packages, not those looked at; what remains needs another claim.
void UI_Mail::SendGetAllPackageProtocol() {
    ResetPackageSelection();
    for (std::size_t i = 0; i < mPackages.mPackageList.size() && mClaim.mPackageSelectionList.size() < MAX_CLAIM_COUNT;
         ++i) {
        if (IsSelfSelectLuckyBag(mPackages.mPackageList[i].commonData)) continue;
        TryAddPackageIdxToSelection(static_cast<std::int32_t>(i), false);
    }
    if (mClaim.mPackageSelectionList.empty()) {
        UI_MsgBox::ShowOk(MailTexts::NothingToClaim);
        return;
    }
    SendGetSelectedPackageProtocol();
}

// The packet is the number of packages followed by idx and serialNum for each, so the count must
// match the loop. The indexes are used as they are and must therefore come from the present
// mPackageList.
void UI_Mail::SendGetSelectedPackageProtocol() {
    if (mClaim.mPackageSelectionList.empty()) return;
    mClaim.mPackageReceivingList.clear();
    UI_Meet::ClearNewCharList();
    auto request = std::make_shared<PacketData>();
    request->Push(static_cast<std::uint8_t>(mClaim.mPackageSelectionList.size()));
    for (const std::int32_t index : mClaim.mPackageSelectionList) {
        const PackageMail& p = mPackages.mPackageList[static_cast<std::size_t>(index)];
        // A copy of each reward is kept because the reply handler shows what was claimed from this
        // list, and by then the package list may have been rebuilt.
        mClaim.mPackageReceivingList.push_back(p.commonData.Clone());
        request->Push(static_cast<std::uint8_t>(p.idx));
        request->Push(p.serialNum);
    }
    SendClaim(request);
}

// Kept for a resend: a claim cut by a reconnect goes out again once logged in, and the server answers a repeated
// claim by its serials, so nothing is granted twice.
void UI_Mail::SendClaim(const std::shared_ptr<PacketData>& request) {
    // The cache must be emptied before sending: the reply handler shows the openings it finds
    // there, and leftovers of an earlier claim would appear as prizes of this one.
    GData::ClearLuckyBagCache();
    GFunction::SendAndWait(request, 12, 3, true);
    // No callback is given to the wait. The outcome is handled in ReceivePackageClaim, so a wait
    // that merely ends shows no reward.
    FrameTaskManager::StartFrameTaskEx(WaitForServerResponse(nullptr));
}

void UI_Mail::SendGetOnePackageProtocol(std::int32_t index) {
    // Claiming one package drops the marks set before, so they neither travel with it nor take up
    // room in its check.
    ResetPackageSelection();
    if (index < 0 || static_cast<std::size_t>(index) >= mPackages.mPackageList.size()) {
        engine::logf(engine::LogLevel::Error, "UI_Mail", "a tapped row names package {}, not in the list", index);
        return;
    }
    const TCommItemData& item = mPackages.mPackageList[static_cast<std::size_t>(index)].commonData;
    if (IsSelfSelectLuckyBag(item)) {
        // The index is parked here until the player confirms a choice in the view;
        // SendGetSelfSelectLuckyBagProtocol picks it up. Nothing is sent yet.
        mClaim.mCurrentProcessPackageIndex = index;
        engine::Ref<UI_Mail> self(this);
        // The reference binds to a member of the record returned by value, which keeps that record
        // alive to the end of the block. The vector then takes its own copies for the view.
        const auto& contents = UI_Mail_Package_cpp::BagOf(item).luckyBagContentAy;
        UI_LuckyBagContent::SetData(UI_Mail_Package_cpp::kSelfSelectViewType,
                                    std::vector<TCommItemData>(contents.begin(), contents.end()), true, [self] {
                                        if (self) self->SendGetSelfSelectLuckyBagProtocol();
                                    });
        UI_LuckyBagContent::Inst()->Show(true);
        return;
    }
    if (TryAddPackageIdxToSelection(index, true)) SendGetSelectedPackageProtocol();
}

void UI_Mail::SendGetSelfSelectLuckyBagProtocol() {
    const std::int32_t index = mClaim.mCurrentProcessPackageIndex;
    if (index < 0) return;
    // The parked index is used up at once, so a second confirmation finds -1 and sends nothing.
    mClaim.mCurrentProcessPackageIndex = -1;
    if (static_cast<std::size_t>(index) >= mPackages.mPackageList.size()) return;
    const PackageMail& p = mPackages.mPackageList[static_cast<std::size_t>(index)];
    const std::int32_t choice = UI_LuckyBagContent::CurrentSelecteIdx();
    // The list may have been rebuilt while the view was open, so the package is tested again for
    // being a self-select bag. A choice of -1, or any other outside the range, ends the claim
    // without a message.
    if (!IsSelfSelectLuckyBag(p.commonData) || choice < 0 || choice >= static_cast<std::int32_t>(MAX_CLAIM_COUNT))
        return;
    // Taken as a copy, because the bag record returned by BagOf ends with this statement.
    const TCommItemData content =
        UI_Mail_Package_cpp::BagOf(p.commonData).luckyBagContentAy[static_cast<std::size_t>(choice)];
    bool full = false;
    // Just the chosen content needs room, not the whole bag, so a card asks for 1 place and an
    // item for its own amount.
    switch (UI_Mail_Package_cpp::KindOf(content)) {
        case ECommItmKind::Character: full = UI_Mail_Package_cpp::Full(EBagType::Character, 0, 1, true); break;
        case ECommItmKind::Weapon: full = UI_Mail_Package_cpp::Full(EBagType::Weapon, 0, 1, true); break;
        case ECommItmKind::Armor: full = UI_Mail_Package_cpp::Full(EBagType::Armor, 0, 1, true); break;
        case ECommItmKind::Item:
            full = UI_Mail_Package_cpp::Full(EBagType::Other, content.Param(0), content.Param(1), true);
            break;
        default: break;
    }
    if (full) return;
    mClaim.mPackageReceivingList.assign(1, p.commonData.Clone());
    auto request = std::make_shared<PacketData>();
    request->Push(static_cast<std::uint8_t>(1));
    request->Push(static_cast<std::uint8_t>(p.idx));
    request->Push(p.serialNum);
    // The choice counts from 0 in the view and from 1 in the packet, so the first content is sent
    // as 1. This extra byte sets the packet apart from an ordinary claim of one package.
    request->Push(static_cast<std::uint8_t>(choice + 1));
    SendClaim(request);
}

void UI_Mail::ReceivePackageClaim(const TMailPackageClaim& claim) {
    // 0 is success and leads to the rewards; any other value up to 2 has the mailbox read again.
    // Larger values do nothing here.
    if (claim.result == 0)
        OnSendGetSelectedPackageProtocolResult(0);
    else if (claim.result <= 2)
        RefreshData();
}

void UI_Mail::OnSendGetSelectedPackageProtocolResult(std::int32_t res) {
    mLastResult = res;
    LogAction("OnSendGetSelectedPackageProtocolResult");
    // The number of packages claimed, not of rewards inside them, selects the display: two or more
    // get a summary box, one gets a display fitted to its kind, and none goes straight to the
    // refresh.
    const std::size_t n = mClaim.mPackageReceivingList.size();
    if (n >= 2) {
        UI_LuckyBag::ResetData();
        const bool holdsBags = std::ranges::any_of(mClaim.mPackageReceivingList, UI_Mail_Package_cpp::IsBag);
        if (holdsBags)
            for (const TLuckyBagOpenData& bag : GData::LuckyBagPrizeCache) UI_LuckyBag::AddOpening(bag);
        // The box is answered later, so the callback tests its reference to the mailbox first. It
        // also reads mPackageReceivingList at that time, which is why this method does not clear
        // the list.
        engine::Ref<UI_Mail> self(this);
        UI_MsgBox::Inst()->ShowOneBtnMsg(
            engine::text::format(GFunction::GetCommStr(MailTexts::ClaimedMany), static_cast<std::int64_t>(n)),
            [self, holdsBags](const std::vector<std::int32_t>& a) {
                if (!self) return;
                if (holdsBags)
                    self->CheckMeet(a);
                else
                    self->OpenMeet(a);
            },
            {});
    } else if (n == 1) {
        const TCommItemData& item = mClaim.mPackageReceivingList.front();
        switch (UI_Mail_Package_cpp::KindOf(item)) {
            // These kinds are credited without a display of their own; the refreshed list and
            // shared figures are what the player sees.
            case ECommItmKind::PlayerExp:
            case ECommItmKind::BasicRes:
            case ECommItmKind::Buff:
            case ECommItmKind::StageItem:
            case ECommItmKind::CharSkill:
            case ECommItmKind::Live2D: break;
            case ECommItmKind::Character:
            case ECommItmKind::Weapon:
            case ECommItmKind::Armor:
                UI_LuckyBag::ResetData();
                UI_LuckyBag::AddData(item);
                UI_Mail_Package_cpp::ShowLuckyBagUnlessSkipped();
                break;
            case ECommItmKind::LuckyBag:
            case ECommItmKind::LuckyChar:
                if (!GData::LuckyBagPrizeCache.empty()) {
                    UI_LuckyBag::ResetData();
                    // The view opens just when AddOpening accepts the cached opening, and an empty
                    // cache shows nothing.
                    if (UI_LuckyBag::AddOpening(GData::LuckyBagPrizeCache.front()))
                        UI_Mail_Package_cpp::ShowLuckyBagUnlessSkipped();
                }
                break;
            default:
                UI_MsgBox::ShowOk(GFunction::GetRewardNameNum(item, 0) + GFunction::GetCommStr(CommonTexts::Claimed));
                break;
        }
    }
    // The reward display above does not need the mailbox's widgets, so this test comes after it.
    if (!mIsInitialized) return;
    // The order matters: the lists are rebuilt first, the scroll reset reads the new size, and the
    // rows are then drawn from the new position. The marks go last, since their indexes belonged
    // to the old list. After a single claim, n > 1 is false, so a long list is not sent back to
    // its start.
    UpdateTempData();
    ResetPackageScroll(n > 1);
    UpdatePackageObject(true);
    UpdateSharedInfo();
    ResetPackageSelection();
}

void UI_Mail::OpenMeet(const std::vector<std::int32_t>&) {
    UI_Meet::Meet(UI_Meet::EMeetType::Mail, nullptr, mClaim.mPackageReceivingList);
}

// Used when the claim held bags: LuckyBag entries are left out of the meeting, as their contents
// appear in the bag view afterwards. The end of the meeting leads through OnMeetEnd to that view,
// which was filled before the message box came up.
void UI_Mail::CheckMeet(const std::vector<std::int32_t>&) {
    std::vector<TCommItemData> met;
    for (const TCommItemData& item : mClaim.mPackageReceivingList)
        if (UI_Mail_Package_cpp::KindOf(item) != ECommItmKind::LuckyBag) met.push_back(item);
    engine::Ref<UI_Mail> self(this);
    UI_Meet::Meet(
        UI_Meet::EMeetType::Mail,
        [self] {
            if (self) self->OnMeetEnd();
        },
        met);
}

void UI_Mail::OnMeetEnd() { OnOpenLuckyBag({}); }

void UI_Mail::OnOpenLuckyBag(const std::vector<std::int32_t>&) { UI_Mail_Package_cpp::ShowLuckyBagUnlessSkipped(); }
