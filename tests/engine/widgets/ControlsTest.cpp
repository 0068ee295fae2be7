/*
 * Drives the UI controls through simulated touches, keys and direct calls, and checks their
 * values, looks and events. Most tests build their objects under the panel made in SetUp, step a
 * frame so the components start, then act and compare. The tables of cases run in order on the
 * same objects, so a row often depends on the state the previous one left. The last test builds
 * its controls from an authored layout instead and checks that the settings arrive in the
 * components.
 */
#include "UiFixture.h"

#include "engine/assets/Prefab.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/testkit/InputLayouts.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ButtonMessage.h"
#include "engine/widgets/ButtonSound.h"
#include "engine/widgets/CenterOnChild.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/EventTrigger.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/PopupList.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/Toggle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::uitest {
namespace {

// Receives the calls made by method name and records the object passed in, so a test can tell the
// clicked object from the one that owns this component.
class Screen : public Component {
    ENGINE_COMPONENT(Screen, Component)

public:
    std::vector<std::string> calls;
    void OnOk(SceneObject* o) { calls.push_back("ok:" + (o ? o->name() : std::string("null"))); }
};

// Makes OnOk callable by its name, which the delegate, the ButtonMessage and the authored button
// rely on.
ENGINE_METHODS(Screen, OnOk)

class Controls : public UiTest {
protected:
    void SetUp() override {
        p = panel("P", 0);
        t.step();
    }
    Panel* p = nullptr;
};

// With n steps there are n - 1 intervals, so five steps allow 0, 0.25, 0.5, 0.75 and 1. A value is
// clamped to 0..1 first, while NaN and infinity are ignored and leave the old value.
TEST_F(Controls, ProgressValuesAreClampedSnappedAndReportedOnlyWhenTheyChange) {
    SceneObject* o = object("Bar", &p->object());
    auto* bar = o->addComponent<ProgressBar>();
    Sprite* fg = object("Fg", o)->addComponent<Sprite>();
    fg->setType(SpriteType::Filled);
    bar->foreground = fg;
    int changes = 0;
    bar->onChange.add([&] { ++changes; });
    t.step();

    struct Case {
        int steps;
        float set;
        float expected;
        bool changed;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Row order matters, since "changed" is relative to the row before. For 0.3 in five steps: 0.3
    // * 4 = 1.2, rounded to 1, gives 0.25.
    const std::vector<Case> cases = {
        {0, 0.3f, 0.3f, true},    {0, 0.3f, 0.3f, false}, {0, nan, 0.3f, false},  {0, inf, 0.3f, false},
        {0, -2.0f, 0.0f, true},   {0, 7.0f, 1.0f, true},  {0, 1.0f, 1.0f, false}, {5, 0.3f, 0.25f, true},
        {5, 0.26f, 0.25f, false},  // snapped to the same step: no event
        {5, 0.375f, 0.5f, true},   // 1.5 steps round half to even: 2
        {5, 0.125f, 0.0f, true},   // 0.5 steps: 0
        {1, 0.6f, 0.6f, true},     // one step is continuous
    };
    for (const Case& k : cases) {
        bar->numberOfSteps = k.steps;
        // Counted after the step count is set, so the difference covers only what setValue
        // reports.
        const int before = changes;
        bar->setValue(k.set);
        EXPECT_FLOAT_EQ(bar->value(), k.expected) << "steps " << k.steps << " set " << k.set;
        EXPECT_EQ(changes - before, k.changed ? 1 : 0) << "steps " << k.steps << " set " << k.set;
        // The foreground follows at once; no frame is stepped in between.
        EXPECT_FLOAT_EQ(fg->fillAmount(), bar->value());
    }
}

// The background is 200 wide and centred on x 0, so a touch at x gives (x + 100) / 200.
TEST_F(Controls, SlidersFollowTheTouchAlongTheirBackground) {
    SceneObject* o = box("Slider", &p->object(), {0, 0, 0}, 200, 40);
    auto* slider = o->addComponent<Slider>();
    slider->background = o->getComponent<Sprite>();
    Sprite* knob = object("Knob", o)->addComponent<Sprite>();
    slider->thumb = knob;
    int finished = 0;
    slider->onDragFinished = [&] { ++finished; };
    t.step();

    struct Case {
        ProgressDirection direction;
        int steps;
        float x;
        float expected;
        float knobX;
    };
    // x 50 gives 150 / 200 = 0.75, or 0.25 from the right, with the knob under the finger both
    // times. With three steps, 0.7 * 2 = 1.4 rounds to 1, so the value is 0.5 and the knob jumps
    // to x 0, away from the touch.
    const std::vector<Case> cases = {
        {ProgressDirection::LeftToRight, 0, 50, 0.75f, 50},
        {ProgressDirection::LeftToRight, 0, -100, 0.0f, -100},
        {ProgressDirection::RightToLeft, 0, 50, 0.25f, 50},
        {ProgressDirection::LeftToRight, 3, 40, 0.5f, 0},  // 0.7 snapped to the middle of three steps
    };
    for (const Case& k : cases) {
        slider->fillDirection = k.direction;
        slider->numberOfSteps = k.steps;
        t.input().tap(screenOf(k.x, 10));
        t.step(2);
        EXPECT_FLOAT_EQ(slider->value(), k.expected) << "x " << k.x;
        EXPECT_NEAR(knob->transform().localPosition().x, k.knobX, 0.01f) << "x " << k.x;
        t.step(20);
    }
    // One per tap: a touch that never moves still counts as a finished drag.
    EXPECT_EQ(finished, 4);
    // A drag moves it along.
    slider->fillDirection = ProgressDirection::LeftToRight;
    slider->numberOfSteps = 0;
    t.input().drag(screenOf(-100, 0), screenOf(60, 0), 4);
    t.step(6);
    // The drag ends at x 60: 160 / 200 = 0.8.
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
}

TEST_F(Controls, TogglesInAGroupExcludeEachOtherAndTheSameValueDoesNothing) {
    std::vector<Toggle*> toggles;
    std::string events;
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = box("T" + std::to_string(i), &p->object(), {i * 120.0f, 0, 0}, 100, 100);
        auto* tg = o->addComponent<Toggle>();
        // Group 0 means no group, so T2 neither clears the others nor is cleared by them.
        tg->group = i < 2 ? 1 : 0;  // T2 stands alone
        tg->activeSprite = object("Check", o)->addComponent<Sprite>();
        // The toggle is captured by value because the pointer is local to the loop body, while the
        // shared string is captured by reference.
        tg->onChange.add([&events, tg] { events += tg->object().name() + (tg->value() ? "+" : "-") + " "; });
        toggles.push_back(tg);
    }
    t.step();

    struct Case {
        const char* what;
        std::function<void()> act;
        const char* events;
        const char* values;
    };
    auto values = [&] {
        std::string out;
        for (Toggle* tg : toggles) out += tg->value() ? '1' : '0';
        return out;
    };
    // The toggle that goes off reports before the one that comes on. A click on the lit member of
    // a group does nothing, so clicks cannot empty the group, but setValue(false) can, as the last
    // row shows.
    const std::vector<Case> cases = {
        {"set T0", [&] { toggles[0]->setValue(true); }, "T0+ ", "100"},
        {"set T0 again", [&] { toggles[0]->setValue(true); }, "", "100"},
        {"set T1", [&] { toggles[1]->setValue(true); }, "T0- T1+ ", "010"},
        {"click T1, which is on", [&] { ui.click("UI Root (2D)/P/T1"); }, "", "010"},
        {"click T0", [&] { ui.click("UI Root (2D)/P/T0"); }, "T1- T0+ ", "100"},
        {"click T2 on", [&] { ui.click("UI Root (2D)/P/T2"); }, "T2+ ", "101"},
        {"click T2 off", [&] { ui.click("UI Root (2D)/P/T2"); }, "T2- ", "100"},
        {"clear T0", [&] { toggles[0]->setValue(false); }, "T0- ", "000"},
    };
    for (const Case& k : cases) {
        // Cleared for each case so that the string holds only this action's events. They are read
        // straight after the action, without a frame in between.
        events.clear();
        k.act();
        EXPECT_EQ(events, k.events) << k.what;
        EXPECT_EQ(values(), k.values) << k.what;
        for (Toggle* tg : toggles) EXPECT_EQ(tg->activeSprite->alpha(), tg->value() ? 1.0f : 0.0f) << k.what;
    }
}

TEST_F(Controls, ButtonsFadeBetweenStatesAndDisablingSwitchesTheCollider) {
    SceneObject* o = box("B", &p->object(), {0, 0, 0}, 100, 100);
    Sprite* look = o->getComponent<Sprite>();
    // Coloured before the button is added, since the button takes its normal colour from the
    // sprite it finds.
    look->setColor({1, 0, 0, 1});
    auto* button = o->addComponent<Button>();
    button->pressed = {0, 0, 1, 1};
    int clicks = 0;
    button->onClick.add([&] {
        ++clicks;
        // The button being clicked can be read from inside its own callback.
        EXPECT_EQ(Button::current(), button);
    });
    t.step();
    EXPECT_EQ(button->defaultColor(), Color(1, 0, 0, 1));

    t.input().press(screenOf(0, 0));
    t.step(1);
    EXPECT_EQ(look->color(), Color(1, 0, 0, 1)) << "the fade starts from the normal colour";
    // Half of the fade from red to blue, so both channels should read 0.5. The ten frames after
    // that are more than enough to finish it.
    t.step(5);  // 0.1 s of real time
    EXPECT_NEAR(look->color().r, 0.5f, 1e-4f);
    EXPECT_NEAR(look->color().b, 0.5f, 1e-4f);
    t.step(10);
    EXPECT_EQ(look->color(), Color(0, 0, 1, 1));
    t.input().release();
    t.step(12);
    EXPECT_EQ(look->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(clicks, 1);

    // Disabling acts at once: the checks below step no frame, so the disabled colour is set
    // without a fade and the collider is already off.
    button->setIsEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(o->getComponent<BoxCollider>()->enabled());
    EXPECT_EQ(look->color(), button->disabledColor);
    ui.click("UI Root (2D)/P/B");
    EXPECT_EQ(clicks, 1) << "a disabled button runs no clicks";
    EXPECT_EQ(look->color(), button->disabledColor) << "and keeps its disabled look";
    button->setIsEnabled(true);
    // Enabling restores the normal colour directly too, and the tap that follows shows that the
    // collider is back.
    EXPECT_EQ(look->color(), Color(1, 0, 0, 1));
    EXPECT_TRUE(ui.tap("UI Root (2D)/P/B"));
    EXPECT_EQ(clicks, 2);
}

// Two separate routes lead to the same method: the trigger's delegate and the ButtonMessage. One
// tap must therefore record "ok:B" twice, with the button's object and not the panel that holds
// the Screen.
TEST_F(Controls, TriggersListenersMessagesAndTheClickSoundGetTheClickedObject) {
    Screen* screen = p->object().addComponent<Screen>();
    SceneObject* o = box("B", &p->object(), {0, 0, 0}, 100, 100);
    auto* button = o->addComponent<Button>();
    auto* trigger = o->addComponent<EventTrigger>();
    trigger->onClick.add(assets::Delegate(*screen, "OnOk"));
    auto* message = o->addComponent<ButtonMessage>();
    message->target = &p->object();
    message->method = "OnOk";
    o->addComponent<ButtonSound>()->soundId = 7;
    std::vector<int> sounds;
    // Takes the place of sound output, so the id from ButtonSound can be checked as a number.
    widgets::setClickSoundPlayer([&](int id) { sounds.push_back(id); });
    std::vector<std::string> heard;
    // Assignment sets the handler and += adds another behind it; they run in that order.
    EventListener::get(o).onClick = [&](SceneObject* s) { heard.push_back("click:" + s->name()); };
    EventListener::get(o).onClick += [&](SceneObject*) { heard.push_back("second"); };
    EventListener::get(o).onPress = [&](SceneObject*, bool down) { heard.push_back(down ? "down" : "up"); };
    t.step();

    EXPECT_TRUE(ui.tap("UI Root (2D)/P/B"));
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"ok:B", "ok:B"}));
    // Press and release are both reported before the click.
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "click:B", "second"}));
    EXPECT_EQ(sounds, std::vector<int>{7});
    // Repeated calls to get return the one listener on the object instead of adding more;
    // otherwise the handlers would be spread over several components.
    EXPECT_EQ(o->getComponents<EventListener>().size(), 1u);

    EventListener::get(o).onClick.clear();
    button->setIsEnabled(false);
    ui.click("UI Root (2D)/P/B");
    EXPECT_EQ(sounds.size(), 1u) << "no click sound from a disabled button";
}

