#include "support/app/SampleContent.h"

#include "content/build/DevContent.h"
#include "content/build/EffectContent.h"
#include "content/build/FigureCharacters.h"
#include "content/build/FigureContent.h"
#include "content/build/GuildContent.h"
#include "content/build/HeadContent.h"
#include "content/build/HomeContent.h"
#include "content/build/MapContent.h"
#include "content/build/ModelContent.h"
#include "content/build/ResourceBuild.h"
#include "content/build/SoundContent.h"
#include "content/build/StickerContent.h"
#include "content/build/StoryContent.h"
#include "content/build/UiArt.h"
#include "content/build/UiContent.h"
#include "content/build/VideoContent.h"
#include "engine/assets/BundleWriter.h"
#include "engine/io/Files.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "res/RMSGlobal.h"
#include "rules/GFunction.h"
#include "support/TestCache.h"
#include "support/tables/SampleData.h"
#include "support/tables/TimelineSample.h"
#include "ui/character/UI_Meet.h"
#include "ui/social/UI_Invite.h"
#include "ui/versus/teamfight/UI_TeamFightInfo.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace support::app {

namespace {

using engine::assets::AssetKind;
using engine::assets::BundleWriter;
using engine::codec::Bytes;

constexpr std::int64_t kFileVersion = 1;
constexpr std::string_view kCutInContainer = "l2dpng/l2dpng00000.pkg";

Bytes TextBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string Region() { return RMSGlobal::GetVersionStr(); }

content::ResourceTree EmptyTree() { return content::ResourceTree(Region(), std::string(GConst::BUNDLE_VERSION)); }

bool IsCommonText(std::string_view table) {
    return table == GConst::FILE_NAME_UISTR_DATA || table == GConst::FILE_NAME_COMMSTR_DATA;
}

void Add(BundleWriter& bundle, std::string name, AssetKind kind, Bytes bytes) {
    std::string error;
    if (!bundle.add(name, kind, std::move(bytes), &error))
        throw std::logic_error("sample content: cannot add " + name + ": " + error);
}

// A resident UI bundle the pre-start opens before anything is downloaded; its content is never looked at.
BundleWriter Placeholder(std::string_view path) {
    BundleWriter bundle;
    const std::string stem = std::filesystem::path(std::string(path)).stem().string();
    Add(bundle, stem + "_info", AssetKind::TextAsset, TextBytes(stem));
    return bundle;
}

std::string ServerIpText(const SampleOptions& options) {
    // The first character is skipped by the reader: a byte-order mark, as the list is saved.
    std::string text = "\xEF\xBB\xBF";
    text += "1||Sample||" + options.gameServerHost + "\n";
    text += "0||Second||" + options.secondServerHost + "\n";
    return text;
}

// The sample set gives card i the picture i and weapon i the model i.
content::ModelSet SampleModels() {
    content::ModelSet set;
    for (int i = 1; i <= support::sample::kSmall.characters; ++i) set.picIDs.push_back(static_cast<std::uint16_t>(i));
    for (int i = 1; i <= support::sample::weaponIds(support::sample::kSmall); ++i)
        set.weaponModelIDs.push_back(static_cast<std::uint16_t>(i));
    // The clips the sample timelines play.
    for (const support::sample::SampleClip& c : support::sample::SampleTimelineClips())
        set.clips.push_back({engine::text::toUtf8(c.name), c.seconds, c.loop});
    return set;
}

}  // namespace

std::string DefaultUiContentDir() { return GAME_CONTENT_DIR "/ui"; }

std::vector<std::string> SampleCoopBanners() {
    std::vector<std::string> names;
    for (int i = 1; i <= support::sample::kSmall.rowsPerTable; ++i)
        names.push_back(UI_TeamFightInfo::BannerName(static_cast<std::uint16_t>(i)));
    return names;
}

