#pragma once

#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "data/TCommItemData.h"
#include "data/TMailReplies.h"
#include "data/TSocialData.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "ui/kit/Forward.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The mailbox: one screen for the gift box and text-mail tabs, a mail's content page and the writing pages. Every
// page's open action names the state to end in and shows the screen; each show fetches the lists the counters
// say are stale and then draws that state. Both lists are drawn by six pooled rows.
class UI_Mail : public UISingleton<UI_Mail> {
    ENGINE_COMPONENT(UI_Mail, engine::Component)

public:
    static constexpr int MAIL_OBJECT_COUNT = 6;
    static constexpr float MAIL_OBJECT_GAP = -200.0f;
    static constexpr int MAX_PACKAGE_COUNT = 200;
    static constexpr int MAX_MAIL_COUNT = 200;
    static constexpr int MAX_MAIL_SELECT = 10;

    static constexpr std::size_t MAX_CLAIM_COUNT = 10;

    enum class UIMailState : std::int32_t {
        None = 0,
        Package = 1,
        Mail = 2,
        Loading = 3,
        MailContent = 4,
        MailWrite = 5,
        MailWriteGuild = 6,
    };

    struct TextMail {
        std::int32_t sourceId = -1;
        std::int32_t sourceCharId = -1;
        std::int32_t sourceCharLv = -1;
        std::u16string sourceName;
        std::u16string title;
        std::int32_t idx = -1;
        std::uint32_t serialNum = 0;
        std::u16string contents;
        engine::TimeSpan sendTime;
        bool isChecked = false;
        bool isUnread = true;
    };

    // One package as the gift box lists it.
    struct PackageMail {
        explicit PackageMail(bool /*flag*/ = false) {}
        std::u16string title;
        std::u16string contents;
        TCommItemData commonData;
        std::int32_t idx = 0;
        std::uint32_t serialNum = 0;
        engine::DateTime sendTime{};
        bool isChecked = false;
        bool isNoExpire = false;
        // Time left; for a package that never expires, the record's own span.
        engine::TimeSpan expireTime{};
        std::int32_t selectionParam = -1;
    };

    // One pooled row of the gift box.
    struct PackageObject {
        std::int32_t currentIndex = -1;
        engine::Ref<engine::SceneObject> rootObject, iconObject, contentObject, checkSprite;
        engine::Ref<engine::Label> contentLabel, timeLabel;
        engine::Ref<engine::Sprite> scopeSprite;

        void Bind(engine::SceneObject* root);
        void SetCheck(bool isChecked);
        void SetScope(bool isScoped);
    };

    // One pooled row of the text-mail list.
    struct MailObject {
        std::int32_t currentIndex = -1;
        engine::Ref<engine::SceneObject> rootObject, iconObject, contentObject, checkSprite, newSprite, lvText;
        engine::Ref<engine::Label> titleLabel, contentLabel, timeLabel;
        engine::Ref<engine::Sprite> professionSprite, raritySprite;
        engine::Ref<engine::TextureWidget> mainTexture;

        void Bind(engine::SceneObject* root);
        void SetCheck(bool on);
        void SetNew(bool on);
    };

    // ---- entry points ----
    // The mailbox opens on the package tab with both lists at the top next time.
    static void ResetState() { mLastState = UIMailState::None; }
    void OpenWithDefaultPage();
    void OpenWithMailContentPage();
    void OpenWithMailWritePage();
    void OpenWithMailWriteGuildPage();
    void RefreshData();
    UIMailState GetCurrentState() const { return mState; }
    void UpdateTabHint();
    // Fetches the package list, then the mail list, each only while its flag says it is stale, waiting for each
    // reply. The flags are cleared by the replies' handlers, so a wait that ends without its reply leaves its
    // list stale and asked again at the next show.
    static FrameTask UpdateDataFromServer();
    // Waits while a server reply is awaited, then runs onResponse when given.
    static FrameTask WaitForServerResponse(std::function<void()> onResponse);

