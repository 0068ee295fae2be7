/*
 * Runs the memories screen, where past stories are picked by type, chapter and episode and then
 * replayed. OpenPage moves between the pages through the bottom bar, whose callback fills the new
 * page, while mBeforePage keeps the way back. A clicked chapter sets mTargetIdx, the banner strip
 * centres on it, and OnBannerFinished makes it current and starts MoveOut, which swaps the episode
 * rows. Positions in IDList() tie this together, carried as text in the names of chapter and
 * banner objects. An episode click fills mEpisodeAVGList, which is played front to back, with
 * OnAvgEnd starting each following story.
 */
#include "ui/home/UI_Memories.h"

#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/CenterOnChild.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/HomeTexts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace UI_Memories_cpp {

// Ids below 32 are main-story chapters, and from 32 on they are events; titles, unlocking and
// episode labels all split here.
constexpr std::uint8_t kFirstEventChapter = 32;

// Reads back the number that the set-up methods write into an object's name. The whole name has to
// be a number that fits N: as uint8_t, "12" gives 12, while "12a", "300" and a null object give
// nullopt.
template <class N>
std::optional<N> ParseName(const engine::SceneObject* obj) {
    if (!obj) return std::nullopt;
    const std::string& name = obj->name();
    N value{};
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return value;
}

std::string BannerTexName(std::uint8_t chapterID) {
    return engine::text::toUtf8(engine::text::format(u"CHBANNER{0:D2}", chapterID));
}

void LoadTexture(engine::TextureWidget* widget, std::string name) {
    if (widget) FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(widget, std::move(name)));
}

// A copy of a template under the parent, at the spot every pooled widget starts from.
engine::SceneObject* PoolCopy(engine::SceneObject& templ, engine::SceneObject* parent) {
    engine::SceneObject* copy = engine::scene::instantiate(templ, parent, false);
    if (!copy) return nullptr;
    engine::Transform& t = copy->transform();
    t.setLocalScale({1.0f, 1.0f, 1.0f});
    t.setLocalPosition({1.0f, 1.0f, 1.0f});
    t.setLocalRotation(engine::Quat::identity);
    return copy;
}

// Entries whose object has gone are dropped on the way. The object returned is no longer in the
// queue, so the caller has to list it for a later recycle to find it.
engine::SceneObject* TakeFrom(std::deque<engine::Ref<engine::SceneObject>>& queue) {
    while (!queue.empty()) {
        engine::Ref<engine::SceneObject> obj = queue.front();
        queue.pop_front();
        if (obj) return obj.get();
    }
    return nullptr;
}

}  // namespace UI_Memories_cpp

// ---- widgets ----

std::u16string UI_Memories::TBanner::GetTitle(std::uint8_t chapterID) {
    if (chapterID < UI_Memories_cpp::kFirstEventChapter)
        return GFunction::GetFormatCommStr(HomeTexts::StoryBannerTitle, static_cast<int>(chapterID));
    // Events are numbered from 1 again: chapter 32 shows as 1 and chapter 40 as 9.
    return GFunction::GetFormatCommStr(HomeTexts::EventBannerTitle, static_cast<int>(chapterID) - 31);
}

void UI_Memories::TBanner::SetBanner(std::uint8_t chapterID, int posIdx) {
    engine::SceneObject* o = obj.get();
    if (!o) return;
    // The name holds the position in the id list, not the chapter id. OnBannerFinished parses it
    // to learn which chapter was centred, and OnBannerCenter compares it.
    o->setName(std::to_string(posIdx));
    o->transform().setLocalPosition({kBannerGap * static_cast<float>(posIdx), 0.0f, 0.0f});
    kit::SetText(o, "Title", GetTitle(chapterID));
    kit::SetText(o, "Summary", GetMemoryStr(chapterID));
    UI_Memories_cpp::LoadTexture(o->getComponent<engine::TextureWidget>(), UI_Memories_cpp::BannerTexName(chapterID));
    SetActive(true);
}

void UI_Memories::TBanner::SetActive(bool isActive) { SceneObjectUtil::SetGobjActive(obj, isActive); }

