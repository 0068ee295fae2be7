#include "tours/TourRunner.h"

#include "engine/devgui/Gui.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Wait.h"
#include "engine/text/Utf.h"
#include "engine/widgets/CenterOnChild.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/SpringPanel.h"
#include "engine/widgets/UITweener.h"
#include "engine/widgets/UiReach.h"
#include "tours/InputSender.h"
#include "tours/LayoutCheck.h"
#include "tours/SentRecord.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace tours {

void LogRecord::write(const engine::LogLine& line) {
    lines_.push_back(line.formatted());
    if (next && next->shows(line.level)) next->write(line);
}

// Every line is seen, even those the next sink drops.
bool LogRecord::shows(engine::LogLevel) const { return true; }

namespace {

// The objects named as the path's first segment, anywhere in the loaded scenes, shown ones first: a screen's root
// need not be a scene's root.
void collect(engine::SceneObject* o, std::string_view name, std::vector<engine::SceneObject*>& out) {
    if (o->name() == name) out.push_back(o);
    for (engine::SceneObject* c : o->children()) collect(c, name, out);
}

// A developer control, named "devgui:TEXT" (the first control whose text begins so; a path is one word, so an
// underscore stands for a space or for itself) or "devgui:field_N" (the n-th text field, from 0): where it shows in
// the last overlay pass, if it does.
constexpr std::string_view kDevGui = "devgui:";
bool namesDevGui(std::string_view path) { return path.starts_with(kDevGui); }
bool devGuiNameMatches(std::u16string_view text, std::string_view name) {
    if (text.size() < name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char16_t want = static_cast<unsigned char>(name[i]);
        if (text[i] != want && !(want == u'_' && text[i] == u' ')) return false;
    }
    return true;
}
std::optional<engine::Vec2> devGuiPoint(std::string_view path) {
    path.remove_prefix(kDevGui.size());
    const engine::devgui::Gui& g = engine::devgui::gui();
    if (path.starts_with("field_")) return g.fieldPoint(std::atoi(std::string(path.substr(6)).c_str()));
    for (std::size_t i = 0; i < g.nodeCount(); ++i) {
        const engine::devgui::Node& n = g.tree()[i];
        if (n.kind != engine::devgui::Kind::Window && n.kind != engine::devgui::Kind::TextField &&
            devGuiNameMatches(n.text, path))
            return g.pointOf(n.text);
    }
    return std::nullopt;
}

struct Found {
    engine::SceneObject* object = nullptr;
    engine::SceneObject* root = nullptr;  // what the path is read under (null: the scenes' roots)
    std::string miss;
};

// How far a path reaches under one root: the object it names, or how many of its parts were found and the miss
// after them.
struct Walk {
    engine::SceneObject* object = nullptr;
    std::size_t depth = 0;
    std::string miss;
};

Walk walk(std::string_view path, engine::SceneObject* root) {
    Walk w;
    std::vector<engine::SceneObject*> level = root ? root->children() : engine::widgets::sceneRoots();
    std::string_view rest = path;
    engine::SceneObject* at = nullptr;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash + 1);
        if (part.empty()) continue;
        const auto it =
            std::find_if(level.begin(), level.end(), [&](const engine::SceneObject* o) { return o->name() == part; });
        if (it == level.end()) {
            const std::string_view reached = path.substr(0, part.data() - path.data());
            std::string names;
            for (const engine::SceneObject* o : level) names += (names.empty() ? "" : ", ") + o->name();
            w.miss = fmt::format("no \"{}\" under \"{}\"; found there: {}", part, reached.substr(0, reached.size() - 1),
                                 names);
            return w;
        }
        ++w.depth;
        at = *it;
        level = at->children();
    }
    w.object = at;
    return w;
}