namespace {

SampleContent MakeFiles(const SampleOptions& options) {
    support::sample::TableFiles tables = support::sample::sampleTables(support::sample::kSmall);
    if (options.editTables) options.editTables(tables);

    BundleWriter mainData;
    BundleWriter commonText;
    for (const auto& [name, bytes] : tables)
        Add(IsCommonText(name) ? commonText : mainData, name, AssetKind::TextAsset, bytes);
    // The model preloader's controllers: one that parses and the parent layer the preloader may go without.
    constexpr std::string_view kController =
        R"({"format":"controller/1","layers":[{"states":[{"name":"Base","clip":"idle"}]}]})";
    Add(mainData, std::string(content::kRuntimeControllerName), AssetKind::AnimatorController,
        TextBytes(content::kRuntimeController));
    Add(mainData, "parentController", AssetKind::AnimatorController, TextBytes(kController));

    content::ResourceTree tree = EmptyTree();
    auto addBundle = [&](std::string_view path, const BundleWriter& bundle) {
        std::string error;
        if (!tree.AddBundle(std::string(path), bundle, kFileVersion, &error))
            throw std::logic_error("sample content: " + std::string(path) + ": " + error);
    };
    addBundle(kMainDataBundle, mainData);
    addBundle(kCommonTextBundle, commonText);
    content::UiContent ui;
    std::string uiError;
    if (!content::BuildUiContent(options.uiContentDir, ui, uiError))
        throw std::logic_error("sample content: " + uiError);
    // The resident bundles are opened before anything is downloaded, so they are shipped as well as served.
    const std::string_view residents[] = {RMSGlobal::UI_FONT, RMSGlobal::UI_AT01, RMSGlobal::UI_GASHA};
    for (std::string_view path : residents) ui.bundles.try_emplace(std::string(path), Placeholder(path));
    for (const auto& [path, bundle] : ui.bundles) addBundle(path, bundle);
    addBundle(content::kSampleFigureBundle, content::sampleFigureBundle(content::makeSampleFigure()));
    if (std::string figureError; !content::addFigureCharacters(tree, kFileVersion, figureError))
        throw std::logic_error("sample content: " + figureError);
    for (const auto& [path, bundle] : content::SoundBundles(support::sample::kSmall.characters))
        addBundle(path, bundle);
    for (const auto& [path, bytes] : content::EventClips()) {
        std::string error;
        if (!tree.AddFile(path, bytes, kFileVersion, &error))
            throw std::logic_error("sample content: " + path + ": " + error);
    }
    for (const auto& [path, bytes] : content::MusicFiles()) {
        std::string error;
        if (!tree.AddFile(path, bytes, kFileVersion, &error))
            throw std::logic_error("sample content: " + path + ": " + error);
    }
    std::vector<std::string> timelineEffects;
    for (const std::u16string& name : support::sample::SampleTimelineEffectNames())
        timelineEffects.push_back(GFunction::GetParticleEffName(name));
    std::vector<std::string> weaponEffects;
    for (const std::u16string& name : support::sample::SampleWeaponEffectNames(support::sample::kSmall))
        weaponEffects.push_back("EF" + engine::text::toUtf8(name));
    // Usable items name their effect by their id: a bag holding one preloads it before a battle.
    for (int i = 1; i <= support::sample::kSmall.items; ++i) weaponEffects.push_back("EF" + std::to_string(i));
    // The first stage's story plays one effect by its id.
    weaponEffects.push_back(GFunction::GetParticleEffName(support::sample::SampleFirstStage::kStoryEffect));
    // The new-character presentation's star effects, one a rarity, and its "new" effect.
    for (int id = UI_Meet::INIT_STAR_EFT_ID + 1; id <= UI_Meet::INIT_STAR_EFT_ID + UI_Meet::STAR_EFT_COUNT; ++id)
        weaponEffects.push_back(GFunction::GetParticleEffName(id));
    weaponEffects.push_back(GFunction::GetParticleEffName(UI_Meet::NEW_EFT_ID));
    addBundle(content::kSampleEffectBundle, content::sampleEffectBundle(timelineEffects, weaponEffects));
    addBundle(content::kStoryPictureBundle, content::storyPictureBundle());
    addBundle(content::kModelBundle, content::sampleModelBundle(SampleModels()));
    addBundle(content::kMapBackgroundBundle,
              content::mapBackgroundBundle({support::sample::SampleMapStage::kBackground}));
    // The home towns' room pictures; picture 3 is also the download screen's and the name entry's.
    std::vector<std::int32_t> roomPictures;
    for (int i = 1; i <= support::sample::kSmall.rowsPerTable; ++i) roomPictures.push_back(i);
    const BundleWriter rooms = content::homeBackgroundBundle(roomPictures);
    addBundle(content::kHomeBackgroundBundle, rooms);
    // The main hall's banner pictures, named as the sample banner rows name them, each with the words of the page
    // its row links to.
    addBundle(content::kHomeBannerBundle,
              content::homeBannerBundle(
                  {"CHBANNER01", "CHBANNER02", "CHBANNER03", "CHBANNER04", "CHBANNER05", "CHBANNER06", "CHBANNER07",
                   "CHBANNER08"},
                  {"Shop", "Gacha", "Fight", "Frontier", "Robbery", "Defence", "Event Square", "Top-up event"}));
    // The gacha machines' banners, named as the sample machine rows name them.
    std::vector<std::string> gachaBanners;
    for (int i = 1; i <= support::sample::kSmall.rowsPerTable; ++i)
        gachaBanners.push_back("gacha_banner" + std::to_string(i));
    for (std::uint16_t id = support::sample::gacha::kTutorial; id <= support::sample::gacha::kMedal; ++id)
        gachaBanners.push_back("gacha_banner" + std::to_string(id));
    addBundle(content::kGachaBannerBundle, content::gachaBannerBundle(gachaBanners));
    // The card list's pick-up banners, by the sample cards' npc ids (card i is npc i and shows picture i).
    std::vector<content::GachaPickUpPicture> pickUps;
    for (int i = 1; i <= support::sample::kSmall.characters; ++i)
        pickUps.push_back({engine::text::toUtf8(engine::text::format(u"GC{0:D5}", i)), "CBPNG" + std::to_string(i)});
    addBundle(content::kGachaPickUpBundle, content::gachaPickUpBundle(pickUps));
    // The bundle offers' banners, named as the sample bundle rows name them.
    std::vector<std::string> offerBanners;
    for (int i = 1; i <= std::min(support::sample::kSmall.rowsPerTable, 200); ++i)
        offerBanners.push_back("OFFER" + std::to_string(i));
    // And the game-currency rows 201 to 203.
    for (int i = 201; i <= 203; ++i) offerBanners.push_back("OFFER" + std::to_string(i));
    // The cards' banners by the sample cards' picture numbers (92 to 94), which no character head is named by, each
    // with its card's name (by kind: weekly, monthly, premium monthly).
    std::vector<std::string> offerCaptions(offerBanners.size());
    for (int i = 92; i <= 94; ++i) offerBanners.push_back("CS000" + std::to_string(i));
    for (const char* card : {"Weekly Card", "Monthly Card", "Premium Monthly Card"}) offerCaptions.push_back(card);
    // The crystal packs' banners (80 on, one a pack of the sample price points).
    for (int i = 80; i <= 86; ++i) offerBanners.push_back("CS000" + std::to_string(i));
    // The event entrance's banners, by the names the entrance gives them.
    for (const char* name : {"EV001", "EV002", "EV003", "EV004", "EV005", "EV007", "EV008"})
        offerBanners.push_back(name);
    // The first run's finish window's banner.
    offerBanners.push_back("NW099");
    addBundle(content::kOfferBannerBundle, content::offerBannerBundle(offerBanners, offerCaptions));
    // The feast's three dishes, by the names the feast gives them.
    addBundle(content::kFeastDishBundle,
              content::feastDishBundle({"L_FOOD01", "L_FOOD02", "L_FOOD03"}, {"Stew", "Pie", "Salad"}));
    // The event square's group banners, named as the sample event groups name them.
    std::vector<std::string> eventBanners;
    for (const support::tables::EventGroupRow& group : support::sample::SampleEventGroups())
        eventBanners.push_back(engine::text::toUtf8(group.imgStr));
    std::vector<std::string> eventCaptions = support::sample::SampleEventGroupTitles();
    eventCaptions.resize(eventBanners.size());
    // The invitation page's picture, in the same proportions, saying what it is about.
    eventBanners.emplace_back(UI_Invite::INVITE_PIC_STR);
    eventCaptions.emplace_back("Invite friends");
    addBundle(content::kEventBannerBundle, content::eventBannerBundle(eventBanners, eventCaptions));
    addBundle(content::kCoopBannerBundle, content::coopBannerBundle(SampleCoopBanners()));
    // The head pictures of the sample cards, items, weapons and armour, by the picture and model ids their rows give.
    std::vector<std::string> heads;
    for (int i = 1; i <= support::sample::kSmall.characters; ++i) heads.push_back("CS" + std::to_string(i));
    for (int i = 1; i <= support::sample::kSmall.items; ++i) heads.push_back("IS" + std::to_string(i));
    // The other item families (materials, skill items, plus items, traffic, beads, robbery materials) show their own
    // ids as pictures; the exploration's items run one past the family's count (20001 to 20006).
    for (const int first : support::sample::kItemFamilyFirsts)
        for (int k = 0; k <= support::sample::kSmall.items; ++k) heads.push_back("IS" + std::to_string(first + k));
    for (int i = 1; i <= support::sample::weaponIds(support::sample::kSmall); ++i)
        heads.push_back("WS" + std::to_string(i));
    for (int i = 1; i <= support::sample::armourIds(support::sample::kSmall); ++i)
        heads.push_back("AS" + std::to_string(i));
    // The first run's finish window's two gifts, a character and a weapon.
    heads.push_back("CS20061");
    heads.push_back("WS35514");
    addBundle(content::kHeadPictureBundle, content::headPictureBundle(heads));
    // The chat's stickers, by the names the chat asks for (SI01 onwards).
    std::vector<std::string> stickers;
    for (int k = 1; k <= content::kSampleStickerCount; ++k) stickers.push_back(GFunction::GetStickerName(k));
    addBundle(content::kStickerBundle, content::stickerPictureBundle(stickers));
    // The guild emblems, by the names the guild menu preloads (G001 onwards).
    std::vector<std::string> emblems;
    for (int k = 1; k <= content::kSampleGuildEmblemCount; ++k)
        emblems.push_back(engine::text::toUtf8(GFunction::GetGuildResName(k)));
    addBundle(content::kGuildEmblemBundle, content::guildEmblemBundle(emblems));
    // The cut-in pictures of the sample cards, in a PNG container as the picture loader reads them.
    std::vector<content::PngRecord> cutIns;
    for (int i = 1; i <= support::sample::kSmall.characters; ++i) {
        const std::string name = "CBPNG" + std::to_string(i);
        const content::CutInArt art = content::makeCutInArt(name);
        constexpr auto side = static_cast<std::uint16_t>(content::CutInArt::kSide);
        cutIns.push_back({name + "_rgb", content::MakePngResource(side, 4, art.rgb)});
        cutIns.push_back({name + "_alpha", content::MakePngResource(side, 4, art.alpha)});
    }
    std::string pngError;
    if (!tree.AddPngContainer(std::string(kCutInContainer), cutIns, kFileVersion, &pngError))
        throw std::logic_error("sample content: " + std::string(kCutInContainer) + ": " + pngError);

    const std::string base(content::kBaseUrlToken);
    tree.dataServers = {{std::string(RMSGlobal::RELEASE_ENTRY), base}};
    tree.webUrls = {{"GOOGLEPLAY", base + "store/"},
                    {std::string(GConst::WEB_SUPPORT), base + "support/"},
                    {std::string(GConst::WEB_BUG_REPORT), base + "bugreport/"}};

    SampleContent out;
    out.serverFiles = tree.Files();
    // The video screen asks the data server's own address for the event videos, not the client's folder under it.
    for (const auto& [path, bytes] : content::EventClips()) out.serverFiles.emplace(path, bytes);

    // The shipped list-server address sits at the top of the data folder; the index and packages in its "data".
    out.shippedFiles.emplace(std::string(RMSGlobal::DATA_SERVER_IP_FILE), TextBytes(base));
    out.shippedFiles.emplace("data/" + std::string(RMSGlobal::RESMAGDATA_FILE), content::ResIndexFile(tree.Index()));
    out.shippedFiles.emplace("data/" + std::string(kCommonTextBundle), commonText.binary());
    for (std::string_view path : residents)
        out.shippedFiles.emplace("data/" + std::string(path), ui.bundles.at(std::string(path)).binary());
    out.shippedFiles.merge(content::shippedTouchEffects());
    out.shippedFiles.merge(content::shippedDevPictures());
    out.shippedFiles.merge(content::shippedParticleEffects());
    // The loading and download screens, and the message box of the start-up's failures and of the data-server
    // chooser, show before the first download has brought anything: their bundles come with the client.
    for (const std::string_view path : {"ui/ui_loading.pkg", "ui/ui_common.pkg"})
        if (const auto shown = ui.bundles.find(std::string(path)); shown != ui.bundles.end())
            out.shippedFiles.emplace("data/" + shown->first, shown->second.binary());
    // The logo's video is the first thing shown.
    out.shippedFiles.emplace(content::kLogoClipPath, content::LogoClip());
    // The download screen's picture shows before the first download too.
    out.shippedFiles.emplace("data/" + std::string(content::kHomeBackgroundBundle), rooms.binary());
    return out;
}

constexpr std::string_view kKeptFormat = "sample-content/1";

void PutFiles(std::string& out, const std::map<std::string, Bytes>& files) {
    support::testcache::PutCount(out, files.size());
    for (const auto& [path, bytes] : files) {
        support::testcache::PutBytes(out, path);
        support::testcache::PutBytes(out, bytes);
    }
}

bool TakeFiles(support::testcache::Reader& in, std::map<std::string, Bytes>& files) {
    std::uint64_t count = 0;
    if (!in.Count(count)) return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string_view path, bytes;
        if (!in.Bytes(path) || !in.Bytes(bytes)) return false;
        files.emplace(std::string(path), Bytes(bytes.begin(), bytes.end()));
    }
    return true;
}