    // ---- reply handlers' calls ----
    // Whether a deletion answer covers as many mails as the screen asked to delete.
    bool CheckDeleteMailCount(std::int32_t count) const { return count == mMails.mMailDeletingCount; }
    void OnSendGetSelectedPackageProtocolResult(std::int32_t res);
    void OnSendDeleteMailProtocolResult();
    void OnSendDeleteSelectedMailProtocolResult();
    void OnSendSendMailProtocolResult(std::int32_t res);
    void OnSendSendGuildMailProtocolResult(std::int32_t res);

    // ---- text mails ----
    static std::u16string GetTimeString(engine::TimeSpan span);
    void UpdateTempData();
    void ResetMailScroll();
    void UpdateMailScrollObject();
    void UpdateMailObject(bool forceUpdate);
    void UpdateMailContent();
    void UpdateMailControlPanel();
    void ResetMailSelection();
    void SendGetOneMailContentProtocol(std::int32_t index);
    void OnSendGetOneMailContentProtocolResult();
    void SendDeleteMailProtocol();
    void SendDeleteSeletedMailProtocol();

    // ---- gift box ----
    static std::u16string GetExpireTimeString(engine::TimeSpan span);
    // A lucky bag whose content the player picks; never marked, claimed alone with the choice.
    static bool IsSelfSelectLuckyBag(const TCommItemData& item);
    void UpdatePackageObject(bool forceUpdate);
    void UpdatePackageScrollObject();
    void ResetPackageScroll(bool isReset);
    void UpdatePackageIconObject(PackageObject& row, const TCommItemData& item);
    void ResetPackageSelection();
    bool TryAddPackageIdxToSelection(std::int32_t index, bool showMsg);
    void RemovePackageIdxFromSelection(std::int32_t index);
    void UpdatePackageReceivePanel();
    void OnClickPackageIcon(engine::SceneObject* icon);
    void OnPackageDragStart() { mPackages.mIsPackageDragging = true; }
    void OnPackageDragEnd() { mPackages.mIsPackageDragging = false; }
    void OnClickPackageGetSelected(engine::SceneObject*);
    void OnClickPackageGetAll(engine::SceneObject*);
    void OnClickPackageContent(engine::SceneObject* obj);
    void SendGetAllPackageProtocol();
    void SendGetSelectedPackageProtocol();
    void SendGetOnePackageProtocol(std::int32_t index);
    void SendGetSelfSelectLuckyBagProtocol();
    void OpenMeet(const std::vector<std::int32_t>&);
    void CheckMeet(const std::vector<std::int32_t>&);
    void OnMeetEnd();
    void OnOpenLuckyBag(const std::vector<std::int32_t>&);

    // ---- writing ----
    // The title a reply starts with: the mail's own when it already begins with "Re：" (full-width colon), else
    // that prefix before it; the zero-width spaces that keep another player's markup inert are dropped first.
    static std::u16string ReplyTitle(std::u16string_view title);
    void UpdateMailWrite();
    void UpdateMailWriteGuild();
    void ResetWriteContent();
    void ResetWriteReceiver();
    void SetReplyMode(bool isReply, bool isEditTitle);
    void OnClickMailWriteReceiverBtn(engine::SceneObject*);
    void OnClickMailWriteSendBtn(engine::SceneObject*);
    void OnSelectReceiverCallback(const TFriendData& fData);
    void SendSendMailProtocol();
    void SendSendGuildMailProtocol();
    const TFriendData& WriteReceiver() const { return mWrite.mMailWriteReceiverData; }
    engine::InputField* WriteTitleInput() const;
    engine::InputField* WriteContentInput() const;