std::u16string UI_Memories::TEpisode::GetTitle(std::uint8_t chapterID, std::uint8_t episodeID) {
    if (chapterID == 1 && episodeID == 0) return GFunction::GetCommStr(HomeTexts::PrologueTitle);
    // Event episodes show their number alone; chapter 3, episode 2 of the main story shows "3 -
    // 2".
    if (chapterID >= UI_Memories_cpp::kFirstEventChapter) return engine::text::format(u"{0}", episodeID);
    return engine::text::format(u"{0} - {1}", chapterID, episodeID);
}

void UI_Memories::TEpisode::SetEpisode(const TEpisodeData& episode, int posIdx) {
    engine::SceneObject* o = obj.get();
    if (!o) return;
    // Unlike banners and chapter rows, an episode row is named after its id, which OnClickEpisode
    // reads back.
    o->setName(std::to_string(episode.EpisodeID));
    o->transform().setLocalPosition({0.0f, kEpisodeTop - kEpisodeGap * static_cast<float>(posIdx), 0.0f});
    const std::uint8_t chapter = UI_Memories::IsExist() ? UI_Memories::Inst()->GetChapterID() : 0;
    kit::SetText(o, "Title", GetTitle(chapter, episode.EpisodeID));
    kit::SetText(o, "Outline", GetMemoryStr(episode.NameID));
    SetActive(true);
}

void UI_Memories::TEpisode::SetActive(bool isActive) { SceneObjectUtil::SetGobjActive(obj, isActive); }

// ---- set-up ----

void UI_Memories::OnLoadComplete() {
    mBannerScrollView = FindInLayout<engine::ScrollView>("EpisodePage/BannerClipPanel");
    if (engine::ScrollView* sv = mBannerScrollView.get()) {
        // The callbacks hold a Ref and test it before use, so one that fires after the screen is
        // gone does nothing.
        engine::Ref<UI_Memories> self(this);
        sv->onDragStarted = [self] {
            if (self) self->OnBannerDraging();
        };
        sv->onStoppedMoving = [self] {
            if (self) self->OnBannerStopped();
        };
    }
    mBannerCenter = FindInLayout<engine::CenterOnChild>("EpisodePage/BannerClipPanel/BannerGrid");
    if (engine::CenterOnChild* c = mBannerCenter.get()) {
        engine::Ref<UI_Memories> self(this);
        c->onCenter = [self](engine::SceneObject* centred) {
            if (self) self->OnBannerCenter(centred);
        };
        c->onFinished = [self] {
            if (self) self->OnBannerFinished();
        };
    }
    mEpisodeScrollView = FindInLayout<engine::ScrollView>("EpisodePage/EpisodeClipPanel");
    mChapterScrollView = FindInLayout<engine::ScrollView>("ChapterPage/ChapterClipPanel");
    mRightBtn = FindInLayout("EpisodePage/RBtn");
    mLeftBtn = FindInLayout("EpisodePage/LBtn");
    AddBtnEvent(mRightBtn.get(), "B_RightChapter", 0);
    AddBtnEvent(mLeftBtn.get(), "B_LeftChapter", 0);
    mTypePage = FindInLayout("TypePage");
    mChapterPage = FindInLayout("ChapterPage");
    mChapterTemplate = FindInLayout("ChapterPage/ChapterClipPanel/ChapterTemplate");
    if (engine::SceneObject* t = mChapterTemplate.get()) {
        // The template itself is the first object in the pool, so a copy is made only once the
        // queue is empty.
        mChapterObjQueue.emplace_back(t);
        AddBtnEvent(t, "OnClickChapter", 0);
        t->setActive(false);
    }
    SceneObjectUtil::SetGobjActive(mChapterPage, false);
    mEpisodePage = FindInLayout("EpisodePage");
    mEpisodeTemplate = FindInLayout("EpisodePage/EpisodeClipPanel/EpisodeTemplate");
    if (engine::SceneObject* t = mEpisodeTemplate.get()) {
        AddBtnEvent(t, "OnClickEpisode", 0);
        mEpisodeObjQueue.emplace_back(t);
        t->setActive(false);
    }
    SceneObjectUtil::SetGobjActive(mEpisodePage, false);
    mBannerTemplate = FindInLayout("EpisodePage/BannerClipPanel/BannerGrid/BannerTemplate");
    SetBannerObj(mBannerTemplate.get());

    SetChapterID();
    if (engine::SceneObject* main = FindInLayout("TypePage/MainBanner")) {
        UI_Memories_cpp::LoadTexture(main->getComponent<engine::TextureWidget>(), "CHBANNER00");
        AddBtnEvent(main, "OpenMainStory", 0);
    }
    if (engine::SceneObject* events = FindInLayout("TypePage/EventBanner")) {
        UI_Memories_cpp::LoadTexture(events->getComponent<engine::TextureWidget>(), "CHBANNER99");
        // Needs the lists that SetChapterID fills above. Without an open event the banner is
        // greyed, its collider is off and no handler is attached.
        if (mEventIDList.empty()) {
            if (auto* tex = events->getComponent<engine::TextureWidget>()) tex->setColor(GConst::CLR_GRAY);
            if (auto* box = events->getComponent<engine::BoxCollider>()) box->setEnabled(false);
        } else {
            AddBtnEvent(events, "OpenEventStory", 0);
        }
    }
    SetPage();
}

