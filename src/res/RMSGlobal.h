#pragma once

#include "app/FrameTask.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Settings of the resource server and of the local data folders: base addresses, server file names, the rules
// that turn a file name into a local path or a server URL, the packages fetched before the title, and the list
// separators. Static; main thread, except that the path builders only read and may be called from the worker.
//
// Every name that reaches a path builder comes from a server list, the index or a package, so the builders refuse
// a name that could leave the data folder (see ChkSafeFileName) and give an empty path for it.
class RMSGlobal {
public:
    RMSGlobal() = delete;

    // The development data server of the embedded default (the local resource peer).
    static constexpr std::string_view DEV_DATA_SERVER_URL = "http://127.0.0.1:8080/";

    // Replaced at start-up by the shipped "DataServerIP.txt".
    inline static std::string DATA_SERVER_LIST_URL = std::string(DEV_DATA_SERVER_URL);
    // Set from the command line: when not empty, LoadDataServerURL uses it instead of the shipped file.
    inline static std::string DATA_SERVER_LIST_OVERRIDE;
    // Replaced at start-up by the data-server list's entry "Release" (ApplyReleaseServer).
    inline static std::string DATA_SERVER_URL = std::string(DEV_DATA_SERVER_URL);
    // The address the application was started from, as the platform reports it; empty on the phone and desktop.
    inline static std::string mAbsoluteURL;

    static constexpr std::array<std::string_view, 26> FIRSTPACK_ABNAME_AY = {
        "ui/ui_login.pkg",           "binarydata/maindata.pkg",   "binarydata/stringdata.pkg",
        "sound/sound11.pkg",         "sound/sound10024.pkg",      "sound/sound10017.pkg",
        "sound/sound10016.pkg",      "sound/sound10005.pkg",      "sound/sound10002.pkg",
        "sound/sound10001.pkg",      "sound/sound10022.pkg",      "sound/sound10023.pkg",
        "l2dpng/l2dpng00000.pkg",    "l2dpng/l2dpng00001.pkg",    "l2dpng/l2dpng00002.pkg",
        "l2dchar/l2dchar10024f.pkg", "l2dchar/l2dchar10017f.pkg", "l2dchar/l2dchar10016f.pkg",
        "l2dchar/l2dchar10005f.pkg", "l2dchar/l2dchar10002f.pkg", "l2dchar/l2dchar10001f.pkg",
        "l2dchar/l2dchar10022f.pkg", "l2dchar/l2dchar10023f.pkg", "Music/BGM024.mp3",
        "Music/BGM099.mp3",          "normalbg/normalbg0.pkg",
    };
    static constexpr std::array<std::string_view, 6> BASIC_ABNAME_AY = {
        "ui/ui_font.pkg",
        "ui/ui_at01.pkg",
        "ui/ui_loading.pkg",
        "ui/ui_common.pkg",
        "binarydata/stringdata_commstr.pkg",
        "sound/sound1.pkg",
    };
    static constexpr std::array<std::string_view, 2> BUILD_PASS_FILE_AY = {"UI_FatalSkillEdit", "UI_Live2DSensorEdit"};
    static constexpr std::array<std::string_view, 1> SPLIT_STR = {"||"};
    static constexpr std::array<std::string_view, 1> SPLIT_STRENDL = {"\n"};

    static constexpr std::string_view RESMAGDATA_FILE = "ResMagData.txt";
    static constexpr std::string_view ASSET_DATA_FILE_LIST = "FileListData.txt";
    static constexpr std::string_view DATA_SERVER_IP_FILE = "DataServerIP.txt";
    static constexpr std::string_view VERSION_FILE = "Version.txt";
    static constexpr std::string_view MAINTAIN_FILE = "Maintain.txt";
    static constexpr std::string_view WEB_URL_LIST_FILE = "WebUrlList.txt";
    static constexpr std::string_view SERVER_IP_FILE = "ServerIP.txt";
    static constexpr std::string_view PACKAGE_DATA_EXT = ".pkg";
    static constexpr std::string_view PNG_DATA_CHK_STR = "PNG";
    static constexpr std::string_view PNG_DATA_CHK_STRLOW = "png";
    static constexpr std::string_view UI_FONT = "ui/ui_font.pkg";
    static constexpr std::string_view UI_AT01 = "ui/ui_at01.pkg";
    static constexpr std::string_view UI_GASHA = "ui/ui_atgacha.pkg";
    static constexpr std::string_view BINARYDATA_PATH = "binarydata";
    static constexpr std::string_view SOUND_PATH = "sound";
    static constexpr std::string_view RESOURCES_DIR = "Resources";
    static constexpr std::string_view ASSETBUNDLE_PATH = "/ANDROID/";
    static constexpr std::string_view ResourcesPath = "Resources";
    // The entry of the data-server list that names the data server.
    static constexpr std::string_view RELEASE_ENTRY = "Release";

