/*
 * Draws a row of buff icons and turns its pages when there are more buffs than slots. Apart from
 * the cache of icon names nothing is kept here: the caller passes its slots, its buff list and
 * references to its own paging fields. PrintControl picks a still row or paging and sets runCheck
 * to match. While runCheck is set the owner calls DynamicDisplay each frame, which counts
 * changeTime down and lets Style turn the page and fade the icons.
 */
#include "ui/battle/BattleBuffRow.h"

#include "engine/scene/SceneObject.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"

#include <string>
#include <unordered_map>

const std::string& BattleBuffRow::PicName(std::uint16_t buffID) {
    // Bounded by the buff ids there are; only the main thread draws.
    static std::unordered_map<std::uint16_t, std::string> names;
    auto it = names.find(buffID);
    if (it == names.end()) it = names.emplace(buffID, engine::text::toUtf8(GFunction::GetBuffPicName(buffID))).first;
    return it->second;
}

void BattleBuffRow::SpriteReset(Slots slots) {
    for (const engine::Ref<engine::Sprite>& slot : slots) {
        engine::Sprite* sprite = slot.get();
        if (!sprite) continue;
        sprite->object().setActive(true);
        sprite->setAlpha(1.0f);
    }
}

void BattleBuffRow::ShowPage(Slots slots, int page, const std::vector<TBuffInfo>& buffs) {
    const std::size_t count = buffs.size();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        engine::Sprite* sprite = slots[i].get();
        if (!sprite) continue;
        // With 4 slots, slot 2 of page 1 shows buff 2 + 1 × 4 = 6; with only 6 buffs (0 to 5) it
        // hides instead.
        const std::size_t buff = i + static_cast<std::size_t>(page) * slots.size();
        const bool shown = buff < count;
        sprite->object().setActive(shown);
        if (!shown) continue;
        const std::string& name = PicName(buffs[buff].buffID);
        if (sprite->spriteName() != name) sprite->setSpriteName(name);
    }
}

void BattleBuffRow::PrintControl(Slots slots, engine::SceneObject* back, State state,
                                 const std::vector<TBuffInfo>& buffs) {
    // ShowPage never touches alpha, so without this reset a row that stops paging in mid-fade
    // would stay half transparent.
    SpriteReset(slots);
    if (buffs.size() > slots.size()) {
        state.changeTime = BuffState_ChangeInterval;
        state.row = 0;
        state.runCheck = true;
        if (back) back->setActive(false);
        ShowPage(slots, 0, buffs);
        return;
    }
    state.runCheck = false;
    if (back) back->setActive(buffs.empty());
    ShowPage(slots, 0, buffs);
}

void BattleBuffRow::RowChange(Slots slots, State state, const std::vector<TBuffInfo>& buffs) {
    const std::size_t next = static_cast<std::size_t>(state.row) + 1;
    // With 4 slots and 9 buffs the row goes 0, 1, 2 and back to 0, as 4 and 8 are below 9 but 12
    // is not. With 8 buffs page 2 would be empty, so page 1 goes back to 0.
    state.row = slots.size() * next < buffs.size() ? static_cast<int>(next) : 0;
    SpriteReset(slots);
    ShowPage(slots, state.row, buffs);
}

void BattleBuffRow::Style(int style, Slots slots, State state, const std::vector<TBuffInfo>& buffs) {
    if (style < 0 || style > 3) return;
    // The page turns before the fade is worked out, so the new icons get their first alpha from
    // the full interval and not from the spent one.
    if (state.changeTime < 0.0f) {
        state.changeTime = BuffState_ChangeInterval;
        RowChange(slots, state, buffs);
    }
    const float h = state.changeTime * 0.5f;
    for (const engine::Ref<engine::Sprite>& slot : slots) {
        engine::Sprite* sprite = slot.get();
        if (!sprite || !sprite->object().activeSelf()) continue;
        switch (style) {
            case 0:
                if (h < 0.7f) sprite->setAlpha(h);
                break;
            case 1: sprite->setAlpha(h); break;
            // Over one interval h falls from 1 to 0, so alpha rises from 0 to 1 at the middle (h =
            // 0.5) and falls back to 0, which hides the change of icons.
            case 2: sprite->setAlpha(h > 0.5f ? 2.0f * (1.0f - h) : 2.0f * h); break;
            default: sprite->setAlpha(h > 0.5f ? 4.0f * (1.0f - h) : 2.0f * h); break;
        }
    }
}

void BattleBuffRow::DynamicDisplay(float deltaTime, Slots slots, State state, const std::vector<TBuffInfo>& buffs) {
    state.changeTime -= deltaTime;
    Style(2, slots, state, buffs);
}

void BattleBuffRow::PrintClear(Slots slots, engine::SceneObject* back, State state) {
    state.runCheck = false;
    if (back) back->setActive(true);
    for (const engine::Ref<engine::Sprite>& slot : slots)
        if (engine::Sprite* sprite = slot.get()) sprite->object().setActive(false);
}