Found find(std::string_view path) {
    const std::string_view first = path.substr(0, path.find('/'));
    std::vector<engine::SceneObject*> heads;
    for (engine::SceneObject* r : engine::widgets::sceneRoots()) collect(r, first, heads);
    std::stable_partition(heads.begin(), heads.end(),
                          [](const engine::SceneObject* o) { return o->activeInHierarchy(); });
    Found found;
    if (heads.empty()) {
        found.miss = fmt::format("no \"{}\" in the loaded scenes", first);
        return found;
    }
    // Under several heads of the same name, the miss told is the one that got furthest along the path: the miss
    // under a screen's root is a plain slip of its layout, not the first head's "nothing of that name here".
    std::size_t deepest = 0;
    for (engine::SceneObject* head : heads) {
        Walk w = walk(path, head->parent());
        if (w.object) {
            if (!found.object || (w.object->activeInHierarchy() && !found.object->activeInHierarchy())) {
                found.object = w.object;
                found.root = head->parent();
            }
        } else if (found.miss.empty() || w.depth > deepest) {
            deepest = w.depth;
            found.miss = std::move(w.miss);
        }
    }
    if (found.object) found.miss = found.object->activeInHierarchy() ? "" : "not shown";
    return found;
}

bool shownNow(std::string_view path) {
    const Found f = find(path);
    return f.object && f.object->activeInHierarchy();
}

// A tween that runs once, on a shown object: a slide, a fade or a pop still under way; or the spring of a list
// centring on one of its children (a banner row turning to the banner of its tab). A person waits for what moves to
// stop before tapping on it: a tap aimed at a sliding banner lands elsewhere when the input comes some frames later,
// as real input does in the window, whose springs run on the real time between its frames.
bool tweening(const engine::SceneObject& o) {
    if (!o.activeInHierarchy()) return false;
    if (const auto* t = o.getComponent<engine::UITweener>();
        t && t->isActiveAndEnabled() && t->style == engine::UITweener::Style::Once)
        return true;
    if (const auto* spring = o.getComponent<engine::SpringPanel>(); spring && spring->isActiveAndEnabled()) {
        const auto& kids = o.children();
        if (std::any_of(kids.begin(), kids.end(), [](const engine::SceneObject* c) {
                return c->getComponent<engine::CenterOnChild>() != nullptr;
            }))
            return true;
    }
    return std::any_of(o.children().begin(), o.children().end(),
                       [](const engine::SceneObject* c) { return tweening(*c); });
}

bool settledNow() {
    if (UI_MainBottom::ExistAndVisible() && !UI_MainBottom::Inst()->isEventAnimeDone()) return false;
    const auto roots = engine::widgets::sceneRoots();
    return std::none_of(roots.begin(), roots.end(), [](const engine::SceneObject* r) { return tweening(*r); });
}

std::optional<engine::Key> keyNamed(std::string_view name) {
    for (std::size_t k = 1; k < engine::kKeyCount; ++k) {
        const auto key = static_cast<engine::Key>(k);
        if (engine::keyName(key) == name) return key;
    }
    if (name == "Back") return engine::Key::Escape;
    return std::nullopt;
}

// The frames a held press lasts, at the engine's pace.
int framesOf(double seconds) { return std::max(1, static_cast<int>(std::lround(seconds * 60.0))); }

}  // namespace

std::string missOf(std::string_view path) { return find(path).miss; }