TEST_F(Controls, InputFieldsTakeTypedTextWhileSelected) {
    SceneObject* o = box("Name", &p->object(), {0, 0, 0}, 300, 60);
    box("Elsewhere", &p->object(), {0, -200, 0}, 100, 100);
    auto* field = o->addComponent<InputField>();
    Label* text = object("Text", o)->addComponent<Label>();
    field->label = text;
    field->defaultText = u"Your name";
    field->characterLimit = 6;
    std::vector<std::u16string> submitted;
    int changes = 0;
    field->onChange.add([&] { ++changes; });
    field->onSubmit.add([&] { submitted.push_back(field->value()); });
    t.step();
    // An empty field that is not selected shows its default text in the label, while its value
    // stays empty.
    EXPECT_EQ(text->text(), u"Your name");

    t.input().type(u"ignored");
    t.step();
    EXPECT_EQ(field->value(), u"") << "not selected yet";

    EXPECT_TRUE(ui.tap("UI Root (2D)/P/Name"));
    EXPECT_TRUE(field->isSelected());
    // Selecting hides the default text even before anything is typed.
    EXPECT_EQ(text->text(), u"");
    t.input().type(u"Ab\U0001F600cdefg");  // the limit counts UTF-16 units
    t.step();
    // "Ab" takes 2 units, the emoji 2 and "cd" 2, which fills the limit of 6, so "efg" is dropped.
    EXPECT_EQ(field->value(), u"Ab\U0001F600cd");
    t.input().key(Key::Backspace);
    t.step(2);  // down in one frame, up in the next
    EXPECT_EQ(field->value(), u"Ab\U0001F600c");
    t.input().key(Key::Backspace);
    t.step(2);  // down in one frame, up in the next
    EXPECT_EQ(field->value(), u"Ab\U0001F600");
    t.input().key(Key::Backspace);
    t.step(2);  // down in one frame, up in the next
    EXPECT_EQ(field->value(), u"Ab") << "a surrogate pair goes as one";
    // Text typed within one frame counts as one change however long it is; the three Backspaces
    // make the other three.
    EXPECT_EQ(changes, 4);

    field->inputType = InputType::Password;
    t.input().type(u"1");
    t.step();
    // Only the label is masked. The value keeps the real characters, as the submitted "Ab1" below
    // shows.
    EXPECT_EQ(text->text(), u"***");
    t.input().key(Key::Return);
    t.step(2);
    EXPECT_EQ(submitted, std::vector<std::u16string>{u"Ab1"});
    EXPECT_FALSE(field->isSelected()) << "submitting ends the input";

    EXPECT_TRUE(ui.tap("UI Root (2D)/P/Name"));
    EXPECT_TRUE(field->isSelected());
    EXPECT_TRUE(ui.tap("UI Root (2D)/P/Elsewhere"));
    EXPECT_FALSE(field->isSelected()) << "touching something else takes the focus";

    // Tab goes round the shown fields of the screen in layout order, skipping hidden ones.
    auto* second = box("Second", &p->object(), {0, 100, 0}, 300, 60)->addComponent<InputField>();
    box("Hidden", &p->object(), {0, 200, 0}, 300, 60)->addComponent<InputField>()->object().setActive(false);
    t.step();
    field->setSelected(true);
    for (const InputField* next : {static_cast<const InputField*>(second), static_cast<const InputField*>(field)}) {
        t.input().key(Key::Tab);
        t.step(2);
        EXPECT_TRUE(next->isSelected());
    }
    t.input().type(u"x");
    t.step();
    // The value outlives submitting and losing focus, so the new character joins the old text.
    EXPECT_EQ(field->value(), u"Ab1x") << "the text goes where the focus went";
    second->object().setActive(false);
    field->setSelected(false);
    field->setValue(u"");
    // The field is still of the Password type here, yet its default text is shown unmasked.
    EXPECT_EQ(text->text(), u"Your name");

    struct Case {
        InputValidation validation;
        const char16_t* typed;
        const char16_t* value;
    };
    // Characters are judged against what was already accepted. Integer takes a minus only at the
    // start, so "-1-2a3" keeps the first one and loses the second along with the letter. Float
    // takes one point. Username lowers capitals instead of dropping them. Name skips leading
    // spaces and capitalises each word.
    const std::vector<Case> cases = {
        {InputValidation::Integer, u"-1-2a3", u"-123"},     {InputValidation::Float, u"-1.2.5", u"-1.25"},
        {InputValidation::Alphanumeric, u"a_B 9!", u"aB9"}, {InputValidation::Username, u"Ab_c-D", u"ab_c-d"},
        {InputValidation::Name, u"  jo ann", u"Jo Ann"},
    };
    // A limit of 0 means no limit, not that nothing may be typed.
    field->characterLimit = 0;
    field->inputType = InputType::Standard;
    for (const Case& k : cases) {
        field->validation = k.validation;
        field->setValue(u"");
        field->setSelected(true);
        t.input().type(k.typed);
        t.step();
        EXPECT_EQ(field->value(), k.value);
    }
}

