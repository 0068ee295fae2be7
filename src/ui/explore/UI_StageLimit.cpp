/*
 * Builds the text of a stage's team restrictions and shows it in a single label. The two open
 * methods store the stage and the mode in the singleton before Show, and OnShow picks the text
 * builder by that mode. Both builders append lines through the same helpers and take the limits
 * from the stage data; they differ in whether the stage's flags or the passed limitState decide
 * which lines appear.
 */
#include "ui/explore/UI_StageLimit.h"

#include "app/StageCalls.h"
#include "engine/widgets/Label.h"
#include "rules/GFunction.h"
#include "rules/texts/StageTexts.h"

namespace UI_StageLimit_cpp {

// Each line ends in a break, so the builders can append without knowing which line is last;
// Trimmed removes the final one.
void Line(std::u16string& out, const std::u16string& line) { out += line + u"\n"; }

void ProfessionLine(std::u16string& out, std::int32_t profession) {
    Line(out, GFunction::GetCommStr(StageTexts::LimitProfession) + GFunction::GetCharacterProfessionStr(profession));
}

// A limit of 0 says nothing; a negative one takes the second text of the pair with its size.
void PowerLine(std::u16string& out, std::int32_t v, std::int32_t positiveText, std::int32_t negativeText) {
    if (v > 0) Line(out, GFunction::GetFormatCommStr(positiveText, v));
    // Widened before negating, because -2147483648 has no positive counterpart in 32 bits. A limit
    // of -500 is shown as 500 in the second text.
    if (v < 0) Line(out, GFunction::GetFormatCommStr(negativeText, -static_cast<std::int64_t>(v)));
}

void MemberCountLine(std::u16string& out, std::uint8_t n) {
    if (n >= 1) Line(out, GFunction::GetFormatCommStr(StageTexts::LimitMemberCount, n));
}

// The round limit comes from StageCalls by stage id, not from the stage data the other lines use.
void RoundLine(std::u16string& out, std::int32_t stageID) {
    if (StageCalls::IsLimitStageRound(stageID)) Line(out, GFunction::GetCommStr(StageTexts::LimitRound));
}

// Takes its own copy and strips the trailing breaks; a text with no lines stays empty.
std::u16string Trimmed(std::u16string s) {
    while (!s.empty() && s.back() == u'\n') s.pop_back();
    return s;
}

}  // namespace UI_StageLimit_cpp

void UI_StageLimit::OpenStageLimit(std::int32_t stageID, const std::array<std::uint8_t, 6>& limitState) {
    UI_StageLimit* popup = Inst();
    popup->mStageID = stageID;
    popup->mLimitState = limitState;
    popup->mIsShowAllLimit = false;
    popup->Show(true);
}

void UI_StageLimit::OpenStageAllLimit(std::int32_t stageID) {
    UI_StageLimit* popup = Inst();
    popup->mStageID = stageID;
    // Not read while mIsShowAllLimit is set; cleared so that the singleton keeps no state from an
    // earlier opening.
    popup->mLimitState = {};
    popup->mIsShowAllLimit = true;
    popup->Show(true);
}

void UI_StageLimit::B_Close(engine::SceneObject*) { CloseAndDestroy(); }

void UI_StageLimit::OnLoadComplete() {
    mInfoLabel = FindInLayout<engine::Label>("L_Info");
    mCloseBtn = FindInLayout("CloseBtn");
    BindClick(mCloseBtn.get(), &UI_StageLimit::B_Close);
}

void UI_StageLimit::OnShow(bool isShow) {
    if (!isShow) return;
    if (engine::Label* info = mInfoLabel.get())
        info->setText(mIsShowAllLimit ? AllLimitText(mStageID) : BrokenLimitText(mStageID, mLimitState));
}

std::u16string UI_StageLimit::AllLimitText(std::int32_t stageID) {
    const TStageData& stage = GFunction::GetStageData(stageID);
    std::u16string out;
    // Bit 0 switches the profession lines off as a whole. A flag of 6 (bits 1 and 2) lists
    // professions 1 and 2, while 7 lists none.
    if ((stage.classLimitFlag & 1) == 0)
        for (std::int32_t bit = 1; bit <= 5; ++bit)
            if ((stage.classLimitFlag >> bit) & 1) UI_StageLimit_cpp::ProfessionLine(out, bit);
    UI_StageLimit_cpp::PowerLine(out, stage.teamBattlePowerLimit, StageTexts::LimitTeamPower,
                                 StageTexts::LimitTeamPowerBelow);
    UI_StageLimit_cpp::PowerLine(out, stage.singleBattlePowerLimit, StageTexts::LimitMemberPower,
                                 StageTexts::LimitMemberPowerBelow);
    // Bits 3 and 4 are tested separately: 8 gives the first gender line, 16 the second and 24
    // both.
    if ((stage.stageFlag >> 3) & 1) UI_StageLimit_cpp::Line(out, GFunction::GetCommStr(StageTexts::LimitGender1));
    if ((stage.stageFlag >> 4) & 1) UI_StageLimit_cpp::Line(out, GFunction::GetCommStr(StageTexts::LimitGender2));
    UI_StageLimit_cpp::MemberCountLine(out, stage.teamMemberNumLimit);
    UI_StageLimit_cpp::RoundLine(out, stageID);
    return UI_StageLimit_cpp::Trimmed(std::move(out));
}

std::u16string UI_StageLimit::BrokenLimitText(std::int32_t stageID, const std::array<std::uint8_t, 6>& limitState) {
    const TStageData& stage = GFunction::GetStageData(stageID);
    std::u16string out;
    // Here the entry is itself a bit set of professions: 12 lists professions 2 and 3. The other
    // entries only switch a line on or choose between texts.
    if (limitState[0] != 0)
        for (std::int32_t bit = 1; bit <= 6; ++bit)
            if ((limitState[0] >> bit) & 1) UI_StageLimit_cpp::ProfessionLine(out, bit);
    // The entry only opens the gate; the number shown comes from the stage, so a limit of 0 still
    // adds no line.
    if (limitState[1] != 0)
        UI_StageLimit_cpp::PowerLine(out, stage.teamBattlePowerLimit, StageTexts::LimitTeamPower,
                                     StageTexts::LimitTeamPowerBelow);
    if (limitState[2] != 0)
        UI_StageLimit_cpp::PowerLine(out, stage.singleBattlePowerLimit, StageTexts::LimitMemberPower,
                                     StageTexts::LimitMemberPowerBelow);
    if (limitState[3] != 0) UI_StageLimit_cpp::MemberCountLine(out, stage.teamMemberNumLimit);
    // A value rather than a bit set, so at most one gender line appears.
    if (limitState[4] == 1) UI_StageLimit_cpp::Line(out, GFunction::GetCommStr(StageTexts::LimitGender1));
    if (limitState[4] == 2) UI_StageLimit_cpp::Line(out, GFunction::GetCommStr(StageTexts::LimitGender2));
    if (limitState[5] != 0) UI_StageLimit_cpp::RoundLine(out, stageID);
    return UI_StageLimit_cpp::Trimmed(std::move(out));
}

ENGINE_METHODS(UI_StageLimit, B_Close)
