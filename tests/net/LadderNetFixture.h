#pragma once

// The competitive-mode client connection with what the tests of mains 8, 9 and 19 also look at: the frames of one
// kind the client sent, the box's text, the log, and the mission reports it makes.

#include "net/ModeMessagesFixture.h"
#include "rules/GMissionMgr.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ladder_test {

class GameServerFixture : public mode_test::ModeMessagesBase {
protected:
    GameServerFixture() {
        // The greeting ends the connection's first wait, so that no time-out falls into a test.
        Send(1, 1, wire::Writer());
        seenFrames = Requests().size();
    }
    ~GameServerFixture() override { CloseBox(); }

    // The frames of that (main, sub) the client has sent since the greeting.
    std::vector<wire::ClientFrame> SentOf(std::uint8_t main, std::uint8_t sub) {
        std::vector<wire::ClientFrame> all = Requests();
        std::vector<wire::ClientFrame> out;
        for (std::size_t i = seenFrames; i < all.size(); ++i)
            if (all[i].main == main && all[i].sub == sub) out.push_back(all[i]);
        return out;
    }
    std::u16string BoxText() {
        UI_MsgBox* box = UI_MsgBox::Inst();
        return box->IsShow() ? box->Shown().msgStr : u"";
    }
    bool PressOk() { return PressBox(); }
    bool Logged(engine::LogLevel level, const std::string& text) { return t.log().contains(level, text); }

    // A normal mission held in the slot that counts every report of the condition, up to a large target.
    static void HoldMission(std::size_t slot, std::uint16_t id, EMissionCond cond, std::uint32_t p0 = 0) {
        TMissionData row;
        row.ID = id;
        row.Condition.kind = static_cast<std::uint8_t>(cond);
        row.Condition.Pras = {p0, 1'000'000};
        GData::mMissionDataDic.insert_or_assign(id, row);
        GData::mMissionAy[slot].mID = id;
        GData::mMissionAy[slot].nowVal = 0;
    }
    // The normal-mission reports (6,2) sent since the last call: (mission id, value).
    std::vector<std::pair<std::uint16_t, std::uint32_t>> MissionReports() {
        std::vector<std::pair<std::uint16_t, std::uint32_t>> out;
        const std::vector<wire::ClientFrame> frames = SentOf(6, 2);
        for (std::size_t k = reportsSeen; k < frames.size(); ++k) {
            const wire::ClientFrame& f = frames[k];
            wire::Reader r(f.payload);
            const std::uint8_t n = r.u8();
            for (std::uint8_t i = 0; i < n; ++i) {
                r.u8();
                const std::uint16_t id = r.u16();
                out.emplace_back(id, static_cast<std::uint32_t>(r.i32()));
            }
        }
        reportsSeen = frames.size();
        return out;
    }

    std::size_t seenFrames = 0;
    std::size_t reportsSeen = 0;
};

}  // namespace ladder_test
