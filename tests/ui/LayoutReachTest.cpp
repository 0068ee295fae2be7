// Every layout under content/ui, panel by panel: each button can be pressed where it stands while its panel is
// shown, and no two labels shown together overlap. A panel is shown with the panels it lies in and the others as the
// layout leaves them; a dialog the layout keeps hidden is looked at on its own. What the code shows one at a time
// inside one panel (a tab's pages, a box's kinds) is named in kViews and never checked against its siblings.

#include "engine/assets/Prefab.h"
#include "engine/io/Files.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/ButtonSound.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiReach.h"
#include "support/app/SampleContent.h"
#include "support/ui/LabelBoxes.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/kit/WidgetUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ui_test::BoxOf;
using ui_test::Overlap;
using ui_test::PathOf;

// What the code shows on its own occasion though the layout leaves it shown (a tab's pages, a box's kinds, an
// announcement, a template the code clones, an object the code places): "layout: path", where "*" stands for any
// one name, with what they are.
const std::map<std::string, std::string> kViews = {
    {"UI_AutoLoop: G1", "the series' settings page, one of four"},
    {"UI_AutoLoop: G1/SettingMask", "the lock over the settings while a series runs"},
    {"UI_AutoLoop: G2", "the series' confirmation page, moved in by the code"},
    {"UI_AutoLoop: G3", "the series' progress page, moved in by the code"},
    {"UI_AutoLoop: G4", "the series' end page, moved in by the code"},
    {"UI_AutoLoop: Reward", "the reward template, cloned by the code"},
    {"UI_AvgMode: panSelect", "the story's choice panel, shown when the story asks"},
    {"UI_Bag2: BeadSlideBar/BeadList/*/MaskObject", "a bead's mask, laid over the bead it takes out of the choice"},
    {"UI_Bag2: InfoS/*", "the bottom panel of each bag mode: count, search team, sale and sale check"},
    {"UI_Bag2: TemplateObject", "the card template, cloned by the code"},
    {"UI_Battle: InfoS/*", "the battle's announcements, each on its own occasion"},
    {"UI_Battle: Info_BattleItem/*", "the battle items' three pages"},
    {"UI_Battle: Info_BattleItem/Page1/TipChooseText", "the tip, shown in place of the chosen item's content"},
    {"UI_Battle: Info_DamageHp_New/DamageHp_Text/*", "the damage number's kinds: normal, burst and heal"},
    {"UI_BattleFinish: Content/PageS/*", "the result's pages, one after another"},
    {"UI_BattleFinish: Content/PageS/GetItemPage/RewardS/Explore_Reward",
     "the exploration's title, shown in place of the battle's"},
    {"UI_BattleFinish: Content/PageS/MainPage/CharacterBoxS/*", "the members' boxes, placed in a grid by the code"},
    {"UI_BattleFinish: RewardTemplate", "the reward template, cloned by the code"},
    {"UI_BattleSetting: Member/Friend", "the friend's tag, placed on its member by the code"},
    {"UI_BattleSetting: Member/Leader", "the leader's tag, placed on its member by the code"},
    {"UI_BattleSetting: OtherBtn/B_AiConfig", "stands where the automatic play button stands, in the other modes"},
    {"UI_BattleSetting: OtherBtn/B_Defend", "stands where OK stands, in the defence team's mode"},
    {"UI_BattleSetting: OtherBtn/B_ItemSetting", "stands where the challenge AI button stands, in the other modes"},
    {"UI_BattleSetting: OtherBtn/B_Refuge", "stands where the challenge button stands, in the other modes"},
    {"UI_CharacterInfomation: Info_Equip", "a page of the character page's tabs"},
    {"UI_CharacterInfomation: Info_File", "a page of the character page's tabs"},
    {"UI_CharacterInfomation: Info_Introduction", "a page of the character page's tabs"},
    {"UI_CharacterInfomation: Info_Patience", "a page of the character page's tabs"},
    {"UI_CharacterInfomation: Info_Skill", "a page of the character page's tabs"},
    {"UI_CharacterInfomation: Info_Skill/SlidePanel/L_LeaderSkill",
     "the passive rows' type template, placed by the code"},
    {"UI_CharacterInfomation: Info_Story", "a page of the character page's tabs"},
    {"UI_CharacterInfomationMini: Info_File", "a page of the small character panel's tabs"},
    {"UI_CharacterInfomationMini: Info_Patience", "a page of the small character panel's tabs"},
    {"UI_CharacterInfomationMini: Info_Skill", "a page of the small character panel's tabs"},
    {"UI_CharacterInfomationMini: Info_Skill/SlidePanel/L_LeaderSkill",
     "the passive rows' type template, placed by the code"},
    {"UI_CharacterStrengthen: MainPage/InfoText/L_SelNum", "the chosen count, shown in place of the hint"},
    {"UI_CharacterStrengthen: MainPage/MainCharacter/MemberObject", "the chosen card, shown in place of the hint"},
    {"UI_Character_Animation: */*/maxlevel_2", "the new maximum level, shown in place of the old"},
    {"UI_CommonUI: InfoS/Info_Details/ObjectTemplates/*", "the details' row templates, cloned by the code"},
    {"UI_CommonUIMini: InfoS/Info_Details/*/*/NumDn", "the fall, shown in place of the rise"},
    {"UI_EqEnhance: G_AutoInfo", "the automatic enhance's progress, moved in by the code"},
    {"UI_EqEnhance: G_EquipInfo/G_Info", "the chosen piece's information, shown in place of the hint"},
    {"UI_EqEnhance: G_LockLiquid", "the lock liquid's choice, moved in by the code"},
    {"UI_EqEnhance: Grp_Auto", "the automatic enhance's settings, moved in by the code"},
    {"UI_EqForging: G_Details", "the forging details dialog"},
    {"UI_EqForging: G_ForgList", "the forging list page"},
    {"UI_EqForging: G_MainPage", "the forging page"},
    {"UI_EqForging: G_MainPage/G_Weapon/G_MainWeapon/L_SelHint2",
     "the hint once a result is chosen, in place of the first"},
    {"UI_EqForging: P_EQAnimation", "the forging's presentation, which holds the touch while it plays"},
    {"UI_EqMachining: G_Hint", "the machining's confirmation with its mask"},
    {"UI_EqMachining: G_Page/*", "the machining's pages: decoration and order"},
    {"UI_EqMachining: G_Page/G_PageDecoration/G_BeadSelect/L_Hint",
     "the hint, shown in place of the chosen bead's information"},
    {"UI_ExploreList: ListObject/Alpha", "the lock over a box whose stage is not open yet"},
    {"UI_ExploreSetting: TeamClip/TeamList/Member/Friend", "the friend's tag, placed on its member by the code"},
    {"UI_ExploreSetting: TeamClip/TeamList/Member/Leader", "the leader's tag, placed on its member by the code"},
    {"UI_FilterSortCommon: Templates", "the filter's templates, cloned by the code"},
    {"UI_GashaponNew: CharPanel/ShowArea/EquipPickUp/ArmorInfo", "an armour pick-up's info, one kind at a time"},
    {"UI_GashaponNew: CharPanel/ShowArea/EquipPickUp/ItemInfo", "an item pick-up's info, one kind at a time"},
    {"UI_GashaponNew: CharPanel/ShowArea/EquipPickUp/WeaponInfo", "a weapon pick-up's info, one kind at a time"},
    {"UI_GeneAnimation: G_GeneLevel/*", "the gene's level steps, one at a time"},
    {"UI_Help: ListPanel/Tabel/SampleBtn", "the help list's entry template, cloned by the code"},
    {"UI_Login: AccountPage", "the account page, shown in place of the login page"},
    {"UI_Login: AccountPage/*", "the account page's groups: choice, log-in and register"},
    {"UI_Login: LoginPage", "the login page, shown in place of the account page"},
    {"UI_Maker: BoxTemplate", "the recipe template, cloned by the code"},
    {"UI_PvpClass: Challenge", "the challengers page, one of the ladder's pages"},
    {"UI_PvpClass: Reward", "the reward menu page, one of the ladder's pages"},
    {"UI_PvpClassReward: ClippingGrp/Grp_Rank", "the class and top rank rewards page, one list at a time"},
    {"UI_PvpClassReward: ClippingGrp/Grp_Rank/Grp_Rank", "the class rows' template, cloned by the code"},
    {"UI_PvpClassReward: ClippingGrp/Grp_Rank/Grp_Top", "the top rows' template, cloned by the code"},
    {"UI_PvpClassReward: ClippingGrp/Grp_Rank/TitleTop",
     "the top rows' title, placed by the code under the class rows"},
    {"UI_PvpClassReward: ClippingGrp/Grp_WinLose", "the wins, losses and battles rewards page, one list at a time"},
    {"UI_PvpFinish: GrpInfo", "the tapped card's pop-up over the breakdown"},
    {"UI_RotaryTable: InfoFrame/Confirm", "the spin's question, shown in place of the prize panel"},
    {"UI_RotaryTable: InfoFrame/Prize", "the prize won, shown in place of the spin's question"},
    {"UI_TeamFightInfo: L_NoPassword", "the note of a room without a password, in the input's place"},
    {"UI_TeamFightInfo: PassWordInput", "a locked room's password input"},
    {"UI_TeamFightRoom: B_Ready", "the guest's ready button, in the host's start button's place"},
    {"UI_TeamFightRoom: B_Start", "the host's start button"},
};