    void OnClickTabPackage(engine::SceneObject*);
    void OnClickTabMail(engine::SceneObject*);
    void OnClickMailIcon(engine::SceneObject* obj);
    void OnClickMailContent(engine::SceneObject* obj);
    void OnClickMailDeleteMode(engine::SceneObject*);
    void OnClickMailDeleteComfirm(engine::SceneObject*);
    void OnMailDeleteComfirm(const std::vector<std::int32_t>&);
    void OnClickMailContentDeleteBtn(engine::SceneObject*);
    void OnConfirmMailContentDelete(const std::vector<std::int32_t>&);
    void OnClickMailContentReplyBtn(engine::SceneObject*);
    void OnClickMailWrite(engine::SceneObject*);
    void OnMailDragStart() { mMails.mIsMailDragging = true; }
    void OnMailDragEnd() { mMails.mIsMailDragging = false; }

    // For tests and the messages' own tests, which drive the handlers without a loaded layout.
    void SetCurrentState(UIMailState state) { mState = state; }
    void SetAskDeleteCount(std::int32_t count) { mMails.mMailDeletingCount = count; }
    const std::vector<TextMail>& MailList() const { return mMails.mMailList; }
    const std::vector<std::int32_t>& MailSelection() const { return mMails.mMailSelectionList; }
    const std::array<MailObject, MAIL_OBJECT_COUNT>& MailRows() const { return mMails.mMailObjectAy; }
    std::int32_t MailStartIndex() const { return mMails.mMailCurrentStartIndex; }
    bool IsDeletingMail() const { return mMails.mIsDeletingMail; }
    engine::ScrollView* MailScrollView() const;
    const std::vector<PackageMail>& PackageList() const { return mPackages.mPackageList; }
    const std::vector<std::int32_t>& PackageSelection() const { return mClaim.mPackageSelectionList; }
    const std::array<PackageObject, MAIL_OBJECT_COUNT>& PackageRows() const { return mPackages.mPackageObjectAy; }
    std::int32_t PackageStartIndex() const { return mPackages.mPackageCurrentStartIndex; }
    std::int32_t SelectionCardNum() const { return mClaim.mPackageSelectionCardNum; }
    std::int32_t SelectionWeaponNum() const { return mClaim.mPackageSelectionWeaponNum; }
    std::int32_t SelectionEquipNum() const { return mClaim.mPackageSelectionEquipNum; }
    const std::unordered_map<std::int32_t, std::int32_t>& SelectionItems() const {
        return mClaim.mPackageSelectionItemDic;
    }
    const std::vector<TCommItemData>& PackageReceiving() const { return mClaim.mPackageReceivingList; }
    std::int32_t CurrentProcessPackageIndex() const { return mClaim.mCurrentProcessPackageIndex; }
    engine::ScrollView* PackageScrollView() const;

    // The result the last of the result calls above was given; -1 before any.
    std::int32_t mLastResult = -1;

    // The tab shown last; kept for the class, so that it outlives the screen object.
    inline static UIMailState mLastState = UIMailState::None;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;
    void onDestroy() override;

private:
    FrameTask OnShowFrameTask();
    void StartShowTask();
    void UpdateTabDisplay();
    void UpdateSharedInfo();
    void SetHint(const engine::Ref<engine::SceneObject>& hint, const engine::Ref<engine::Label>& label, std::int32_t n);
    void ToggleMail(std::int32_t index);
    void FillMailRow(MailObject& row, std::int32_t i);
    void OpenMailContentPage();
    void FillPackageRow(PackageObject& row, std::int32_t i);
    void UpdatePackageTempData();
    void SendClaim(const std::shared_ptr<PacketData>& request);

    bool mIsInitialized = false;
    UIMailState mState = UIMailState::None;
    UIMailState mOpenState = UIMailState::None;
    FrameTaskManager::FrameTaskExPtr frameTaskHandle;

