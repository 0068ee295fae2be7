// The chat window's frame: its chat panel (pages, rows, channel, receiver, sending and stickers) bound to the
// layout, the filters and the window's transparency.

#include "ui/social/UI_Chat.h"

#include "app/SceneObjectUtil.h"
#include "data/GPlayerPrefs.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Sprite.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/FriendTexts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include <cmath>
#include <string>

ChatPanel::TSettings UI_Chat::ChatSettings() {
    ChatPanel::TSettings s;
    s.rowCount = CHAT_OBJECT_COUNT;
    s.showCount = CHAT_SHOW_COUNT;
    s.slideBarPath = "ChatSlideBar";
    // Passed as a plain function pointer, so ChatStartIndex must stay static and work from the
    // scroll position alone.
    s.startIndex = &UI_Chat::ChatStartIndex;
    // The fight's page belongs to the room shown under the window.
    s.fightOpen = [] { return UI_TeamFightRoom::ExistAndVisible(); };
    return s;
}

// ---- screen cycle ----

void UI_Chat::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    // The chat panel finds its widgets through the lookup given here, while the window's own
    // settings widgets are bound by the callback.
    mChat.Bind([root](std::string_view name) { return FindUnder(root, name); }, *this, [this] { BindSettings(); });
}

void UI_Chat::BindSettings() {
    engine::SceneObject* root = LayoutRoot();
    mConfigObj = FindUnder(root, "ConfigObj");
    mAllSwitchLabel = FindUnder<engine::Label>(mConfigObj.get(), "AllSwitchLabel");
    mGuildSwitchLabel = FindUnder<engine::Label>(mConfigObj.get(), "GuildSwitchLabel");
    mAlphaSlider = FindUnder<engine::Slider>(mConfigObj.get(), "AlphaSlider");
    mBackSprite = FindUnder<engine::Sprite>(root, "BackSprite");
    SceneObjectUtil::SetGobjActive(mConfigObj, false);
    BindClick(FindUnder(root, "B_OpenConfig"), &UI_Chat::B_OpenConfig);
    BindClick(FindUnder(root, "B_CloseConfig"), &UI_Chat::B_CloseConfig);
    BindClick(FindUnder(root, "B_AllSwitch"), &UI_Chat::B_LobbyFliter);
    BindClick(FindUnder(root, "B_GuildSwitch"), &UI_Chat::B_GuildFliter);
    BindClick(FindUnder(root, "B_Back"), &UI_Chat::B_Back);
    // The stored transparency goes to the sprite directly, because the slider's listener is added
    // only after its value is set and so does not hear this first value.
    const float alpha = GPlayerPrefs::ChatAlpha();
    if (engine::Sprite* back = mBackSprite.get()) back->setAlpha(alpha);
    if (engine::Slider* slider = mAlphaSlider.get()) {
        slider->setValue(alpha);
        // The listener holds the window by a reference it tests on each call, so a slider that
        // outlives the window calls nothing.
        engine::Ref<UI_Chat> self(this);
        slider->onChange.add([self] {
            if (self) self->OnChangeAlpha();
        });
    }
}

void UI_Chat::OnShow(bool isShow) {
    if (!isShow || !mChat.IsInitialized()) return;
    // The switch labels are written anew on each showing, since the stored filters may have
    // changed while the window was hidden.
    SetFilter();
    SetPage(ChatPage(), true);
}

void UI_Chat::update() { mChat.Step(); }

void UI_Chat::onDestroy() {
    // The transparency is stored here and not while the slider moves. It must be read before the
    // teardown below; if the slider is already gone, the stored value stays as it was.
    if (mAlphaSlider) GPlayerPrefs::ChatAlpha(mAlphaSlider->value());
    mChat.Release();
    UISingleton<UI_Chat>::onDestroy();
}

// ---- entry points ----

void UI_Chat::UpdateChatPanel(std::int32_t channelKind) {
    LogAction("UpdateChatPanel " + std::to_string(channelKind));
    // Channel kinds count from 1 here, as room kinds do: AddChatData passes its list index plus
    // one.
    mChat.UpdateChatPanel(channelKind);
}

void UI_Chat::UpdateFilter() {
    LogAction("UpdateFilter");
    // Second half of a filter tap. The tap left the stored value as it was before, and this flip
    // makes the change last; the labels follow from it.
    switch (mFilterType) {
        case GFunction::EFilterType::Lobby: GPlayerPrefs::IsLobbyFilterOFF(!GPlayerPrefs::IsLobbyFilterOFF()); break;
        case GFunction::EFilterType::Guild: GPlayerPrefs::IsGuildFilterOFF(!GPlayerPrefs::IsGuildFilterOFF()); break;
        case GFunction::EFilterType::None: break;
    }
    // Cleared so that a further call without a new tap flips nothing and only rewrites the labels.
    mFilterType = GFunction::EFilterType::None;
    SetFilter();
}