// Faults the layouts keep on purpose, each with its reason ("layout: path" of the button or of the first label).
const std::map<std::string, std::string> kAllowed = {
    {"UI_Bag2: TemplateObject/m4In_Object/CardObject/CountObject/Count", "the card's marks lie over one another"},
    {"UI_Bag2: TemplateObject/m4In_Object/CardObject/StateBar/StateBarText", "the card's marks lie over one another"},
    {"UI_Bag2: TemplateObject/m4In_Object/SpecialSpriteObject/SpecialLabel", "the special mark lies over the card"},
    {"UI_Battle: InfoS/Info_ComboHit/ComboHit_Text3", "the burst effects play over the combo count"},
    {"UI_CharacterInfomation: Info_Story/ScrollView/Rows/StoryButton5", "a story row the list scrolls to"},
    {"UI_CharacterInfomation: Info_Story/ScrollView/Rows/StoryButton5/Sprite", "a story row the list scrolls to"},
    {"UI_CharacterInfomation: Info_Story/ScrollView/Rows/StoryButton6/Sprite", "a story row the list scrolls to"},
    {"UI_CommonUI: InfoS/Info_Details/ObjectTemplates/SkillContent3/Content", "a row template the code lays out"},
    {"UI_FilterSortCommon: Templates/TextButton", "a template, pressed only as its clones"},
    {"UI_FilterSortCommon: Templates/TopPage", "a template, pressed only as its clones"},
    {"UI_FilterSortCommon: Templates/TopPage/pageText", "a template, placed only as its clones"},
    {"UI_Help: ListPanel/Tabel/SampleBtn", "a template, pressed only as its clones"},
    {"UI_Help: ListPanel/Tabel/SampleBtn/ChlidTabel/SampleChildBtn", "a template, pressed only as its clones"},
    {"UI_RotaryTable: Table/Wheel/CardObject_1/L_Num",
     "a card turned on the wheel: the upright bounds of its labels meet, not the labels"},
    {"UI_RotaryTable: Table/Wheel/CardObject_3/L_Num",
     "a card turned on the wheel: the upright bounds of its labels meet, not the labels"},
    {"UI_RotaryTable: Table/Wheel/CardObject_5/L_Num",
     "a card turned on the wheel: the upright bounds of its labels meet, not the labels"},
    {"UI_RotaryTable: Table/Wheel/CardObject_7/L_Num",
     "a card turned on the wheel: the upright bounds of its labels meet, not the labels"},
};

