#pragma once

#include "engine/l2d/Model.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::l2d {

// Damped pendulums driven by parameters (hair, cloth). Applied once per update by the caller, on the user clock.
//
// Each pendulum has an angle θ (radians, 0 hanging straight down) and an angular velocity ω. Its anchor moves
// sideways by the sum of its "x" inputs (param × scale × weight, canvas units) and tilts by the sum of its "angle"
// inputs (degrees). In each 1/60 s sub-step, with the anchor's acceleration a over that step:
//     α = −(g / length)·sin(θ − tilt) − (a / length)·cos θ − (damping / mass)·ω,   g = 9800
//     ω += α·dt;  θ += ω·dt   (semi-implicit Euler)
// Each output gets setParam(id, degrees(θ) × scale, weight).
class Physics {
public:
    static constexpr float kGravity = 9800.0f;
    static constexpr float kStepMs = 1000.0f / 60.0f;
    static constexpr float kMaxElapsedMs = 100.0f;

    static std::unique_ptr<Physics> load(std::span<const std::uint8_t> bytes);
    static std::unique_ptr<Physics> load(std::string_view text);

    // The first call only takes the inputs as the state at rest; later calls integrate the user-clock time since
    // the previous call (capped at 100 ms; backwards counts as 0) in whole sub-steps and keep the remainder.
    void apply(Model& model);

    // The current angle of a pendulum in degrees, for tests.
    float angleDegrees(std::size_t pendulum) const;

private:
    struct Link {
        std::string id;
        bool angle = false;
        float scale = 1.0f;
        float weight = 1.0f;
    };
    struct Pendulum {
        float length = 1.0f;
        float damping = 0.0f;
        float mass = 1.0f;
        std::vector<Link> inputs;
        std::vector<Link> outputs;
        float theta = 0.0f;
        float omega = 0.0f;
        float anchor = 0.0f;
        float anchorVelocity = 0.0f;
    };
    std::vector<Pendulum> pendulums_;
    bool started_ = false;
    std::int64_t last_ = 0;
    float remainder_ = 0.0f;
};

// Groups of parts of which one is shown at a time, chosen by the "VISIBLE:<part id>" parameters.
class Pose {
public:
    static std::unique_ptr<Pose> load(std::span<const std::uint8_t> bytes);
    static std::unique_ptr<Pose> load(std::string_view text);

    void apply(Model& model);

private:
    struct Member {
        std::string id;
        std::string visibleParam;  // "VISIBLE:" + id
        std::vector<std::string> links;
    };
    std::vector<std::vector<Member>> groups_;
    float fadeIn_ = 0.0f;
    bool started_ = false;
    std::int64_t last_ = 0;
};

}  // namespace engine::l2d