void UI_Memories::onDestroy() {
    // The bar may outlive this screen. Left as OpenPage set them, its flag would still be on and
    // its back function would hold an empty Ref and do nothing.
    if (UI_MainBottom::IsExist()) {
        UI_MainBottom* bar = UI_MainBottom::Inst();
        bar->mIgnoreCloseLvA = false;
        bar->mOverrideBackFunc = nullptr;
    }
    UISingleton<UI_Memories>::onDestroy();
    mEpisodeList.clear();
    mBannerList.clear();
    mChapterList.clear();
}

void UI_Memories::ListChapters(std::int32_t storyProgress, const engine::DateTime& now,
                               std::vector<std::uint8_t>& storyIDs, std::vector<std::uint8_t>& eventIDs) {
    storyIDs.clear();
    eventIDs.clear();
    // The running count of main-story episodes is kept in 32 bits: an 8-bit count wraps past 255 episodes and
    // would list later chapters long before the story reaches them.
    std::int64_t episodes = 0;
    // The running count is taken in the dictionary's order, so it gives the right threshold when
    // main chapters come in story order. Events skip the count.
    for (const auto& [id, data] : GData::mMemoryDataDic) {
        if (id >= UI_Memories_cpp::kFirstEventChapter) {
            // OffDate works as a start time here: the event is listed from that hour on. Year
            // counts from 2000, so 24 means 2024.
            const TDate& d = data.OffDate;
            const auto from = engine::DateTime::tryMake(2000 + d.Year, d.Month, d.Day, d.Hour);
            // A date the table cannot mean is never reached.
            if (from && now.ticks() >= from->ticks()) eventIDs.push_back(id);
            continue;
        }
        // A chapter opens when progress is more than one past its last episode. With 10 episodes
        // in the first chapter and 8 in the second, they open at 12 (over 0 + 10 + 1) and 20 (over
        // 10 + 8 + 1).
        if (storyProgress > episodes + data.EpisodeNum + 1) storyIDs.push_back(id);
        episodes += data.EpisodeNum;
    }
    std::sort(eventIDs.begin(), eventIDs.end());
    std::sort(storyIDs.begin(), storyIDs.end());
}

void UI_Memories::SetChapterID() {
    ListChapters(GData::mNowStoryStageID, GFunction::GetFixedServerLocalTime(), mStoryIDList, mEventIDList);
}

// ---- pages ----

void UI_Memories::OpenMainStory(engine::SceneObject*) {
    mIsEvent = false;
    OpenPage(EMemoryPage::Chapter);
}

void UI_Memories::OpenEventStory(engine::SceneObject*) {
    mIsEvent = true;
    if (!mEventIDList.empty()) OpenPage(EMemoryPage::Chapter);
}