// Whether "layout: path" matches a kViews key, whose "*" stands for any one name of the path.
bool Matches(std::string_view key, std::string_view pattern) {
    // The layout's name is compared with its colon and space, so UI_Bag does not match a key of
    // UI_Bag2. For "UI_Battle: InfoS/Info_Hit" the separator is found at 9 and the first 11
    // characters of both must agree; a star has no meaning in that part.
    const std::size_t layout = key.find(": ");
    if (layout == std::string_view::npos || pattern.substr(0, layout + 2) != key.substr(0, layout + 2)) return false;
    key.remove_prefix(layout + 2);
    pattern.remove_prefix(layout + 2);
    while (!key.empty() && !pattern.empty()) {
        // The last name has no slash after it, so find gives npos and the minimum turns that into
        // the rest of the text. The same minimum below keeps remove_prefix from going past the
        // end.
        const std::size_t k = std::min(key.find('/'), key.size());
        const std::size_t p = std::min(pattern.find('/'), pattern.size());
        if (pattern.substr(0, p) != "*" && pattern.substr(0, p) != key.substr(0, k)) return false;
        key.remove_prefix(std::min(k + 1, key.size()));
        pattern.remove_prefix(std::min(p + 1, pattern.size()));
    }
    return key.empty() && pattern.empty();
}

