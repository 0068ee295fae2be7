/*
 * Shows a long list through a fixed set of rows and opens one entry at a time as a page of texts
 * and pictures. Loading copies and sorts the table, measures the entries into running height sums,
 * clones the rows and then places them; that order matters, as each step uses the one before.
 * While the list moves, the scroll offset is looked up in the sums and rows are moved to the
 * entries now needed. A tap starts a frame task that builds the content page from pooled objects
 * and reveals it when finished.
 */
#include "ui/system/UI_SystemAnnouncement.h"

#include "app/ComponentUtil.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "data/GPageStates.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/SystemTexts.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/shop/UI_PayBag.h"

#include <algorithm>
#include <string>

namespace {

// The vertical space a banner and the type line take in the list, gap included: 134 + 15 = 149 and
// 32 + 15 = 47. These feed the height sums, not the rows' own colliders.
constexpr float kAnnounceBannerStep = UI_SystemAnnouncement::BANNER_HEIGHT + UI_SystemAnnouncement::COMPONENT_GAP;
constexpr float kAnnounceTypeStep = UI_SystemAnnouncement::TYPE_HEIGHT + UI_SystemAnnouncement::COMPONENT_GAP;
constexpr float kAnnounceContentStartY = 500.0f;
constexpr float kAnnouncePictureGap = 20.0f;

// The text "0" stands for no banner. The height sums and the rows both ask here, so the space
// reserved and the layout shown agree.
bool announceHasBanner(const AnnounceData& data) { return std::u16string_view(data.PicID) != u"0"; }

std::u16string announceText(std::uint16_t id) { return std::u16string(GFunction::GetSystemSayStr(id).textStr.view()); }

}  // namespace

// ---- one row ----

UI_SystemAnnouncement::AnnounceObject::AnnounceObject(engine::SceneObject* announceObj) {
    AnnounceObj = announceObj;
    AnnounceBanner = ComponentUtil::GetChildComponentByName<engine::TextureWidget>(announceObj, "BannerTexture");
    AnnounceType = ComponentUtil::GetChildComponentByName<engine::Sprite>(announceObj, "TypeSprite");
    AnnounceDate = ComponentUtil::GetChildComponentByName<engine::Label>(announceObj, "DateLabel");
    AnnounceContent = ComponentUtil::GetChildComponentByName<engine::Label>(announceObj, "ContentLabel");
    // Taken from the row object itself, unlike the widgets above, which are its children.
    if (announceObj) ColliderWidget = announceObj->getComponent<engine::Widget>();
}

void UI_SystemAnnouncement::AnnounceObject::ShowAnnounceObj(bool isShow) {
    SceneObjectUtil::SetGobjActive(AnnounceObj, isShow);
}

// The height for the row's widget and collider, not the distance to the next row. With a type line
// of 32, a banner of 134 and a text of 60 it is 32 + 144 + 60 + 20 = 256, while the height sums
// give such an entry 75 + 149 + 47 = 271.
int UI_SystemAnnouncement::AnnounceObject::GetAnnounceHeight() const {
    const engine::TextureWidget* banner = AnnounceBanner.get();
    const bool bannerShown = banner && banner->enabled() && banner->object().activeSelf();
    const int kind = AnnounceType ? AnnounceType->height() : 0;
    const int text = AnnounceContent ? AnnounceContent->height() : 0;
    return kind + (bannerShown ? banner->height() + COLLIDER_GAP : 0) + text + 20;
}