void UI_Memories::OpenPage(EMemoryPage p) {
    // Going back does not push, because BackPage has set mBackPage to p. Going forward pushes the
    // page being left unless p is already stacked: Menu to Chapter to Episode leaves Menu, Chapter
    // on the stack, and back pops Chapter. The stack is copied because std::stack cannot be walked
    // in place.
    if (p != mBackPage) {
        bool stacked = false;
        for (auto copy = mBeforePage; !copy.empty(); copy.pop()) stacked = stacked || copy.top() == p;
        if (!stacked) mBeforePage.push(mMemoryPage);
    }
    mMemoryPage = p;
    if (p != EMemoryPage::Menu && p != EMemoryPage::Chapter && p != EMemoryPage::Episode) return;
    engine::Ref<UI_Memories> self(this);
    UI_MainBottom::Action whileBlack;
    UI_MainBottom::Action back;
    switch (p) {
        case EMemoryPage::Menu:
            whileBlack = [self] {
                if (!self) return;
                self->SetPage();
                UI_MainBottom* bar = UI_MainBottom::Inst();
                bar->mIgnoreCloseLvA = false;
                bar->mOverrideBackFunc = nullptr;
            };
            back = [] { UI_MainBottom::Inst()->closeLvAPage(1); };
            break;
        case EMemoryPage::Chapter:
            whileBlack = [self] {
                if (!self) return;
                self->SetPage();
                self->DeployChapter();
                UI_MainBottom* bar = UI_MainBottom::Inst();
                // Back has to return one page from here instead of closing the screen, so the bar
                // gets CloseChapter as its override.
                bar->mIgnoreCloseLvA = true;
                bar->mOverrideBackFunc = [self] {
                    if (self) self->CloseChapter();
                };
            };
            back = [self] {
                if (self) self->CloseChapter();
            };
            break;
        default:
            whileBlack = [self] {
                if (!self) return;
                self->SetPage();
                self->DeployBannner();
                UI_MainBottom* bar = UI_MainBottom::Inst();
                bar->mIgnoreCloseLvA = true;
                bar->mOverrideBackFunc = [self] {
                    if (self) self->CloseEpisode();
                };
            };
            back = [self] {
                if (!self) return;
                self->OnlyMoveOut();
                self->BackPage();
            };
            break;
    }
    UI_MainBottom::Inst()->changePageTitle(GFunction::GetCommStr(HomeTexts::MemoriesTitle), true, std::move(whileBlack),
                                           std::move(back), true);
}

void UI_Memories::BackPage() {
    EMemoryPage p = EMemoryPage::Menu;
    if (!mBeforePage.empty()) {
        p = mBeforePage.top();
        mBeforePage.pop();
    }
    // Set before OpenPage, which would otherwise push the page being left and make the next back
    // return to it.
    mBackPage = p;
    OpenPage(p);
}

void UI_Memories::CloseChapter() {
    HideArrowButton();
    BackPage();
}

void UI_Memories::CloseEpisode() {
    OnlyMoveOut();
    BackPage();
}

void UI_Memories::SetPage() {
    SceneObjectUtil::SetGobjActive(mTypePage, mMemoryPage == EMemoryPage::Menu);
    SceneObjectUtil::SetGobjActive(mEpisodePage, mMemoryPage == EMemoryPage::Episode);
    SceneObjectUtil::SetGobjActive(mChapterPage, mMemoryPage == EMemoryPage::Chapter);
}

void UI_Memories::HideArrowButton() {
    SceneObjectUtil::SetGobjActive(mLeftBtn, false);
    SceneObjectUtil::SetGobjActive(mRightBtn, false);
}

void UI_Memories::ShowUI(bool isShow) {
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->Show(isShow);
    if (UI_MainTop::IsExist()) UI_MainTop::Inst()->Show(isShow);
    Show(isShow);
}

// ---- chapter page ----

void UI_Memories::RecycleChapter() {
    for (const engine::Ref<engine::TextureWidget>& tex : mChapterList) {
        if (!tex) continue;
        engine::SceneObject& obj = tex->object();
        obj.setActive(false);
        mChapterObjQueue.emplace_back(&obj);
    }
    mChapterList.clear();
}