std::vector<std::filesystem::path> Layouts() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(support::app::DefaultUiContentDir()))
        if (entry.is_regular_file() && entry.path().string().ends_with(".layout.json")) files.push_back(entry.path());
    // The directory iterator gives no fixed order; sorting makes the list of faults come out in
    // the same order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// One instantiated layout and its views. What the layout keeps hidden, and what kViews names, is shown by the code
// on its own occasion: a view. Two widgets are shown together when they are in one panel, in the same
// outermost view of it, and the views of one hold the other's (a dialog's own hidden label is shown with the dialog,
// never with the screen under it or with another dialog).
class LayoutScopes {
public:
    // Must be built before Show or ShowAll changes the tree, because the active flags read here
    // are what later counts as authored. The root is kept by reference and its objects by pointer,
    // so they must not be destroyed while the scopes are still asked about them.
    LayoutScopes(engine::SceneObject& root, std::string layout) : root_(root), layout_(std::move(layout)) {
        std::vector<engine::SceneObject*> all{&root};
        // The list grows while it is walked, so it is walked by index: push_back may move the
        // elements and would break an iterator. The result is breadth first, with each parent
        // before its children, and the label pairs of the overlap test follow this order.
        for (std::size_t i = 0; i < all.size(); ++i)
            for (engine::SceneObject* child : all[i]->children()) all.push_back(child);
        for (engine::SceneObject* o : all) authored_[o] = o->activeSelf();
        for (engine::SceneObject* o : all) {
            // The root is never a view, so a layout whose root is authored hidden does not turn
            // all its content into one.
            if (o == &root) continue;
            bool named = false;
            // The loop goes on after a match so that each pattern the object fits is marked as
            // seen; stopping at the first could leave another one reported as naming no object.
            for (const auto& [pattern, reason] : kViews)
                if (Matches(Key(*o), pattern)) {
                    viewsSeen.insert(pattern);
                    named = true;
                }
            if (named) named_.insert(o);
            // The object's own flag counts here, not its parents': a shown label inside a hidden
            // dialog is no view itself, it stands in the dialog's view. Each named object is a
            // view too, whether the layout shows it or not.
            if (!o->activeSelf() || named) views_.insert(o);
        }
        objects = std::move(all);
    }

    std::string Key(const engine::SceneObject& o) const { return layout_ + ": " + PathOf(o, root_); }

    // The nearest panel at or above the object.
    const engine::SceneObject* PanelOf(const engine::SceneObject& o) const {
        for (const engine::SceneObject* at = &o; at; at = at->parent())
            if (at->getComponent<engine::Panel>()) return at;
        // Objects with no panel above them share the root as their panel, so they are still
        // compared with each other.
        return &root_;
    }