void UI_Chat::AddMyMsg() {
    LogAction("AddMyMsg");
    mChat.AddMyMsg();
}

void UI_Chat::AddFailMsg(const std::u16string& failText) {
    LogAction("AddFailMsg");
    mChat.AddFailMsg(failText);
}

void UI_Chat::TakePlayerNameRefused(const TPlayerNameRefused&) {
    AddFailMsg(GFunction::GetCommStr(FriendTexts::PlayerNotFound));
}

void UI_Chat::UpdatePlayerName(std::uint32_t playerId) {
    LogAction("UpdatePlayerName");
    mLastNamedPlayer = playerId;
    mChat.UpdatePlayerName(playerId);
}

void UI_Chat::B_Back(engine::SceneObject*) { UI_MainBottom::Inst()->closeLvBPage(); }

// ---- rows ----

std::int32_t UI_Chat::ChatStartIndex(float scrollY) {
    // Rounded as the mailbox's rows round theirs: halves to even.
    const auto y = static_cast<std::int64_t>(std::nearbyint(scrollY));
    // Begins one row before the one at the scroll position: five gaps of scroll give 5 - 1 = 4.
    // Anything under two gaps gives 0, and the upper bound is applied before the value is narrowed
    // to 32 bits.
    const std::int64_t start = y / static_cast<std::int64_t>(CHAT_OBJECT_GAP) - 1;
    return start < 0 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(start, INT32_MAX));
}

std::u16string UI_Chat::GetName(std::u16string_view text) {
    // Cuts eight characters from the front and three from the end: of 15 characters the four at
    // positions 8 to 11 remain. The length test comes first because size() - 11 is unsigned and
    // would wrap on a shorter text.
    if (text.size() <= 11) return {};
    return std::u16string(text.substr(8, text.size() - 11));
}

void UI_Chat::SetChatPanel() {
    if (engine::ScrollView* view = ChatScrollView()) {
        // Clip offset and position go back to zero together; with only one reset, the clipped area
        // and the rows would no longer line up.
        if (engine::Panel* p = view->panel()) p->setClipOffset({0.0f, 0.0f});
        view->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    }
}

// ---- settings ----

void UI_Chat::SetFilter() {
    // The stored flags say "off", so true shows the off text.
    kit::SetText(mAllSwitchLabel, GFunction::GetCommStr(GPlayerPrefs::IsLobbyFilterOFF() ? CommonTexts::SwitchOff
                                                                                         : CommonTexts::SwitchOn));
    kit::SetText(mGuildSwitchLabel, GFunction::GetCommStr(GPlayerPrefs::IsGuildFilterOFF() ? CommonTexts::SwitchOff
                                                                                           : CommonTexts::SwitchOn));
}

void UI_Chat::B_OpenConfig(engine::SceneObject*) { SceneObjectUtil::SetGobjActive(mConfigObj, true); }
void UI_Chat::B_CloseConfig(engine::SceneObject*) { SceneObjectUtil::SetGobjActive(mConfigObj, false); }

void UI_Chat::B_LobbyFliter(engine::SceneObject*) {
    mFilterType = GFunction::EFilterType::Lobby;
    // This flip lasts only while the request is filled: SendChatFilter flips the value back before
    // sending. From on, the value goes off, on again, and off for good when UpdateFilter arrives.
    // Without that call the old setting stays, and the label has not changed either.
    GPlayerPrefs::IsLobbyFilterOFF(!GPlayerPrefs::IsLobbyFilterOFF());
    GFunction::SendChatFilter(GFunction::EFilterType::Lobby);
}

void UI_Chat::B_GuildFliter(engine::SceneObject*) {
    // Must name the same filter as the two lines below, as UpdateFilter goes by this field alone
    // when it picks the value to flip.
    mFilterType = GFunction::EFilterType::Guild;
    GPlayerPrefs::IsGuildFilterOFF(!GPlayerPrefs::IsGuildFilterOFF());
    GFunction::SendChatFilter(GFunction::EFilterType::Guild);
}

void UI_Chat::OnChangeAlpha() {
    // A preview on the background only; onDestroy stores the final value.
    if (engine::Sprite* back = mBackSprite.get(); back && mAlphaSlider) back->setAlpha(mAlphaSlider->value());
}