void UI_Memories::SetChapterObj(engine::SceneObject* obj) {
    if (!obj) return;
    engine::Transform& t = obj->transform();
    if (engine::ScrollView* sv = mChapterScrollView.get()) t.setParent(&sv->transform(), false);
    t.setLocalScale({1.0f, 1.0f, 1.0f});
    t.setLocalPosition({1.0f, 1.0f, 1.0f});
    t.setLocalRotation(engine::Quat::identity);
    AddBtnEvent(obj, "OnClickChapter", 0);
    obj->setActive(false);
    mChapterObjQueue.emplace_back(obj);
}

void UI_Memories::LoadChapter(std::uint8_t chapterID, int posIdx) {
    if (mChapterObjQueue.empty() && mChapterTemplate)
        SetChapterObj(engine::scene::instantiate(*mChapterTemplate, mChapterTemplate->parent(), false));
    engine::SceneObject* obj = UI_Memories_cpp::TakeFrom(mChapterObjQueue);
    if (!obj) return;
    obj->setName(std::to_string(posIdx));
    obj->transform().setLocalPosition({0.0f, kChapterTop - kChapterGap * static_cast<float>(posIdx), 0.0f});
    auto* tex = obj->getComponent<engine::TextureWidget>();
    UI_Memories_cpp::LoadTexture(tex, UI_Memories_cpp::BannerTexName(chapterID));
    obj->setActive(true);
    if (tex) mChapterList.emplace_back(tex);
}

void UI_Memories::DeployChapter() {
    RecycleChapter();
    // An id missing from the table is skipped but keeps its position, so the rows' names still
    // match indexes into ids.
    const std::vector<std::uint8_t>& ids = IDList();
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (GData::mMemoryDataDic.contains(ids[i])) LoadChapter(ids[i], static_cast<int>(i));
    if (engine::ScrollView* sv = mChapterScrollView.get()) {
        sv->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        if (engine::Panel* panel = sv->panel()) panel->setClipOffset({-30.0f, 10.0f});
        sv->invalidateBounds();
        sv->resetPosition();
        sv->updateScrollbars(true);
    }
}

void UI_Memories::OnClickChapter(engine::SceneObject* obj) {
    mTargetIdx = UI_Memories_cpp::ParseName<int>(obj).value_or(0);
    // Forces a rebuild of the episode rows even when the index stays the same, as when position 0
    // of the events follows position 0 of the main story.
    mIsChange = true;
    OpenPage(EMemoryPage::Episode);
}

// ---- banner strip ----

void UI_Memories::RecyclBanner() {
    for (TBanner& banner : mBannerList) {
        banner.SetActive(false);
        if (banner.obj) mBannerObjQueue.push_back(banner.obj);
    }
    mBannerList.clear();
}

void UI_Memories::SetBannerObj(engine::SceneObject* obj) {
    if (!obj) return;
    engine::Transform& t = obj->transform();
    if (engine::CenterOnChild* c = mBannerCenter.get()) t.setParent(&c->transform(), false);
    t.setLocalScale({1.0f, 1.0f, 1.0f});
    t.setLocalPosition({1.0f, 1.0f, 1.0f});
    t.setLocalRotation(engine::Quat::identity);
    obj->setActive(false);
    mBannerObjQueue.emplace_back(obj);
}

void UI_Memories::LoadBanner(std::uint8_t chapterID, int posIdx) {
    if (mBannerObjQueue.empty() && mBannerTemplate)
        SetBannerObj(engine::scene::instantiate(*mBannerTemplate, mBannerTemplate->parent(), false));
    engine::SceneObject* obj = UI_Memories_cpp::TakeFrom(mBannerObjQueue);
    if (!obj) return;
    TBanner banner{obj};
    banner.SetBanner(chapterID, posIdx);
    mBannerList.push_back(banner);
}

