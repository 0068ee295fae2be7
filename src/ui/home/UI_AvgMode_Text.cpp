// The text side of the story player: chat bubbles, the typewriter, taps, key links, choices, Auto and Skip.

#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "present/CameraEff.h"
#include "present/EffectPos.h"
#include "present/VibrateEff.h"
#include "rules/GFunction.h"
#include "rules/texts/HomeTexts.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/home/UI_AvgModeBg.h"
#include "ui/system/UI_Help.h"

#include <charconv>
#include <string>

namespace UI_AvgMode_Text_cpp {

// Only the opening of the tag; ChkTextDisplaySpeed parses the value and the closing "/>" itself.
constexpr std::u16string_view kSpeedTag = u"<cps";
constexpr std::string_view kAutoOn = "btn_028";
constexpr std::string_view kAutoOff = "btn_027";

std::u16string_view ColorOf(std::int32_t actorID) { return actorID == 2 ? GConst::COLOR_AY[12] : GConst::COLOR_AY[0]; }

// A whole decimal number, or nothing.
bool ParseInt(std::u16string_view s, std::int64_t& out) {
    // Up to 18 characters always fit an int64. A partial match such as "12a" returns false but has
    // already stored 12 in out, so callers must test the result first.
    if (s.empty() || s.size() > 18) return false;
    std::string ascii;
    for (char16_t c : s) {
        // Wide digits and other non-ASCII characters are refused here, because the cast to char
        // would cut them down to some unrelated byte.
        if (c > 0x7F) return false;
        ascii.push_back(static_cast<char>(c));
    }
    const char* end = ascii.data() + ascii.size();
    auto [ptr, ec] = std::from_chars(ascii.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Returns a view into the same text, so the result lives no longer than the string behind s. Only
// spaces and tabs are cut.
std::u16string_view Trim(std::u16string_view s) {
    while (!s.empty() && (s.front() == u' ' || s.front() == u'\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\t')) s.remove_suffix(1);
    return s;
}

// A null parent or an unknown path both give null, so a lookup can start from an object that may
// itself be absent.
engine::SceneObject* Child(engine::SceneObject* obj, std::string_view path) {
    if (!obj) return nullptr;
    engine::Transform* t = obj->transform().find(path);
    return t ? &t->object() : nullptr;
}

}  // namespace UI_AvgMode_Text_cpp

void UI_AvgMode::OnLoadComplete() {
    for (int i = 0; i < EFFECT_POS_COUNT; ++i) {
        engine::SceneObject* pos = FindInLayout("grpEffect/effectPos" + std::to_string(i));
        mEffPosAy[static_cast<std::size_t>(i)] = pos ? pos->getOrAddComponent<EffectPos>() : nullptr;
    }
    mImgSpecial = FindInLayout<engine::TextureWidget>("imgSpecial");

    // Handlers are bound by name. Each name used with AddBtnEvent also stands in the
    // ENGINE_METHODS list at the end, so a rename has to change both places.
    AddBtnEvent(FindInLayout("dragBox"), "NextStepClick", 0);
    AddBtnEvent(FindInLayout("clickBoxUp"), "NextStepClick", 0);
    AddBtnEvent(FindInLayout("btnSkip"), "BtnSkipClick", 0);
    AddBtnEvent(FindInLayout("btnAuto"), "BtnAutoClick", 0);
    mImgAuto = FindInLayout<engine::Sprite>("btnAuto/imgBg");
    if (mImgAuto) mImgAuto->setSpriteName(mIsAutoAvg ? UI_AvgMode_Text_cpp::kAutoOn : UI_AvgMode_Text_cpp::kAutoOff);

    mPanChat = FindInLayout("panChat");
    mDragPanChat = FindInLayout<engine::ScrollView>("panChat");
    // This bubble is only the template that GetNextTalkLabel clones. The label and name members
    // found below it are pointed at the clone's own children as soon as a line is spoken.
    mTempGObjChat = FindInLayout("panChat/objChat");
    mGObjName = FindInLayout("panChat/objChat/objName");
    mLblChat = FindInLayout<engine::Label>("panChat/objChat/lblChat");
    mLblTalkerName = FindInLayout<engine::Label>("panChat/objChat/objName/lblName");
    if (mTempGObjChat) mTempGObjChat->setActive(false);
    mNextTalkEff = FindInLayout<engine::Widget>("panChat/talkNext");

    mGObjPanSelect = FindInLayout("panSelect");
    for (int j = 0; j < SELECT_COUNT; ++j) {
        const std::string path = "panSelect/btnSelect_" + std::to_string(j);
        engine::SceneObject* btn = FindInLayout(path);
        mGobjBtnSelAy[static_cast<std::size_t>(j)] = btn;
        mLblSelAy[static_cast<std::size_t>(j)] = FindInLayout<engine::Label>(path + "/lblSelect");
        AddBtnEvent(btn, "BtnSelectClick", 0);
    }
    if (mGObjPanSelect) mGObjPanSelect->setActive(false);
    if (mImgSpecial) mImgSpecial->setAlpha(0.0f);
    if (mNextTalkEff) mNextTalkEff->setAlpha(0.0f);
}

std::u16string UI_AvgMode::GetActorName(std::int32_t actorID, std::int32_t showNameID) const {
    if (actorID <= 0) return {};
    if (actorID == 1) return GData::mRoleData.roleName;
    if (actorID == 2) return GFunction::GetCommStr(HomeTexts::StoryPartnerName);
    if (actorID < 10) return u"???";
    const std::uint16_t charID = showNameID != 0 ? static_cast<std::uint16_t>(showNameID) : GetActorCharID(actorID);
    return GFunction::GetCharName(charID, false);
}

// Shows one page per call and then moves the counters on to what the next call shows. Parameters
// are actor, balloon kind, first text, last text (inclusive) and an optional name ID, so at least
// four must be present. With texts 500 to 501 and two pages in 500, the calls show 500 page 0, 500
// page 1, then 501, and the third call also advances mAvgNowStep.
void UI_AvgMode::DoTalkEvent(const TAvgEvent& evt) {
    const std::vector<std::int32_t>& p = evt.praAy;
    const std::int32_t actor = p[0];
    const std::int32_t nameID = p.size() > 4 ? p[4] : 0;
    const std::int32_t textID = p[2] + mAvgNowSubStep;
    const std::u16string raw = GFunction::GetText(textID);
    const std::vector<std::u16string> pages = GFunction::GetPageText(raw);
    // A text without any page (an empty text) shows an empty line and takes one advance.
    const std::int32_t pageCount = static_cast<std::int32_t>(pages.size());
    std::u16string line;
    // A single-page text is shown from raw, not from the page list. With no pages at all, line
    // stays empty.
    if (pageCount == 1)
        line = raw;
    else if (mTalkNowPage >= 0 && mTalkNowPage < pageCount)
        line = pages[static_cast<std::size_t>(mTalkNowPage)];
    Talk(line, actor, nameID, false, textID);
    StartBalloon(p[1]);

    ++mTalkNowPage;
    // The max makes a text without pages count as one; the page counter returns to 0 before the
    // next text starts.
    if (mTalkNowPage >= std::max(pageCount, 1)) {
        mTalkNowPage = 0;
        ++mAvgNowSubStep;
        if (p[2] + mAvgNowSubStep > p[3]) {
            mAvgNowSubStep = 0;
            ++mAvgNowStep;
        }
    }
    mNextClickLock = false;
}

void UI_AvgMode::Talk(std::u16string textStr, std::int32_t talkActor, std::int32_t showNameID, bool isInstant,
                      std::int32_t textIDDemo) {
    // Must come first: it points mLblChat, mLblTalkerName and mGObjName at the new bubble. Any
    // text set before it would land in the previous one.
    GetNextTalkLabel();
    const std::u16string expanded = GFunction::GetParseText(textStr, 0);
    // Appended in place: the chain of temporaries is both slower and what GCC 12 misreads as an overread.
    mTalkText.assign(UI_AvgMode_Text_cpp::ColorOf(talkActor)).append(expanded).append(u"[-]");
    mTextDisplayTick = 0.0f;
    if (mLblChat) {
        if (!isInstant) {
            mLblChat->setText(u"");
            // mTextDisplaySpeed holds the seconds to wait per symbol, so a smaller value types
            // faster; the default constant is used in that same sense.
            mTextDisplaySpeed = TALK_DEFAULT_CPS;
            mTalkTextIdx = 0;
            mNextSpeedTextIdx = 0;
        } else {
            // With the whole text already in the label, the next UpdateTalk finds both equal and
            // goes straight to the finishing branch, without typing.
            mLblChat->setText(mTalkText);
        }
    }
    if (talkActor == 0) {
        if (mLblTalkerName) mLblTalkerName->setText(u"");
        if (mGObjName) mGObjName->setActive(false);
    } else {
        if (mLblTalkerName) mLblTalkerName->setText(GetActorName(talkActor, showNameID));
        if (mGObjName) mGObjName->setActive(true);
    }
    if (UI_AvgModeBg::IsExist()) UI_AvgModeBg::Inst()->SetPeopleTalk(talkActor, GFunction::GetTalkTimeDemo(textIDDemo));
}

// Kinds other than Shake and Shock return without touching the panel.
void UI_AvgMode::StartBalloon(std::int32_t kind) {
    if (kind != static_cast<std::int32_t>(EAvgBallonKind::Shake) &&
        kind != static_cast<std::int32_t>(EAvgBallonKind::Shock))
        return;
    if (!mPanChat) return;
    mNextClickLock = true;
    // Scrolling stays off until ShakeEnd turns it on again, so the end callback has to arrive for
    // the chat to become draggable.
    if (mDragPanChat) mDragPanChat->setEnabled(false);
    if (!mBallonVibrateEff) mBallonVibrateEff = mPanChat->getOrAddComponent<VibrateEff>();
    mBallonVibrateEff->SetParamsForGObj();
    mBallonVibrateEff->SetShakeDuration(
        0.0f, 5.0f,
        [self = engine::Ref<UI_AvgMode>(this)](std::int32_t v) {
            if (self) self->ShakeEnd(v);
        },
        0);
}

void UI_AvgMode::ShakeEnd(int) {
    mNextClickLock = false;
    if (mDragPanChat) mDragPanChat->setEnabled(true);
    if (engine::Panel* panel = mPanChat ? mPanChat->getComponent<engine::Panel>() : nullptr) panel->refresh();
}

// Clones the template into a fresh bubble and makes it the current target for text. The "Next"
// members hold the newest bubble and the "Now" members the one before it: after the second call,
// Now is bubble 0, which gets its mask, and Next is bubble 1.
void UI_AvgMode::GetNextTalkLabel() {
    if (!mTempGObjChat || !mPanChat) return;
    if (!mChatGObjList.empty()) {
        mNowGObjChat = mNextGObjChat;
        mNowGObjMask = mNextGObjMask;
    }
    engine::SceneObject* chat = engine::scene::instantiate(*mTempGObjChat, mPanChat.get());
    chat->setName("objChat" + std::to_string(mChatGObjList.size()));
    chat->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    chat->transform().setLocalPosition(mTempGObjChat->transform().localPosition());
    chat->setActive(true);
    mNextGObjChat = chat;
    mNextGObjMask = UI_AvgMode_Text_cpp::Child(chat, "imgMask");
    if (mNextGObjMask) mNextGObjMask->setActive(false);
    // Cleared first, so a clone without a label leaves null here and not the label of an older
    // bubble.
    mLblChat = nullptr;
    if (engine::SceneObject* lbl = UI_AvgMode_Text_cpp::Child(chat, "lblChat")) {
        mLblChat = lbl->getComponent<engine::Label>();
        // Each clone's label needs its own binding, since a tap on the text may hit a key link.
        AddBtnEvent(lbl, "BtnLabelChatClick", 0);
    }
    mGObjName = UI_AvgMode_Text_cpp::Child(chat, "objName");
    engine::SceneObject* name = UI_AvgMode_Text_cpp::Child(chat, "objName/lblName");
    mLblTalkerName = name ? name->getComponent<engine::Label>() : nullptr;
    if (mLblChat) mLblChat->setText(u"");
    if (mLblTalkerName) mLblTalkerName->setText(u"");

    // The newest bubble stands where the template stands; every older one moves up by the new one's height and
    // the gap, so the story reads from the top down.
    const engine::SceneObject* img = UI_AvgMode_Text_cpp::Child(chat, "imgChat");
    const engine::Widget* imgWidget = img ? img->getComponent<engine::Widget>() : nullptr;
    const float step = static_cast<float>((imgWidget ? imgWidget->height() : 0) - CHAT_ANCHOR_ABS);
    // The new bubble is not in the list yet, so the loop shifts only the older ones. It is added
    // at the very end for that reason.
    for (const engine::Ref<engine::SceneObject>& older : mChatGObjList) {
        if (!older) continue;
        engine::Vec3 pos = older->transform().localPosition();
        pos.y += step;
        older->transform().setLocalPosition(pos);
    }
    if (mNowGObjMask) mNowGObjMask->setActive(true);
    if (mNextTalkEff) {
        mNextTalkEff->setAlpha(0.0f);
        // Waits at the lower right of the newest bubble.
        if (imgWidget) {
            const engine::Vec3 base = chat->transform().localPosition() + img->transform().localPosition();
            // Chat and indicator are both children of panChat and the clone's scale is 1, so local
            // positions can simply be added. For an image of 400 by 100 centred at (0, 0), the
            // indicator goes to x = 200 - 24 = 176 and y = -50 + 20 = -30.
            mNextTalkEff->transform().setLocalPosition({base.x + static_cast<float>(imgWidget->width()) * 0.5f - 24.0f,
                                                        base.y - static_cast<float>(imgWidget->height()) * 0.5f + 20.0f,
                                                        0.0f});
        }
    }
    // Once the bubbles outgrow the chat area, the view goes to its bottom: the line being typed stays in sight
    // (a reset to the top would hide it under the older ones). Bubbles that fit still start at the top.
    if (mDragPanChat) {
        mDragPanChat->setDragAmount(0.0f, 1.0f, false);
    }
    mChatGObjList.emplace_back(chat);
}

// Drops every reference into the bubbles along with the bubbles. With mLblChat null, fixedUpdate
// and UpdateTalk stop typing until Talk makes a new one.
void UI_AvgMode::DestroyChats() {
    for (const engine::Ref<engine::SceneObject>& chat : mChatGObjList)
        if (chat) engine::scene::destroy(chat.get());
    mChatGObjList.clear();
    mNextGObjChat = nullptr;
    mNowGObjChat = nullptr;
    mNextGObjMask = nullptr;
    mNowGObjMask = nullptr;
    mLblChat = nullptr;
    mLblTalkerName = nullptr;
    mGObjName = nullptr;
}

void UI_AvgMode::fixedUpdate() {
    // A non-empty mTalkText means the line is still being typed. The return below keeps Auto from
    // advancing until UpdateTalk has cleared it.
    if (mLblChat && !mTalkText.empty() && !mIsStoping) {
        mTextDisplayTick += engine::clock().fixedDelta();
        if (mTextDisplayTick >= mTextDisplaySpeed) {
            // The tick restarts from zero, so one fixed update types at most one symbol, however
            // short the wait is.
            mTextDisplayTick = 0.0f;
            UpdateTalk(false);
        }
        return;
    }
    if (mIsAutoAvg && !mNextClickLock && IsPlaying && mAutoAvgNextTick <= GData::mGameMSec) Next(false);
}

// Adds one symbol to the label, or finishes the line when asked to or when the label has caught up
// with mTalkText. Finishing clears mTalkText, which is the sign to fixedUpdate and NextStepClick
// that the line is complete.
void UI_AvgMode::UpdateTalk(bool isEndUpdate) {
    if (!mLblChat) return;
    if (isEndUpdate || mLblChat->text() == mTalkText) {
        mLblChat->setText(GFunction::GetAndClearParseText(mTalkText));
        mTalkText.clear();
        if (mNextTalkEff) mNextTalkEff->setAlpha(1.0f);
        // Auto counts its pause from the end of the typing, so long lines get the same reading
        // time after their last symbol as short ones.
        mAutoAvgNextTick = GData::mGameMSec + AUTO_NEXT_MSEC;
        mTextDisplaySpeed = TALK_DEFAULT_CPS;
        return;
    }
    if (mTalkTextIdx < static_cast<std::int32_t>(mTalkText.size())) {
        if (mTalkTextIdx == mNextSpeedTextIdx) ChkTextDisplaySpeed();
        const std::size_t idx = static_cast<std::size_t>(mTalkTextIdx);
        // The speed check may just have erased a tag and shortened the text, so the index is
        // tested again.
        if (idx >= mTalkText.size()) return;
        std::size_t n = 1;
        // A written "\n" or a markup symbol is appended in one piece; otherwise the label would
        // briefly show half of it as plain characters.
        if (mTalkText[idx] == u'\\' && idx + 1 < mTalkText.size() && mTalkText[idx + 1] == u'n')
            n = 2;
        else if (const std::size_t sym = engine::markup::symbolLength(mTalkText, idx); sym > 0)
            n = sym;
        n = std::min(n, mTalkText.size() - idx);
        std::u16string shown = mLblChat->text();
        shown.append(mTalkText, idx, n);
        mLblChat->setText(std::move(shown));
        mTalkTextIdx += static_cast<std::int32_t>(n);
    }
}

// Applies a speed tag standing at the typing position and removes it from mTalkText, then looks up
// where the next one stands. The tag "<cps=20/>" gives "cps=20" inside, n = 20 and a wait of 1 /
// 20 = 0.05 seconds per symbol.
void UI_AvgMode::ChkTextDisplaySpeed() {
    const std::size_t idx = static_cast<std::size_t>(std::max(mTalkTextIdx, 0));
    if (idx <= mTalkText.size()) {
        const std::u16string_view r = std::u16string_view(mTalkText).substr(idx);
        if (r.size() > 6 && r.substr(0, UI_AvgMode_Text_cpp::kSpeedTag.size()) == UI_AvgMode_Text_cpp::kSpeedTag) {
            const std::size_t close = r.find(u"/>", 1);
            if (close == std::u16string_view::npos) return;
            const std::u16string_view tag = r.substr(0, close + 2);
            const std::u16string_view trimmed = UI_AvgMode_Text_cpp::Trim(tag);
            const std::u16string_view inside = trimmed.size() >= 3 ? trimmed.substr(1, trimmed.size() - 3) : u"";
            const std::size_t eq = inside.find(u'=');
            if (eq != std::u16string_view::npos && inside.find(u'=', eq + 1) == std::u16string_view::npos) {
                std::int64_t n = 0;
                if (!UI_AvgMode_Text_cpp::ParseInt(UI_AvgMode_Text_cpp::Trim(inside.substr(eq + 1)), n) || n < 1)
                    return;
                mTextDisplaySpeed = 1.0f / static_cast<float>(n);
                // The tag must leave mTalkText, because typing ends only when the label equals it,
                // and the search below would find the same tag again.
                mTalkText.erase(idx, tag.size());
            }
        }
    }
    const std::size_t next = mTalkText.find(UI_AvgMode_Text_cpp::kSpeedTag);
    // -1 never equals the typing index, so no further checks run for this line. Talk starts the
    // value at 0 to force the first search.
    mNextSpeedTextIdx = next == std::u16string::npos ? -1 : static_cast<std::int32_t>(next);
}

// ---- taps and buttons ----

void UI_AvgMode::NextStepClick() {
    // Auto mode ignores taps altogether. Otherwise the first tap completes a line still being
    // typed and the next one advances the story.
    if (CameraEff::Inst()->IsEffing() || mNextClickLock || mBtnNextLockTick > 0.0f || mIsAutoAvg) return;
    if (!mTalkText.empty()) {
        UpdateTalk(true);
        return;
    }
    Next(false);
}

void UI_AvgMode::BtnLabelChatClick(engine::SceneObject* obj) {
    if (mIsAutoAvg) return;
    engine::Label* label = obj ? obj->getComponent<engine::Label>() : nullptr;
    if (label) {
        const std::u16string key = label->keyAt(engine::widgets::eventSystem().lastWorldPosition());
        std::int64_t id = 0;
        // The upper bound keeps the cast to 16 bits exact. A key that is no number in 1 to 65535,
        // or a tap beside a link, counts as an ordinary tap.
        if (UI_AvgMode_Text_cpp::ParseInt(key, id) && id > 0 && id <= 0xFFFF) {
            UI_Help::OpenAvgHelp(AVG_HELP_GROUP_ID, static_cast<std::uint16_t>(id));
            return;
        }
    }
    NextStepClick();
}

void UI_AvgMode::BtnAutoClick() {
    // Restarted on each toggle; otherwise switching Auto on after a line had long been finished
    // would advance at once on the old time.
    mAutoAvgNextTick = GData::mGameMSec + AUTO_NEXT_MSEC;
    mIsAutoAvg = !mIsAutoAvg;
    if (mImgAuto) mImgAuto->setSpriteName(mIsAutoAvg ? UI_AvgMode_Text_cpp::kAutoOn : UI_AvgMode_Text_cpp::kAutoOff);
}

void UI_AvgMode::BtnSkipClick() {
    // Skip does not look at mNextClickLock, so it also works while choices are open.
    if (CameraEff::Inst()->IsEffing()) return;
    if (!IsPlaying) return;
    DoStop();
}

// ---- choices ----

void UI_AvgMode::ShowAvgSelect(std::int32_t selNum) {
    if (selNum <= 0) {
        mNextClickLock = false;
        if (mGObjPanSelect) mGObjPanSelect->setActive(false);
        return;
    }
    mNextClickLock = true;
    mSelID = -1;
    if (mGObjPanSelect) mGObjPanSelect->setActive(true);
    const TAvgEvent* evt = mAvgNowStep >= 0 && static_cast<std::size_t>(mAvgNowStep) < mTempAvgData.avgEventAy.size()
                               ? &mTempAvgData.avgEventAy[static_cast<std::size_t>(mAvgNowStep)]
                               : nullptr;
    for (int j = 0; j < SELECT_COUNT; ++j) {
        const bool on = j < selNum;
        if (engine::SceneObject* btn = mGobjBtnSelAy[static_cast<std::size_t>(j)].get()) btn->setActive(on);
        engine::Label* lbl = mLblSelAy[static_cast<std::size_t>(j)].get();
        if (!on || !lbl) continue;
        // Choice texts sit at the odd indices of praAy: button 0 reads entry 1, button 1 entry 3,
        // button 2 entry 5. A missing entry gives an empty label.
        const std::size_t textAt = 1 + 2 * static_cast<std::size_t>(j);
        lbl->setText(evt && textAt < evt->praAy.size() ? GFunction::GetText(evt->praAy[textAt]) : u"");
    }
}

void UI_AvgMode::BtnSelectClick(engine::SceneObject* obj) {
    // The index comes from the button's object name, btnSelect_0 and so on, so those names matter;
    // AvgSelect checks the range.
    AvgSelect(SceneObjectUtil::GetIDFromObjName(engine::Ref<engine::SceneObject>(obj)));
}

void UI_AvgMode::AvgSelect(std::int32_t selID) {
    // Unlocking and hiding come before the checks, so even a rejected ID closes the panel and
    // gives taps back.
    mNextClickLock = false;
    if (mGObjPanSelect) mGObjPanSelect->setActive(false);
    if (mAvgNowStep < 0 || static_cast<std::size_t>(mAvgNowStep) >= mTempAvgData.avgEventAy.size()) return;
    if (selID < 0 || selID >= SELECT_COUNT) return;
    mSelID = selID;
    const TAvgEvent& evt = mTempAvgData.avgEventAy[static_cast<std::size_t>(mAvgNowStep)];
    if (static_cast<EAvgEffType>(evt.effID) != EAvgEffType::Select) return;
    engine::Label* lbl = mLblSelAy[static_cast<std::size_t>(selID)].get();
    // The chosen text is taken from the button's label and shown at once as a line of actor 2. The
    // step does not move here; mSelID keeps the choice.
    Talk(lbl ? lbl->text() : u"", 2, 0, true, 0);
}

ENGINE_METHODS(UI_AvgMode, NextStepClick, BtnSkipClick, BtnAutoClick, BtnSelectClick, BtnLabelChatClick)