namespace {

// The bars of the page frame drawn over every full page where they show: the top bar, the bottom bar's row and
// the title strip with its back button.
std::vector<engine::SceneObject*> frameBars() {
    std::vector<engine::SceneObject*> out;
    const auto add = [&](engine::SceneObject* root, std::string_view path) {
        if (!root) return;
        engine::SceneObject* o = engine::widgets::findPath(path, root);
        if (o && o->activeInHierarchy()) out.push_back(o);
    };
    if (UI_MainTop::ExistAndVisible()) add(&UI_MainTop::Inst()->object(), "UI_MainTop/S_TopBg");
    if (UI_MainBottom::ExistAndVisible()) {
        engine::SceneObject* bottom = &UI_MainBottom::Inst()->object();
        add(bottom, "UI_MainBottom/DownBtnGrp/S_RowBg");
        add(bottom, "UI_MainBottom/P_NameBack/S_bar");
    }
    return out;
}

// Findings known and mended elsewhere for now; each stays named here until its screen is mended, so that the check
// holds every other screen.
constexpr tours::LayoutAllowance kLayoutAllowed[] = {
    // A map's own content is dragged under the bars with the map, as a map is: its regions and points are not a
    // page's widgets laid out under a bar.
    {"UI_WorldMap/Map_All/*", "the world map's regions, dragged under the bars with the map"},
    {"UI_Map_M/Map/*/P/**", "the area map's points and name plates, dragged under the bars with the map"},
    // A hit's damage numbers float over the battle for a moment and pass over its other labels, as they are meant to.
    {"DamageCount/**", "a hit's damage numbers, floating over the battle for a moment"},
    {"UI_Battle/InfoS/Info_ComboHit/**", "the combo count, shown over the battle for a moment beside the numbers"},
    // The friend list holds its scroll while its rows slide in (as it slides them out), so a capture taken on a slow
    // build before they stand finds a list it cannot scroll yet.
    {"UI_FriendList/ListPanel", "the friend list's scroll, held while its rows slide in"},
    // The stage list holds its scroll the same way while its boxes slide in, and through the whole first run, whose
    // tutorial lifts one stage at a time.
    {"UI_ExploreList/ListPanel", "the stage list's scroll, held while its boxes slide in and through the first run"},
    // A wheel's slots turn with it: stopped at a slant, the upright boxes this check reads of a slot's count and name
    // meet, though their texts, one above the other along the slot, do not.
    {"UI_RotaryTable/Table/Wheel/*/L_Num", "the wheel's slots, read at a slant as the wheel stops"},
    // The strengthen page's materials board is its button and its material boxes' parent, which must hold those
    // boxes alone: its prompt ("Tap to choose the materials") lies on it from beside it, and the boxes' pictures
    // once materials are chosen.
    {"UI_CharacterStrengthen/MainPage/SpendMember", "the materials board, told by the prompt lying on it"},
};

}  // namespace

std::string layoutFaults() {
    const std::vector<engine::SceneObject*> bars = frameBars();
    const std::vector<LayoutFinding> found = notAllowed(checkLayout(bars), kLayoutAllowed);
    std::string out;
    for (const LayoutFinding& f : found) out += fmt::format("{}{}: {}", out.empty() ? "" : "; ", f.path, f.what);
    return out;
}

}  // namespace tours