std::string Kept(const SampleContent& content) {
    std::string out;
    PutFiles(out, content.serverFiles);
    PutFiles(out, content.shippedFiles);
    return out;
}

// What Kept wrote, or nothing when it does not read back whole.
std::optional<SampleContent> FromKept(std::string_view kept) {
    support::testcache::Reader in(kept);
    SampleContent content;
    if (!TakeFiles(in, content.serverFiles) || !TakeFiles(in, content.shippedFiles) || !in.AtEnd()) return std::nullopt;
    return content;
}

// The server's plain texts, which the options name (the game servers' ports differ at every start): they go in
// after the rest is made or read back.
void PutServerTexts(SampleContent& content, const SampleOptions& options) {
    const std::string client = ServerPath("");
    const std::string base(content::kBaseUrlToken);
    content.serverFiles.insert_or_assign(client + std::string(RMSGlobal::VERSION_FILE), TextBytes(options.version));
    content.serverFiles.insert_or_assign(client + std::string(RMSGlobal::MAINTAIN_FILE),
                                         TextBytes(options.maintenanceService ? base + "maintain/" : std::string()));
    content.serverFiles.insert_or_assign(client + std::string(RMSGlobal::SERVER_IP_FILE),
                                         TextBytes(ServerIpText(options)));
    if (options.maintenanceService) content.serverFiles.emplace("maintain/c_pickup", TextBytes(R"({"msg":"1_2_3"})"));
}

}  // namespace

