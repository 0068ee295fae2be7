/*
 * Simulates parameter-driven pendulums and switches between alternative parts of a Model, both set
 * up from JSON. Physics::apply reads input parameters, advances each pendulum in fixed sub-steps
 * and writes its angle back to output parameters. Pose::apply picks one part of each group, raises
 * its opacity over time and lowers the rest to match. Both keep the clock value of their previous
 * call, so their first call sets a starting state and later calls work from the time between.
 */
#include "engine/l2d/Physics.h"

#include "engine/l2d/JsonRead.h"
#include "engine/l2d/Runtime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::l2d {

namespace physics_file {

using json::Json;

// Degrees in one radian: multiply to get degrees, divide to get radians.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

float positive(const Json& object, const std::string& path, std::string_view key, float fallback) {
    const float v = json::numberMember(object, path, key, fallback);
    // Length and mass are divisors in Physics::apply, so zero is refused too; the negated test
    // also catches NaN.
    if (!(v > 0.0f)) json::fail(json::at(path, key), "must be positive");
    return v;
}

}  // namespace physics_file

std::unique_ptr<Physics> Physics::load(std::span<const std::uint8_t> bytes) {
    using json::Json;
    const Json doc = json::parse(bytes, "l2d-physics/1");
    auto p = std::make_unique<Physics>();
    const Json& hair = json::arrayMember(doc, "", "hair", Limits::kMaxCurves);
    for (std::size_t i = 0; i < hair.size(); ++i) {
        const std::string path = json::at("hair", i);
        const Json& h = hair[i];
        Pendulum pendulum;
        pendulum.length = physics_file::positive(h, path, "length", 1.0f);
        pendulum.mass = physics_file::positive(h, path, "mass", 1.0f);
        pendulum.damping = json::numberMember(h, path, "damping", 0.0f);
        if (pendulum.damping < 0.0f) json::fail(json::at(path, "damping"), "negative");
        // Reads either list of the current pendulum. Outputs accept only "angle", since the angle
        // is what a pendulum produces, while inputs may also move the anchor with "x".
        auto links = [&](std::string_view key, bool outputs) {
            std::vector<Link> out;
            const std::string lp = json::at(path, key);
            const Json& list = json::arrayMember(h, path, key, Limits::kMaxCurves);
            for (std::size_t k = 0; k < list.size(); ++k) {
                const std::string ip = json::at(lp, k);
                Link link;
                link.id = json::string(json::member(list[k], ip, "id"), json::at(ip, "id"));
                const std::string type = json::string(json::member(list[k], ip, "type"), json::at(ip, "type"));
                if (outputs ? type != "angle" : (type != "x" && type != "angle")) {
                    json::fail(json::at(ip, "type"), outputs ? "expected \"angle\"" : "expected \"x\" or \"angle\"");
                }
                link.angle = type == "angle";
                link.scale = json::numberMember(list[k], ip, "scale", 1.0f);
                link.weight = json::numberMember(list[k], ip, "weight", 1.0f);
                out.push_back(std::move(link));
            }
            return out;
        };
        pendulum.inputs = links("inputs", false);
        pendulum.outputs = links("outputs", true);
        p->pendulums_.push_back(std::move(pendulum));
    }
    return p;
}

std::unique_ptr<Physics> Physics::load(std::string_view text) { return load(json::textBytes(text)); }

void Physics::apply(Model& model) {
    const std::int64_t now = userTimeMSec();
    // Sums the weighted inputs by kind and turns the tilt into radians: a value of 30 at scale 1
    // and weight 0.5 adds 15 degrees, about 0.262 radians.
    auto inputs = [&model](const Pendulum& p, float& anchor, float& tilt) {
        anchor = 0.0f;
        tilt = 0.0f;
        for (const Link& in : p.inputs) {
            const float v = model.param(in.id) * in.scale * in.weight;
            (in.angle ? tilt : anchor) += v;
        }
        tilt /= physics_file::kDegrees;
    };
    if (!started_) {
        started_ = true;
        last_ = now;
        for (Pendulum& p : pendulums_) {
            float tilt = 0.0f;
            inputs(p, p.anchor, tilt);
            // Starting at the tilt makes sin(theta - tilt) zero, so gravity does not swing the
            // pendulum when the figure first appears.
            p.theta = tilt;
            p.omega = 0.0f;
            p.anchorVelocity = 0.0f;
        }
        return;
    }
    const float elapsed = std::clamp(static_cast<float>(now - last_), 0.0f, kMaxElapsedMs);
    last_ = now;
    remainder_ += elapsed;
    // Calls 40 ms apart run 2, 2 and then 3 sub-steps, as the remainder grows from 6.7 to 13.3 ms
    // and then completes another one. The remainder is shared, so the pendulums stay in step with
    // one another.
    const int steps = static_cast<int>(remainder_ / kStepMs);
    remainder_ -= static_cast<float>(steps) * kStepMs;
    const float dt = kStepMs / 1000.0f;
    for (Pendulum& p : pendulums_) {
        float anchor = 0.0f;
        float tilt = 0.0f;
        inputs(p, anchor, tilt);
        // Without a sub-step p.anchor stays behind, and the missed movement is made up in the next
        // call that has one.
        if (steps > 0) {
            // The anchor travels evenly over the sub-steps to where the inputs put it now.
            const float move = (anchor - p.anchor) / static_cast<float>(steps);
            for (int s = 0; s < steps; ++s) {
                const float velocity = move / dt;
                // The velocity is the same in each sub-step of a call, so the anchor accelerates
                // only in the first. A movement of 10 over two sub-steps, starting at rest, gives
                // velocity 300 and acceleration 18000, then 0.
                const float accel = (velocity - p.anchorVelocity) / dt;
                p.anchorVelocity = velocity;
                p.anchor += move;
                const float alpha = -(kGravity / p.length) * std::sin(p.theta - tilt) -
                                    (accel / p.length) * std::cos(p.theta) - (p.damping / p.mass) * p.omega;
                p.omega += alpha * dt;
                p.theta += p.omega * dt;
            }
        }
        // Inputs at the ends of their ranges can drive a stiff pendulum past float range; it restarts at rest.
        if (!std::isfinite(p.theta) || !std::isfinite(p.omega)) {
            p.theta = tilt;
            p.omega = 0.0f;
        }
        const float degrees = p.theta * physics_file::kDegrees;
        // Written even when no sub-step ran, so the outputs receive the current angle on each call
        // after the first.
        for (const Link& out : p.outputs) model.setParam(out.id, degrees * out.scale, out.weight);
    }
}

