/*
 * Loads keyframed motions and expressions from JSON and plays them through a queue that blends
 * them into a Model by weight. The load functions reject malformed input, so curve evaluation can
 * rely on non-empty, time-sorted keys. MotionQueue::start stamps a playable with the user clock
 * and begins the fade-out of what was running; MotionQueue::apply then drops ended entries and
 * applies the others. Position and weight are worked out from clock differences on each call, so
 * nothing accumulates between updates.
 */
#include "engine/l2d/Motion.h"

#include "engine/l2d/JsonRead.h"
#include "engine/l2d/Runtime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::l2d {

namespace motion_file {

using json::Json;

// Half a cosine wave from 0 to 1: 0.25 gives about 0.146 and 0.5 gives 0.5. weightOf relies on the
// clamp, since its progress passes 1 once a fade-in is over.
float ease(float x) { return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * std::clamp(x, 0.0f, 1.0f)); }

}  // namespace motion_file

std::shared_ptr<Motion> Motion::load(std::span<const std::uint8_t> bytes) {
    using json::Json;
    const Json doc = json::parse(bytes, "l2d-motion/1");
    auto m = std::make_shared<Motion>();
    m->fadeIn_ = json::millis(doc, "", "fade_in", 0.0f);
    m->fadeOut_ = json::millis(doc, "", "fade_out", 0.0f);
    const Json& curves = json::arrayMember(doc, "", "curves", Limits::kMaxCurves);
    // Latest key time over the curves, used as the duration when the file gives none.
    float last = 0.0f;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const std::string path = json::at("curves", i);
        const Json& c = curves[i];
        Curve curve;
        const std::string target = json::string(json::member(c, path, "target"), json::at(path, "target"));
        if (target != "param" && target != "part")
            json::fail(json::at(path, "target"), "expected \"param\" or \"part\"");
        curve.part = target == "part";
        curve.id = json::string(json::member(c, path, "id"), json::at(path, "id"));
        if (const Json* interp = json::optional(c, "interp")) {
            const std::string s = json::string(*interp, json::at(path, "interp"));
            if (s != "linear" && s != "step") json::fail(json::at(path, "interp"), "expected \"linear\" or \"step\"");
            curve.step = s == "step";
        }
        const std::string keysPath = json::at(path, "keys");
        const Json& keys = json::arrayMember(c, path, "keys", Limits::kMaxCurveKeys);
        // valueAt reads the first and last key unchecked, so a curve needs at least one.
        if (keys.empty()) json::fail(keysPath, "no keys");
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const std::string kp = json::at(keysPath, k);
            const Json& key = json::array(keys[k], kp, 2);
            if (key.size() != 2) json::fail(kp, "expected [time, value]");
            const float t = json::number(key[0], json::at(kp, 0));
            if (t < 0.0f) json::fail(json::at(kp, 0), "negative time");
            // Equal times are allowed and make a jump; going back is refused because valueAt
            // searches the times as a sorted list.
            if (!curve.times.empty() && t < curve.times.back())
                json::fail(json::at(kp, 0), "time before the previous key");
            curve.times.push_back(t);
            curve.values.push_back(json::number(key[1], json::at(kp, 1)));
        }
        last = std::max(last, curve.times.back());
        m->curves_.push_back(std::move(curve));
    }
    m->duration_ = json::millis(doc, "", "duration", last);
    return m;
}

std::shared_ptr<Motion> Motion::load(std::string_view text) { return load(json::textBytes(text)); }

float Motion::Curve::valueAt(float t) const {
    // Holds the first value up to the first key. The negated test also sends a NaN time here
    // instead of into the search.
    if (!(t > times.front())) return values.front();
    if (t >= times.back()) return values.back();
    // Finds the first key later than t, so among keys with equal times the last one counts. With
    // times 0, 100, 100, 200 and values 0, 10, 20, 30, t = 100 gives i = 3 and the value 20, and t
    // = 150 gives 25.
    const std::size_t i = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    // times[i - 1] <= t < times[i]
    if (step) return values[i - 1];
    const float span = times[i] - times[i - 1];
    const float u = span > 0.0f ? (t - times[i - 1]) / span : 1.0f;
    return values[i - 1] + (values[i] - values[i - 1]) * u;
}

void Motion::apply(Model& model, float elapsedMs, float weight) const {
    for (const Curve& c : curves_) {
        const float v = c.valueAt(elapsedMs);
        if (c.part) {
            const int index = model.partIndex(c.id);
            if (index >= 0) {
                // Blends from the opacity the part has now, so curves and entries applied earlier
                // show through: from 1 towards 0 at weight 0.25 gives 0.75.
                const float cur = model.partOpacityAt(index);
                model.setPartOpacityAt(index, cur * (1.0f - weight) + v * weight);
            }
        } else {
            model.setParam(c.id, v, weight);
        }
    }
}

bool Motion::endsAt(float elapsedMs, bool loop) const { return !loop && elapsedMs >= duration_; }

