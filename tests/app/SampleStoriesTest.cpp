// The sample stories a new player meets one after another tell each its own lines, and none names the player before
// the naming.

#include "content/build/StoryContent.h"
#include "ui/home/UI_AvgMode.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The lines a story's talks and choices show.
std::vector<std::u16string> Lines(const TAvgData& story) {
    // Ids resolve through one table shared by all the stories; emplace keeps the first line if an
    // id occurs twice.
    std::map<std::int32_t, std::u16string> byId;
    for (const auto& [id, line] : content::sampleStoryLines()) byId.emplace(id, line);
    std::vector<std::u16string> out;
    for (const TAvgEvent& e : story.avgEventAy) {
        std::vector<std::int32_t> ids;
        // A talk holds its text ids in parameters 2 and 3, a choice in 1 and 3. Other effects
        // leave ids empty and add no line.
        if (e.effID == static_cast<std::uint16_t>(EAvgEffType::Talk)) ids = {e.praAy.at(2), e.praAy.at(3)};
        if (e.effID == static_cast<std::uint16_t>(EAvgEffType::Select)) ids = {e.praAy.at(1), e.praAy.at(3)};
        for (const std::int32_t id : ids) {
            const auto line = byId.find(id);
            // A missing id fails the test but the walk goes on, so one run reports them all.
            // ASSERT would not compile here, as the function returns a value.
            EXPECT_NE(line, byId.end()) << "story " << story.avgID << " shows text " << id << ", which it lacks";
            if (line != byId.end()) out.push_back(line->second);
        }
    }
    return out;
}

TEST(SampleStoriesTest, EachStoryTellsItsOwnLinesAndNoneNamesThePlayerBeforeTheNaming) {
    const struct {
        const char* name;
        TAvgData story;
        bool namesPlayer;
    } stories[] = {
        {"opening", content::openingStory(100, 1), false},
        {"after the naming", content::namedStory(101, 1), true},
        {"first stage", content::firstStageStory(1, 1, 2, 21, 1), true},
        {"first meeting", content::meetStory(102, 1), false},
    };
    std::map<std::u16string, std::string> toldBy;
    for (const auto& s : stories) {
        const std::vector<std::u16string> lines = Lines(s.story);
        // Without a minimum, a story that yields no lines would pass the repeat check unnoticed.
        EXPECT_GE(lines.size(), 3u) << s.name;
        bool named = false;
        for (const std::u16string& line : lines) {
            named = named || line.find(u"<n/>") != std::u16string::npos;
            // emplace leaves an existing entry alone, so at->second is the first teller: a story
            // may repeat itself, but not another story.
            const auto [at, fresh] = toldBy.emplace(line, s.name);
            EXPECT_TRUE(fresh || at->second == s.name) << s.name << " repeats a line of " << at->second;
        }
        EXPECT_EQ(named, s.namesPlayer) << s.name;
    }
}

}  // namespace