void UI_SystemAnnouncement::AnnounceObject::SetAnnounce(UI_SystemAnnouncement& owner, float posY, int curIdx) {
    CurrentIndex = curIdx;
    engine::SceneObject* obj = AnnounceObj.get();
    if (!obj || curIdx < 0 || static_cast<std::size_t>(curIdx) >= owner.mAnnounceDataList.size()) return;
    // The name carries the index into the sorted list; OnClickAnnounce parses it back to find the
    // tapped entry.
    obj->setName(std::to_string(curIdx));
    const AnnounceData& data = owner.mAnnounceDataList[static_cast<std::size_t>(curIdx)];
    const bool banner = announceHasBanner(data);
    if (engine::TextureWidget* tex = AnnounceBanner.get()) {
        if (banner) {
            tex->object().setActive(true);
            FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(tex, engine::text::toUtf8(data.PicID.view())));
        } else {
            tex->object().setActive(false);
            // A recycled row may still hold the picture of the entry it showed before.
            tex->mainTexture.reset();
        }
    }
    if (engine::Sprite* kind = AnnounceType.get())
        kind->setSpriteName(engine::text::format8("UI_00{0}", static_cast<int>(data.Type)));
    if (engine::Label* date = AnnounceDate.get()) date->setText(ScheduleText(data));
    if (engine::Label* text = AnnounceContent.get()) {
        engine::Transform& t = text->transform();
        const engine::Vec3 p = t.localPosition();
        // The text moves down by 142 to make room for a banner. It is set in both cases because
        // the row may come from an entry of the other kind.
        t.setLocalPosition({p.x, banner ? -184.0f : -42.0f, p.z});
        text->setText(announceText(data.ID));
    }
    obj->setActive(true);
    const engine::Vec3 p = obj->transform().localPosition();
    obj->transform().setLocalPosition({p.x, posY, p.z});
    // Measured only now, since it depends on the new text and on whether the banner object is
    // active.
    const int height = GetAnnounceHeight();
    if (engine::Widget* w = ColliderWidget.get()) w->setHeight(height);
    if (engine::BoxCollider* box = obj->getComponent<engine::BoxCollider>()) {
        box->size = {box->size.x, static_cast<float>(height), box->size.z};
        // The box hangs down from the row's origin: a height of 112 puts the centre at -56, so it
        // covers 0 to -112.
        box->center = {0.0f, -static_cast<float>(height) / 2.0f, 0.0f};
    }
}

std::u16string UI_SystemAnnouncement::ScheduleText(const AnnounceData& data) {
    // The end date is tested but not printed. The year is expected as two digits, as the format
    // puts "20" before it: 24, 3, 5 and 9 read "2024/3/5 9:00".
    if (data.StartDate.Year == 0 || data.EndDate.Year == 0) return {};
    const TDateCustom& d = data.StartDate;
    return engine::text::format(u"20{0}/{1}/{2} {3}:00", static_cast<int>(d.Year), static_cast<int>(d.Month),
                                static_cast<int>(d.Day), static_cast<int>(d.Hour));
}

// ---- building ----

void UI_SystemAnnouncement::OnLoadComplete() {
    mTitleLabel = FindInLayout<engine::Label>("TitleLabel");
    mTitleSprite = FindInLayout<engine::Sprite>("TitleSprite");
    mTestLabel = FindInLayout<engine::Label>("TestLabel");
    mCloseButton = FindInLayout("CloseButton");
    mAnnouncePage = FindInLayout("AnnouncePage");
    engine::SceneObject* panel = FindInLayout("AnnouncePage/AnnouncePanel");
    if (panel) {
        mAnnouncePanel = panel->getComponent<engine::Panel>();
        mAnnounceScrollView = panel->getComponent<engine::ScrollView>();
    }
    mAnnounceTemplate = FindInLayout("AnnouncePage/AnnouncePanel/AnnounceTemplate");
    mAnnounceEndObject = FindInLayout("AnnouncePage/AnnouncePanel/EndObject");
    // Read from the template before the rows are cloned; entry positions are counted downwards
    // from this y.
    if (engine::SceneObject* templ = mAnnounceTemplate.get())
        mAnnounceObjInitPosY = templ->transform().localPosition().y;
    mContentPage = FindInLayout("ContentPage");
    if (engine::SceneObject* content = FindInLayout("ContentPage/ContentPanel")) {
        mContentPanel = content->getComponent<engine::Panel>();
        mContentScrollView = content->getComponent<engine::ScrollView>();
    }
    mContentBackButton = FindInLayout("B_ContentBack");
    mLabelTemplate = FindInLayout("ContentPage/ContentText");
    mTextureTemplate = FindInLayout("ContentPage/ContentTexture");

    AddBtnEvent(mCloseButton.get(), "OnClickClose", 0);
    AddBtnEvent(mContentBackButton.get(), "OnClickContentBack", 0);
    if (engine::ScrollView* view = mAnnounceScrollView.get()) {
        // The callbacks go through the Ref and test it, so one that fires after the page has gone
        // does nothing.
        const engine::Ref<UI_SystemAnnouncement> self(this);
        view->onDragStarted = [self] {
            if (UI_SystemAnnouncement* s = self.get()) s->OnDragStart();
        };
        view->onStoppedMoving = [self] {
            if (UI_SystemAnnouncement* s = self.get()) s->OnDragEnd();
        };
    }
    // The heights need mTestLabel, and OpenMainPage needs both the sums and the rows.
    // mIsInitialized is set last, which keeps update and OnDragEnd from touching a half-built
    // list.
    TransferAnnounceData();
    InitAnnounceObj();
    SceneObjectUtil::SetGobjActive(mContentPage, false);
    SceneObjectUtil::SetGobjActive(mContentBackButton, false);
    OpenMainPage(true);
    mIsInitialized = true;
}