// Making the content (its clips and sounds encoded, every bundle packed) took more than a second of every road test
// and of every start of the peers, alike each time: the first test process of a build keeps what it made for the
// others. Tables changed by a function cannot be told apart by a key, so they are made afresh every time. The
// content is scrambled with this process's keys (the peers take them from the client's configuration, which the
// smoke tests and a local run set apart): each set of keys has content kept of its own.
SampleContent MakeSampleContent(const SampleOptions& options) {
    const bool keep = !options.editTables;
    const std::string what = std::string(kKeptFormat) + ", " + content::ScrambleKeys();
    const std::uint64_t key = keep ? support::testcache::Key(what, options.uiContentDir) : 0;
    const std::string name = "sample-content-" + std::to_string(key);
    std::optional<SampleContent> content;
    if (std::optional<std::string> kept = support::testcache::Read(name, kKeptFormat, key)) content = FromKept(*kept);
    if (!content) {
        content = MakeFiles(options);
        if (keep) support::testcache::Write(name, kKeptFormat, key, Kept(*content));
    }
    PutServerTexts(*content, options);
    return std::move(*content);
}

std::string ServerPath(std::string_view clientFolderPath) {
    return EmptyTree().ClientFolder() + std::string(clientFolderPath);
}

std::string ListServerPath(std::string_view listFolderPath) {
    return EmptyTree().ListFolder() + std::string(listFolderPath);
}

std::map<std::string, Bytes> ShippedFilesFor(const SampleContent& content, std::string_view baseUrl) {
    std::map<std::string, Bytes> out;
    const std::string_view token = content::kBaseUrlToken;
    for (const auto& [path, bytes] : content.shippedFiles) {
        if (!path.ends_with(".txt")) {
            out.emplace(path, bytes);
            continue;
        }
        std::string text(bytes.begin(), bytes.end());
        for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + baseUrl.size()))
            text.replace(at, token.size(), baseUrl);
        out.emplace(path, TextBytes(text));
    }
    return out;
}

bool WriteShippedFiles(const SampleContent& content, std::string_view baseUrl, const std::string& dataDir,
                       std::string& error) {
    for (const auto& [path, bytes] : ShippedFilesFor(content, baseUrl)) {
        const std::filesystem::path full = std::filesystem::path(dataDir) / path;
        if (!engine::io::createDirectories(full.parent_path().string()) ||
            !engine::io::writeAtomic(full.string(), bytes)) {
            error = "cannot write " + full.string();
            return false;
        }
    }
    return true;
}

}  // namespace support::app
