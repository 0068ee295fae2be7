/*
 * Finds the widgets of one ranking row by child name, then shows its rank picture and message.
 * Bind has to run first and leaves dataIdx at -1; dataIdx must be set before SetRankPic, which
 * picks the picture from it.
 */
#include "ui/versus/tower/TowerRankRow.h"

#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "ui/common/Com_TextMove.h"
#include "ui/kit/WidgetFind.h"

void TowerRankRow::Bind(engine::SceneObject* row, int slot, const char* pointLabel) {
    objItem = row;
    lblName = FindUnder<engine::Label>(row, "L_Name");
    lblLV = FindUnder<engine::Label>(row, "L_Lv");
    lblPt = FindUnder<engine::Label>(row, pointLabel);
    lblRank = FindUnder<engine::Label>(row, "L_Rank");
    if (engine::SceneObject* message = FindUnder(row, "L_Message")) {
        // A mover already on the message is reused, so binding the same row again does not add a
        // second one.
        Com_TextMove* mover = message->getComponent<Com_TextMove>();
        textMessage = mover ? mover : message->addComponent<Com_TextMove>();
    }
    cardObj.emplace(engine::Ref<engine::SceneObject>(FindUnder(row, "CardObject_" + std::to_string(slot))));
    for (std::size_t i = 0; i < rankPictureAy.size(); ++i)
        rankPictureAy[i] = FindUnder(row, "RankPicture" + std::to_string(i + 1));
    m4thPic_Normal = FindUnder<engine::Sprite>(rankPictureAy[3].get(), "Normal");
    m4thPic_S2 = FindUnder<engine::Sprite>(rankPictureAy[3].get(), "S2");
    dataIdx = -1;
}

void TowerRankRow::SetRankPic(bool isPlayer) {
    // dataIdx counts from 0: 1 shows picture 1 alone, while 7 matches none here and gets picture 3
    // from the line after the loop. With -1 all four stay off.
    for (std::size_t i = 0; i < rankPictureAy.size(); ++i)
        SceneObjectUtil::SetGobjActive(rankPictureAy[i], static_cast<std::int32_t>(i) == dataIdx);
    if (dataIdx >= 4) SceneObjectUtil::SetGobjActive(rankPictureAy[3], true);
    // White is set explicitly for other players, since a reused row would otherwise keep the tint
    // of the player's own row.
    if (dataIdx < 3) return;
    if (engine::Sprite* normal = m4thPic_Normal.get())
        normal->setColor(isPlayer ? GConst::CLR_RANK_SELFNORMAL : engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    if (engine::Sprite* s2 = m4thPic_S2.get())
        s2->setColor(isPlayer ? GConst::CLR_RANK_SELFS2 : engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
}

void TowerRankRow::SetMessage(const std::u16string& text) {
    if (Com_TextMove* mover = textMessage.get()) {
        mover->SetText(text);
    } else if (engine::Label* label = FindUnder<engine::Label>(objItem.get(), "L_Message")) {
        label->setText(text);
    }
}
