/*
 * Draws a movable debug window whose page is chosen by mUIMode, and collects log lines for its log
 * page. Each overlay pass goes from onOverlay through DrawPage to one page function, and the pages
 * change mode and window size through SetUIMode. Log lines arrive by two routes installed in
 * awake, DLog's overlay callback and the engine's log tap, and both end in Log. Update only
 * measures the frame rate that the FPS button shows. The pages share one skin and one scratch
 * string, so each sets the label style and text it needs before drawing.
 */
#include "tools/DebugGUI.h"

#include "app/DLog.h"
#include "app/FrameTaskManager.h"
#include "app/GDefine.h"
#include "battle/FatalSkillSys.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/LogTap.h"
#include "engine/devgui/Gui.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "res/RMSGlobal.h"
#include "rules/GFunction.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <cmath>

namespace debug_gui {

// The table below is indexed by the mode's number, so its rows have to keep the order of the enum.
struct PageSize {
    float width;
    float height;
};
// By DebugGUIMode value.
constexpr PageSize kPageSizes[] = {{230, 120}, {320, 850}, {350, 740}, {320, 640}, {320, 400}, {320, 700}, {450, 640}};

// The command page's buttons, top to bottom.
struct Command {
    std::u16string_view text;
    // A member pointer needs no object, which lets the table be constexpr; GoldenFingerPage
    // supplies the overlay when it makes the call.
    void (DebugGUI::*run)();
};
constexpr Command kCommands[] = {
    {u"I'm not dumb", &DebugGUI::BtnForceEndNewbieClick},
    {u"Add Card", &DebugGUI::BtnAddCardClick},
    {u"Add Item", &DebugGUI::BtnAddItemClick},
    {u"Del Card", &DebugGUI::BtnDelCardClick},
    {u"Enter Stage", &DebugGUI::BtnEnterStageClick},
    {u"God Like", &DebugGUI::BtnGodLike},
    {u"Over Day", &DebugGUI::BtnOverDay},
    {u"Clear Bag", &DebugGUI::BtnClearBagClick},
    {u"Add Package", &DebugGUI::BtnAddPackageClick},
    {u"Add Mail", &DebugGUI::BtnAddMailClick},
    {u"Battle Ability Use", &DebugGUI::BtnBattleAbility},
    {u"Battle Win", &DebugGUI::BtnBattleWin},
    {u"Battle Lose", &DebugGUI::BtnBattleLose},
    {u"Battle Next Wave", &DebugGUI::BtnBattleNextWave},
    {u"Battle Full SP", &DebugGUI::BtnBattleFullSp},
    {u"Class Battle", &DebugGUI::BtnClassBattle},
    {u"Clear Hint Flag", &DebugGUI::BtnClearHintFlag},
    {u"Clear Player Prefs", &DebugGUI::BtnClearPlayerPrefs},
    {u"Set Kizuna", &DebugGUI::BtnSetKizunaClick},
    {u"Prepaid", &DebugGUI::BtnPrepaid},
    {u"RegisterAccount", &DebugGUI::BtnRegisterAccount},
    {u"ClearRegisterAccount", &DebugGUI::BtnClearRegisterAccount},
    {u"Add Common Item", &DebugGUI::BtnAddCommonItemClick},
    {u"SetMission", &DebugGUI::BtnSetMission},
};

void Append(std::u16string& into, std::string_view utf8) { into += engine::text::toUtf16(utf8); }

// The game logs through the engine's one sink: while an overlay exists its console gets each line the sink is
// given, as the sink writes it.
void ToConsole(const engine::LogLine& line) {
    DebugGUI* overlay = DebugGUI::Inst();
    // The debug switch is tested for this route only; lines handed over through DLog's callback
    // are added without it.
    if (overlay && DLog::mIsDebug) overlay->Log(line.formatted());
}

}  // namespace debug_gui

void DebugGUI::awake() {
    mInst = this;
    // The overlay outlives scene changes, and with it the collected log and the chosen page.
    engine::scene::dontDestroyOnLoad(&object());
    // The callback looks the instance up on each call instead of capturing this, so it holds no
    // pointer that could outlive the overlay.
    DLog::mOverlayLog = [](std::string line) {
        if (DebugGUI* overlay = Inst()) overlay->Log(line);
    };
    engine::setLogTap(&debug_gui::ToConsole);
}

void DebugGUI::start() {
    mLastInterval = static_cast<float>(engine::clock().realtimeSinceStartup());
    // A build without the picture still shows the button, as text alone.
    mDanger = engine::assets::resources().load<engine::render::Texture2D>("danger");
}

void DebugGUI::onDestroy() {
    // An instance that is no longer the registered one leaves the hooks alone, since they now
    // serve its successor.
    if (mInst.get() != this) return;
    mInst = nullptr;
    DLog::mOverlayLog = nullptr;
    engine::setLogTap(nullptr);
}