void UI_SystemAnnouncement::TransferAnnounceData() {
    mAnnounceDataList.clear();
    for (const auto& [id, data] : GData::mAnnounceData) mAnnounceDataList.push_back(data);
    // Sorted before measuring, because row names, CurrentIndex and mHeightSums all refer to
    // positions in this order.
    std::sort(mAnnounceDataList.begin(), mAnnounceDataList.end(),
              [](const AnnounceData& a, const AnnounceData& b) { return a.ID > b.ID; });
    // Every entry's height once, so that the scroll position finds its window by lookup.
    mHeightSums.assign(1, 0.0f);
    mHeightSums.reserve(mAnnounceDataList.size() + 1);
    // The sums start with 0, so there is one more of them than entries. Entries of 122 and 271
    // give {0, 122, 393}: entry 1 starts at 122 and the list ends at 393.
    for (std::size_t i = 0; i < mAnnounceDataList.size(); ++i)
        mHeightSums.push_back(mHeightSums.back() + CaculateLabelHeight(static_cast<int>(i)) +
                              GetBannerHeight(mAnnounceDataList[i]) + kAnnounceTypeStep);
}

void UI_SystemAnnouncement::InitAnnounceObj() {
    mAnnounceObjAy.clear();
    engine::SceneObject* templ = mAnnounceTemplate.get();
    if (!templ) return;
    // The clones get the template's parent, so the template's local y is valid for them as well.
    engine::SceneObject* parent = templ->transform().parent() ? &templ->transform().parent()->object() : nullptr;
    for (int k = 0; k < ANNOUNCE_OBJECT_COUNT; ++k) {
        engine::SceneObject* row = engine::scene::instantiate(*templ, parent);
        row->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        row->setActive(false);
        AddBtnEvent(row, "OnClickAnnounce", 0);
        // A new row has CurrentIndex 0 although it shows nothing yet. The first placement must
        // therefore be forced, or the row meant for entry 0 would pass as already done.
        mAnnounceObjAy.emplace_back(row);
    }
    templ->setActive(false);
}

float UI_SystemAnnouncement::CaculateLabelHeight(int dataIndex) {
    // One label serves to measure all entries by taking their text in turn. The sums fit the rows
    // only while it lays out text as their ContentLabel does.
    engine::Label* measure = mTestLabel.get();
    if (!measure || dataIndex < 0 || static_cast<std::size_t>(dataIndex) >= mAnnounceDataList.size()) return 0.0f;
    ++mMeasureCount;
    measure->setText(announceText(mAnnounceDataList[static_cast<std::size_t>(dataIndex)].ID));
    return static_cast<float>(measure->height() + COMPONENT_GAP);
}

float UI_SystemAnnouncement::GetBannerHeight(const AnnounceData& data) {
    return announceHasBanner(data) ? kAnnounceBannerStep : 0.0f;
}

float UI_SystemAnnouncement::GetAnnounceHeightByIndex(int beforeIndex) const {
    // Out-of-range indexes are clamped: 0 and below give 0, as for count - 1 of an empty list, and
    // anything beyond the end gives the full height.
    if (beforeIndex <= 0 || mHeightSums.empty()) return 0.0f;
    return mHeightSums[std::min(static_cast<std::size_t>(beforeIndex), mHeightSums.size() - 1)];
}

