#pragma once

#include "app/FrameTask.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PacketData;
class ResObj;

// The start-up driver: one component on the scene object "Main", alive for the whole run. It brings the client
// from its first frame to the login or home screen, steps the game clock and the back key every frame, and
// recovers from pause, server errors and the return to the title.
//
// The object's name is part of the interface: the device plug-in addresses its sign-in reply to "Main".
class Main : public engine::Component {
    ENGINE_COMPONENT(Main, engine::Component)

public:
    using IntArray = std::vector<std::int32_t>;

    Main();
    ~Main() override;
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    // The one component once it has started; null before and after.
    static Main* mInst() { return sInst.get(); }
    // The component survives scene loads; a destroyed one counts as absent.
    static bool IsExist() { return static_cast<bool>(sInst); }

    // ---- start-up and pre-start ----
    void PluginInit();
    void LibraryInit();
    // Starts DoPreStart as a frame task; the logo screen's end action and the pre-start boxes' button.
    void PreStart();
    FrameTask DoPreStart();
    void RePreStart(const IntArray& unUsed);
    // False only when the device reports that no network route exists.
    static bool IsNetworkReachability();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& from);
    // The device plug-in's sign-in reply, delivered by message name to the object "Main".
    void AndroidGoogleSignInCallBack(const std::string& callback);

    // ---- start task and entry into the game ----
    void NormalStart();
    FrameTask DoStart();
    void ReStart(const IntArray& unUsed);
    FrameTask OpenLoginOrHome(bool showDlMsg);

    // ---- data-table load ----
    FrameTask DoLoadData();

    // ---- frame loop and back key ----
    void CancelQuit(const IntArray& unUse);
    void QuitGame(const IntArray& unUse);
    void DoQuitGame();

    // ---- pause, resume, restart and return to the title ----
    void DoCheckRestart();
    bool ChkJustReconnect() const;
    FrameTask CheckReStart();
    void ClearWhenReStart();
    void DoRestart(const IntArray& unused);
    void BackToTitle(const IntArray& praAy);
    void ChkEnterGame(std::int32_t aKind);
    void DoChkDownloadSound();
    FrameTask DoDownloadSound();

    // The buffer every start-up table load pushes its bytes into, and the holder of the loaded object. The data
    // load drops both at its end; the start task makes fresh ones when they are missing.
    std::unique_ptr<PacketData> mPdata;
    std::shared_ptr<ResObj> mResObj;
    // A return-to-title or quit question is up.
    bool mIsQuit = false;
    // The start-up ends in the exhibition wheel's scene instead of the login: set by the program's option.
    inline static bool mOpenExhibitionWheel = false;
    // Set by a debug client's --dev-scene: the start-up ends in that developer scene instead of the login, so that
    // the scene reads the content the start-up has just downloaded.
    inline static std::function<void()> mOpenDevScene;

protected:
    void start() override;
    void update() override;
    void onApplicationPause(bool isPause) override;
    void onDestroy() override;

private:
    inline static engine::Ref<Main> sInst;

    // ==== start-up, start task and data load (private) ====
    using Retry = void (Main::*)(const IntArray&);

    // Runs a start-up routine as a frame task. An exception escaping it is logged and shows the box textID
    // whose button runs retry, so a broken step never leaves the download screen up with nothing running.
    void StartStartupTask(FrameTask routine, std::int32_t textID, Retry retry);
    // The one-button failure box (common text textID) whose button runs retry on this component. Where the box
    // cannot show (its layout or texts cannot be read), the built-in data error box takes its place; where content
    // could not be read, the retry first forgets the local file list, so that it downloads every file again.
    void ShowRetryBox(std::int32_t textID, Retry retry);
    static FrameTask RetryBoxTask(engine::Ref<Main> self, std::int32_t textID, Retry retry);
    // What of the content could not be read, for the log; empty when nothing.
    std::string UnreadContent() const;
    // A fresh buffer and holder for whichever of the two the last data load dropped.
    void EnsureLoadHolders();
    // Steps (b) to (d) of a table load, after the resource load: pushes the loaded text, runs the table's reader,
    // clears the buffer and drops the object. False, logged with the table's name, when the table did not load:
    // the resource is missing, not a text or empty, no reader knows the name, or the reader ran out of bytes.
    bool ReadLoadedTable(std::string_view fileName);
    // Debug builds: the developer picks the data server (one button per listed server, at most three).
    static FrameTask ChooseDataServer();

    // ==== frame loop, back key and pause (private) ====
    // The bodies of CheckReStart and DoDownloadSound; they hold the component weakly, since it may be gone after
    // any frame they wait.
    static FrameTask CheckReStartTask(engine::Ref<Main> self);
    static FrameTask DoDownloadSoundTask(engine::Ref<Main> self);
    // A resume check or a sound download is under way (set and cleared by the task itself), so that neither
    // runs twice at once.
    bool mIsCheckingRestart = false;
    bool mIsDownloadingSound = false;
    // The tables whose load failed since the data load began (before it: in the pre-start).
    std::vector<std::string> mUnreadTables;
};
