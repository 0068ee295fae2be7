/*
 * Runs the flow reader over small scripts kept in memory and compares what comes back. A script
 * goes through a file-name lookup into tours::readFlow, which gives either a header with a tree of
 * steps, or an empty optional with a file, a line and a message in the FlowError. The tests cover
 * the accepted lines, the trimming and quoting of typed text, a table of faults, and the search
 * for the first pinch. No engine runs here: steps are read, not played.
 */
#include "tours/Flow.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using tours::Op;

// Flows in memory, by file name.
struct Files {
    std::map<std::string, std::string> files;

    // The map takes the place of the disk. readFlow asks for file contents through the lambda, and
    // a name that is not in the map answers nullopt, which is how an unreadable file is put to the
    // reader. The lambda holds only this, so the Files must live until the read returns.
    std::optional<tours::Flow> read(const std::string& file, tours::FlowError& error) const {
        return tours::readFlow(
            file,
            [this](const std::string& path) -> std::optional<std::string> {
                const auto it = files.find(path);
                if (it == files.end()) return std::nullopt;
                return it->second;
            },
            error);
    }
};

TEST(FlowTest, ReadsTheHeaderAndEveryKindOfStepWithTheirLines) {
    // The outer braces build Files, the next ones its map, the inner ones a pair of name and text.
    // The step "include b" is looked up as t/b.flow, beside the including file and with .flow
    // added, so the second key has to keep that folder.
    const Files f{{{"t/a.flow",
                    "# the road\n"
                    "peers: --returning-players --story-stage 10\n"
                    "client: --guest --rounds 3\n"
                    "frames: 8000\n"
                    "timeout: 12.5\n"
                    "taken: bag road: (5,32) taken\n"
                    "\n"
                    "tap UI_Home/B_Menu\n"
                    "press UI_Bag2/Cell 0.5\n"
                    "drag UI_Login/Drag 0 -400\n"
                    "drag UI_Bag2/A to UI_Bag2/B after 0.7\n"
                    "pinch UI_Map 1.5\n"
                    "wheel UI_Login/Text -3\n"
                    "type Guest Name\n"
                    "key Escape\n"
                    "wait shown UI_Home\n"
                    "wait gone UI_MsgBox/TweenParent\n"
                    "wait screen UI_Home\n"
                    "wait settled\n"
                    "wait log title in: .*\n"
                    "capture home\n"
                    "expect shown UI_Home/B\n"
                    "expect text UI_Home/Name \"Guest  1\"\n"
                    "expect sent 5,32\n"
                    "expect log made \\d+\n"
                    "answer no\n"
                    "if shown UI_SystemAnnouncement/CloseButton\n"
                    "  tap UI_SystemAnnouncement/CloseButton\n"
                    "end\n"
                    "repeat 3\n"
                    "  include b\n"
                    "end\n"
                    "while shown UI_BattleFinish\n"
                    "  wait settled\n"
                    "end\n"
                    "while gone UI_AutoLoop/G4\n"
                    "  tap UI_AvgMode/btnSkip\n"
                    "end\n"
                    "if gone UI_LoveValUp/Mask\n"
                    "  tap UI_BattleFinish/Content\n"
                    "end\n"
                    "wait text UI_MainTop/Coin/L_Con \"1,000\"\n"},
                   {"t/b.flow", "peers: --ignored\nwait settled\n"}}};
    tours::FlowError error;
    const auto flow = f.read("t/a.flow", error);
    ASSERT_TRUE(flow) << error.formatted();
    // The name is the path without its folder and extension: t/a.flow gives a.
    EXPECT_EQ(flow->name, "a");
    // The peers line stays one string, while the client line below is split at its spaces into
    // separate arguments.
    EXPECT_EQ(flow->header.peers, "--returning-players --story-stage 10");
    EXPECT_EQ(flow->header.client, (std::vector<std::string>{"--guest", "--rounds", "3"}));
    EXPECT_EQ(flow->header.frames, 8000);
    EXPECT_DOUBLE_EQ(flow->header.timeout, 12.5);
    // The value holds a colon of its own, so only the first colon of the line may end the key.
    EXPECT_EQ(flow->header.taken, std::vector<std::string>{"bag road: (5,32) taken"});
    const auto& s = flow->steps;
    // An assertion, not an expectation, because the indexes below would run past the end of a
    // shorter list. The 25 are top-level steps: a block counts once with its contents in body, and
    // end adds no step.
    ASSERT_EQ(s.size(), 25u);
    // Listed in script order, so a new step in the script shifts the indexes below it. One word
    // can give two operations: drag with two numbers is Drag, drag with "to" is DragTo. The shown
    // and gone forms of if and while share an operation and differ in the gone flag.
    const Op ops[] = {Op::Tap,        Op::Press,       Op::Drag,      Op::DragTo,    Op::Pinch,
                      Op::Wheel,      Op::Type,        Op::Key,       Op::WaitShown, Op::WaitGone,
                      Op::WaitScreen, Op::WaitSettled, Op::WaitLog,   Op::Capture,   Op::ExpectShown,
                      Op::ExpectText, Op::ExpectSent,  Op::ExpectLog, Op::Answer,    Op::If,
                      Op::Repeat,     Op::While,       Op::While,     Op::If,        Op::WaitText};
    for (std::size_t i = 0; i < std::size(ops); ++i) EXPECT_EQ(s[i].op, ops[i]) << s[i].source;
    EXPECT_EQ(s[0].line, 8);
    EXPECT_EQ(s[0].path, "UI_Home/B_Menu");
    EXPECT_DOUBLE_EQ(s[1].number, 0.5);
    EXPECT_DOUBLE_EQ(s[2].dy, -400);
    EXPECT_EQ(s[3].path2, "UI_Bag2/B");
    EXPECT_DOUBLE_EQ(s[3].number, 0.7);
    // For steps that name no widget, path carries the free text of the line instead, with its
    // inner spaces.
    EXPECT_EQ(s[6].path, "Guest Name");
    EXPECT_EQ(s[12].path, "title in: .*");
    // The quotes are dropped and both spaces between the words are kept; path still holds the
    // widget.
    EXPECT_EQ(s[15].path2, "Guest  1");
    EXPECT_EQ(s[16].main, 5);
    EXPECT_EQ(s[16].sub, 32);
    // The answer is kept as a number, and "no" is 0.
    EXPECT_EQ(s[18].number, 0);
    ASSERT_EQ(s[19].body.size(), 1u);
    EXPECT_EQ(s[19].body[0].line, 28);
    // The repeat count shares the number field with the seconds of press and the held drag.
    EXPECT_DOUBLE_EQ(s[20].number, 3);
    // The included flow's steps keep their own file and line; its header is the including flow's business.
    ASSERT_EQ(s[20].body.size(), 1u);
    EXPECT_EQ(s[20].body[0].file, "t/b.flow");
    EXPECT_EQ(s[20].body[0].line, 2);
    EXPECT_EQ(s[20].body[0].op, Op::WaitSettled);
    EXPECT_EQ(s[21].path, "UI_BattleFinish");
    ASSERT_EQ(s[21].body.size(), 1u);
    EXPECT_FALSE(s[21].gone);
    EXPECT_TRUE(s[22].gone) << "played while the path does not show";
    EXPECT_EQ(s[22].path, "UI_AutoLoop/G4");
    EXPECT_FALSE(s[19].gone);
    EXPECT_TRUE(s[23].gone) << "played when the path does not show";
    EXPECT_EQ(s[24].path, "UI_MainTop/Coin/L_Con");
    EXPECT_EQ(s[24].path2, "1,000");
}