    // The two tabs with their hints and the counter they share (ui/social/UI_Mail.cpp), and the look a tab has
    // when not chosen, as the layout gives the mail tab. bind() finds them in the screen's layout and binds the
    // tabs' taps to the screen's handlers.
    struct TabsPanel {
        engine::Ref<engine::SceneObject> mTabButtonPackage, mTabButtonMail, mTabBackground;
        engine::Ref<engine::Sprite> mTabButtonPackageSprite, mTabButtonMailSprite;
        engine::Ref<engine::Label> mTabButtonPackageLabel, mTabButtonMailLabel;
        engine::Ref<engine::SceneObject> mTabPackageHint, mTabMailHint;
        engine::Ref<engine::Label> mTabPackageHintLabel, mTabMailHintLabel, mMailCountText;
        engine::Color mInactiveLabelColor{1.0f, 1.0f, 1.0f, 1.0f};
        std::string mInactiveTabSpriteName;
        void bind(UI_Mail& screen);
    };
    TabsPanel mTabs;

    // The text-mail list (ui/social/UI_Mail_Text.cpp): the mails, the six pooled rows on the scroll with its end
    // marker, the place of the first row and of the scroll, the drag, and the command panel with the delete mode
    // and its selection. bind() finds them in the screen's layout, makes the rows from the layout's row and binds
    // their taps, the commands and the scroll's drag to the screen's handlers.
    struct MailListPanel {
        std::vector<TextMail> mMailList;
        std::vector<std::int32_t> mMailSelectionList;
        std::int32_t mMailCurrentStartIndex = -1;
        bool mIsMailDragging = false;
        bool mIsDeletingMail = false;
        std::int32_t mMailDeletingCount = 0;
        engine::Vec3 mMailOriginalStartPos{};
        // Where the layout puts the scroll view: the list's top. A reset moves back here rather than by the
        // content's bounds, which a hidden tab does not have.
        engine::Vec3 mMailScrollStartPos{};
        engine::Ref<engine::SceneObject> mMailRoot, mMailEndObject, mOriginalMailObject, mMailCommandPanel;
        engine::Ref<engine::ScrollView> mMailScrollView;
        engine::Ref<engine::SceneObject> mMailDeleteModeBtn, mMailDeleteConfirmBtn, mMailWriteBtn;
        engine::Ref<engine::Label> mMailDeleteModeBtnText;
        std::array<MailObject, MAIL_OBJECT_COUNT> mMailObjectAy;
        void bind(UI_Mail& screen);
    };
    MailListPanel mMails;

    // The gift box's list (ui/social/UI_Mail_Package.cpp): the packages, the six pooled rows on the scroll with its
    // end marker, the place of the first row and of the scroll, and the drag. bind() finds them in the screen's
    // layout, makes the rows from the layout's row and binds their taps and the scroll's drag to the screen's
    // handlers.
    struct PackageListPanel {
        engine::Ref<engine::SceneObject> mPackageRoot, mOriginalPackageObject, mPackageEndObject;
        engine::Ref<engine::ScrollView> mPackageScrollView;
        std::array<PackageObject, MAIL_OBJECT_COUNT> mPackageObjectAy;
        engine::Vec3 mPackageOriginalStartPos{};
        engine::Vec3 mPackageScrollStartPos{};
        bool mIsPackageDragging = false;
        std::vector<PackageMail> mPackageList;
        std::int32_t mPackageCurrentStartIndex = -1;
        void bind(UI_Mail& screen);
    };
    PackageListPanel mPackages;

    // The gift box's claim (ui/social/UI_Mail_Package.cpp): the receive panel with its two claim buttons and the
    // bags' room, the marked packages with what they would add to each bag, the packages a claim under way asks
    // for, and the self-select lucky bag waiting for its choice. bind() finds the panel in the screen's layout and
    // binds its buttons to the screen's handlers.
    struct ClaimPanel {
        engine::Ref<engine::SceneObject> mPackageReceivePanel;
        engine::Ref<engine::SceneObject> mPackageGetSelectedBtn, mPackageGetAllBtn;
        engine::Ref<engine::Label> mPackageCardCount, mPackageWeaponCount, mPackageEquipCount;
        std::vector<std::int32_t> mPackageSelectionList;
        std::int32_t mPackageSelectionCardNum = 0;
        std::int32_t mPackageSelectionWeaponNum = 0;
        std::int32_t mPackageSelectionEquipNum = 0;
        std::unordered_map<std::int32_t, std::int32_t> mPackageSelectionItemDic;
        std::vector<TCommItemData> mPackageReceivingList;
        std::int32_t mCurrentProcessPackageIndex = -1;
        void bind(UI_Mail& screen);
    };
    ClaimPanel mClaim;