void DebugGUI::Log(std::string_view line) {
    mLog += u'\n';
    debug_gui::Append(mLog, line);
    ++mLogCount;
    // Trimming works in halves, so that the text is not shifted for each new line. The 50th entry
    // notes the text's length, and the 101st erases that many characters, leaving entries 51 to
    // 101. The counter then restarts at 50 with the new length noted, so the next cut comes 51
    // entries later.
    if (mLogCount >= 101) {
        mLog.erase(0, std::min<std::size_t>(static_cast<std::size_t>(std::max(mLogCutIdx, 0)), mLog.size()));
        mLogCount = 50;
        mLogCutIdx = static_cast<std::int32_t>(mLog.size());
    } else if (mLogCount == 50) {
        mLogCutIdx = static_cast<std::int32_t>(mLog.size());
    }
}

void DebugGUI::SetUIMode(DebugGUIMode mode) {
    mUIMode = mode;
    // Tells onOverlay to keep the size set here instead of the one the window call returns.
    mResized = true;
    const auto index = static_cast<std::int32_t>(mode);
    // A mode without a row in the table is still taken, but the window keeps its present size.
    if (index < 0 || index >= static_cast<std::int32_t>(std::size(debug_gui::kPageSizes))) return;
    mWindowRect.width = debug_gui::kPageSizes[index].width;
    mWindowRect.height = debug_gui::kPageSizes[index].height;
}

// The meter runs on real time, so a slowed or paused game clock does not change what it reads.
void DebugGUI::update() {
    ++mFrames;
    const auto now = static_cast<float>(engine::clock().realtimeSinceStartup());
    if (now > mLastInterval + mUpdateInterval) {
        // Divides by the time that really passed, not by the nominal interval, so a late update
        // does not inflate the rate: 30 frames over 0.5 s read 60.
        mFPS = static_cast<float>(mFrames) / (now - mLastInterval);
        mFrames = 0;
        mLastInterval = now;
    }
}

void DebugGUI::onOverlay() {
    engine::devgui::Gui& g = engine::devgui::gui();
    g.skin.button.fontSize = 28;
    g.skin.box.fontSize = 24;
    g.skin.box.alignment = engine::devgui::Style::Anchor::MiddleLeft;
    g.skin.textField.fontSize = 24;
    g.skin.verticalScrollbarWidth = 25;
    // Has to be cleared before the window call, because the page drawn inside it may set it again.
    // When the FPS button is clicked, SetUIMode writes 320 by 850 while the returned rectangle
    // still has 230 by 120; only its position is then taken, so a drag is kept.
    mResized = false;
    const engine::Rect moved = g.window(0, mWindowRect, u"DebugGUI", [this] { DrawPage(); });
    // A page switched during the pass has set its own size, which the rectangle the window returns predates.
    mWindowRect.x = moved.x;
    mWindowRect.y = moved.y;
    if (!mResized) {
        mWindowRect.width = moved.width;
        mWindowRect.height = moved.height;
    }
}

void DebugGUI::DrawPage() {
    // The mode is read once per pass: a page that switches it is still drawn to its end, and the
    // new page first appears in the next pass.
    switch (mUIMode) {
        case DebugGUIMode::FPS: FpsButton(); break;
        case DebugGUIMode::DebugGUI: DebugPage(); break;
        case DebugGUIMode::GoldenFinger: GoldenFingerPage(); break;
        case DebugGUIMode::ShowLog: LogPage(); break;
        case DebugGUIMode::ModelAnimMonitor: MonitorPage(); break;
        case DebugGUIMode::UIList: ShowAllUI(); break;
        case DebugGUIMode::UIState: ShowUIState(); break;
    }
}

void DebugGUI::FpsButton() {
    // The text is made again only when its one decimal changes: a steady frame rate reads the same each update, and
    // the home under the button then draws without allocating.
    const long tenths = std::lround(mFPS * 10.0f);
    // A rate of 59.94 gives 599 and 59.96 gives 600, so only the second makes a new text after
    // 59.9. The test for an empty text covers the first draw, when the stored number may already
    // match.
    if (mShownFps != static_cast<float>(tenths) || mFpsText.empty()) {
        mShownFps = static_cast<float>(tenths);
        mFpsText = engine::text::format(u"FPS : {0:F1}", mFPS);
    }
    if (engine::devgui::gui().button(mFpsText, 0, BTN_HEIGHT)) {
        // The same button works both ways, as DebugPage draws it too: it opens the menu from the
        // small FPS window and folds it back.
        SetUIMode(mUIMode == DebugGUIMode::FPS ? DebugGUIMode::DebugGUI : DebugGUIMode::FPS);
    }
}

void DebugGUI::BackButton() {
    if (engine::devgui::gui().button(u"Debug UI", 0, BTN_HEIGHT)) SetUIMode(DebugGUIMode::DebugGUI);
}