TEST(FlowTest, ATypedTextInDoubleQuotesKeepsItsSpaces) {
    struct Case {
        const char* line;
        std::string text;
    };
    // Unquoted text loses the spaces around it but keeps those inside. Quotes are taken off only
    // when they enclose the whole text, so say "hi" keeps its own, and a single quote mark is
    // typed as it stands.
    const Case cases[] = {{"type   GIFT 26  ", "GIFT 26"},
                          {"type \"  GIFT2026  \"", "  GIFT2026  "},
                          {"type \" \"", " "},
                          {"type say \"hi\"", "say \"hi\""},
                          {"type \"", "\""}};
    for (const Case& c : cases) {
        const Files f{{{"t/a.flow", std::string(c.line) + "\n"}}};
        tours::FlowError error;
        const auto flow = f.read("t/a.flow", error);
        ASSERT_TRUE(flow) << c.line << ": " << error.formatted();
        ASSERT_EQ(flow->steps.size(), 1u);
        EXPECT_EQ(flow->steps[0].path, c.text) << c.line;
    }
    // Quotes round nothing leave nothing to type.
    const Files f{{{"t/a.flow", "type \"\"\n"}}};
    tours::FlowError error;
    EXPECT_FALSE(f.read("t/a.flow", error));
}

TEST(FlowTest, AFaultIsNamedByFileAndLineAndNothingIsGiven) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        const char* file;
        int line;
        const char* says;
    } cases[] = {
        {"an unknown step", {{"a.flow", "tap X\nclick X\n"}}, "a.flow", 2, "unknown step \"click\""},
        {"an unknown wait", {{"a.flow", "wait seen X\n"}}, "a.flow", 1, "unknown step \"wait seen\""},
        {"a missing path", {{"a.flow", "# c\ntap\n"}}, "a.flow", 2, "a widget path is missing"},
        {"drag to nothing", {{"a.flow", "drag A to\n"}}, "a.flow", 1, "a widget path is missing"},
        {"a bad number", {{"a.flow", "press A 1s\n"}}, "a.flow", 1, "seconds must be a number, not \"1s\""},
        {"a held drag without its time", {{"a.flow", "drag A to B after\n"}}, "a.flow", 1, "the seconds held must be"},
        {"a held drag misspelt", {{"a.flow", "drag A to B afterwards 1\n"}}, "a.flow", 1, "is too much"},
        {"a drag short of DY", {{"a.flow", "drag A 10\n"}}, "a.flow", 1, "DY must be a number"},
        {"a bad repeat", {{"a.flow", "repeat 0\nend\n"}}, "a.flow", 1, "whole number"},
        {"a bad frame bound", {{"a.flow", "frames: many\n"}}, "a.flow", 1, "frames: takes a number"},
        {"a header after steps", {{"a.flow", "tap A\npeers: --x\n"}}, "a.flow", 2, "header line after the steps"},
        {"an unclosed while", {{"a.flow", "while shown B\n  tap B\n"}}, "a.flow", 1, "while shown B: not closed"},
        {"a while without its path", {{"a.flow", "while shown\nend\n"}}, "a.flow", 1, "a widget path is missing"},
        {"an unclosed if", {{"a.flow", "tap A\nif shown B\n  tap B\n"}}, "a.flow", 2, "if shown B: not closed by end"},
        {"an end too many", {{"a.flow", "tap A\nend\n"}}, "a.flow", 2, "end without if, repeat or while"},
        {"text without quotes", {{"a.flow", "expect text A Guest\n"}}, "a.flow", 1, "double quotes"},
        {"an include cycle",
         {{"d/a.flow", "include b\n"}, {"d/b.flow", "tap X\ninclude a\n"}},
         "d/b.flow",
         2,
         "include d/a.flow makes a cycle"},
        {"a missing include",
         {{"a.flow", "tap X\ninclude nowhere\n"}},
         "a.flow",
         2,
         "include nowhere.flow: cannot be read"},
        {"a fault in an include",
         {{"a.flow", "include b\n"}, {"b.flow", "\n\nwheel A down\n"}},
         "b.flow",
         3,
         "the notches must be a number"},
        {"a missing flow", {}, "a.flow", 0, "cannot be read"},
    };
    for (const Case& c : cases) {
        tours::FlowError error;
        // A map is sorted by name, so the flow to start from must have the lowest name in its row:
        // a.flow comes before b.flow, and d/a.flow before d/b.flow. The row without files asks for
        // a.flow and finds nothing.
        const std::string first = c.files.empty() ? std::string("a.flow") : c.files.begin()->first;
        const auto flow = Files{c.files}.read(first, error);
        EXPECT_FALSE(flow) << c.what;
        EXPECT_EQ(error.file, c.file) << c.what;
        EXPECT_EQ(error.line, c.line) << c.what;
        EXPECT_NE(error.message.find(c.says), std::string::npos) << c.what << ": " << error.formatted();
        // With a start position of 0, rfind tests only the beginning of the string, so the
        // formatted text must open with the file name and a colon.
        EXPECT_EQ(error.formatted().rfind(std::string(c.file) + ":", 0), 0u) << c.what;
    }
}

