/*
 * Runs one typed command. The text is split at spaces, the first token is looked up in a fixed
 * word table, and a switch carries out the match. Several commands copy their tokens into the
 * parameter texts and call the button handlers, so a typed command passes the same checks and
 * builds the same packet as a button press. The others act directly on the clock, the preferences,
 * a screen or a packet of their own.
 */
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/text/Parse.h"
#include "engine/time/FrameClock.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "stage/GStageAdvMgr.h"
#include "tools/DebugGUI.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_PayBag.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace debug_gui_cmdline {

enum class Cmd : std::uint8_t {
    AddCard,
    AddItem,
    Set,
    ShowMeTheMoney,
    EnterStage,
    Slow,
    Haste,
    TimeReset,
    FixSaveStage,
    QuickQuickQuick,
    OpenLvPresent,
    OpenPayBag,
    GoFloor
};

struct Word {
    std::u16string_view word;
    Cmd cmd;
    // A minimum: further tokens are ignored, so "slow 3" runs as "slow".
    std::size_t tokens;  // the word included
};

// Words match exactly, letter case included.
constexpr Word kWords[] = {
    {u"addcard", Cmd::AddCard, 4},
    {u"additem", Cmd::AddItem, 3},
    {u"set", Cmd::Set, 4},
    {u"showmethemoney", Cmd::ShowMeTheMoney, 1},
    {u"enterstage", Cmd::EnterStage, 2},
    {u"slow", Cmd::Slow, 1},
    {u"haste", Cmd::Haste, 1},
    {u"timereset", Cmd::TimeReset, 1},
    {u"fixsavestage", Cmd::FixSaveStage, 1},
    {u"quickquickquick", Cmd::QuickQuickQuick, 1},
    {u"openlvpresent", Cmd::OpenLvPresent, 1},
    {u"openpaybag", Cmd::OpenPayBag, 1},
    {u"gofloor", Cmd::GoFloor, 2},
};

// Every space splits: two in a row give an empty token, and nothing is trimmed.
std::vector<std::u16string_view> Split(std::u16string_view text) {
    // The tokens are views into the caller's text, which must stay unchanged while they are in
    // use. "additem 5 2" gives three of them.
    std::vector<std::u16string_view> tokens;
    // Without this the loop would return one empty token for an empty text.
    if (text.empty()) return tokens;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(u' ', from);
        tokens.push_back(text.substr(from, at == std::u16string_view::npos ? std::u16string_view::npos : at - from));
        if (at == std::u16string_view::npos) break;
        from = at + 1;
    }
    return tokens;
}

}  // namespace debug_gui_cmdline

void DebugGUI::BtnCmdLineClick() {
    using namespace debug_gui_cmdline;
    // The handlers called below write the parameter texts but not mCmd, so the views stay valid to
    // the end.
    const std::vector<std::u16string_view> t = Split(mCmd);
    if (t.empty()) return;
    const Word* found = nullptr;
    for (const Word& w : kWords) {
        if (w.word == t[0]) found = &w;
    }
    // Too few tokens stop the command before any parameter text is overwritten, and keep the t[1]
    // to t[3] reads below in range.
    if (!found || t.size() < found->tokens) return;
    engine::FrameClock& clock = engine::clock();
    switch (found->cmd) {
        case Cmd::AddCard:
            mPraIdStr = t[1];
            mPra1Str = t[2];
            mPra2Str = t[3];
            BtnAddCardClick();
            break;
        case Cmd::AddItem:
            mPraIdStr = t[1];
            mPra1Str = t[2];
            BtnAddItemClick();
            break;
        case Cmd::Set:
            mPraIdStr = t[1];
            mPra1Str = t[2];
            mPra2Str = t[3];
            BtnSetPropertyClick();
            break;
        // Two property commands in a row. 2147483647 is the largest value a 32-bit signed read
        // accepts; one more would read as 0.
        case Cmd::ShowMeTheMoney:
            mPraIdStr = u"6";
            mPra1Str = u"99999";
            BtnSetPropertyClick();
            mPraIdStr = u"5";
            mPra1Str = u"2147483647";
            BtnSetPropertyClick();
            break;
        case Cmd::EnterStage:
            mPraIdStr = t[1];
            BtnEnterStageClick();
            break;
        // Game time only: real time, and so the frame-rate meter, keeps its pace.
        case Cmd::Slow: clock.setTimeScale(clock.timeScale() * 0.5f); break;
        // The factors multiply: two "slow" and one "haste" from 1.0 leave 0.5.
        case Cmd::Haste: clock.setTimeScale(clock.timeScale() * 2.0f); break;
        case Cmd::TimeReset: clock.setTimeScale(1.0f); break;
        case Cmd::FixSaveStage: GPlayerPrefs::UnFinishStageID(0); break;
        case Cmd::QuickQuickQuick:
            GStageAdvMgr::mQuickMode = !GStageAdvMgr::mQuickMode;
            UI_MsgBox::ShowOk(std::u16string(u"Stage quick mode ") + (GStageAdvMgr::mQuickMode ? u"ON!" : u"OFF!"));
            break;
        case Cmd::OpenLvPresent: {
            PacketData msg(false);
            msg.SendMsg(14, 5, false);
            if (GData::mQEVSocket) GData::mQEVSocket->StartWaitServer(14, 5, nullptr);
            break;
        }
        case Cmd::OpenPayBag:
            // The word takes no argument; the number comes from the first parameter text as it
            // stands. Text that does not fit a byte opens nothing.
            if (const std::optional<std::uint8_t> bag = engine::text::parseInt<std::uint8_t>(mPraIdStr)) {
                UI_PayBag::OpenPayBag(*bag);
            }
            break;
        case Cmd::GoFloor: {
            GData::mNowInFinityFloor = engine::text::parseInt<std::int32_t>(t[1]).value_or(0);
            PacketData msg(false);
            msg.Push<std::uint16_t>(static_cast<std::uint16_t>(GData::mNowInFinityFloor));
            msg.SendMsg(99, 36, false);
            break;
        }
    }
}