// The field edits at a caret: 20-unit glyphs without a font (half the font size for Latin), a 200-wide label whose
// left edge is at x -100 of the screen's centre.
TEST_F(Controls, InputFieldsEditAtABlinkingCaretSelectByShiftOrDragAndScrollToTheCaret) {
    // At 20 units a glyph, the 200-wide label holds exactly ten characters; the scrolling checks
    // below depend on that.
    SceneObject* o = box("Name", &p->object(), {0, 0, 0}, 220, 60);
    auto* field = o->addComponent<InputField>();
    Label* text = object("Text", o)->addComponent<Label>();
    text->setSize(200, 40);
    text->setFontSize(40);
    text->setAlignment(TextAlignment::Left);
    field->label = text;
    t.step();
    auto type = [&](std::u16string_view s) {
        t.input().type(s);
        t.step();
    };
    // Shift has to be down before the key and stay down for both of its frames, so it goes into
    // the queue directly. It is released with a frame of its own, or the next plain key would
    // extend the selection too.
    auto press = [&](Key k, bool shift = false) {
        if (shift) inputQueue().keyDown(Key::Shift);
        t.input().key(k);
        t.step(2);
        if (shift) inputQueue().keyUp(Key::Shift);
        t.step();
    };
    // Takes the middle of the caret's rect, so the result does not depend on where the widget's
    // pivot is.
    auto caretX = [&] {
        const Rect r = field->caretWidget()->localRect();
        return field->caretWidget()->transform().localPosition().x + r.x + r.width * 0.5f;
    };

    EXPECT_TRUE(ui.tap("UI Root (2D)/P/Name"));
    type(u"abcdef");
    ASSERT_TRUE(field->caretWidget());
    EXPECT_EQ(field->caret(), 6u);
    EXPECT_FLOAT_EQ(caretX(), -100.0f + 6 * 20.0f) << "after the last character";

    // It blinks on unscaled time: shown for half a second, hidden for as long; an edit shows it again.
    const double from = clock().unscaledTime();
    std::vector<bool> seen;
    // Covers nearly two blink periods of one second. Each entry says whether the caret was as
    // expected, shown in the first half and hidden in the second. Frames within 0.05 s of a switch
    // are left out, as they could fall on either side.
    while (clock().unscaledTime() - from < 1.9) {
        t.step();
        const double at = std::fmod(clock().unscaledTime() - from, 1.0);
        if (at > 0.05 && at < 0.45) seen.push_back(field->caretWidget()->object().activeSelf());
        if (at > 0.55 && at < 0.95) seen.push_back(!field->caretWidget()->object().activeSelf());
    }
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool b) { return b; })) << "on, off, on, off";

    struct Step {
        Key key;
        bool shift;
        std::size_t caret, anchor;
    };
    // Caret equal to anchor means no selection, and Shift moves the caret alone. A plain arrow on
    // a selection collapses it to that side: from caret 4 and anchor 6, Right gives 6, not 5. At
    // either end of the text the caret stays put.
    const std::vector<Step> moves = {
        {Key::LeftArrow, false, 5, 5}, {Key::LeftArrow, false, 4, 4}, {Key::Home, false, 0, 0},
        {Key::LeftArrow, false, 0, 0}, {Key::End, false, 6, 6},       {Key::RightArrow, false, 6, 6},
        {Key::LeftArrow, true, 5, 6},  {Key::LeftArrow, true, 4, 6},  {Key::RightArrow, false, 6, 6},
        {Key::Home, true, 0, 6},       {Key::LeftArrow, false, 0, 0}, {Key::End, true, 6, 0},
    };
    for (const Step& m : moves) {
        press(m.key, m.shift);
        EXPECT_EQ(field->caret(), m.caret) << keyName(m.key) << (m.shift ? " with Shift" : "");
        EXPECT_EQ(field->selectionAnchor(), m.anchor) << keyName(m.key);
    }
    ASSERT_TRUE(field->selectionWidget());
    EXPECT_TRUE(field->selectionWidget()->object().activeSelf()) << "the selection is drawn";
    // The last move selected all six characters: 6 * 20 = 120.
    EXPECT_FLOAT_EQ(field->selectionWidget()->localRect().width, 120.0f);

    // Typing replaces the selection; Backspace and Delete take the selection, else a character beside the caret.
    press(Key::Home);
    // Selects "ab", which X replaces. That leaves the caret behind X, so Delete takes the "c"
    // after it and Backspace takes the X itself.
    press(Key::RightArrow, true);
    press(Key::RightArrow, true);
    type(u"X");
    EXPECT_EQ(field->value(), u"Xcdef");
    EXPECT_FALSE(field->selectionWidget()->object().activeSelf());
    press(Key::Delete);
    EXPECT_EQ(field->value(), u"Xdef");
    press(Key::Backspace);
    EXPECT_EQ(field->value(), u"def");
    EXPECT_EQ(field->caret(), 0u);
    press(Key::Backspace);
    press(Key::End);
    press(Key::Delete);
    EXPECT_EQ(field->value(), u"def") << "nothing before the start, nothing after the end";

    // A touch puts the caret at the nearest boundary; a drag selects from there.
    t.input().tap(screenOf(-100.0f + 31.0f, 0.0f));
    t.step(3);
    EXPECT_EQ(field->caret(), 2u);
    EXPECT_FALSE(field->hasSelection());
    // 2 units in rounds to boundary 0, and 52 / 20 = 2.6 rounds to 3, so the whole of "def" is
    // selected.
    t.input().drag(screenOf(-100.0f + 2.0f, 0.0f), screenOf(-100.0f + 52.0f, 0.0f), 6);
    t.step(10);
    EXPECT_EQ(field->selectionAnchor(), 0u);
    EXPECT_EQ(field->caret(), 3u);

    // Wider than the label: the view scrolls so the caret stays in it, and back at Home.
    press(Key::End);
    type(u"ghijklmnopqrstuvwxyz");
    EXPECT_EQ(field->value().size(), 23u);
    // 23 characters less the ten that fit puts the first visible one at index 13, the "q". The
    // caret then sits on the label's right edge, -100 + 10 * 20 = 100.
    EXPECT_EQ(field->scrollStart(), 13u) << "ten glyphs fit";
    EXPECT_EQ(text->text(), u"qrstuvwxyz");
    EXPECT_FLOAT_EQ(caretX(), 100.0f);
    press(Key::Home);
    EXPECT_EQ(field->scrollStart(), 0u);
    EXPECT_EQ(text->text(), u"defghijklm");
    EXPECT_FLOAT_EQ(caretX(), -100.0f);

    // The limit holds for a paste that lands in a selection; a lone surrogate (an unfinished composition) and a
    // character outside every font are refused or kept whole, never half.
    field->characterLimit = 8;
    field->setValue(u"abc");
    press(Key::Home);
    press(Key::RightArrow);
    press(Key::RightArrow, true);
    type(u"123456789");
    // Replacing the "b" leaves two characters, so six of the nine digits fit under the limit of 8.
    // The room is counted after the selection is taken out.
    EXPECT_EQ(field->value(), u"a123456c");
    field->setValue(u"");
    type(u"\xD800z\U0001F600");
    // The lone surrogate is dropped but the pair after "z" stays whole: 1 + 2 = 3 units, which is
    // where the caret ends up.
    EXPECT_EQ(field->value(), u"z\U0001F600");
    EXPECT_EQ(field->caret(), 3u);
}