int UI_SystemAnnouncement::GetStartIndexByHeight(float heightVal) const {
    // Fewer than two sums means no entries, and the search below needs an element after the
    // leading 0.
    if (mHeightSums.size() < 2) return 0;
    // The first entry whose bottom lies past the height.
    const auto it = std::upper_bound(mHeightSums.begin() + 1, mHeightSums.end(), heightVal);
    if (it == mHeightSums.end()) return 0;
    // The search skips the leading 0, so the distance is the entry's index. With {0, 122, 393} a
    // height of 121 gives entry 0, while 122 already gives entry 1, as an entry's bottom belongs
    // to the next one.
    return static_cast<int>(it - (mHeightSums.begin() + 1));
}

// ---- the list page ----

void UI_SystemAnnouncement::OpenMainPage(bool reset) {
    SceneObjectUtil::SetGobjActive(mAnnouncePage, true);
    if (reset) {
        ResetAnnouncePanel();
    } else {
        // Returning from the content page keeps the scroll position. The start index may be the
        // same as before, so without forcing, the update would return early.
        UpdateAnnounceObject(true);
    }
    // Set on every opening, because the content page puts the entry's own text in the title.
    SetTitle(GFunction::GetCommStr(SystemTexts::AnnouncementTitle));
}

void UI_SystemAnnouncement::ResetAnnouncePanel() {
    const int count = static_cast<int>(mAnnounceDataList.size());
    if (engine::SceneObject* end = mAnnounceEndObject.get()) {
        const engine::Vec3 p = end->transform().localPosition();
        // The end object sits at the top of the last entry. With sums {0, 122, 393} it lies 122
        // below the start and is 271 high; with an empty list it stays at the start with a height
        // of 2.
        end->transform().setLocalPosition({p.x, mAnnounceObjInitPosY - GetAnnounceHeightByIndex(count - 1), p.z});
        // It spans the last entry, so that the list can be scrolled until that entry is wholly in view.
        if (engine::Widget* w = end->getComponent<engine::Widget>())
            w->setHeight(
                std::max(2, static_cast<int>(GetAnnounceHeightByIndex(count) - GetAnnounceHeightByIndex(count - 1))));
    }
    mCurrentStartIndex = -1;
    // Rows are placed before the bounds are recalculated, so that the view measures the new layout
    // and not the old one.
    UpdateAnnounceObject(true);
    if (engine::ScrollView* view = mAnnounceScrollView.get()) {
        view->invalidateBounds();
        view->setDragAmount(0.0f, 0.0f, false);
        view->updateScrollbars(true);
    }
    // Setting the drag amount may have moved the view, so the rows are placed again for the
    // position it has now.
    UpdateAnnounceObject(true);
}

void UI_SystemAnnouncement::SetTitle(const std::u16string& titleStr) {
    engine::Label* label = mTitleLabel.get();
    if (label) label->setText(titleStr);
    // The width follows the label, so the text is set first. A label of 80 wide gives 180, raised
    // to the minimum of 216; one of 200 gives 300.
    if (engine::Sprite* sprite = mTitleSprite.get())
        sprite->setWidth(std::max((label ? label->width() : 0) + 100, MINIMUM_TITLE_WIDTH));
}