namespace client {

using tours::Op;
using tours::Step;

TourRunner::TourRunner() = default;
TourRunner::~TourRunner() { onDestroy(); }

bool TourRunner::WaitOverdue() { return sLive_ && sLive_->player_ && sLive_->player_->overdue(); }

void TourRunner::awake() {
    const double timeout = mFlow ? mFlow->header.timeout : 30.0;
    // A second finger cannot go through X input: such a flow is refused before its first step, not played with one
    // finger as something else.
    if (mInput == InputKind::X11 && mFlow) {
        if (const tours::Step* step = tours::firstMultiFinger(mFlow->steps)) {
            fail(*step,
                 "two fingers at once cannot go through X input (its test extension fakes one pointer): "
                 "play this flow with --tour-input queue");
            return;
        }
    }
    if (mInput == InputKind::X11) {
        ownQueue_ = std::make_unique<engine::InputQueue>();
        sender_ = mOpenSender ? mOpenSender() : tours::InputSender::openX11();
        player_ = std::make_unique<engine::widgets::UiPlayer>(*ownQueue_, timeout);
    } else {
        player_ = std::make_unique<engine::widgets::UiPlayer>(engine::inputQueue(), timeout);
    }
    player_->setWallClockFloor(mWallClockFloorSeconds);
    sLive_ = this;
    record_.next = &engine::logSink();
    engine::setLogSink(&record_);
    recording_ = true;
    tours::SentRecord::Start();
    if (mFlow) stack_.push_back({&mFlow->steps});
    if (!mCapturesDir.empty()) engine::io::createDirectories(mCapturesDir);
    if (mInput == InputKind::X11 && !sender_) {
        mFailed = true;
        engine::log(engine::LogLevel::Error, "Main", "tour: no X input: the display or its XTest extension is missing");
        engine::ctx().requestQuit();
    }
}

void TourRunner::onDestroy() {
    if (sLive_ == this) sLive_ = nullptr;
    if (recording_ && &engine::logSink() == &record_) engine::setLogSink(record_.next);
    recording_ = false;
    tours::SentRecord::Stop();
}

void TourRunner::capture(const std::string& name) {
    if (mCapturesDir.empty()) return;
    // The picture of this frame, at its end: a backend that draws only the frames read can still draw it then, and
    // no longer once the next frame has begun.
    startRoutine([path = fmt::format("{}/{}.png", mCapturesDir, name), tour = mFlow->name]() -> engine::Routine {
        co_await engine::endOfFrame();
        const engine::render::Image* frame = engine::ctx().renderBackend().lastFrame();
        if (frame && engine::render::writePng(*frame, path))
            engine::logf(engine::LogLevel::Info, "Main", "tour {}: {} written", tour, path);
    });
}

TourRunner::Result TourRunner::fail(const Step& step, std::string_view why) {
    mFailed = true;
    engine::logf(engine::LogLevel::Error, "Main", "tour {}: stopped at {}:{}: {}: {}", mFlow->name, step.file,
                 step.line, step.source, why);
    engine::ctx().requestQuit();
    return Result::Failed;
}

bool TourRunner::held(bool now) {
    heldFrames_ = now ? heldFrames_ + 1 : 0;
    return heldFrames_ >= 10;
}

void TourRunner::advance() {
    heldFrames_ = 0;
    pinchFrame_ = -1;
    ++stack_.back().index;
}

void TourRunner::update() {
    if (!player_) return;
    player_->onFrame();
    if (sender_ && ownQueue_) {
        countReported();
        countSent(*ownQueue_);
        sender_->send(*ownQueue_);
        ownQueue_->clear();
    }
    if (!mFlow || mPlayed || mFailed) return;
    if (!player_->stuck().empty() && logged_) {
        fail(*logged_, fmt::format("{} (waited {} s)", player_->stuck(), player_->timeoutSeconds()));
        return;
    }
    if (inFlight()) {
        player_->waitFor(fmt::format("the window to report the input sent ({} releases, {} wheel notches to come)",
                                     releasesInFlight_, notchesInFlight_));
        if (!player_->stuck().empty()) {
            mFailed = true;
            engine::logf(engine::LogLevel::Error, "Main", "tour {}: stopped: {} (waited {} s)", mFlow->name,
                         player_->stuck(), player_->timeoutSeconds());
            engine::ctx().requestQuit();
        }
        return;
    }
    // Steps that take no frame of their own (checks, captures, the blocks' heads) run on in the same frame.
    for (int guard = 0; guard < 64 && !player_->busy(); ++guard) {
        Frame& top = stack_.back();
        if (top.index == top.steps->size()) {
            if (stack_.size() == 1) {
                mPlayed = true;
                engine::logf(engine::LogLevel::Info, "Main", "tour {}: played{}", mFlow->name,
                             mQuitAtEnd ? ": quitting" : "");
                if (mQuitAtEnd) engine::ctx().requestQuit();
                return;
            }
            if (--top.left > 0 || (top.whileShown && tours::shownNow(top.whileShown->path) != top.whileShown->gone)) {
                top.index = 0;
                continue;
            }
            stack_.pop_back();
            ++stack_.back().index;
            continue;
        }
        const Step& step = (*top.steps)[top.index];
        if (logged_ != &step) {
            logged_ = &step;
            engine::logf(engine::LogLevel::Info, "Main", "tour {}:{}: {}", mFlow->name, step.line, step.source);
        }
        const Result r = run(step);
        if (r != Result::Done) return;
        // A block's head pushes its body and is stepped past when the body ends.
        if (step.op == Op::If || step.op == Op::Repeat || step.op == Op::While) {
            logged_ = nullptr;
            continue;
        }
        advance();
        logged_ = nullptr;
        if (step.op != Op::Capture && step.op != Op::ExpectShown && step.op != Op::ExpectText &&
            step.op != Op::ExpectSent && step.op != Op::ExpectLog)
            return;
    }
}

void TourRunner::countSent(const engine::InputQueue& sent) {
    // As the sender turns them into X input: the first finger's lift is the pointer's release, a wheel event one
    // button click a notch.
    for (const engine::InputQueue::Event& e : sent.events()) {
        switch (e.kind) {
            case engine::InputQueue::EventKind::TouchUp:
            case engine::InputQueue::EventKind::TouchCancel:
                if (e.id == 0) ++releasesInFlight_;
                break;
            case engine::InputQueue::EventKind::Wheel:
                notchesInFlight_ += static_cast<int>(std::abs(e.steps) + 0.5f);
                break;
            default: break;
        }
    }
}

void TourRunner::countReported() {
    const engine::Input& in = engine::input();
    for (const engine::Touch& t : in.touches())
        if (t.fingerId == 0 && (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Cancelled))
            releasesInFlight_ = std::max(0, releasesInFlight_ - 1);
    notchesInFlight_ = std::max(0, notchesInFlight_ - static_cast<int>(std::abs(in.wheelSteps()) + 0.5f));
}

TourRunner::Result TourRunner::waitShown(const Step& step, bool shown) {
    if (tours::namesDevGui(step.path)) {
        if (tours::devGuiPoint(step.path).has_value() == shown) return Result::Done;
        player_->waitFor(fmt::format("{}: {}", step.path, shown ? "not drawn" : "still drawn"));
        return Result::Wait;
    }
    const tours::Found f = tours::find(step.path);
    const bool is = f.object && f.object->activeInHierarchy();
    if (is == shown) return Result::Done;
    player_->waitFor(shown ? fmt::format("{}: {}", step.path, f.miss) : fmt::format("{}: still shown", step.path));
    return Result::Wait;
}

TourRunner::Result TourRunner::waitLog(const Step& step, bool wait) {
    std::regex pattern;
    try {
        pattern = std::regex(step.path);
    } catch (const std::regex_error& e) {
        return fail(step, fmt::format("the pattern does not read: {}", e.what()));
    }
    const auto& lines = record_.lines();
    for (std::size_t i = logCursor_; i < lines.size(); ++i) {
        // The runner's own lines name the pattern; they are not what it waits for.
        if (lines[i].find("tour " + mFlow->name) != std::string::npos) continue;
        if (std::regex_search(lines[i], pattern)) {
            logCursor_ = i + 1;
            return Result::Done;
        }
    }
    if (!wait) return fail(step, "no such line logged since the last match");
    player_->waitFor(fmt::format("a log line matching {}", step.path));
    return Result::Wait;
}

TourRunner::Result TourRunner::gesture(const Step& step) {
    if (tours::namesDevGui(step.path)) {
        const std::optional<engine::Vec2> at = tours::devGuiPoint(step.path);
        if (step.op != Op::Tap) return fail(step, "a developer control takes taps only");
        if (!at) {
            player_->waitFor(fmt::format("{}: not drawn", step.path));
            return Result::Wait;
        }
        return player_->tapAt(step.path, *at) ? Result::Done : Result::Wait;
    }
    const tours::Found f = tours::find(step.path);
    if (!f.object) {
        player_->waitFor(fmt::format("{}: {}", step.path, f.miss));
        return Result::Wait;
    }
    bool queued = false;
    switch (step.op) {
        case Op::Tap: queued = player_->tap(step.path, f.root); break;
        case Op::Press:
            queued = player_->holdThenDrag(step.path, tours::framesOf(step.number), {0, 0}, 1, f.root);
            break;
        case Op::Drag:
            // Screen pixels with y down, as a person reads the screen.
            queued = player_->drag(step.path, {static_cast<float>(step.dx), static_cast<float>(-step.dy)}, 8, f.root);
            break;
        case Op::DragTo: {
            const tours::Found to = tours::find(step.path2);
            if (!to.object || !to.object->activeInHierarchy()) {
                player_->waitFor(fmt::format("{}: {}", step.path2, to.object ? "not shown" : to.miss));
                return Result::Wait;
            }
            const engine::widgets::PressPoint from = engine::widgets::pressPoint(*f.object);
            const engine::widgets::PressPoint target = engine::widgets::pressPoint(*to.object);
            queued = step.number > 0 ? player_->holdThenDrag(step.path, tours::framesOf(step.number),
                                                             target.screen - from.screen, 12, f.root)
                                     : player_->drag(step.path, target.screen - from.screen, 12, f.root);
            break;
        }
        case Op::Wheel: queued = player_->wheel(step.path, static_cast<float>(step.number), f.root); break;
        case Op::Pinch: {
            // Two fingers either side of the widget's point, spread or closed by the factor over a few frames.
            const engine::widgets::PressPoint p = engine::widgets::pressPoint(*f.object);
            if (p.reach != engine::widgets::Reach::Pressable) {
                player_->waitFor(fmt::format("{}: {}", step.path, engine::widgets::reachName(p.reach)));
                return Result::Wait;
            }
            engine::InputQueue& q = ownQueue_ ? *ownQueue_ : engine::inputQueue();
            constexpr float kApart = 60.0f;
            constexpr int kFrames = 10;
            ++pinchFrame_;
            const float t = static_cast<float>(std::min(pinchFrame_, kFrames)) / kFrames;
            const float half = kApart * (1.0f + (static_cast<float>(step.number) - 1.0f) * t);
            if (pinchFrame_ == 0) {
                q.touchDown(1, p.screen.x - half, p.screen.y);
                q.touchDown(2, p.screen.x + half, p.screen.y);
            } else if (pinchFrame_ <= kFrames) {
                q.touchMove(1, p.screen.x - half, p.screen.y);
                q.touchMove(2, p.screen.x + half, p.screen.y);
            } else {
                q.touchUp(1);
                q.touchUp(2);
                return Result::Done;
            }
            return Result::Wait;
        }
        default: break;
    }
    return queued ? Result::Done : Result::Wait;
}

TourRunner::Result TourRunner::run(const Step& step) {
    switch (step.op) {
        case Op::Tap:
        case Op::Press:
        case Op::Drag:
        case Op::DragTo:
        case Op::Pinch:
        case Op::Wheel: return gesture(step);
        case Op::Type: player_->type(engine::text::toUtf16(step.path)); return Result::Done;
        case Op::Key: {
            const std::optional<engine::Key> key = tours::keyNamed(step.path);
            if (!key) return fail(step, fmt::format("no key named {}", step.path));
            player_->key(*key);
            return Result::Done;
        }
        case Op::WaitShown: return waitShown(step, true);
        case Op::WaitGone: return waitShown(step, false);
        case Op::WaitScreen: {
            // The screen up and its page's slide over, for some frames in a row.
            const bool up = tours::shownNow(step.path) &&
                            (!UI_MainBottom::ExistAndVisible() || UI_MainBottom::Inst()->isEventAnimeDone());
            if (held(up)) return Result::Done;
            player_->waitFor(fmt::format("the screen {}", step.path));
            return Result::Wait;
        }
        case Op::WaitSettled:
            if (held(tours::settledNow())) return Result::Done;
            player_->waitFor("the shown screens to settle (a tween or a slide runs)");
            return Result::Wait;
        case Op::WaitLog: return waitLog(step, true);
        case Op::ExpectLog: return waitLog(step, false);
        case Op::Capture: {
            // What the capture shows must sit in its place: the shown widgets are read, not the picture.
            std::string faults = tours::layoutFaults();
            // A tutorial's arrow shown on a step with a target points at it: its tip lies on the target.
            for (const UI_NoviceTeaching::TArrowOnTarget& a : UI_NoviceTeaching::ArrowsOnTarget())
                if (!a.On())
                    faults +=
                        fmt::format("{}tutorial {} step {}: {}'s tip ({}, {}) is off its target {}",
                                    faults.empty() ? "" : "; ", UI_NoviceTeaching::mCurrentData.id,
                                    UI_NoviceTeaching::mCurrentSubStep, a.arrow, a.tip.x, a.tip.y,
                                    a.found ? fmt::format("(x {} to {}, y {} to {})", a.left, a.right, a.bottom, a.top)
                                            : std::string("(not found)"));
            if (!faults.empty()) {
                const char* survey = std::getenv("GAME_TOUR_LAYOUT_LOG");
                if (!survey) return fail(step, "layout: " + faults);
                if (FILE* f = std::fopen(survey, "a")) {
                    fmt::print(f, "tour {}: {}:{}: {}\n", mFlow->name, step.file, step.line, faults);
                    std::fclose(f);
                }
            }
            capture(step.path);
            return Result::Done;
        }
        case Op::ExpectShown:
            if (tours::shownNow(step.path)) return Result::Done;
            return fail(step, fmt::format("{}: {}", step.path, tours::find(step.path).miss));
        case Op::ExpectText:
        case Op::WaitText: {
            const tours::Found f = tours::find(step.path);
            const auto* label = f.object ? f.object->getComponent<engine::Label>() : nullptr;
            std::string why = f.object ? "no label there" : f.miss;
            if (label) {
                const std::string text = engine::text::toUtf8(label->text());
                const std::string plain = engine::text::toUtf8(label->strippedText());
                if (text == step.path2 || plain == step.path2) return Result::Done;
                why = fmt::format("the label shows \"{}\"", plain);
            }
            if (step.op == Op::ExpectText) return fail(step, why);
            player_->waitFor(fmt::format("{}: {}", step.path, why));
            return Result::Wait;
        }
        case Op::ExpectSent:
            if (tours::SentRecord::Sent(step.main, step.sub)) return Result::Done;
            return fail(step, fmt::format("no request {},{} was sent", step.main, step.sub));
        case Op::Answer: {
            UI_MsgBox* box = UI_MsgBox::ExistAndVisible() ? UI_MsgBox::Inst() : nullptr;
            if (!box || !box->IsLoaded()) {
                player_->waitFor("a message box");
                return Result::Wait;
            }
            std::string button = step.number != 0 ? "UI_MsgBox/TweenParent/B_Right" : "UI_MsgBox/TweenParent/B_Left";
            if (step.number != 0) {
                const engine::SceneObject* one =
                    engine::widgets::findPath("UI_MsgBox/TweenParent/B_Third", &box->object());
                if (one && one->activeInHierarchy()) button = "UI_MsgBox/TweenParent/B_Third";
            }
            return player_->tap(button, &box->object()) ? Result::Done : Result::Wait;
        }
        case Op::If:
            if (tours::shownNow(step.path) != step.gone) {
                stack_.push_back({&step.body});
            } else {
                advance();
            }
            return Result::Done;
        case Op::Repeat: stack_.push_back({&step.body, 0, static_cast<int>(step.number)}); return Result::Done;
        case Op::While:
            if (tours::shownNow(step.path) != step.gone) {
                stack_.push_back({&step.body, 0, 1, &step});
            } else {
                advance();
            }
            return Result::Done;
    }
    return Result::Done;
}

}  // namespace client