TEST_F(Controls, PopupListsOpenSelectAndClose) {
    SceneObject* o = box("Popup", &p->object(), {0, 0, 0}, 200, 40);
    auto* popup = o->addComponent<PopupList>();
    popup->items = {u"Red", u"Green", u"Blue"};
    popup->dropDownOffset = {0, -50, 0};
    int changes = 0;
    // Both calls use the key 7, so only one handler is registered; with two, the selection below
    // would count 2 changes.
    popup->onChange.addOnce(7, [&] { ++changes; });
    popup->onChange.addOnce(7, [&] { ++changes; });
    t.step();
    // With nothing chosen yet, the first item is the value.
    EXPECT_EQ(popup->value(), u"Red");
    EXPECT_EQ(popup->index(), 0);

    EXPECT_TRUE(ui.tap("UI Root (2D)/P/Popup"));
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(ui.find("UI Root (2D)/P/Popup/DropDown")->transform().localPosition(), Vec3(0, -50, 0));
    // Item names count from 0, so Item2 is the third entry, "Blue".
    EXPECT_TRUE(ui.tap("UI Root (2D)/P/Popup/DropDown/Item2"));
    EXPECT_EQ(popup->value(), u"Blue");
    EXPECT_EQ(popup->index(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(popup->isOpen());

    popup->open();
    t.input().tap(screenOf(300, 500));  // nothing there
    t.step(2);
    EXPECT_FALSE(popup->isOpen()) << "a touch elsewhere closes it";
    // An index past the end is ignored, and setting the value it already has reports nothing, so
    // the count stays at 1.
    popup->select(9);
    popup->setValue(u"Blue");
    EXPECT_EQ(changes, 1);
}

TEST_F(Controls, LayoutsAuthorTheInputComponents) {
    using namespace testkit;
    // The builders produce layout text, which is parsed into a prefab and instantiated. Names such
    // as "Name/Text" are paths from the form's root and become references to the components found
    // there.
    const Layout layout =
        Layout("Form")
            .add(component("Screen"))
            .child("List", component("Panel").set("clipping", "softClip"), scrollView("horizontal", "spring"),
                   child("Row", dragScrollView(), boxCollider(100, 40)), child("Content", centerOnChild(5)))
            .child("Ok", boxCollider(180, 64), button("~Screen", "OnOk"))
            .child("Check", toggle(2, true))
            .child("Volume", slider(0.7f, 3))
            .child("Name", inputField("Name/Text", 8), child("Text", component("Label")))
            .child("Colour", popupList({"Red", "Blue"}).set("value", "Blue"));
    std::string error;
    auto prefab = assets::Prefab::parse("Form", layout.text(), error);
    ASSERT_TRUE(prefab) << error;
    SceneObject* form = scene::instantiate(*prefab, &p->object());
    t.step();
    // Each authored setting must be understood when the form is built; a warning in the log fails
    // the test even if the values below look right.
    EXPECT_EQ(t.log().count(LogLevel::Warning), 0) << t.log().lines().size();

    // Rooted at the form, so its paths start below it and not at "UI Root (2D)".
    testkit::UiDriver here(t, form);
    const ScrollView* sv = here.find("List")->getComponent<ScrollView>();
    EXPECT_EQ(sv->movement, ScrollMovement::Horizontal);
    EXPECT_EQ(sv->dragEffect, DragEffect::Spring);
    EXPECT_EQ(here.find("List/Row")->getComponent<BoxCollider>()->size, Vec3(100, 40, 0));
    EXPECT_EQ(here.find("List/Content")->getComponent<CenterOnChild>()->springStrength, 5.0f);
    const Toggle* check = here.find("Check")->getComponent<Toggle>();
    EXPECT_TRUE(check->value());
    EXPECT_EQ(check->group, 2);
    // 0.7 * 2 = 1.4 rounds to 1, the middle of three steps.
    EXPECT_FLOAT_EQ(here.find("Volume")->getComponent<Slider>()->value(), 0.5f) << "the authored value is snapped";
    const InputField* name = here.find("Name")->getComponent<InputField>();
    EXPECT_EQ(name->characterLimit, 8);
    EXPECT_EQ(name->label.get(), here.find("Name/Text")->getComponent<Label>());
    const PopupList* colour = here.find("Colour")->getComponent<PopupList>();
    EXPECT_EQ(colour->items, (std::vector<std::u16string>{u"Red", u"Blue"}));
    // Only the value "Blue" was authored; the index is worked out from its place in the items.
    EXPECT_EQ(colour->index(), 1);

    here.click("Ok");
    // The button names its target as "~Screen" and reaches the component on the form's root,
    // passing itself as the clicked object.
    EXPECT_EQ(form->getComponent<Screen>()->calls, std::vector<std::string>{"ok:Ok"});
}

}  // namespace
}  // namespace engine::uitest
