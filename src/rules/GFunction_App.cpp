/*
 * These helpers cover app-level actions: opening web and store pages, sort captions, the box
 * sound, automatic login, logout and the drawing of a character's head. Login and logout rest on
 * the account name kept in GPlayerPrefs, where a mark inside the name tells which outside service
 * the account is bound to. ChkIsBindAccount does that test, and both GetLoginKind and
 * LogOutAccount build on it. Store links go through GetWebUrl, which reads the address list in
 * GData, before the device opens them.
 */
#include "app/ComponentUtil.h"
#include "app/GConst.h"
#include "app/GDefine.h"
#include "app/PresentCalls.h"
#include "app/SceneObjectUtil.h"
#include "app/ScreenCalls.h"
#include "data/GPlayerPrefs.h"
#include "engine/codec/Hash.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Uri.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/SortTexts.h"

#include <cstdint>
#include <string>

namespace {

constexpr std::u16string_view kFacebookMark = u"@fb";
constexpr std::u16string_view kGoogleMark = u"@goo";
constexpr std::uint8_t kLoginMain = 1;
constexpr std::uint8_t kLoginSub = 1;
// The login goes out as 1/1, but the wait is for 1/0, so the two sub numbers must stay separate.
constexpr std::uint8_t kLoginResultSub = 0;

}  // namespace

std::string GFunction::GetWebUrl(std::string_view key) {
    // An unknown key gives an empty string, which GoToAppStore takes as "no address".
    const auto it = GData::mWebUrlDic.find(std::string(key));
    return it != GData::mWebUrlDic.end() ? engine::text::escapeUri(it->second) : std::string();
}

void GFunction::OpenURL(std::string_view urlStr, bool isAppOpen) {
    (void)isAppOpen;
    // The address is passed on as given; escaping happens only in GetWebUrl.
    engine::device::device().openUrl(std::string(urlStr));
}

std::u16string GFunction::GetSortName(std::uint16_t sortKind, bool isHighToLow) {
    std::u16string name = GetCommStr(SortTexts::SortKindBase + sortKind);
    // Only kinds 2 to 12 get a direction: kind 5 with isHighToLow yields text SortKindBase + 5
    // followed by the descending text, while kind 1 yields its name alone.
    if (sortKind >= 2 && sortKind <= 12)
        name += GetCommStr(isHighToLow ? SortTexts::SortDescending : SortTexts::SortAscending);
    return name;
}

void GFunction::PlayBoxOpenSound() {
    constexpr std::int32_t SE_BOX_OPEN = 8;
    PresentCalls::PlaySound(SE_BOX_OPEN);
}

void GFunction::GoToAppStore(const std::vector<std::int32_t>& unUsed) {
    (void)unUsed;
    const std::string url = GetWebUrl(GConst::WEB_GOOGLEPLAY);
    if (url.empty()) {
        engine::log(engine::LogLevel::Warning, "GFunction", "GoToAppStore: no store address in the web list");
        return;
    }
    engine::device::device().openUrl(url);
}

void GFunction::LogOutAccount() {
    if (ChkIsBindAccount(kFacebookMark))
        engine::device::device().social().logOut();
    else if (ChkIsBindAccount(kGoogleMark))
        engine::device::device().signIn().signOut();
}

void GFunction::AutoLogin() {
    // With the login screen up, or with no stored name or password, nothing is sent.
    if (ScreenCalls::LoginShown()) return;
    const std::u16string account = GPlayerPrefs::AccountName();
    const std::u16string password = GPlayerPrefs::Password();
    if (account.empty() || password.empty()) return;
    PacketData login;
    // The push order is the message layout: version, name, password, name hash, then one byte for
    // the login kind.
    login.Push(std::int32_t{GDefine::VERSION});
    login.Push(account);
    login.Push(password);
    login.Push(GetHash(account));
    login.Push(GetLoginKind());
    login.SendMsg(kLoginMain, kLoginSub, false);
    if (QEVSocket* socket = GData::mQEVSocket.get()) socket->StartWaitServer(kLoginMain, kLoginResultSub, nullptr);
}

std::uint8_t GFunction::GetLoginKind() {
    // The Facebook mark is tested first, as in LogOutAccount, so a name holding both marks counts
    // as kind 1.
    if (ChkIsBindAccount(kFacebookMark)) return 1;
    if (ChkIsBindAccount(kGoogleMark)) return 2;
    return 0;
}

bool GFunction::ChkIsBindAccount(std::u16string_view bindstr) {
    const std::u16string account = GPlayerPrefs::AccountName();
    const auto has = [&account](std::u16string_view mark) { return account.find(mark) != std::u16string::npos; };
    // An empty bindstr asks whether either mark is present. Marks match anywhere in the name, not
    // just at its end.
    if (bindstr.empty()) return has(kFacebookMark) || has(kGoogleMark);
    return has(bindstr);
}

std::u16string GFunction::SHAEncrypt(std::u16string_view encryptStr) {
    // Hashes the UTF-8 bytes, not the UTF-16 units, so the digest is the same whatever the byte
    // order. It cannot be turned back into the text.
    return engine::text::toUtf16(engine::codec::sha256Hex(engine::text::toUtf8(encryptStr)));
}

// The login hash of the account name: its SHA-256, the same on every platform, so that the servers' check of it
// does not depend on a native plug-in being present.
std::u16string GFunction::GetHash(std::u16string_view accountName) { return SHAEncrypt(accountName); }

void GFunction::SetCharHead(engine::SceneObject* obj, std::uint16_t charID, bool showStar, bool ignoreRarity) {
    if (obj == nullptr) return;
    const engine::Ref<engine::SceneObject> head(obj);
    const TBattleCharData row = GetBattleCharData(charID);
    if (auto* frame = ComponentUtil::GetChildComponentByName<engine::Sprite>(head, "RaritySprite")) {
        // Character 0 means an empty slot: plain frame, hidden profession icon, no picture. Each
        // child is optional and is skipped when the head lacks it.
        if (charID == 0)
            frame->setSpriteName("00_Ns");
        else if (ignoreRarity)
            frame->setSpriteName(showStar ? "06_SSSSRs" : "00_Ns_05");
        else
            frame->setSpriteName(GetRarityFrame(row.rareVal, showStar));
    }
    if (engine::SceneObject* icon = SceneObjectUtil::FindChildSceneObjectByName(head, "Profession")) {
        icon->setActive(charID != 0);
        if (auto* sprite = icon->getComponent<engine::Sprite>(); sprite && charID != 0)
            sprite->setSpriteName(GetProfessionPic(row.occuType));
    }
    if (auto* picture = ComponentUtil::GetChildComponentByName<engine::TextureWidget>(head, "MainPicture")) {
        // Clearing the texture keeps a reused head from still showing its former character.
        if (charID == 0)
            picture->mainTexture = {};
        else
            GTextureSys::SetCharHeadTexEX(picture, charID);
    }
}