std::shared_ptr<Expression> Expression::load(std::span<const std::uint8_t> bytes) {
    using json::Json;
    const Json doc = json::parse(bytes, "l2d-expression/1");
    auto e = std::make_shared<Expression>();
    e->fadeIn_ = json::millis(doc, "", "fade_in", 0.0f);
    e->fadeOut_ = json::millis(doc, "", "fade_out", 0.0f);
    const Json& params = json::arrayMember(doc, "", "params", Limits::kMaxCurves);
    for (std::size_t i = 0; i < params.size(); ++i) {
        const std::string path = json::at("params", i);
        Item item;
        item.id = json::string(json::member(params[i], path, "id"), json::at(path, "id"));
        item.value = json::number(json::member(params[i], path, "value"), json::at(path, "value"));
        std::string calc = "add";
        if (const Json* c = json::optional(params[i], "calc")) calc = json::string(*c, json::at(path, "calc"));
        if (calc == "add") {
            item.calc = Calc::Add;
        } else if (calc == "multiply") {
            item.calc = Calc::Multiply;
        } else if (calc == "set") {
            item.calc = Calc::Set;
        } else {
            json::fail(json::at(path, "calc"), "expected \"add\", \"multiply\" or \"set\"");
        }
        e->items_.push_back(std::move(item));
    }
    return e;
}

std::shared_ptr<Expression> Expression::load(std::string_view text) { return load(json::textBytes(text)); }

// The elapsed time is ignored: an expression is constant, and its fades arrive through the weight
// alone.
void Expression::apply(Model& model, float, float weight) const {
    for (const Item& item : items_) {
        switch (item.calc) {
            case Calc::Add: model.addParam(item.id, item.value, weight); break;
            case Calc::Multiply: model.multParam(item.id, item.value, weight); break;
            case Calc::Set: model.setParam(item.id, item.value, weight); break;
        }
    }
}

// A null playable still fades out the others and uses up a number; it is not queued, so its number
// reads finished at once.
MotionQueue::Entry MotionQueue::start(std::shared_ptr<const Playable> playable) {
    const std::int64_t now = userTimeMSec();
    for (Running& r : running_) {
        // An entry already fading keeps its end time; a second start must not prolong its fade.
        if (r.fadingOut) continue;
        r.fadingOut = true;
        // Rounded up to whole clock units, so 250.5 ms ends after 251. The progress can then begin
        // slightly above 1, which ease clamps.
        r.fadeEnd = now + static_cast<std::int64_t>(std::ceil(r.playable->fadeOutMs()));
    }
    Running r;
    r.no = ++last_;
    r.loop = playable && playable->loops();
    r.playable = std::move(playable);
    r.start = now;
    if (r.playable) running_.push_back(std::move(r));
    return last_;
}

// A motion that reaches its end while fading out ends there, even if the fade has time left.
bool MotionQueue::ended(const Running& r, std::int64_t now) const {
    if (r.fadingOut && now >= r.fadeEnd) return true;
    return r.playable->endsAt(static_cast<float>(now - r.start), r.loop);
}

// Multiplying the two eased parts keeps the weight continuous when an entry is replaced before its
// fade-in is done: the fade-out starts from the weight already reached.
float MotionQueue::weightOf(const Running& r, std::int64_t now) const {
    const float elapsed = static_cast<float>(now - r.start);
    const float fadeIn = r.playable->fadeInMs();
    const float in = fadeIn > 0.0f ? elapsed / fadeIn : 1.0f;
    float out = 1.0f;
    if (r.fadingOut) {
        const float fadeOut = r.playable->fadeOutMs();
        out = fadeOut > 0.0f ? static_cast<float>(r.fadeEnd - now) / fadeOut : 0.0f;
    }
    return motion_file::ease(in) * motion_file::ease(out);
}

bool MotionQueue::isFinished() const {
    const std::int64_t now = userTimeMSec();
    // An empty queue counts as finished.
    return std::all_of(running_.begin(), running_.end(), [&](const Running& r) { return ended(r, now); });
}

bool MotionQueue::isFinished(Entry entry) const {
    const std::int64_t now = userTimeMSec();
    for (const Running& r : running_) {
        if (r.no == entry) return ended(r, now);
    }
    return true;
}

float MotionQueue::weight(Entry entry) const {
    const std::int64_t now = userTimeMSec();
    for (const Running& r : running_) {
        // The ended test comes first because weightOf knows nothing of the duration and would
        // still give a weight past the end.
        if (r.no == entry) return ended(r, now) ? 0.0f : weightOf(r, now);
    }
    return 0.0f;
}

void MotionQueue::apply(Model& model) {
    const std::int64_t now = userTimeMSec();
    std::erase_if(running_, [&](const Running& r) { return ended(r, now); });
    for (const Running& r : running_) {
        float elapsed = static_cast<float>(now - r.start);
        if (r.loop) {
            const float d = r.playable->durationMs();
            // Wraps the time into one pass: 2500 ms of a 1000 ms loop plays at 500. A clock set
            // back before the start plays at 0, and a zero duration must not reach fmod, which
            // would give NaN.
            elapsed = d > 0.0f ? std::fmod(std::max(elapsed, 0.0f), d) : 0.0f;
        }
        // The weight uses the unwrapped time since the start, so a loop does not fade in again on
        // each pass.
        r.playable->apply(model, elapsed, weightOf(r, now));
    }
}

void MotionQueue::stopAll() { running_.clear(); }

}  // namespace engine::l2d