    // The views the object stands in below its panel, nearest first.
    std::vector<const engine::SceneObject*> ViewsOf(const engine::SceneObject& o) const {
        std::vector<const engine::SceneObject*> views;
        const engine::SceneObject* panel = PanelOf(o);
        // The walk stops short of the panel, so a panel that is hidden itself is not among the
        // views of its content. For a label in a named Box inside a hidden Dialog the result is
        // Box, Dialog; Together relies on the last entry being the outermost.
        for (const engine::SceneObject* at = &o; at && at != panel; at = at->parent())
            if (views_.count(at) != 0) views.push_back(at);
        return views;
    }

    // Decides from the views recorded at construction, not from what is active now, so it gives
    // the same answer after ShowAll. The order of the two objects does not change the answer.
    bool Together(const engine::SceneObject& a, const engine::SceneObject& b) const {
        if (PanelOf(a) != PanelOf(b)) return false;
        const auto va = ViewsOf(a);
        const auto vb = ViewsOf(b);
        // What kViews names is shown in place of its siblings, never beside them.
        const auto named = [this](const auto& views) {
            std::vector<const engine::SceneObject*> kept;
            for (const engine::SceneObject* v : views)
                if (named_.count(v) != 0) kept.push_back(v);
            return kept;
        };
        // The named views must be the same ones in the same order. A label on page G1 is thus not
        // compared with one on page G2, nor with one outside both, since a list holding G1 differs
        // from an empty one.
        if (named(va) != named(vb)) return false;
        // Past this line either both objects stand in no view, or both stand in the same outermost
        // one. The first part also keeps back() from being called on an empty list.
        if (va.empty() != vb.empty() || (!va.empty() && va.back() != vb.back())) return false;
        const auto holds = [](const auto& outer, const auto& inner) {
            return std::all_of(inner.begin(), inner.end(), [&outer](const auto* v) {
                return std::find(outer.begin(), outer.end(), v) != outer.end();
            });
        };
        // A view that draws its own board (a tooltip, a pop-up) covers what lies under it.
        const auto boards = [](const auto& outer, const auto& inner) {
            // Looks for a view that is in the outer list but not in the inner one and carries a
            // Sprite. A view that both objects stand in is skipped, since its board lies under
            // both alike.
            return std::any_of(outer.begin(), outer.end(), [&inner](const engine::SceneObject* v) {
                return std::find(inner.begin(), inner.end(), v) == inner.end() && v->getComponent<engine::Sprite>();
            });
        };
        // With a in Note, Dialog and b in Dialog alone, a's views hold b's: they are shown
        // together unless Note has a Sprite of its own. Two notes side by side in the dialog hold
        // each other's views in neither direction and end at false. Two empty lists hold each
        // other and have no board, so plain labels of one panel are compared.
        if (holds(va, vb)) return !boards(va, vb);
        if (holds(vb, va)) return !boards(vb, va);
        return false;
    }

    // The layout as authored with every view hidden but those the object stands in, which are shown with
    // everything above the object.
    void Show(const engine::SceneObject& o) {
        // Each call sets the flag of every recorded object anew from the authored state, so what
        // an earlier call showed does not carry over to the next button. An object added to the
        // tree later is not in the list and keeps its flag.
        for (engine::SceneObject* each : objects) each->setActive(authored_.at(each) && views_.count(each) == 0);
        // This second pass must follow the first, which has just hidden the very views the object
        // stands in. The cast is needed because setActive changes the object. The walk ends at the
        // root, leaving the camera's object above it alone.
        for (engine::SceneObject* at = const_cast<engine::SceneObject*>(&o); at; at = at->parent()) {
            at->setActive(true);
            if (at == &root_) break;
        }
    }

    // Shows pages and dialogs that would not be shown at once, so that the labels can be measured
    // in one go; Together then leaves out the pairs that do not belong together.
    void ShowAll() {
        for (engine::SceneObject* each : objects) each->setActive(true);
    }

