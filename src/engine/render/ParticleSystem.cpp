#include "engine/render/ParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

namespace engine {

namespace {

constexpr EnumName kShapeNames[] = {{"point", 0}, {"circle", 1}};

// A bound on the cycles one step may run through, whatever the delta and the duration.
constexpr int kMaxCyclesPerStep = 64;

bool finite(float v) { return std::isfinite(v); }

}  // namespace

std::span<const EnumName> FieldEnum<ParticleShape>::names() { return kShapeNames; }

ENGINE_FIELDS(ParticleSystem, duration, loop, playOnAwake, startDelay, startLifetime, startSpeed, startSize, rate,
              bursts, maxParticles, shape, radius, simulationSpeed, seed)

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      duration(other.duration),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      startDelay(other.startDelay),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      rate(other.rate),
      bursts(other.bursts),
      maxParticles(other.maxParticles),
      shape(other.shape),
      radius(other.radius),
      simulationSpeed(other.simulationSpeed),
      seed(other.seed),
      startSizeMultiplier(other.startSizeMultiplier) {}

namespace {

template <class F>
void eachSystemBelow(const SceneObject& o, const ParticleSystem* skip, F& f) {
    for (Component* c : o.components())
        if (auto* p = detail::componentAs<ParticleSystem>(c); p && p != skip) f(*p);
    for (const SceneObject* child : o.children()) eachSystemBelow(*child, skip, f);
}

}  // namespace

template <class F>
void ParticleSystem::forSubtree(bool withChildren, F&& f) const {
    auto* self = const_cast<ParticleSystem*>(this);  // the scene hands out mutable components either way
    f(*self);
    // This one first, also when the object carries several systems.
    if (withChildren && attached()) eachSystemBelow(object(), self, f);
}

void ParticleSystem::playSelf() {
    if (state_ == State::Playing) return;
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    // A new play: a fresh cycle and the generator of this play.
    ++playCount_;
    random_.seed((static_cast<std::uint64_t>(seed) << 32) | playCount_);
    state_ = State::Playing;
    emitting_ = true;
    time_ = 0.0f;
    delayLeft_ = finite(startDelay) ? std::max(0.0f, startDelay) : 0.0f;
    rateCarry_ = 0.0f;
}

void ParticleSystem::play(bool withChildren) {
    forSubtree(withChildren, [](ParticleSystem& p) { p.playSelf(); });
}

void ParticleSystem::pause(bool withChildren) {
    forSubtree(withChildren, [](ParticleSystem& p) {
        if (p.state_ == State::Playing) p.state_ = State::Paused;
    });
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
    forSubtree(withChildren, [clearParticles](ParticleSystem& p) {
        p.state_ = State::Stopped;
        p.emitting_ = false;
        if (clearParticles) p.particles_.clear();
    });
}

void ParticleSystem::clear(bool withChildren) {
    forSubtree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::restart(bool withChildren) {
    forSubtree(withChildren, [](ParticleSystem& p) {
        p.particles_.clear();
        p.state_ = State::Stopped;
        p.playSelf();
    });
}

void ParticleSystem::rewind() {
    particles_.clear();
    state_ = State::Stopped;
    emitting_ = false;
    time_ = 0.0f;
    delayLeft_ = 0.0f;
    rateCarry_ = 0.0f;
    playCount_ = 0;
    random_.seed(0);
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) emitOne();
}

bool ParticleSystem::isPlaying(bool withChildren) const {
    bool any = false;
    forSubtree(withChildren, [&any](const ParticleSystem& p) { any = any || p.state_ == State::Playing; });
    return any;
}

bool ParticleSystem::isPaused(bool withChildren) const {
    bool any = false;
    forSubtree(withChildren, [&any](const ParticleSystem& p) { any = any || p.state_ == State::Paused; });
    return any;
}

bool ParticleSystem::isStopped(bool withChildren) const {
    bool all = true;
    forSubtree(withChildren, [&all](const ParticleSystem& p) { all = all && p.state_ == State::Stopped; });
    return all;
}

std::size_t ParticleSystem::getParticles(std::span<ParticleState> out) const {
    const std::size_t n = std::min(out.size(), particles_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Particle& p = particles_[i];
        out[i] = {p.start + p.velocity * p.age, p.lifetime - p.age, p.size};
    }
    return n;
}

void ParticleSystem::emitOne() {
    Vec3 offset;
    if (shape == ParticleShape::Circle) {
        // Uniform over the disc: the square root keeps the centre from crowding.
        const float angle = random_.value() * 2.0f * std::numbers::pi_v<float>;
        const float r = (finite(radius) ? std::max(0.0f, radius) : 0.0f) * std::sqrt(random_.value());
        offset = {r * std::cos(angle), r * std::sin(angle), 0.0f};
    }
    Particle p;
    p.lifetime = finite(startLifetime) ? startLifetime : 0.0f;
    p.size = startSize * startSizeMultiplier;
    if (attached()) {
        // Sizes and speeds are in the system's own units, as its offsets are: an effect under a scaled hierarchy
        // (the UI root's, where the battle field stands) keeps its look instead of filling the screen.
        const Transform& t = transform();
        const Vec3 scale = t.lossyScale();
        p.size *= (std::abs(scale.x) + std::abs(scale.y)) * 0.5f;
        p.start = t.transformPoint(offset);
        p.velocity = t.transformVector(Vec3{0.0f, startSpeed, 0.0f});
    } else {
        p.start = offset;
        p.velocity = Vec3{0.0f, startSpeed, 0.0f};
    }
    if (!(p.lifetime > 0.0f)) return;
    if (particles_.capacity() == 0 && attached()) particles_ = render::particlePhase().takeStorage();
    if (particles_.size() == particles_.capacity()) {
        // Room for the most this system's play keeps alive at once, taken in one step instead of the doublings up
        // to it: an effect copy that is reused keeps the room, and a later play of it allocates nothing.
        const std::size_t peak = peakParticles();
        if (peak > particles_.capacity()) particles_.reserve(peak);
    }
    particles_.push_back(p);
}

std::size_t ParticleSystem::peakParticles() const {
    const float life = finite(startLifetime) ? std::max(0.0f, startLifetime) : 0.0f;
    double peak = 1.0;
    if (finite(rate) && rate > 0.0f) peak += std::ceil(static_cast<double>(rate) * life);
    double burst = 0.0;
    for (const Vec2& b : bursts)
        if (finite(b.y) && b.y > 0.0f) burst += b.y;
    // A looping play's bursts come again each duration, and those of earlier loops may still be alive.
    const double loops = loop && finite(duration) && duration > 0.0f ? std::ceil(life / duration) + 1.0 : 1.0;
    peak += burst * loops;
    const double limit = static_cast<double>(std::max(maxParticles, 1));
    return static_cast<std::size_t>(std::min(peak, limit));
}

void ParticleSystem::emitBetween(float from, float to, bool last) {
    if (finite(rate) && rate > 0.0f) {
        rateCarry_ += rate * (to - from);
        const float whole = std::floor(rateCarry_);
        rateCarry_ -= whole;
        emit(static_cast<int>(std::min(whole, static_cast<float>(maxParticles))));
    }
    for (const Vec2& b : bursts) {
        if (!finite(b.y) || !(b.x >= from && (b.x < to || (last && b.x <= to)))) continue;
        emit(static_cast<int>(std::clamp(b.y, 0.0f, static_cast<float>(std::max(maxParticles, 0)))));
    }
}

void ParticleSystem::advance(float delta) {
    if (state_ == State::Paused) return;
    float dt = delta * simulationSpeed;
    if (!finite(dt) || dt < 0.0f) dt = 0.0f;

    // Age first: what is emitted in this step starts at age 0.
    for (Particle& p : particles_) p.age += dt;
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (state_ == State::Playing && emitting_) {
        float left = dt;
        if (delayLeft_ > 0.0f) {
            const float used = std::min(delayLeft_, left);
            delayLeft_ -= used;
            left -= used;
        }
        const float cycle = finite(duration) ? std::max(0.0f, duration) : 0.0f;
        for (int cycles = 0; delayLeft_ <= 0.0f && emitting_; ++cycles) {
            const float end = time_ + left;
            if (end < cycle) {
                emitBetween(time_, end, false);
                time_ = end;
                break;
            }
            // The cycle ends inside this step.
            emitBetween(time_, cycle, !loop);
            left = end - cycle;
            if (!loop) {
                time_ = cycle;
                emitting_ = false;
                break;
            }
            time_ = 0.0f;
            if (cycle <= 0.0f || cycles + 1 >= kMaxCyclesPerStep) break;
        }
    }
    // A finished non-looping play stops once its last particle is gone.
    if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::awake() {
    render::particlePhase().add(*this);
    // The room is taken where the system is made, not in the frame of its first emission.
    if (particles_.capacity() == 0) particles_ = render::particlePhase().takeStorage();
    if (const std::size_t peak = peakParticles(); peak > particles_.capacity()) particles_.reserve(peak);
}

void ParticleSystem::onEnable() {
    if (playOnAwake) restart(false);
}

void ParticleSystem::onDestroy() {
    if (particles_.capacity() > 0) render::particlePhase().giveStorage(std::move(particles_));
}

namespace render {

namespace {

bool before(const scene::PhaseEntry& a, const scene::PhaseEntry& b) {
    return a.order != b.order ? a.order < b.order : a.serial < b.serial;
}

}  // namespace

void ParticlePhase::add(ParticleSystem& s) {
    const ComponentType& type = s.componentType();
    incoming_.push_back({type.executionOrder(), s.creationSerial(), &s, &type, s.slotIndex(), s.generation()});
}

void ParticlePhase::run(float delta) {
    std::erase_if(entries_, [](const scene::PhaseEntry& e) { return !e.alive(); });
    if (!incoming_.empty()) {
        std::erase_if(incoming_, [](const scene::PhaseEntry& e) { return !e.alive(); });
        scene::mergeSorted(entries_, incoming_, scratch_, before);
    }
    for (const scene::PhaseEntry& e : entries_) {
        if (!e.alive()) continue;
        auto& s = static_cast<ParticleSystem&>(*e.component);
        if (!s.isActiveAndEnabled() || s.isMarkedForDestroy()) continue;
        try {
            s.advance(delta);
        } catch (const std::exception& ex) {
            logf(LogLevel::Error, e.type->name(), "particle step failed: {}", ex.what());
        }
    }
}

void ParticlePhase::clear() {
    entries_.clear();
    incoming_.clear();
}

namespace {
// Enough for the effects alive at once in a busy battle; more buffers than that are let go.
constexpr std::size_t kMaxSpareStorage = 256;
}  // namespace

std::vector<ParticleSystem::Particle> ParticlePhase::takeStorage() {
    if (spare_.empty()) return {};
    std::vector<ParticleSystem::Particle> storage = std::move(spare_.back());
    spare_.pop_back();
    return storage;
}

void ParticlePhase::giveStorage(std::vector<ParticleSystem::Particle>&& storage) {
    if (spare_.size() >= kMaxSpareStorage) return;
    storage.clear();
    spare_.push_back(std::move(storage));
}

}  // namespace render

}  // namespace engine