// X input fakes one pointer: the runner refuses a flow with a pinch before its first step, naming the pinch's own file
// and line wherever it stands (in a block, in an included flow).
TEST(FlowTest, TheFirstStepWithTwoFingersIsFoundInBlocksAndIncludes) {
    // The first flow has two pinches. The one in t/b.flow, reached through repeat, if and include,
    // comes before "pinch C 2" in playing order, so a search of the top level alone would give the
    // wrong one.
    const Files f{{{"t/a.flow", "tap A\nrepeat 2\n  if shown B\n    include b\n  end\nend\npinch C 2\n"},
                   {"t/b.flow", "wait settled\npinch UI_Map 0.5\n"},
                   {"t/c.flow", "tap A\ndrag A 0 10\nwheel A -3\n"}}};
    tours::FlowError error;
    const auto two = f.read("t/a.flow", error);
    ASSERT_TRUE(two) << error.formatted();
    // The pointer leads into the steps of the flow just read, so that flow must stay alive while
    // the pointer is used.
    const tours::Step* pinch = tours::firstMultiFinger(two->steps);
    ASSERT_NE(pinch, nullptr);
    EXPECT_EQ(pinch->file, "t/b.flow");
    EXPECT_EQ(pinch->line, 2);
    EXPECT_EQ(pinch->source, "pinch UI_Map 0.5");
    const auto one = f.read("t/c.flow", error);
    ASSERT_TRUE(one) << error.formatted();
    // Drag and wheel need one pointer only, so a flow made of them gives null.
    EXPECT_EQ(tours::firstMultiFinger(one->steps), nullptr);
}

}  // namespace
