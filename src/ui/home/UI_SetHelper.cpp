/*
 * Runs the screen where the player previews helper characters and picks one as the current
 * assistant. A server request comes first, and its answer either opens the page or refreshes one
 * already open. The row of heads is rebuilt from the static tables and GData, the heads are drawn
 * from it, and the selected index then drives the preview. Previews load in a coroutine that
 * handles one character at a time, so quick selections collapse into a reload of the latest one.
 * The greeting flag, the forced play time and the voice timer are shared by the selection, loading
 * and per-frame code.
 */
#include "ui/home/UI_SetHelper.h"

#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Label.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "live2d/T2DModel.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "rules/GFunction.h"
#include "rules/texts/HomeTexts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/UI_PlayerInfomation.h"

#include <algorithm>
#include <memory>

namespace UI_SetHelper_cpp {

constexpr const char* kSender = "UI_SetHelper";
constexpr std::size_t kFlagCount = 200;
inline const engine::Vec3 kModelPos{-0.3f, 0.3f, 0.0f};
// A picture character stands where the home's rooms put one, so its size matches what the player saw there.
constexpr float kPictureScale = 0.00025f;
inline const engine::Vec3 kPicturePos{-0.3f, -0.12f, 0.0f};

bool HasFlag(std::uint8_t savePosition) {
    // Only 200 flags exist: a position past them is unset rather than read beyond the flags.
    if (savePosition == 0 || savePosition > kFlagCount) return false;
    // Save positions count from 1 and bits from 0, so position 1 reads bit 0 and position 200
    // reads bit 199.
    return GFunction::GetBit0_n(GData::mAssistantPreservedFlag, savePosition - 1) != 0;
}

bool Contains(const std::vector<TAssistantData>& list, std::uint16_t npcID) {
    return std::any_of(list.begin(), list.end(), [npcID](const TAssistantData& a) { return a.NpcID == npcID; });
}

// A null parent or a missing child is ignored, so callers can pass a head whose object is gone.
void Activate(engine::SceneObject* obj, std::string_view child, bool active) {
    if (engine::SceneObject* found = obj ? SceneObjectUtil::FindChildSceneObjectByName(obj, child) : nullptr)
        found->setActive(active);
}

}  // namespace UI_SetHelper_cpp

// ---- heads ----

void UI_SetHelper::THelperDisplayIcon::SetMaskState(bool isMasked, const std::u16string& str) {
    engine::SceneObject* obj = iconObj.get();
    if (!obj) return;
    engine::SceneObject* text = SceneObjectUtil::FindChildSceneObjectByName(obj, "StateBarText");
    // The text is written only when the mask goes on. When it goes off, the old text stays in the
    // label but is hidden below.
    if (isMasked && text)
        if (auto* label = text->getComponent<engine::Label>()) label->setText(str);
    UI_SetHelper_cpp::Activate(obj, "MaskObject", isMasked);
    if (text) text->setActive(isMasked);
}

void UI_SetHelper::THelperDisplayIcon::SetSelectState(bool isSelect) {
    UI_SetHelper_cpp::Activate(iconObj.get(), "SelectFrame", isSelect);
}

// ---- opening ----

void UI_SetHelper::AskHelperPreserved() {
    auto request = std::make_shared<PacketData>();
    if (!GData::mQEVSocket) return;
    // A wait the player gave up on opens nothing.
    auto left = std::make_shared<bool>(false);
    // Both callbacks share this flag through a pointer because they can run after this function
    // has returned. Giving up sets it to true, and the waiting task then ends without opening the
    // page.
    GFunction::SendAndWait(request, 14, 32, true, [left] { *left = true; });
    FrameTaskManager::StartFrameTaskEx(WaitForServerResponse([left] {
        if (!*left) OnAskHelperPreservedResult();
    }));
}

// Yields for as long as a server wait is in progress, then runs the callback. It learns only that
// the wait is over, not how it ended, so a caller that cares must check for itself. The callback
// is taken by value so that the coroutine owns it across the yields.
FrameTask UI_SetHelper::WaitForServerResponse(std::function<void()> onResponse) {
    while (GFunction::IsWaitServer()) co_yield nullptr;
    if (onResponse) onResponse();
}