void UI_Memories::DeployBannner() {
    RecyclBanner();
    const std::vector<std::uint8_t>& ids = IDList();
    // The limit keeps each position within 0 to 255, the range of the uint8_t that
    // OnBannerFinished parses from the name.
    for (std::size_t i = 0; i < ids.size() && i < 256; ++i)
        if (GData::mMemoryDataDic.contains(ids[i])) LoadBanner(ids[i], static_cast<int>(i));
    if (mBannerScrollView) mBannerScrollView->invalidateBounds();
    // Raised before the call, not after: CenterBannerView lowers it again when there is nothing to
    // centre on, and raising it later would lock the arrows and episode clicks.
    mIsDraging = true;
    CenterBannerView();
}

engine::SceneObject* UI_Memories::CurrentBannerObject() const {
    if (mBannerList.empty() || mTargetIdx < 0 || static_cast<std::size_t>(mTargetIdx) >= mBannerList.size())
        return nullptr;
    return mBannerList[static_cast<std::size_t>(mTargetIdx)].obj.get();
}

void UI_Memories::CenterBannerView() {
    engine::SceneObject* target = CurrentBannerObject();
    engine::CenterOnChild* c = mBannerCenter.get();
    if (target && c) {
        c->centerOn(*target);
        return;
    }
    // Nothing to centre on (a chapter not in the table at the target): the strip does not move, so nothing
    // would ever end the move that the arrows and episode clicks wait for.
    mIsDraging = false;
}

// mIsDraging is the lock for arrows and episode clicks. A drag by hand raises it here;
// DeployBannner and the arrows raise it for moves of their own.
void UI_Memories::OnBannerDraging() { mIsDraging = true; }

void UI_Memories::OnBannerStopped() { mIsDraging = false; }

void UI_Memories::OnBannerCenter(engine::SceneObject* centeredObject) {
    engine::SceneObject* current = CurrentBannerObject();
    const bool sameName = centeredObject && current && centeredObject->name() == current->name();
    // One time, a strip that centres on something other than the target is sent back to it.
    // mNotFirst is set before the move, so an onCenter call raised by that move cannot redirect
    // again, and later drags choose their own banner.
    if (!sameName && !mNotFirst) {
        mNotFirst = true;
        mIsDraging = true;
        CenterBannerView();
    }
}

void UI_Memories::OnBannerFinished() {
    engine::CenterOnChild* c = mBannerCenter.get();
    const auto idx = UI_Memories_cpp::ParseName<std::uint8_t>(c ? c->centeredObject() : nullptr);
    if (idx && (*idx != mCurChapterIdx || mIsChange)) {
        mCurChapterIdx = *idx;
        mIsChange = false;
        // A MoveOut still waiting is stopped first; otherwise two tasks would each rebuild the
        // list. mCurChapterIdx is already updated, since DeployEpisode reads the chapter through
        // it.
        FrameTaskManager::StopCustomFrameTaskEx(mMoveFrameTask);
        mMoveFrameTask = FrameTaskManager::StartFrameTaskEx(MoveOut());
    }
    SceneObjectUtil::SetGobjActive(mRightBtn, HasRightChapter());
    SceneObjectUtil::SetGobjActive(mLeftBtn, HasLeftChapter());
    // Lowered even when the name could not be parsed, so the controls do not stay locked.
    mIsDraging = false;
}

void UI_Memories::B_LeftChapter() {
    // Does nothing while the strip moves, at the first chapter or when the index has no chapter.
    // mCurChapterIdx changes later, in OnBannerFinished, once the strip has arrived.
    if (mIsDraging || mCurChapterIdx == 0 || GetChapterID() == 0) return;
    mIsDraging = true;
    mTargetIdx = mCurChapterIdx - 1;
    CenterBannerView();
}

void UI_Memories::B_RightChapter() {
    if (mIsDraging || mCurChapterIdx >= GetChapterCount() - 1 || GetChapterID() == 0) return;
    mIsDraging = true;
    mTargetIdx = mCurChapterIdx + 1;
    CenterBannerView();
}

// ---- episode list ----