void DebugGUI::DebugPage() {
    engine::devgui::Gui& g = engine::devgui::gui();
    FpsButton();
    g.backgroundColor = engine::Color(1, 0, 0, 1);
    g.contentColor = engine::Color(0, 0, 0, 1);
    g.imageButton(mDanger.get(), u"danger", BTN_HEIGHT);
    // The colours stay in force until changed, so they return to white here; otherwise the
    // controls below would be tinted as well. The danger button's result is not used, so clicking
    // it does nothing.
    g.backgroundColor = engine::Color(1, 1, 1, 1);
    g.contentColor = engine::Color(1, 1, 1, 1);
    if (g.button(u"Golden Finger", 0, BTN_HEIGHT)) SetUIMode(DebugGUIMode::GoldenFinger);
    if (g.button(u"Show Log", 0, BTN_HEIGHT)) SetUIMode(DebugGUIMode::ShowLog);
    mCmd = g.textField(mCmd, 40);
    if (g.button(u"CmdLineProcess", 0, BTN_HEIGHT)) BtnCmdLineClick();
    if (g.button(u"ModelAnimMonitor", 0, BTN_HEIGHT)) SetUIMode(DebugGUIMode::ModelAnimMonitor);
    if (g.button(u"UI List", 0, BTN_HEIGHT)) SetUIMode(DebugGUIMode::UIList);

    // The server block, in the label style changed in place as the later pages change it again.
    g.skin.label.normalBackground = g.skin.box.normalBackground;
    g.skin.label.fontSize = 20;
    g.skin.label.richText = false;
    // One member string is refilled for each line of the block, so its storage is reused from pass
    // to pass.
    mScratch.assign(u"DataServer :\n");
    debug_gui::Append(mScratch, RMSGlobal::DATA_SERVER_URL);
    g.label(mScratch, 360);
    mScratch.assign(u"GS :\n");
    debug_gui::Append(mScratch, GDefine::GAME_SERVER_IP);
    g.label(mScratch, 360);
    mScratch.assign(u"LUR :\n");
    debug_gui::Append(mScratch, GDefine::LUR_SERVER_IP);
    g.label(mScratch, 360);
    mScratch.assign(u"GS LOCAL TIME:\n");
    mScratch += engine::text::toString(GFunction::GetFixedServerLocalTime());
    g.label(mScratch, 360);
    g.label(engine::text::toString(UI_NoviceTeaching::mCurrentStep), 360);
}

void DebugGUI::GoldenFingerPage() {
    engine::devgui::Gui& g = engine::devgui::gui();
    BackButton();
    g.beginArea({10, 90, 330, 320});
    mPraIdStr = g.textField(mPraIdStr, 40);
    mPra1Str = g.textField(mPra1Str, 40);
    mPra2Str = g.textField(mPra2Str, 40);
    mPra3Str = g.textField(mPra3Str, 40);
    const bool setProperty = g.button(u"Set Property", 0, BTN_HEIGHT);
    g.endArea();
    // Runs after all four fields have been stored, so the handler sees what was typed in this same
    // pass.
    if (setProperty) BtnSetPropertyClick();
    g.beginArea({10, 350, 330, 320});
    // The click is only noted inside the list and carried out after the scroll view and the area
    // are closed, so a command never runs between a begin call and its end.
    void (DebugGUI::*clicked)() = nullptr;
    mScrollPos = g.scrollView(mScrollPos, [&] {
        for (const debug_gui::Command& c : debug_gui::kCommands) {
            if (g.button(c.text, 0, BTN_HEIGHT)) clicked = c.run;
        }
    });
    g.endArea();
    if (clicked) (this->*clicked)();
}

void DebugGUI::LogPage() {
    engine::devgui::Gui& g = engine::devgui::gui();
    g.beginHorizontal();
    if (g.button(u"Debug UI", 0, BTN_HEIGHT)) {
        SetUIMode(DebugGUIMode::DebugGUI);
    } else if (g.button(u"Clear", 0, BTN_HEIGHT)) {
        mLog.clear();
        // The noted cut position may stay as it is: the 50th new entry overwrites it before the
        // 101st reads it.
        mLogCount = 0;
    }
    g.endHorizontal();
    g.skin.label.normalBackground = g.skin.box.normalBackground;
    g.skin.label.fontSize = 24;
    // Rich text is turned on here and off for the server block, as both pages change the same
    // label style.
    g.skin.label.richText = true;
    mScratch.assign(u"Log :");
    mScratch += mLog;
    scroll = g.scrollView(scroll, [&] { g.label(mScratch, 360); });
}

void DebugGUI::MonitorPage() {
    engine::devgui::Gui& g = engine::devgui::gui();
    BackButton();
    // Existence is tested before the instance is used, so outside such a scene both counts read 0.
    const std::int32_t playing = FatalSkillSys::IsExist() ? FatalSkillSys::Inst()->GetObjectCount() : 0;
    const std::int32_t queued = FatalSkillSys::IsExist() ? FatalSkillSys::Inst()->GetObjectCount2() : 0;
    // These three buttons serve as text boxes: their results are ignored, and the text is made
    // anew on each pass.
    g.button(u"ObjCount : " + engine::text::toString(playing), 0, BTN_HEIGHT);
    g.button(u"BufferCount : " + engine::text::toString(queued), 0, BTN_HEIGHT);
    g.button(u"FrameTaskCount : " + engine::text::toString(FrameTaskManager::FrameTaskCount()), 0, BTN_HEIGHT);
}