float Physics::angleDegrees(std::size_t pendulum) const {
    return pendulum < pendulums_.size() ? pendulums_[pendulum].theta * physics_file::kDegrees : 0.0f;
}

std::unique_ptr<Pose> Pose::load(std::span<const std::uint8_t> bytes) {
    using json::Json;
    const Json doc = json::parse(bytes, "l2d-pose/1");
    auto pose = std::make_unique<Pose>();
    pose->fadeIn_ = json::millis(doc, "", "fade_in", 0.0f);
    const Json& groups = json::arrayMember(doc, "", "groups", Limits::kMaxParts);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::string gp = json::at("groups", g);
        const Json& group = json::array(groups[g], gp, Limits::kMaxParts);
        std::vector<Member> members;
        for (std::size_t i = 0; i < group.size(); ++i) {
            const std::string mp = json::at(gp, i);
            Member m;
            m.id = json::string(json::member(group[i], mp, "id"), json::at(mp, "id"));
            m.visibleParam = "VISIBLE:" + m.id;
            if (const Json* links = json::optional(group[i], "link")) {
                const std::string lp = json::at(mp, "link");
                // Called for its check only: the links must be an array within the part limit.
                json::array(*links, lp, Limits::kMaxParts);
                for (std::size_t k = 0; k < links->size(); ++k)
                    m.links.push_back(json::string((*links)[k], json::at(lp, k)));
            }
            members.push_back(std::move(m));
        }
        // Pose::apply indexes a group without checking its size, so empty ones are left out here.
        if (!members.empty()) pose->groups_.push_back(std::move(members));
    }
    return pose;
}

std::unique_ptr<Pose> Pose::load(std::string_view text) { return load(json::textBytes(text)); }

void Pose::apply(Model& model) {
    const std::int64_t now = userTimeMSec();
    const bool first = !started_;
    const float elapsed = first ? 0.0f : std::max(0.0f, static_cast<float>(now - last_));
    started_ = true;
    last_ = now;
    for (const std::vector<Member>& group : groups_) {
        // The first member whose parameter is at least 0.5 wins; when none qualifies, index 0
        // stays chosen, so a group has one choice in any case.
        std::size_t visible = 0;
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (model.param(group[i].visibleParam) >= 0.5f) {
                visible = i;
                break;
            }
        }
        const int shown = model.partIndex(group[visible].id);
        // Stays 1 when the model lacks the chosen part, which brings the other members down to 0.
        float opacity = 1.0f;
        if (shown >= 0) {
            // The fade continues from the opacity held by the model: with a 500 ms fade, 50 ms
            // adds 0.1. The first call skips the fade and shows the part at once.
            if (!first && fadeIn_ > 0.0f) opacity = std::min(1.0f, model.partOpacityAt(shown) + elapsed / fadeIn_);
            model.setPartOpacityAt(shown, opacity);
        }
        for (std::size_t i = 0; i < group.size(); ++i) {
            const int part = model.partIndex(group[i].id);
            if (part < 0) continue;
            // The minimum can only lower a part. With the shown part at 0.25 the others are held
            // to 0.75, and one already at 0.5 stays there.
            if (i != visible) model.setPartOpacityAt(part, std::min(model.partOpacityAt(part), 1.0f - opacity));
            // Read after the change above, so linked parts follow the opacity of this update.
            const float own = model.partOpacityAt(part);
            for (const std::string& link : group[i].links) model.setPartOpacity(link, own);
        }
    }
}

}  // namespace engine::l2d