    std::vector<engine::SceneObject*> objects;
    // The kViews keys that matched an object of this layout. The test joins these sets over the
    // layouts, since one layout can match its own keys alone.
    std::set<std::string> viewsSeen;

private:
    engine::SceneObject& root_;
    std::string layout_;
    // The active flags as they stood at construction; Show reads them with at, so each entry of
    // objects needs one here.
    std::map<const engine::SceneObject*, bool> authored_;
    std::set<const engine::SceneObject*> views_;
    // The part of views_ that kViews names. It is kept apart because a named view excludes what
    // lies beside it, while a view that is merely hidden may be shown over its surroundings.
    std::set<const engine::SceneObject*> named_;
};

// A reference is a path from the layout's root; one naming a nested object from its parent resolves to nothing and
// leaves the field empty (an input that shows no typed text, a scroll bar that moves nothing), with only a log line.
TEST(LayoutReachTest, EveryLayoutLoadsWithEveryFieldAndReferenceResolved) {
    engine::testkit::TestEngine t;
    engine::Camera* camera = WidgetUtil::CameraFor2DUI();
    ASSERT_TRUE(camera);
    ui_test::OpenEveryUiBundle();
    const std::vector<std::filesystem::path> files = Layouts();
    // Keeps the test from passing with nothing looked at when the content directory holds few
    // layouts or none.
    ASSERT_GT(files.size(), 30u);
    // Cleared after the bundles are opened and before the first layout is read, so the warnings
    // gathered at the end come from the loop below.
    t.log().clear();
    std::string unfilled;
    for (const std::filesystem::path& file : files) {
        std::string error;
        // Two stems take off the two endings: UI_Bag2.layout.json becomes UI_Bag2.layout and then
        // UI_Bag2. A file that cannot be read is handed on as empty text.
        const auto prefab = engine::assets::Prefab::parse(file.stem().stem().string(),
                                                          engine::io::readText(file.string()).value_or(""), error);
        ASSERT_TRUE(prefab) << file << ": " << error;
        engine::SceneObject* root = engine::assets::instantiate(*prefab, &camera->object());
        ASSERT_TRUE(root) << file;
        // Only a filled sprite shows its fill: a bar authored with a fill on another type stays whole at any value.
        for (const engine::Sprite* sprite : root->getComponentsInChildren<engine::Sprite>(true))
            if (sprite->fillAmount() < 1.0f && sprite->type() != engine::SpriteType::Filled)
                unfilled += PathOf(sprite->object(), *root) + " in " + file.filename().string() + "\n";
        // Removed at once, so that the next layout does not stand under the camera together with
        // this one.
        engine::scene::destroyImmediate(root);
    }
    // Gathered over all the layouts and checked once, so a single run lists each such sprite and
    // not just the first. The log lines below are treated in the same way.
    EXPECT_TRUE(unfilled.empty()) << "a fill on a sprite that is not filled:\n" << unfilled;
    std::string all;
    for (const engine::LogLine& line : t.log().lines())
        if (line.sender == "Layout" && line.level >= engine::LogLevel::Warning) all += line.formatted() + "\n";
    EXPECT_TRUE(all.empty()) << all;
}