void UI_SystemAnnouncement::UpdateAnnounceObject(bool forceUpdate) {
    const engine::ScrollView* view = mAnnounceScrollView.get();
    // The view's local y serves as the distance scrolled down from the top of the list.
    const float scrolled = view ? view->transform().localPosition().y : 0.0f;
    int a = GetStartIndexByHeight(scrolled);
    if (a == mCurrentStartIndex && !forceUpdate) return;
    const int count = static_cast<int>(mAnnounceDataList.size());
    const int rows = static_cast<int>(mAnnounceObjAy.size());
    // Without a template there are no rows, and the modulo below would divide by zero.
    if (rows == 0) return;
    auto place = [this](AnnounceObject& row, int i) {
        row.SetAnnounce(*this, mAnnounceObjInitPosY - GetAnnounceHeightByIndex(i), i);
    };
    if (count > rows) {
        // Past the last full window the rows show the last twelve. While dragging that changes nothing once they
        // do; a jump that skipped the last window still gets it, so the end of the list is never left blank.
        if (a + rows > count) {
            if (!forceUpdate && mCurrentStartIndex == count - rows) return;
            // With 20 entries and 12 rows, a start of 10 would need entries up to 21, so it
            // becomes 8 and the rows show 8 to 19.
            a = count - rows;
        }
        mCurrentStartIndex = a;
        // For a = 14 and 12 rows m is 2: rows 2 to 11 show entries 14 to 23, and rows 0 and 1 show
        // 24 and 25. At a = 15 only row 2 changes, from 14 to 26, so one step of scrolling refills
        // one row.
        const int m = a % rows;
        // Row k always shows an entry congruent to k modulo the row count.
        for (int k = 0; k < rows; ++k) {
            const int i = k >= m ? a + (k - m) : a + rows - m + k;
            AnnounceObject& row = mAnnounceObjAy[static_cast<std::size_t>(k)];
            if (row.CurrentIndex != i || forceUpdate) place(row, i);
        }
        return;
    }
    mCurrentStartIndex = a;
    // The same mapping when the rows suffice for the whole list, but an index may now lie past the
    // end and its row is hidden. With 5 entries and a = 2, rows 2 to 4 show their entries, and
    // rows 0 and 1 get 12 and 13 and are hidden.
    const int m = a % rows;
    for (int k = 0; k < rows; ++k) {
        const int i = k >= m ? a + (k - m) : k + a - m + rows;
        AnnounceObject& row = mAnnounceObjAy[static_cast<std::size_t>(k)];
        if (row.CurrentIndex == i && !forceUpdate) continue;
        // Recorded for hidden rows too, so that they are not handled again on the next frame.
        row.CurrentIndex = i;
        if (i < count) {
            place(row, i);
        } else {
            row.ShowAnnounceObj(false);
        }
    }
}

void UI_SystemAnnouncement::update() {
    // The flag stays set until the view reports that it has stopped, so the rows also follow the
    // movement after the finger is lifted.
    if (mIsInitialized && mIsDragging) UpdateAnnounceObject(false);
}

void UI_SystemAnnouncement::OnDragStart() { mIsDragging = true; }
void UI_SystemAnnouncement::OnDragEnd() {
    // The last step of the movement still gets its rows.
    if (mIsInitialized) UpdateAnnounceObject(false);
    mIsDragging = false;
}

// ---- the content page ----

void UI_SystemAnnouncement::OnClickAnnounce(engine::SceneObject* targetObj) {
    if (!targetObj) return;
    const std::optional<std::uint16_t> index = engine::text::parseInt<std::uint16_t>(targetObj->name());
    // A name that is no number, or an index outside the list, is ignored before anything is
    // hidden.
    if (!index || *index >= mAnnounceDataList.size()) return;
    SceneObjectUtil::SetGobjActive(mAnnouncePage, false);
    // The task gets a Ref and its own copy of the entry, since the page and its list may be gone
    // before the pictures have loaded.
    FrameTaskManager::StartFrameTaskEx(
        OpenContentPage(engine::Ref<UI_SystemAnnouncement>(this), mAnnounceDataList[*index]));
}

// Hands out a pooled object, cloning the template when the pool is empty, or null when the
// template or the panel is missing. References at the front whose object no longer exists are
// dropped first. The caller keeps what it shows in mLabelList or mTextureList, from where
// RecycleContent returns it.
engine::SceneObject* UI_SystemAnnouncement::TakeFromQueue(std::deque<engine::Ref<engine::SceneObject>>& queue,
                                                          const engine::Ref<engine::SceneObject>& templ) {
    while (!queue.empty() && !queue.front()) queue.pop_front();
    if (queue.empty()) {
        engine::SceneObject* source = templ.get();
        engine::SceneObject* panel = mContentPanel ? &mContentPanel->object() : nullptr;
        if (!source || !panel) return nullptr;
        engine::SceneObject* copy = engine::scene::instantiate(*source, panel);
        copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        copy->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        copy->setActive(false);
        queue.emplace_back(copy);
    }
    engine::SceneObject* taken = queue.front().get();
    queue.pop_front();
    return taken;
}