    // The scramble byte of PNG packages (Secrets, overridable).
    static std::uint8_t PNG_XOR_BYTE();

    // ---- paths and addresses ----
    // Region suffix: 0 "_TW", 1 "_CN", anything else none. The first form uses GDefine::_Version.
    static std::string GetVersionStr();
    static std::string GetVersionStr(std::int32_t version);
    // "?v=" + local time as yyMMddHHmmss (the engine's wall clock and zone).
    static std::string GetURLVersion();
    // The data-server base: mAbsoluteURL up to and including its last "/" when it is an absolute address, else
    // DATA_SERVER_URL.
    static std::string GetDataServerUrl();
    // base + "Resources" + suffix + "/ANDROID/" + client version + "/" + fileName + GetURLVersion(); fileVer takes
    // no part. Empty for an unsafe name.
    static std::string GetDataServerUrl(std::string_view fileName, std::int64_t fileVer);
    // DATA_SERVER_LIST_URL + "Resources" + suffix + "/" + fileName + GetURLVersion().
    static std::string GetListUrl(std::string_view fileName);
    // Shipped-data folder + "/data/" + fileName; empty for an unsafe name.
    static std::string GetRawDataPath(std::string_view fileName);
    // Writable folder + "/data/" + fileName; empty for an unsafe name. An empty name gives the folder itself.
    static std::string GetDLFileSavePath(std::string_view fileName);
    // The same into `out`, reusing its room (a save made again and again builds its path without allocating);
    // false, with `out` emptied, for an unsafe name.
    static bool GetDLFileSavePath(std::string_view fileName, std::string& out);
    // True once the tables are loaded (GData::mIsLoaded); else whether the local copy exists.
    static bool ChkCacheDataHaveFile(std::string_view fileName);
    // The local copy when ChkCacheDataHaveFile, else the shipped one.
    static std::string GetDataPath(std::string_view fileName);
    static std::string GetPkgDataPath(std::string_view fileName);
    // GetDataPath as a "file://" address (unless it holds "file:" already), percent-encoded outside the URI set.
    static std::string GetDataUrl(std::string_view fileName);
    static std::string GetPkgDataUrl(std::string_view fileName);
    // Holds "PNG" or "png" (exact case).
    static bool ChkIsPNGData(std::string_view pathStr);
    static bool ChkEditor() { return false; }
    static bool ChkWebPlayer() { return false; }
    // Holds one of BUILD_PASS_FILE_AY.
    static bool ChkPassFile(std::string_view pathStr);

    // A relative path that stays inside a data folder: no "..", "." or empty segment, no leading "/", no
    // backslash, no ':' (drive letters, schemes), no control character or NUL. The empty name passes (the folder).
    static bool ChkSafeFileName(std::string_view fileName);

    // ---- list files ----
    // Lines split at "\n" with a trailing "\r" removed; empty lines dropped.
    static std::vector<std::string_view> SplitLines(std::string_view text);
    // Fields split at "||"; empty fields dropped.
    static std::vector<std::string_view> SplitFields(std::string_view line);

    // ---- bootstrap ----
    // Reads the shipped list-server address, then the data-server list and the web-address list.
    static FrameTask LoadDataServerURL();
    // Fills GData::mDataServerIpDic; the first entry of a name stays.
    static FrameTask LoadDataServerList();
    // Fills GData::mWebUrlDic; a line with a key only maps it to "".
    static FrameTask LoadWebUrlList();
    // Sets DATA_SERVER_URL to the list's "Release" entry. False, with mListError set and logged, when the list
    // did not load or lacks the entry; the address is then left alone and the start-up must stop with its
    // message rather than carry on against a built-in address.
    static bool ApplyReleaseServer();

    // Why the last bootstrap failed; empty while everything loaded. Reset at the start of LoadDataServerURL.
    inline static std::string mListError;
    // The data-server list was read and held at least one entry.
    inline static bool mDataServerListOk = false;

    // Back to the start-up values (tests; registered as an engine reset hook on first use).
    static void Reset();
};
