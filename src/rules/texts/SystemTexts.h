#pragma once

#include <cstdint>

// Texts of the account screens: the new character's name, the binding, the movie.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace SystemTexts {

inline constexpr std::int32_t NameTooLong = 60065;    // the name is too long
inline constexpr std::int32_t NameDirty = 60027;      // the name holds a blocked word
inline constexpr std::int32_t NameRejected = 60066;   // the name was refused, the reasons follow
inline constexpr std::int32_t MovieFailed = 10085;    // the movie did not play
inline constexpr std::int32_t BoundWith = 60181;      // the account is bound to (format)
inline constexpr std::int32_t BoundFacebook = 60182;  // the social account
inline constexpr std::int32_t BoundOther = 60183;     // the other account
inline constexpr std::int32_t NotBound = 60180;       // the account is bound to nothing

inline constexpr std::int32_t NoticeTitle = 15117;        // the notices' title
inline constexpr std::int32_t NoticeApFull = 15061;       // the notice: stamina is full
inline constexpr std::int32_t NoticeFeastFirst = 60086;   // first of the feast notices
inline constexpr std::int32_t HelpTitle = 31805;          // the help page's title
inline constexpr std::int32_t ExpToNext = 50248;          // after the experience: to the next level
inline constexpr std::int32_t RenameWait = 92005;         // the name can change again after (format)
inline constexpr std::int32_t RenameAsk = 92006;          // change the name for the price? (format)
inline constexpr std::int32_t VipTop = 145013;            // the top VIP rank, after the points
inline constexpr std::int32_t AnnouncementTitle = 90501;  // the announcements' title
inline constexpr std::int32_t SettingTitle = 91000;       // the settings' title
inline constexpr std::int32_t RateAsk = 50230;            // rate the game?
inline constexpr std::int32_t RateLater = 50231;          // later
inline constexpr std::int32_t RateYes = 50232;            // rate it
inline constexpr std::int32_t RateAskAgain = 10119;       // rate the game, asked again
inline constexpr std::int32_t TutorialNoAp = 60114;       // too little stamina in the tutorial

inline constexpr std::int32_t AccountLinkFailed = 50200;  // the outside account could not be linked or was lost
inline constexpr std::int32_t FilesChanged = 10037;       // the game files changed, download again
inline constexpr std::int32_t SoundDownloaded = 10049;    // the sound data is all there
inline constexpr std::int32_t WebBack = 50233;            // back from the web page
inline constexpr std::int32_t ResetAccountAsk = 60184;    // reset the account?
inline constexpr std::int32_t GuestLoginAsk = 60179;      // play as a guest?
inline constexpr std::int32_t AccountForm = 70003;        // the account name is not of the asked form
inline constexpr std::int32_t PasswordMismatch = 70004;   // the two passwords differ
inline constexpr std::int32_t NoSuchAccount = 70005;      // no such account
inline constexpr std::int32_t WrongPassword = 70007;      // the password is wrong
inline constexpr std::int32_t CommentRefused = 92004;     // the comment holds words not allowed
inline constexpr std::int32_t CommentCaption = 92002;     // the comment input box's caption
inline constexpr std::int32_t NameCaption = 92003;        // the name input box's caption
inline constexpr std::int32_t NameChanged = 92007;        // the name is changed
inline constexpr std::int32_t RateOnlyAsk = 10137;        // rate the game, with no later
inline constexpr std::int32_t LeaveBtn = 10051;           // leave: the lost connection's giving up
inline constexpr std::int32_t FilesLoading = 10042;       // the game files load, without the download screen

inline constexpr std::int32_t SignedOut = 60190;   // the binding was undone and the player signed out
inline constexpr std::int32_t RateThanks = 10138;  // thanks for rating, without a store page to open

inline constexpr std::int32_t SerialEnter = 50084;            // enter a gift code
inline constexpr std::int32_t TutorialAutoBattleAsk = 60138;  // keep the automatic battle on?
inline constexpr std::int32_t BackToTitleAsk = 10118;         // back to the title?
inline constexpr std::int32_t QuitAsk = 15067;                // quit the game?
inline constexpr std::int32_t PreloadError = 31714;           // the battle's resources did not load

inline constexpr std::int32_t DownloadTitle = 10040;  // the file download's title

}  // namespace SystemTexts