FrameTask UI_SystemAnnouncement::OpenContentPage(engine::Ref<UI_SystemAnnouncement> self, AnnounceData saData) {
    UI_SystemAnnouncement* screen = self.get();
    if (!screen) co_return;
    QuickLoadingEff::LoadingStart(u"");
    // The previous entry's objects go back to the pools first, so this entry can reuse them.
    screen->RecycleContent();
    screen->SetTitle(announceText(saData.ID));
    float left = 0.0f;
    if (engine::Panel* panel = screen->mContentPanel.get()) {
        engine::Transform& t = panel->transform();
        const engine::Vec3 p = t.localPosition();
        t.setLocalPosition({p.x, 0.0f, p.z});
        panel->setClipOffset({0.0f, 0.0f});
        // Ten units inside the left edge of a clip region centred on the panel: a width of 600
        // gives -290.
        left = -panel->clipRegion().z / 2.0f + 10.0f;
    }
    // The y of the next item's top, moving down as items are added: a text of 80 at scale 1 takes
    // it from 500 to 420, and a picture of 200 then to 420 - 200 - 20 = 200.
    float y = kAnnounceContentStartY;
    for (const TStringUshortData& slot : saData.TexStrAy) {
        // Fetched anew for every slot, as the page may have been destroyed while an earlier
        // picture loaded. An exit after LoadingStart has to call LoadingEnd, or the loading
        // display would stay up.
        screen = self.get();
        if (!screen) {
            QuickLoadingEff::LoadingEnd();
            co_return;
        }
        if (slot.textID != 0) {
            if (engine::SceneObject* para = screen->TakeFromQueue(screen->mLabelObjQueue, screen->mLabelTemplate)) {
                para->transform().setLocalPosition({left, y, 0.0f});
                engine::Label* label = para->getComponent<engine::Label>();
                if (label) {
                    label->setText(announceText(slot.textID));
                    y -= static_cast<float>(label->height()) * para->transform().localScale().y;
                }
                para->setActive(true);
                screen->mLabelList.emplace_back(para);
            }
        }
        const std::u16string_view pic(slot.textStr);
        // One slot can hold a text and a picture; the picture then follows below the text. An
        // empty string or "0" means there is none.
        if (pic.empty() || pic == u"0") continue;
        // The picture text is split at slashes into name, width and height: "a/300/200" gives "a",
        // "300" and "200". Parts after the third are ignored. The views stay valid across the
        // co_yield because they point into saData, which the task owns.
        std::vector<std::u16string_view> parts;
        for (std::size_t at = 0;;) {
            const std::size_t slash = pic.find(u'/', at);
            parts.push_back(
                pic.substr(at, slash == std::u16string_view::npos ? std::u16string_view::npos : slash - at));
            if (slash == std::u16string_view::npos) break;
            at = slash + 1;
        }
        if (parts.size() < 3) continue;
        engine::SceneObject* picture = screen->TakeFromQueue(screen->mTextureObjQueue, screen->mTextureTemplate);
        engine::TextureWidget* tex = picture ? picture->getComponent<engine::TextureWidget>() : nullptr;
        if (!tex) continue;
        // The picture object can disappear during the wait as well, so it is held through a Ref
        // and tested afterwards.
        const engine::Ref<engine::SceneObject> pictureRef(picture);
        // The task waits here for the texture; whether it loaded can be told from mainTexture only
        // after this.
        co_yield GTextureSys::SetTexture(tex, engine::text::toUtf8(parts[0]));
        screen = self.get();
        if (!screen || !pictureRef) {
            QuickLoadingEff::LoadingEnd();
            co_return;
        }
        const std::optional<int> w = engine::text::parseInt<int>(engine::text::toUtf8(parts[1]));
        const std::optional<int> h = engine::text::parseInt<int>(engine::text::toUtf8(parts[2]));
        // A picture that did not load or whose size does not read is left out without a gap.
        if (!tex->mainTexture || !w || !h) continue;
        // The size comes from the announcement's data, not from the loaded texture.
        tex->setSize(*w, *h);
        picture->transform().setLocalPosition({left, y, 0.0f});
        y -= static_cast<float>(*h) + kAnnouncePictureGap;
        picture->setActive(true);
        screen->mTextureList.emplace_back(picture);
    }
    screen = self.get();
    if (screen) {
        // The page is shown only once all its items are in place. The panel and the scroll view
        // are refreshed after that, so that they work on active objects, and the view starts at
        // the top.
        SceneObjectUtil::SetGobjActive(screen->mContentBackButton, true);
        SceneObjectUtil::SetGobjActive(screen->mContentPage, true);
        if (engine::Panel* panel = screen->mContentPanel.get()) panel->refresh();
        if (engine::ScrollView* view = screen->mContentScrollView.get()) {
            view->invalidateBounds();
            view->setDragAmount(0.0f, 0.0f, false);
            view->updateScrollbars(true);
        }
    }
    QuickLoadingEff::LoadingEnd();
}

