#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

namespace render {
class ParticlePhase;
}

enum class ParticleShape : std::uint8_t { Point, Circle };

template <>
struct FieldEnum<ParticleShape> {
    static std::span<const EnumName> names();
};

// What getParticles hands out: the world position, the seconds left to live and the size (in world units).
struct ParticleState {
    Vec3 position;
    float remainingLifetime = 0.0f;
    float size = 0.0f;
};

// A headless, deterministic particle emitter. Authored fields: "duration", "loop", "playOnAwake", "startDelay",
// "startLifetime", "startSpeed", "startSize", "rate", "bursts" ([[time, count], ...]), "maxParticles", "shape"
// ("point" or "circle"), "radius", "simulationSpeed", "seed".
//
// Particles live in world space: each starts at the system's position plus an offset drawn from the system's own
// generator (seeded by seed and the play count, so a replay of the same play is the same), moves at startSpeed
// along the system's local +y and dies at startLifetime. Offsets, speed and size are in the system's own units:
// its world scale at emission scales them (the size by the mean of the x and y scales). Particles emitted in a
// step start at age 0 at the end of that step. A stopped system emits nothing but its live particles keep ageing; a
// paused one is frozen. The operations that take `withChildren` act on every particle system of the subtree, this one
// first.
class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem, Component)

public:
    ParticleSystem() = default;
    // Copies the authored fields and the run-time multipliers; the copy starts stopped and empty.
    ParticleSystem(const ParticleSystem& other);

    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    float rate = 10.0f;
    std::vector<Vec2> bursts;  // (time, count)
    int maxParticles = 1000;
    ParticleShape shape = ParticleShape::Point;
    float radius = 1.0f;
    float simulationSpeed = 1.0f;
    std::uint32_t seed = 0;
    // Scales startSize for particles emitted from now on.
    float startSizeMultiplier = 1.0f;

    void play(bool withChildren = true);
    void pause(bool withChildren = true);
    // Ends emission; with `clear` the live particles go as well.
    void stop(bool withChildren = true, bool clear = false);
    void clear(bool withChildren = true);
    // Time 0 of a new play, with the particles cleared.
    void restart(bool withChildren = true);
    // Back to the state of a new system (stopped, no particles, no play yet), keeping its particle storage; for a
    // copy that is handed out again and must play as a new one would, draws included.
    void rewind();
    // Emits `count` particles at once (bounded by maxParticles), whatever the state.
    void emit(int count);

    // From play until emission has ended and no particle is alive; a looping system until stop.
    bool isPlaying(bool withChildren = true) const;
    bool isPaused(bool withChildren = true) const;
    // Neither playing nor paused (its own live particles may still be fading out).
    bool isStopped(bool withChildren = true) const;
    // Seconds into the current cycle, after the start delay.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Writes up to out.size() particles in emission order; returns the number written.
    std::size_t getParticles(std::span<ParticleState> out) const;

    // One step of `delta` seconds of scaled time (simulationSpeed applies on top). The particle phase calls it.
    void advance(float delta);

protected:
    void awake() override;
    void onEnable() override;
    void onDestroy() override;

private:
    friend class render::ParticlePhase;
    enum class State : std::uint8_t { Stopped, Playing, Paused };
    struct Particle {
        Vec3 start;
        Vec3 velocity;
        float age = 0.0f;
        float lifetime = 0.0f;
        float size = 0.0f;
    };

    // Calls f on this system first, then on the others of the subtree (inactive ones included) when withChildren,
    // in pre-order and component order.
    template <class F>
    void forSubtree(bool withChildren, F&& f) const;
    void playSelf();
    void emitOne();
    // Rate and bursts over [from, to) of one cycle; `last` closes the interval (the final segment of a
    // non-looping system).
    void emitBetween(float from, float to, bool last);
    // The most particles a play of this system has alive at once, from its rate, bursts and lifetime, at most
    // maxParticles: the room its storage takes when it fills.
    std::size_t peakParticles() const;

    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float rateCarry_ = 0.0f;
    std::uint32_t playCount_ = 0;
    Random random_;
    std::vector<Particle> particles_;
};

// Draws a particle system of its object. Headless: the state a backend would read. Authored fields:
// "sortingOrder", and "material", which names a Material asset that becomes the shared material: its texture is
// each particle's picture (without one a particle is a plain square of the tint).
class ParticleRenderer : public Renderer {
    ENGINE_COMPONENT(ParticleRenderer, Renderer)

public:
    // The live particles of the system on the same object, as camera-facing quads of their size.
    void draw(render::DrawContext& context) const override;
    // Takes up the authored material.
    void fieldsChanged();

private:
    AssetRef<render::Material> materialAsset_;
};

namespace render {

// The particle phase: the systems that advance right after the animators and clip players. A system joins when
// it awakes; each frame advances it while it is enabled, active in the hierarchy and not marked for destruction,
// by (execution order, creation order). One that joins during the phase is taken up next frame.
class ParticlePhase {
public:
    void add(ParticleSystem& system);
    void run(float delta);
    std::size_t size() const { return entries_.size() + incoming_.size(); }
    void clear();

    // Particle storage of destroyed systems, handed to systems that start emitting: effects made and destroyed all
    // battle long reuse grown buffers instead of growing their own.
    std::vector<ParticleSystem::Particle> takeStorage();
    void giveStorage(std::vector<ParticleSystem::Particle>&& storage);

private:
    std::vector<scene::PhaseEntry> entries_;
    std::vector<scene::PhaseEntry> incoming_;
    std::vector<scene::PhaseEntry> scratch_;
    std::vector<std::vector<ParticleSystem::Particle>> spare_;
};

// The running engine's particle phase; defined by the runtime.
ParticlePhase& particlePhase();

}  // namespace render

}  // namespace engine