FrameTask UI_Memories::MoveOut() {
    // The task can resume after the screen is gone, so self is tested after the wait before any
    // member is touched.
    const engine::Ref<UI_Memories> self(this);
    float total = 0.0f;
    float delay = 0.0f;
    for (TEpisode& e : mEpisodeList) {
        engine::SceneObject* obj = e.obj.get();
        if (!obj) continue;
        const engine::Vec3 p = obj->transform().localPosition();
        // Rows already outside take no time slot. The rest leave one after another: three rows
        // start at 0, 1 and 2 times kSlideSecs, and the wait of 3 times kSlideSecs covers the
        // last.
        if (p.x == kEpisodeOutX) continue;
        TweenUtil::LocalMove(obj->transform(), {kEpisodeOutX, p.y, 0.0f}, kSlideSecs, delay, nullptr);
        delay += kSlideSecs;
        total += kSlideSecs;
    }
    co_yield engine::seconds(total);
    if (!self) co_return;
    DeployEpisode();
    MoveIn();
}

void UI_Memories::RecycleEpisode() {
    for (TEpisode& e : mEpisodeList) {
        e.SetActive(false);
        if (e.obj) mEpisodeObjQueue.push_back(e.obj);
    }
    mEpisodeList.clear();
}

void UI_Memories::LoadEpisode(const TEpisodeData& episode, int posIdx) {
    if (mEpisodeObjQueue.empty() && mEpisodeTemplate) {
        if (engine::SceneObject* copy = UI_Memories_cpp::PoolCopy(*mEpisodeTemplate, mEpisodeTemplate->parent()))
            mEpisodeObjQueue.emplace_back(copy);
    }
    engine::SceneObject* obj = UI_Memories_cpp::TakeFrom(mEpisodeObjQueue);
    if (!obj) return;
    TEpisode e{obj};
    e.SetEpisode(episode, posIdx);
    mEpisodeList.push_back(e);
}

void UI_Memories::DeployEpisode() {
    const std::vector<TEpisodeData> episodes = GetEpisodeList();
    RecycleEpisode();
    for (std::size_t i = 0; i < episodes.size(); ++i) LoadEpisode(episodes[i], static_cast<int>(i));
    if (engine::ScrollView* sv = mEpisodeScrollView.get()) {
        sv->invalidateBounds();
        sv->setDragAmount(0.0f, 0.0f, false);
        sv->updateScrollbars(true);
    }
}

void UI_Memories::MoveIn() {
    for (std::size_t i = 0; i < mEpisodeList.size(); ++i) {
        engine::SceneObject* obj = mEpisodeList[i].obj.get();
        if (!obj) continue;
        engine::Transform& t = obj->transform();
        engine::Vec3 p = t.localPosition();
        // SetEpisode has put the row at x = 0, so it is moved out before it slides back. Row i
        // waits i slides, so the third starts after 2 * kSlideSecs.
        p.x = kEpisodeOutX;
        t.setLocalPosition(p);
        TweenUtil::LocalMove(t, {0.0f, p.y, 0.0f}, kSlideSecs, kSlideSecs * static_cast<float>(i), nullptr);
    }
}

// For leaving the page: all rows slide at once, without the wait and rebuild of MoveOut.
void UI_Memories::OnlyMoveOut() {
    for (TEpisode& e : mEpisodeList) {
        engine::SceneObject* obj = e.obj.get();
        if (!obj) continue;
        const engine::Vec3 p = obj->transform().localPosition();
        TweenUtil::LocalMove(obj->transform(), {kEpisodeOutX, p.y, 0.0f}, kSlideSecs, nullptr);
    }
}

// ---- stories ----

std::uint8_t UI_Memories::GetChapterID() const {
    const std::vector<std::uint8_t>& ids = IDList();
    // 0 stands for no chapter, returned when the list is empty or shorter than the index; the
    // arrow handlers test for it.
    return mCurChapterIdx < ids.size() ? ids[mCurChapterIdx] : 0;
}

int UI_Memories::EpisodeNum() const {
    const auto it = GData::mMemoryDataDic.find(GetChapterID());
    // Counts the stored episode records, not the table's own EpisodeNum field, which ListChapters
    // uses.
    return it == GData::mMemoryDataDic.end() ? 0 : static_cast<int>(it->second.EpisodeDataAy.size());
}