void UI_SystemAnnouncement::OnClickContentBack(engine::SceneObject*) {
    // The paragraphs and pictures stay in their lists, hidden with the page, until the next
    // opening recycles them or the dialog is destroyed.
    SceneObjectUtil::SetGobjActive(mContentBackButton, false);
    SceneObjectUtil::SetGobjActive(mContentPage, false);
    OpenMainPage(false);
}

void UI_SystemAnnouncement::RecycleContent() {
    for (const engine::Ref<engine::SceneObject>& obj : mTextureList) {
        SceneObjectUtil::SetGobjActive(obj, false);
        mTextureObjQueue.push_back(obj);
    }
    for (const engine::Ref<engine::SceneObject>& obj : mLabelList) {
        SceneObjectUtil::SetGobjActive(obj, false);
        mLabelObjQueue.push_back(obj);
    }
    // The lists must be emptied, or the next recycling would queue the same objects twice and one
    // object could be handed out for two items.
    mTextureList.clear();
    mLabelList.clear();
}

void UI_SystemAnnouncement::DestroyContent() {
    // Recycling first brings the shown objects into the queues, so the one loop below destroys
    // these and the spare ones alike.
    RecycleContent();
    for (auto* queue : {&mLabelObjQueue, &mTextureObjQueue}) {
        for (const engine::Ref<engine::SceneObject>& obj : *queue)
            if (engine::SceneObject* o = obj.get()) engine::scene::destroy(o);
        queue->clear();
    }
}

// In reading order from the top, without the pooled spares. An element is null if its object has
// been destroyed in the meantime.
const std::vector<engine::SceneObject*> UI_SystemAnnouncement::ContentParagraphs() const {
    std::vector<engine::SceneObject*> out;
    for (const auto& r : mLabelList) out.push_back(r.get());
    return out;
}

const std::vector<engine::SceneObject*> UI_SystemAnnouncement::ContentPictures() const {
    std::vector<engine::SceneObject*> out;
    for (const auto& r : mTextureList) out.push_back(r.get());
    return out;
}

// ---- closing ----

void UI_SystemAnnouncement::OnClickClose(engine::SceneObject*) {
    // After login the pay-bag offers wait for the bulletin to be read.
    if (GLoginRewardRun::IsRunLoginReward()) {
        if (!GData::mNowPayBagData.empty()) GFunction::AutoOpenPayBag();
        // Cleared even when there were no offers, so a later closing does not take this branch
        // again unless the flag is set anew.
        GLoginRewardRun::SetRunLoginReward(false);
    }
    GData::NeedShowBulletin = false;
    CloseAndDestroy();
}

void UI_SystemAnnouncement::onDestroy() {
    // Runs while the lists and queues still hold their objects; clearing the lists first would
    // leave the shown ones out of the destruction.
    DestroyContent();
    UISingleton<UI_SystemAnnouncement>::onDestroy();
    mLabelList.clear();
    mTextureList.clear();
    mAnnounceDataList.clear();
    mAnnounceObjAy.clear();
    mHeightSums.clear();
}

// AddBtnEvent is given these handlers as text, so renaming one means changing its string there as
// well as its entry here.
ENGINE_METHODS(UI_SystemAnnouncement, OnClickClose, OnClickContentBack, OnClickAnnounce)