void UI_SetHelper::OnAskHelperPreservedResult() {
    // With the page already open, as when a refused choice asks again, the row is refreshed in
    // place instead of opening a second page. A screen that has not finished loading only gets its
    // greeting flag set.
    if (ExistAndVisible()) {
        UI_SetHelper* screen = Inst();
        screen->mIsGreet = true;
        if (screen->IsLoaded()) screen->RefreshHelper();
        return;
    }
    UI_MainBottom::Inst()->openLvAPage(
        EPage::SET_HELPER,
        [] {
            UI_PlayerInfomation::CloseAndDestroy();
            UI_SetHelper::Inst()->Show(true);
        },
        [] { UI_SetHelper::CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_SetHelper::OnLoadComplete() {
    if (engine::SceneObject* cam = FindInLayout("Live2DCamera")) {
        mLive2DCamera = cam->getComponent<engine::Camera>();
        mLive2DRender = cam->addComponent<L2DRender>();
    }
    mLive2DRoot = FindInLayout("Live2DCamera/Live2DRoot");
    mBackgroundTexture = FindInLayout<engine::TextureWidget>("Live2DCamera/Background");
    const THometownData home = GFunction::GetHometownDataById(GFunction::GetHometownIdByStageClear());
    if (home.mainMenuBg != 0 && mBackgroundTexture) {
        // The lambda captures nothing and receives the widget and name as by-value parameters,
        // which live in the coroutine's frame. Captures would belong to the temporary lambda,
        // which is gone before the load finishes.
        const engine::Ref<engine::TextureWidget> widget = mBackgroundTexture;
        const std::string name = GFunction::GetBgPicFileName(home.mainMenuBg);
        FrameTaskManager::StartFrameTaskEx(
            [](engine::Ref<engine::TextureWidget> widget, std::string name) -> FrameTask {
                const ResObjPtr holder = std::make_shared<ResObj>();
                co_yield RMS::Inst()->LoadEx(name, holder, nullptr, nullptr);
                auto texture = holder->loadedObj.as<engine::render::Texture2D>();
                // The widget may have been destroyed during the load, and the load may have
                // failed. In either case the background stays as it was, and the holder is still
                // released below.
                if (widget && texture) {
                    widget->mainTexture = texture;
                    widget->setColor(engine::Color::white);
                }
                holder->DelObj();
            }(widget, name),
            FrameTaskManager::FrameTaskResNotify(), this);
    }
    mHelperLeftBtn = FindInLayout("L");
    mHelperRightBtn = FindInLayout("R");
    AddBtnEvent(mHelperLeftBtn.get(), "B_HelperLeft", 0);
    AddBtnEvent(mHelperRightBtn.get(), "B_HelperRight", 0);
    mHelperIconScrollView = FindInLayout<engine::ScrollView>("Info_Character/SlidePanel");
    mHelperIconObjectList.clear();
    // The one card in the layout is both head 0 and the template that UpdateHelperIconList copies
    // for the rest.
    if (engine::SceneObject* first = FindInLayout("Info_Character/SlidePanel/CardObject")) {
        AddBtnEvent(first, "OnClickHelperIcon", 0);
        mHelperIconObjectList.push_back({first});
    }
    if (engine::SceneObject* set = FindInLayout("BuyButton")) {
        mSetHelperBtn = set->getComponent<engine::BoxCollider>();
        AddBtnEvent(set, "B_SetHelper", 0);
    }
    mCurrentLive2DModelName.clear();
    mCurrentAssistantDisplayIndex = 0;
    mIsGreet = true;
}

void UI_SetHelper::OnShow(bool isShow) {
    if (!isShow) return;
    // Each time the screen is shown the row is rebuilt, so changes to GData made while it was
    // hidden appear, and the helper may greet again.
    mIsGreet = true;
    RefreshHelper();
}

void UI_SetHelper::onDestroy() {
    // The preview goes with the screen; only the picture resource is held outside the scene.
    mHelperL2DModel = {};
    mHelperT2DModel = {};
    UISingleton<UI_SetHelper>::onDestroy();
}

// ---- the row ----

bool UI_SetHelper::SortPositionLowToHigh(const TAssistantData& a, const TAssistantData& b) {
    // Equal sort positions fall back to the NPC id, so the order does not depend on how the source
    // table is iterated. For example, (2, id 9) comes before (3, id 1), and (2, id 4) before (2,
    // id 9).
    if (a.SortPosition != b.SortPosition) return a.SortPosition < b.SortPosition;
    return a.NpcID < b.NpcID;
}

// Builds the row in two blocks, each sorted and without repeated NPC ids: activity helpers first,
// then the regular ones. If the regular helpers sort as 5, 7, 8 and the activity list names 8, the
// row is 8, 5, 7.
std::vector<TAssistantData> UI_SetHelper::BuildAssistantRow() {
    std::vector<TAssistantData> regular;
    for (const auto& [id, data] : GData::mAssistantDic) {
        if (data.SavePosition == 0) continue;
        // A helper whose flag is unset is left out only if it has a collection requirement. One
        // with no requirement is listed regardless of its flag.
        if (!UI_SetHelper_cpp::HasFlag(data.SavePosition) && data.CollectionRequire != 0) continue;
        if (!UI_SetHelper_cpp::Contains(regular, data.NpcID)) regular.push_back(data);
    }
    std::stable_sort(regular.begin(), regular.end(), SortPositionLowToHigh);
    std::vector<TAssistantData> named;
    // Activity helpers are taken straight from the list, without the save position or flag tests
    // applied above. An id that yields no NPC, or one already added, is skipped.
    for (const std::uint16_t id : GData::mAssistantActivityList) {
        const TAssistantData data = GFunction::GetAssistantData(id);
        if (data.NpcID == 0 || UI_SetHelper_cpp::Contains(named, data.NpcID)) continue;
        named.push_back(data);
    }
    std::stable_sort(named.begin(), named.end(), SortPositionLowToHigh);
    // A regular helper that is also in the activity block is dropped here, so it keeps its place
    // at the front and appears once. The regular order survives because entries are appended in
    // sequence.
    for (const TAssistantData& data : regular)
        if (data.NpcID != 0 && !UI_SetHelper_cpp::Contains(named, data.NpcID)) named.push_back(data);
    return named;
}

void UI_SetHelper::RefreshAssistantData() { mAssistantDisplayData = BuildAssistantRow(); }

// Matches the heads to the row by index: head i shows entry i. Heads are added when the row grows
// and hidden when it shrinks, never destroyed, so a later, longer row reuses them.
void UI_SetHelper::UpdateHelperIconList() {
    if (mHelperIconObjectList.empty() || !mHelperIconObjectList.front().iconObj) return;
    engine::SceneObject& first = *mHelperIconObjectList.front().iconObj;
    while (mHelperIconObjectList.size() < mAssistantDisplayData.size()) {
        const std::size_t n = mHelperIconObjectList.size();
        engine::SceneObject* copy = engine::scene::instantiate(first, first.parent(), false);
        // Without this exit a failed copy would leave the list size unchanged and the loop would
        // never end.
        if (!copy) break;
        engine::Transform& t = copy->transform();
        t.setLocalScale(first.transform().localScale());
        t.setLocalRotation(first.transform().localRotation());
        // Each offset is measured from head 0 rather than from the previous head, so the third
        // head, with n = 2, sits two gaps along x from the first.
        t.setLocalPosition(first.transform().localPosition() + engine::Vec3{kHeadGap * static_cast<float>(n), 0, 0});
        copy->setName("CardObject" + std::to_string(n));
        AddBtnEvent(copy, "OnClickHelperIcon", 0);
        mHelperIconObjectList.push_back({copy});
    }
    const std::u16string mask = GFunction::GetCommStr(HomeTexts::HelperCurrent);
    for (std::size_t i = 0; i < mHelperIconObjectList.size(); ++i) {
        THelperDisplayIcon& icon = mHelperIconObjectList[i];
        engine::SceneObject* obj = icon.iconObj.get();
        if (!obj) continue;
        if (i >= mAssistantDisplayData.size()) {
            obj->setActive(false);
            continue;
        }
        obj->setActive(true);
        const TAssistantData& data = mAssistantDisplayData[i];
        // Only the assistant currently in use is masked. The mask is independent of the selection
        // frame, which follows the previewed helper.
        if (data.NpcID == GData::mCurrentAssistantID)
            icon.SetMaskState(true, mask);
        else
            icon.SetMaskState(false, u"");
        GFunction::SetCharHead(obj, GFunction::GetHometownTalkDataById(data.GroupID).charId, false, true);
    }
    // Heads may have been added, shown or hidden above, so the scroll range has to be worked out
    // again.
    if (engine::ScrollView* sv = mHelperIconScrollView.get()) sv->invalidateBounds();
}

// The order matters: the heads are drawn from the new row, and the selection is then applied to
// both. The selection is kept as an index, not as an NPC id, so a row in a different order can put
// another helper under it.
void UI_SetHelper::RefreshHelper() {
    RefreshAssistantData();
    UpdateHelperIconList();
    SetCurrentDisplayHelperIndex(mCurrentAssistantDisplayIndex, false);
}

// Selects a helper, wrapping at both ends. With five entries, -1 becomes 4 and 5 becomes 0. Any
// index past the end also goes to 0, which covers a row that has become shorter than the old
// selection. An empty row changes nothing.
void UI_SetHelper::SetCurrentDisplayHelperIndex(int idx, bool isGreet) {
    (void)isGreet;
    if (mAssistantDisplayData.empty()) return;
    const int count = static_cast<int>(mAssistantDisplayData.size());
    if (idx < 0)
        idx = count - 1;
    else if (idx >= count)
        idx = 0;
    mCurrentAssistantDisplayIndex = idx;
    const TAssistantData& data = mAssistantDisplayData[static_cast<std::size_t>(idx)];
    mHelperTalkData = GFunction::GetHometownTalkDataById(data.GroupID);
    LoadHelperL2D(mHelperTalkData, mHelperTalkData.charId);
    for (std::size_t i = 0; i < mHelperIconObjectList.size(); ++i)
        mHelperIconObjectList[i].SetSelectState(static_cast<int>(i) == idx);
    // The button is hidden while the current assistant is previewed, since choosing that one again
    // would change nothing.
    if (engine::BoxCollider* set = mSetHelperBtn.get())
        set->object().setActive(data.NpcID != GData::mCurrentAssistantID);
}

void UI_SetHelper::OnClickHelperIcon(engine::SceneObject* obj) {
    for (std::size_t i = 0; i < mHelperIconObjectList.size(); ++i) {
        // Heads are compared by object, and the index found is also the row index because both
        // lists share the same order.
        if (mHelperIconObjectList[i].iconObj.get() != obj) continue;
        mIsGreet = true;
        SetCurrentDisplayHelperIndex(static_cast<int>(i), true);
        return;
    }
}

void UI_SetHelper::B_HelperLeft(engine::SceneObject*) {
    mIsGreet = true;
    // No bounds check is needed here: stepping left from the first head passes -1, which the
    // selection wraps to the last.
    SetCurrentDisplayHelperIndex(mCurrentAssistantDisplayIndex - 1, true);
}

void UI_SetHelper::B_HelperRight(engine::SceneObject*) {
    mIsGreet = true;
    SetCurrentDisplayHelperIndex(mCurrentAssistantDisplayIndex + 1, true);
}

// ---- the preview ----

void UI_SetHelper::LoadHelperL2D(const THometownTalkData& talk, std::uint16_t iCharId) {
    (void)iCharId;
    // Only one load runs at a time. A request made during a load is just noted, and the running
    // routine reads the current selection when it ends, so three quick clicks cause one further
    // load, for the last of them.
    if (mIsLoadingHelper) {
        mIsHelperL2DneedReload = true;
        return;
    }
    // The routine works on its own clone because mHelperTalkData can be replaced by another
    // selection while it is suspended.
    FrameTaskManager::StartFrameTaskEx(LoadHelperL2DRoutine(talk.Clone()), FrameTaskManager::FrameTaskResNotify(),
                                       this);
}

// The voice is stopped first, since that needs the model reference cleared below. A figure is
// unloaded by its own task, while a picture is destroyed at once. Clearing the name makes the next
// load run even for the same character.
void UI_SetHelper::ReleasePreview() {
    StopCurrentHelperLive2DVoice();
    if (L2DModel* model = mHelperL2DModel.get()) FrameTaskManager::StartFrameTaskEx(model->SafeUnLoadAndDestroy());
    if (T2DModel* picture = mHelperT2DModel.get()) engine::scene::destroy(&picture->object());
    mHelperL2DModel = {};
    mHelperT2DModel = {};
    mCurrentLive2DModelName.clear();
}

FrameTask UI_SetHelper::LoadHelperL2DRoutine(THometownTalkData talk) {
    // The screen can be destroyed during any yield below. After each one this reference is checked
    // before a member is touched, and the early exits release the holder themselves.
    const engine::Ref<UI_SetHelper> self(this);
    mIsLoadingHelper = true;
    const std::uint16_t charId = talk.charId;
    const std::string name = engine::text::toUtf8(GFunction::GetT2DCharPicName(charId));
    // A helper whose picture name is already on display is not loaded again; the routine goes
    // straight to the greeting. A talk group of 0 releases the old preview and leaves the stage
    // empty.
    const bool shown = talk.groupId != 0 && name == mCurrentLive2DModelName;
    if (!shown) {
        ReleasePreview();
        if (talk.groupId != 0) {
            ++mLoadCount;
            const ResObjPtr holder = std::make_shared<ResObj>();
            co_yield RMS::Inst()->LoadEx(name, holder, nullptr, nullptr);
            if (!self) {
                holder->DelObj();
                co_return;
            }
            const auto prefab = holder->loadedObj.as<engine::assets::Prefab>();
            // The test is on the raw resource rather than the prefab, because the picture branch
            // does not need a prefab. The figure branch checks the prefab itself.
            if (!holder->loadedObj) {
                engine::logf(engine::LogLevel::Warning, UI_SetHelper_cpp::kSender, "{} did not load", name);
            } else if (GFunction::ChkCharacterLive2D(charId)) {
                engine::SceneObject* made = prefab ? engine::assets::instantiate(*prefab, mLive2DRoot.get()) : nullptr;
                L2DModel* model = made ? made->getComponent<L2DModel>() : nullptr;
                if (!model) {
                    engine::logf(engine::LogLevel::Error, UI_SetHelper_cpp::kSender, "{} is not a figure template",
                                 name);
                    if (made) engine::scene::destroy(made);
                } else {
                    const engine::Ref<L2DModel> figure(model);
                    mHelperL2DModel = figure;
                    // The figure stays invisible until it has been loaded, attached and placed, so
                    // the player does not see it jump into position.
                    model->Visible(false);
                    co_yield model->Load(mLive2DRender.get(), true);
                    // The figure can disappear while the screen survives, so both references are
                    // checked before the transform is used.
                    if (!self || !figure) {
                        holder->DelObj();
                        co_return;
                    }
                    engine::Transform& t = made->transform();
                    // The template's own scale is saved before the figure is attached to the root
                    // and put back afterwards, so only position and rotation are replaced.
                    const engine::Vec3 scale = t.localScale();
                    t.setParent(mLive2DRoot ? &mLive2DRoot->transform() : nullptr, false);
                    t.setLocalScale(scale);
                    t.setLocalPosition(UI_SetHelper_cpp::kModelPos);
                    t.setLocalRotation(engine::Quat::identity);
                    made->setActive(true);
                    model->Visible(true);
                    // The name is recorded only after a complete load. A failed load leaves it
                    // empty, so selecting the same helper again makes another attempt.
                    mCurrentLive2DModelName = name;
                }
            } else if (mLive2DRoot) {
                // A character with only a picture shows that picture: a preview of nobody would leave the player
                // choosing blind. The resource loaded for it is not needed past this point and is let go at once.
                engine::SceneObject* made = engine::scene::createObject("T2D_Preview", mLive2DRoot.get());
                T2DModel* picture = made->addComponent<T2DModel>();
                const engine::Ref<T2DModel> keep(picture);
                mHelperT2DModel = keep;
                made->setActive(false);
                co_yield picture->Load(charId);
                if (!self || !keep) {
                    holder->DelObj();
                    co_return;
                }
                engine::Transform& t = made->transform();
                const float s = UI_SetHelper_cpp::kPictureScale;
                t.setLocalScale({s, s, s});
                t.setLocalPosition(UI_SetHelper_cpp::kPicturePos);
                t.setLocalRotation(engine::Quat::identity);
                made->setActive(true);
                mCurrentLive2DModelName = name;
            }
            holder->DelObj();
        }
    }
    // This must be cleared before the reload below, or LoadHelperL2D would take its busy path, set
    // the reload flag again and load nothing.
    mIsLoadingHelper = false;
    if (mIsHelperL2DneedReload) {
        mIsHelperL2DneedReload = false;
        if (!mAssistantDisplayData.empty() &&
            static_cast<std::size_t>(mCurrentAssistantDisplayIndex) < mAssistantDisplayData.size()) {
            // The talk data is looked up from the present index, not from the one this routine
            // started with, so the newest selection is the one that loads.
            const THometownTalkData next = GFunction::GetHometownTalkDataById(
                mAssistantDisplayData[static_cast<std::size_t>(mCurrentAssistantDisplayIndex)].GroupID);
            LoadHelperL2D(next, next.charId);
        }
    } else {
        // The greeting waits until no reload is pending, so a helper that is about to be replaced
        // does not start talking.
        OnHelperTouchEvent(kGreetSensor);
    }
}

// Picks a random line for a sensor. Indices 0 to 255 are touch areas, and 256 to 271 select one of
// 16 greeting masks, so 258 uses WORD_CHECK[2]. Anything outside 0 to 271, or talk data with no
// character, group or messages, gives an empty message.
TTalkMessage UI_SetHelper::GetHelperTalkMessage(int sensorIdx) const {
    const THometownTalkData& talk = mHelperTalkData;
    if (talk.charId == 0 || talk.groupId == 0 || talk.messageList.empty()) return {};
    if (sensorIdx < 0 || sensorIdx >= 272) return {};
    if (sensorIdx >= 256) return talk.GetSensorRndMsg(2, GConst::WORD_CHECK[static_cast<std::size_t>(sensorIdx - 256)]);
    // The mask comes from the area's position in the list, not from its id: an area found third
    // uses DWORD_CHECK[2].
    for (std::size_t i = 0; i < talk.sensorAreaIdAy.size() && i < GConst::DWORD_CHECK.size(); ++i)
        if (talk.sensorAreaIdAy[i] == sensorIdx) return talk.GetSensorRndMsg(0, GConst::DWORD_CHECK[i]);
    return {};
}

void UI_SetHelper::OnHelperTouchEvent(int iSensorIdx) {
    // A line with a forced play time cannot be interrupted until that time runs out. Returning
    // before the assignment also keeps the stored message intact for a second voice that is still
    // due.
    if (!mIsGreet || mHelperL2DForcePlayTime > 0.0f) return;
    mCurrentHelperTalkMessage = GetHelperTalkMessage(iSensorIdx);
    const TTalkMessage& line = mCurrentHelperTalkMessage;
    if (line.sensorArea == 0 && line.sensorGreet == 0) return;
    if (L2DModel* model = mHelperL2DModel.get()) {
        const TL2DActionSet set = GFunction::GetL2DActionSetById(line.actionSetId);
        model->PlayMotionQueue(set);
        model->BlushVal(set.blush);
        model->EyeLightVal(set.eyeReflect);
        model->YandereVal(set.yandere);
    }
    mHelperL2DForcePlayTime = line.forcePlayTime;
    // A line with two voices plays voiceId2 now and voiceId when the one-second timer runs out.
    // With a single voice the timer is set to -1, which means nothing is pending.
    if (line.voiceId2 != 0) {
        mHelperVoice2Timer = 1.0f;
        PlayCurrentHelperLive2DVoice(static_cast<std::int32_t>(line.voiceId2));
    } else if (line.voiceId != 0) {
        mHelperVoice2Timer = -1.0f;
        PlayCurrentHelperLive2DVoice(static_cast<std::int32_t>(line.voiceId));
    }
}

void UI_SetHelper::PlayCurrentHelperLive2DVoice(std::int32_t SoundID) {
    L2DModel* model = mHelperL2DModel.get();
    if (!model) return;
    mPlayedVoices.push_back(SoundID);
    // The previous voice is stopped first so that two lines do not overlap on the same figure.
    model->StopVoice();
    model->PlayVoice(SoundID);
}

void UI_SetHelper::StopCurrentHelperLive2DVoice() {
    if (L2DModel* model = mHelperL2DModel.get()) model->StopVoice();
    // Cancelling the timer matters as much as stopping the sound; otherwise the old line's second
    // voice could play on the next figure.
    mHelperVoice2Timer = -1.0f;
}

void UI_SetHelper::update() { UpdateHelperLive2D(engine::clock().delta()); }

void UI_SetHelper::UpdateHelperLive2D(float dt) {
    if (!mHelperL2DModel) return;
    if (mHelperL2DForcePlayTime > 0.0f) mHelperL2DForcePlayTime -= dt;
    // Zero still counts as pending, and the voice plays on the step that goes below it. From 1.0
    // with steps of 0.25, the fourth update reaches 0 and the fifth plays the voice. The negative
    // remainder then keeps it from playing again.
    if (mHelperVoice2Timer >= 0.0f) {
        mHelperVoice2Timer -= dt;
        if (mHelperVoice2Timer < 0.0f)
            PlayCurrentHelperLive2DVoice(static_cast<std::int32_t>(mCurrentHelperTalkMessage.voiceId));
    }
}

// ---- setting ----

void UI_SetHelper::B_SetHelper(engine::SceneObject*) {
    if (mAssistantDisplayData.empty()) return;
    const std::size_t i = static_cast<std::size_t>(mCurrentAssistantDisplayIndex);
    // The index is checked again because the row may have been rebuilt since the selection was
    // made.
    if (i >= mAssistantDisplayData.size()) return;
    SendSetHelper(mAssistantDisplayData[i].NpcID);
}

void UI_SetHelper::SendSetHelper(std::uint16_t npcID) {
    auto request = std::make_shared<PacketData>();
    request->Push(npcID);
    GFunction::SendAndWait(request, 14, 33, true);
    // The screen can be closed while the request is pending, so the callback holds a checked
    // reference and does nothing once the screen is gone.
    const engine::Ref<UI_SetHelper> self(this);
    FrameTaskManager::StartFrameTaskEx(WaitForServerResponse([self] {
        if (self) self->OnSetHelperResult();
    }));
}

void UI_SetHelper::OnSetHelperResult() {
    // With the greeting off, the refresh updates the mask and the button without making the helper
    // speak. The previewed character is normally still on display, so it is not loaded again.
    mIsGreet = false;
    RefreshHelper();
}

// Only reports the result. The row is brought up to date by OnSetHelperResult once the wait has
// ended.
void UI_SetHelper::OnSetHelperSuccess() {
    LogAction("OnSetHelperSuccess");
    UI_MsgBox::ShowOk(HomeTexts::HelperSet);
}

void UI_SetHelper::OnSetHelperFail() {
    LogAction("OnSetHelperFail");
    UI_MsgBox::ShowOk(HomeTexts::HelperRefused);
    // Asking the server again brings in fresh data after a refusal. If the screen is still
    // visible, the answer refreshes it in place.
    AskHelperPreserved();
}

// These names match the strings passed to AddBtnEvent, so renaming a handler means changing it in
// both places.
ENGINE_METHODS(UI_SetHelper, OnClickHelperIcon, B_HelperLeft, B_HelperRight, B_SetHelper)