TEST(LayoutReachTest, EveryButtonOfAShownPanelIsPressableAndNoTwoLabelsShownTogetherOverlap) {
    engine::testkit::TestEngine t;
    engine::Camera* camera = WidgetUtil::CameraFor2DUI();
    ASSERT_TRUE(camera);
    const std::vector<std::filesystem::path> files = Layouts();
    ASSERT_GT(files.size(), 30u);
    std::vector<std::string> faults;
    std::set<std::string> allowedSeen;
    std::set<std::string> viewsSeen;
    // An allowed key is noted and not reported. The key names one object and says nothing of the
    // kind of fault, so an entry for a label covers its overlap with any other label.
    const auto fault = [&](const std::string& key, const std::string& what) {
        if (kAllowed.count(key) != 0) {
            allowedSeen.insert(key);
            return;
        }
        faults.push_back(key + ": " + what);
    };
    for (const std::filesystem::path& file : files) {
        // Cut at the first dot, which gives UI_Bag2 for UI_Bag2.layout.json. This must be the name
        // that kViews and kAllowed write before the colon, or no key would match.
        const std::string layout = file.filename().string().substr(0, file.filename().string().find('.'));
        std::string error;
        const auto prefab =
            engine::assets::Prefab::parse(layout, engine::io::readText(file.string()).value_or(""), error);
        ASSERT_TRUE(prefab) << file << ": " << error;
        engine::SceneObject* root = engine::assets::instantiate(*prefab, &camera->object());
        ASSERT_TRUE(root) << file;
        // The scopes are built after these two frames, so the flags they keep as authored are
        // those the objects have by then.
        t.step(2);
        LayoutScopes scopes(*root, layout);
        viewsSeen.insert(scopes.viewsSeen.begin(), scopes.viewsSeen.end());

        for (engine::SceneObject* object : scopes.objects) {
            const auto* collider = object->getComponent<engine::BoxCollider>();
            // What counts as a button is an object with both an enabled BoxCollider and a
            // ButtonSound; a collider without the sound is passed over.
            if (!collider || !collider->enabled() || !object->getComponent<engine::ButtonSound>()) continue;
            scopes.Show(*object);
            // The step lets the flags set by Show take effect before the press point is worked
            // out; without it the answer could still be that of the button before.
            t.step();
            const engine::widgets::PressPoint press = engine::widgets::pressPoint(*object);
            // A layer seen only by its screen's own camera, which its screen sets up, is that screen's test's.
            if (press.reach != engine::widgets::Reach::Pressable && press.reach != engine::widgets::Reach::NoCamera) {
                std::string what = "button not pressable: " + std::string(engine::widgets::reachName(press.reach));
                // The receiver, where there is one, is the object that gets the press in the
                // button's place, and its path tells which one to move.
                if (press.receiver) what += " by " + PathOf(*press.receiver, *root);
                fault(scopes.Key(*object), what);
            }
        }

        // Comes after the buttons, because it overwrites the flags that Show sets for each of
        // them. The step gives the newly shown labels a frame before their boxes are read.
        scopes.ShowAll();
        t.step();
        std::vector<const engine::Label*> labels;
        for (engine::SceneObject* object : scopes.objects)
            if (const auto* label = object->getComponent<engine::Label>(); label && label->enabled())
                labels.push_back(label);
        // Two units of the interface brought to world size by the camera's scale, since the boxes
        // are compared in the world: at a scale of 0.01 this is 0.02.
        const float hair = 2.0f * camera->object().transform().lossyScale().x;
        // Each pair is taken once, with b after a: three labels give 0-1, 0-2 and 1-2. The fault
        // is filed under the label that comes first in the scopes' order, so moving a label in its
        // layout can change the key that kAllowed has to name.
        for (std::size_t a = 0; a < labels.size(); ++a)
            for (std::size_t b = a + 1; b < labels.size(); ++b)
                if (scopes.Together(labels[a]->object(), labels[b]->object()) &&
                    Overlap(BoxOf(*labels[a]), BoxOf(*labels[b]), hair))
                    fault(scopes.Key(labels[a]->object()), "label overlaps " + PathOf(labels[b]->object(), *root));
        // Done last in the round, as the labels and the scopes still point into this tree until
        // here. The scopes go out of scope afterwards without touching the objects.
        engine::scene::destroyImmediate(root);
    }
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
    // An entry has to be met at least once in the run. When a layout changes so that its fault is
    // gone, the test fails until the entry is taken out, which keeps the list from hiding a later
    // fault under the same key.
    for (const auto& [key, reason] : kAllowed)
        EXPECT_EQ(allowedSeen.count(key), 1u) << key << " is allowed (" << reason << ") but no longer a fault";
    // The same for the views: renaming or moving an object in a layout leaves its key without a
    // match, and this names the key. A pattern with a star needs just one object that fits it.
    for (const auto& [key, reason] : kViews)
        EXPECT_EQ(viewsSeen.count(key), 1u) << key << " (" << reason << ") names no object";
}

}  // namespace
