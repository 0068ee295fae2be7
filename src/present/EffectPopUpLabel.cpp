/*
 * Makes labels that rise from a widget, fade and destroy themselves. PreLoadRewardLbl must have
 * finished first, since the play methods only copy the stored template and show nothing without
 * it. They fill the copy's fields; start() later finds the child widgets and calls Play(), which
 * sets the texts and starts the tweens, and update() counts the time until removal.
 */
#include "present/EffectPopUpLabel.h"

#include "app/ComponentUtil.h"
#include "engine/assets/Prefab.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "present/TweenUtil.h"
#include "res/RMS.h"
#include "rules/GFunction.h"

#include <memory>
#include <string>

FrameTask EffectPopUpLabel::PreLoadRewardLbl() {
    if (mPopUpLblObj) co_return;
    const std::string name(TEMPLATE_NAME);
    // Without the template every label shows nothing; that needs no failed load to say so.
    if (!RMS::Inst()->ChkResExists(name)) co_return;
    // The holder is shared with the load, which fills it while this task waits at the yield.
    auto holder = std::make_shared<ResObj>();
    co_yield RMS::Inst()->LoadEx(name, holder, nullptr, nullptr);
    // The template reference is taken over before the holder lets go of its object.
    mPopUpLblObj = holder->loadedObj;
    holder->DelObj();
}

EffectPopUpLabel* EffectPopUpLabel::PlayPopUpLabel(std::uint8_t itemKind, std::int32_t itemPra1, std::int32_t addVal,
                                                   engine::SceneObject* parentObj, float offsetX, float offsetY,
                                                   float popHeight) {
    if (parentObj == nullptr) return nullptr;
    // Only the plus needs adding, as to_string writes the minus itself: 5 gives "+5", 0 gives "+0"
    // and -3 gives "-3".
    std::u16string text(addVal >= 0 ? u"+" : u"");
    text += engine::text::toUtf16(std::to_string(addVal));
    EffectPopUpLabel* label = PlayPopUpLabel(std::move(text), parentObj, offsetX, offsetY, popHeight);
    if (label == nullptr) return nullptr;
    // These must be set before start() runs, because Play() reads them only once.
    label->mIsAdd = addVal >= 0;
    label->mShowPicName = GFunction::GetRewardPicName(itemKind, itemPra1, true);
    return nullptr;
}

EffectPopUpLabel* EffectPopUpLabel::PlayPopUpLabel(std::u16string showStr, engine::SceneObject* parentObj,
                                                   float offsetX, float offsetY, float popHeight) {
    if (parentObj == nullptr || !mPopUpLblObj) return nullptr;
    const auto prefab = mPopUpLblObj.as<engine::assets::Prefab>();
    if (!prefab) return nullptr;
    engine::SceneObject* copy = engine::assets::instantiate(*prefab, parentObj);
    if (copy == nullptr) return nullptr;
    EffectPopUpLabel* label = copy->getComponent<EffectPopUpLabel>();
    // A template without this component could never time itself out, so its copy is removed at
    // once.
    if (label == nullptr) {
        engine::scene::destroy(copy);
        return nullptr;
    }
    engine::Transform& t = copy->transform();
    t.setLocalPosition({offsetX, offsetY, 0.0f});
    t.setLocalScale(engine::Vec3::one);
    t.setLocalRotation(engine::Quat{});
    label->mShowStr = std::move(showStr);
    label->mPopHeight = popHeight;
    return label;
}

void EffectPopUpLabel::start() {
    mLblPlusStr = ComponentUtil::GetChildComponentByName<engine::Label>(&object(), "L_Plus");
    mLblMinusStr = ComponentUtil::GetChildComponentByName<engine::Label>(&object(), "L_Minus");
    mImgRwd = ComponentUtil::GetChildComponentByName<engine::Sprite>(&object(), "S_Icon");
    mObjTrans = &transform();
    Play();
}

void EffectPopUpLabel::Play() {
    if (engine::Label* plus = mLblPlusStr.get()) plus->setText(u"");
    if (engine::Label* minus = mLblMinusStr.get()) minus->setText(u"");
    // mIsAdd is false by default, so a label made from plain text appears on the minus widget
    // unless its caller sets the flag.
    engine::Label* shown = (mIsAdd ? mLblPlusStr : mLblMinusStr).get();
    if (shown != nullptr) shown->setText(mShowStr);
    if (engine::Sprite* icon = mImgRwd.get()) icon->setSpriteName(mShowPicName);
    // The rise is relative to where the label was placed: at y 20 with a pop height of 50 it ends
    // at y 70, after EFF_TIME.
    const engine::Vec3 at = mObjTrans->localPosition();
    TweenUtil::LocalMove(*mObjTrans, {at.x, at.y + mPopHeight, 0.0f}, EFF_TIME, 0.0f, TweenUtil::Ease::Linear, nullptr);
    if (shown != nullptr) TweenUtil::FadeAlpha(*shown, 1.0f, 0.0f, 0.5f, FADE_TIME, TweenUtil::Ease::Linear, nullptr);
    mIsPlay = true;
}

void EffectPopUpLabel::update() {
    // No time is counted before Play() has run.
    if (!mIsPlay) return;
    if (GFunction::ChkTimeOut(mOverTime, engine::clock().delta(), EFF_TIME)) engine::scene::destroy(&object());
}

// A label switched off, for instance along with its parent, is destroyed rather than left to
// resume later.
void EffectPopUpLabel::onDisable() { engine::scene::destroy(&object()); }
