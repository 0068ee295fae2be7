#pragma once

#include "engine/assets/BundleWriter.h"

#include <cstdint>
#include <string>
#include <vector>

// The room and banner pictures of the home screen, the gacha page, the offers, the event square and the co-op
// stages, drawn by program.
namespace content {

inline constexpr const char* kHomeBackgroundBundle = "bgpic/bgpic0002.pkg";
inline constexpr const char* kHomeBannerBundle = "bgpic/banner0001.pkg";
inline constexpr const char* kGachaBannerBundle = "bgpic/gachabanner0001.pkg";
inline constexpr const char* kOfferBannerBundle = "bgpic/offerbanner0001.pkg";
inline constexpr const char* kEventBannerBundle = "bgpic/eventbanner0001.pkg";
inline constexpr const char* kGachaPickUpBundle = "bgpic/gachapickup0001.pkg";
inline constexpr const char* kCoopBannerBundle = "bgpic/coopbanner0001.pkg";
inline constexpr const char* kFeastDishBundle = "bgpic/feastdish0001.pkg";

// The room pictures of these ids ("BG" and four digits), each a Texture2D in the screen's proportions.
engine::assets::BundleWriter homeBackgroundBundle(const std::vector<std::int32_t>& ids);

// Banner pictures of the main hall under these names, each a Texture2D of the banner row's proportions, striped
// in a colour of its own (by its position in the list), with the words of its place in captions across it (none
// for an empty one or past their end).
engine::assets::BundleWriter homeBannerBundle(const std::vector<std::string>& names,
                                              const std::vector<std::string>& captions = {});
// The gacha page's machine banners under these names, in the banner strip's proportions, striped so too.
engine::assets::BundleWriter gachaBannerBundle(const std::vector<std::string>& names);
// A card list's pick-up picture: its name ("GC" and the character's five-digit npc id) and the name whose bust it
// shows (the character's cut-in picture, so the banner shows the figure the card's other pictures show).
struct GachaPickUpPicture {
    std::string name;
    std::string figure;
};
// The gacha card list's character pick-up banners, striped as the machine banners with the character's bust.
engine::assets::BundleWriter gachaPickUpBundle(const std::vector<GachaPickUpPicture>& pictures);
// The bundle offers' banners under these names, in the bundle list's proportions, striped so too, with captions
// as the hall's banners.
engine::assets::BundleWriter offerBannerBundle(const std::vector<std::string>& names,
                                               const std::vector<std::string>& captions = {});
// The feast's dishes under these names, striped so too, each with its dish's name (captions) across it.
engine::assets::BundleWriter feastDishBundle(const std::vector<std::string>& names,
                                             const std::vector<std::string>& captions);
// The event square's group banners under these names, in the banner list's proportions, striped so too, each with
// its event's name (captions, in the order of the names) across it.
engine::assets::BundleWriter eventBannerBundle(const std::vector<std::string>& names,
                                               const std::vector<std::string>& captions);
// The co-op stages' banners under these names ("TF" and three digits), in the stage banner's proportions, striped
// so too.
engine::assets::BundleWriter coopBannerBundle(const std::vector<std::string>& names);

}  // namespace content