    // A mail's reading page (ui/social/UI_Mail_Text.cpp): the mail open, its text, sender, title, age and the
    // sender's icon, and the reply and delete buttons. bind() finds them in the screen's layout and binds the
    // buttons to the screen's handlers.
    struct ContentPanel {
        std::int32_t mCurrentViewIndex = -1;
        engine::Ref<engine::SceneObject> mMailContentRoot, mMailContentReplyBtn, mMailContentDeleteBtn;
        engine::Ref<engine::Label> mMailContentContentLabel, mMailContentSourceNameLabel, mMailContentTitleLabel,
            mMailContentTimeLabel;
        engine::Ref<engine::Sprite> mMailContentRaritySprite, mMailContentProfessionSprite;
        engine::Ref<engine::TextureWidget> mMailContentMainTexture;
        engine::Ref<engine::SceneObject> mMailContentLvText;
        void bind(UI_Mail& screen);
    };
    ContentPanel mContent;

    // The writing page (ui/social/UI_Mail_Write.cpp): the receiver, title and text inputs, the writer's icon, the
    // send button, the receiver picked and whether the page writes a reply. bind() finds them in the screen's
    // layout and binds the receiver and send buttons to the screen's handlers.
    struct WritePanel {
        engine::Ref<engine::SceneObject> mMailWriteRoot, mMailWriteContentText, mMailWriteReceiverBtn,
            mMailWriteTitleText, mMailWriteSendBtn, mMailWriteLvText;
        engine::Ref<engine::Label> mMailWriteReceiverText;
        engine::Ref<engine::InputField> mMailWriteTitleInput, mMailWriteContentInput;
        engine::Ref<engine::Collider> mMailWriteTitleTextCollider, mMailWriteReceiverCollider;
        engine::Ref<engine::Sprite> mMailWriteRaritySprite, mMailWriteProfessionSprite;
        engine::Ref<engine::TextureWidget> mMailWriteMainTexture;
        TFriendData mMailWriteReceiverData;
        bool mIsReplyMode = false;
        void bind(UI_Mail& screen);
    };
    WritePanel mWrite;

    // The answers reach the page while it is shown; the sending answers only the writing page they belong to.
    void ReceivePackageClaim(const TMailPackageClaim& claim);
    void ReceiveMailsDeleted(const TMailsDeleted& deleted);
    ReplyFollow<UI_Mail, TMailPackageClaim> mClaimFollow{this, &UI_Mail::ReceivePackageClaim, EFollowWhen::Shown};
    ReplyFollow<UI_Mail, TMailsDeleted> mDeletedFollow{this, &UI_Mail::ReceiveMailsDeleted, EFollowWhen::Shown};
    void ReceiveMailSent(const TMailSent& sent) {
        if (GetCurrentState() == UIMailState::MailWrite) OnSendSendMailProtocolResult(sent.result);
    }
    void ReceiveGuildMailSent(const TGuildMailSent& sent) {
        if (GetCurrentState() == UIMailState::MailWriteGuild) OnSendSendGuildMailProtocolResult(sent.result);
    }
    ReplyFollow<UI_Mail, TMailSent> mSentFollow{this, &UI_Mail::ReceiveMailSent, EFollowWhen::Shown};
    ReplyFollow<UI_Mail, TGuildMailSent> mGuildSentFollow{this, &UI_Mail::ReceiveGuildMailSent, EFollowWhen::Shown};
};
