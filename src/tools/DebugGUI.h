#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::render {
class Texture2D;
}

// The overlay's pages; SetUIMode gives each its window size.
enum class DebugGUIMode : std::int32_t {
    FPS = 0,
    DebugGUI = 1,
    GoldenFinger = 2,
    ShowLog = 3,
    ModelAnimMonitor = 4,
    UIList = 5,
    UIState = 6,
};

// The developer overlay of debug builds: a draggable window over every screen with the frame rate, the log that
// DLog writes, the server block, the animation monitor and the test commands. Start-up adds it only where
// GDefine::_Debug holds, and a release client links none of this folder.
class DebugGUI : public engine::Component {
    ENGINE_COMPONENT(DebugGUI, engine::Component)

public:
    static constexpr float BTN_HEIGHT = 60.0f;
    // The window at start: the folded frame-rate page near the top edge.
    static constexpr engine::Rect kStartRect{140, 1, 230, 120};

    // The overlay that exists (the most recently created one), or null.
    static DebugGUI* Inst() { return mInst.get(); }

    // Appends one line to the log console as "\n" + line, trimming it as it passes 100 lines.
    void Log(std::string_view line);
    // Switches the page; the window takes the page's size and keeps its position. A mode outside the pages keeps
    // the size too.
    void SetUIMode(DebugGUIMode mode);

    // Test commands (their own source file): each reads the four parameter texts.
    void BtnSetPropertyClick();
    void BtnForceEndNewbieClick();
    void BtnAddCardClick();
    void BtnAddItemClick();
    void BtnDelCardClick();
    void BtnEnterStageClick();
    void BtnClearBagClick();
    void BtnAddPackageClick();
    void BtnAddMailClick();
    void BtnBattleAbility();
    void BtnBattleWin();
    void BtnBattleLose();
    void BtnBattleNextWave();
    void BtnBattleFullSp();
    void BtnClassBattle();
    void BtnClearHintFlag();
    void BtnSetKizunaClick();
    void BtnPrepaid();
    void BtnRegisterAccount();
    void BtnClearRegisterAccount();
    void BtnAddCommonItemClick();
    void BtnSetMission();
    // "God Like", "Over Day" and "Clear Player Prefs".
    void BtnGodLike();
    void BtnOverDay();
    void BtnClearPlayerPrefs();
    // The command line: runs mCmd once.
    void BtnCmdLineClick();

    float mUpdateInterval = 0.1f;
    float mLastInterval = 0.0f;
    float mFPS = 0.0f;
    std::int32_t mFrames = 0;
    std::u16string mLog;
    std::u16string mPraIdStr;
    std::u16string mPra1Str;
    std::u16string mPra2Str;
    std::u16string mPra3Str;
    std::u16string mCmd;
    engine::Vec2 mScrollPos;
    engine::Rect mWindowRect = kStartRect;
    DebugGUIMode mUIMode = DebugGUIMode::FPS;
    engine::Vec2 scroll;
    engine::Vec2 mUIStateScroll;
    std::int32_t mLogCount = 0;
    std::int32_t mLogCutIdx = 0;
    // The inspector: the top-level UI object shown, the descendant found under it by mFindStr, the expanded
    // component (or the object whose placement is expanded).
    engine::Ref<engine::SceneObject> mShowUI;
    engine::Ref<engine::SceneObject> mFindChild;
    engine::Ref<engine::Component> mObjComponent;
    engine::Ref<engine::SceneObject> mObjPlacement;
    std::u16string mFindStr;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onOverlay() override;
    void onDestroy() override;

private:
    void DrawPage();
    void FpsButton();
    void DebugPage();
    void GoldenFingerPage();
    void LogPage();
    void MonitorPage();
    // The UI list (page 5), the UI state (page 6) and the component list of an object shown on it.
    void ShowAllUI();
    void ShowUIState();
    void ShowComponent(engine::SceneObject& object);
    // The "Debug UI" button of the inner pages: back to the button list.
    void BackButton();

    inline static engine::Ref<DebugGUI> mInst;
    engine::AssetRef<engine::render::Texture2D> mDanger;
    // Texts of the pass, kept so that a steady overlay builds them without allocating.
    std::u16string mFpsText;
    std::u16string mScratch;
    // The frame rate the button shows, in tenths.
    float mShownFps = -1.0f;
    bool mResized = false;
};