std::vector<TEpisodeData> UI_Memories::GetEpisodeList() const {
    const auto it = GData::mMemoryDataDic.find(GetChapterID());
    if (it == GData::mMemoryDataDic.end()) return {};
    return {it->second.EpisodeDataAy.begin(), it->second.EpisodeDataAy.end()};
}

TEpisodeData UI_Memories::GetEpisodeData(int episodeID) const {
    const std::uint8_t chapter = GetChapterID();
    const auto it = GData::mMemoryDataDic.find(chapter);
    if (it == GData::mMemoryDataDic.end()) return {};
    // Chapter 1 starts with episode 0, the prologue, and later chapters start with 1: chapter 1,
    // episode 0 and chapter 3, episode 1 both give index 0.
    const int index = chapter > 1 ? episodeID - 1 : episodeID;
    const auto& list = it->second.EpisodeDataAy;
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
    return list[static_cast<std::size_t>(index)];
}

int UI_Memories::GetBit0_15(int ushortData, int bitIdx) {
    // Bits count from the top: index 0 tests 0x8000 and index 15 tests 0x0001. The range check
    // also keeps the shift count valid.
    if (bitIdx < 0 || bitIdx > 15) return 0;
    return (ushortData & (0x8000 >> bitIdx)) != 0 ? 1 : 0;
}

std::u16string UI_Memories::GetMemoryStr(std::uint16_t StrID) {
    const auto it = GData::mMemoryStrDic.find(StrID);
    return it == GData::mMemoryStrDic.end() ? std::u16string() : it->second.textStr.str();
}

std::vector<std::uint16_t> UI_Memories::EpisodeStories(const TEpisodeData& d) {
    std::vector<std::uint16_t> ids;
    // NameID 1000 is a special case with base 100; other names use ten times their id. With NameID
    // 101 and AVGBytes 0xC000, bits 0 and 1 are set, so the stories are 1011 and 1012.
    const std::uint16_t base = d.NameID == 1000 ? 100 : static_cast<std::uint16_t>(d.NameID * 10u);
    if (base == 0) return ids;
    for (int k = 0; k < 16; ++k)
        if (GetBit0_15(d.AVGBytes, k) == 1) ids.push_back(static_cast<std::uint16_t>(base + k + 1));
    return ids;
}

void UI_Memories::SetAVGList(std::uint8_t episodeid) {
    for (const std::uint16_t id : EpisodeStories(GetEpisodeData(episodeid)))
        if (std::find(mEpisodeAVGList.begin(), mEpisodeAVGList.end(), id) == mEpisodeAVGList.end())
            mEpisodeAVGList.push_back(id);
}

void UI_Memories::PlayFirstStory() {
    // The list must not be empty. The story stays at the front while it plays, and OnAvgEnd
    // removes it.
    FrameTaskManager::StartFrameTaskEx(UI_AvgMode::PlayAvg(mEpisodeAVGList.front(), EAvgType::Memory, false));
}

void UI_Memories::OnClickEpisode(engine::SceneObject* obj) {
    if (mIsDraging) return;
    const auto e = UI_Memories_cpp::ParseName<std::uint8_t>(obj);
    if (!e) return;
    mEpisodeAVGList.clear();
    SetAVGList(*e);
    // Leaves before ShowUI(false): with no story to end, OnAvgEnd would not bring the bars back.
    if (mEpisodeAVGList.empty()) return;
    PlayFirstStory();
    ShowUI(false);
}

void UI_Memories::OnAvgEnd() {
    // Drops the story that has just ended. With 1011 and 1012 listed, the first end plays 1012 and
    // the second empties the list and shows the screen again.
    if (!mEpisodeAVGList.empty()) mEpisodeAVGList.erase(mEpisodeAVGList.begin());
    if (mEpisodeAVGList.empty()) {
        ShowUI(true);
        return;
    }
    PlayFirstStory();
}

// OnLoadComplete passes these handlers to AddBtnEvent by name, so the strings there have to match
// the methods listed here.
ENGINE_METHODS(UI_Memories, OpenMainStory, OpenEventStory, OnClickChapter, OnClickEpisode, B_LeftChapter,
               B_RightChapter)
