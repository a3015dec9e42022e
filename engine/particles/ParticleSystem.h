#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

namespace engine {

class Node;
class Sprite;

// Emits particles from its node and draws each as an image (a sprite of an atlas) on a pooled
// child node named "Particle". Particles live in the node's local space (y up, origin at the
// node's pivot): they start on the emitter shape, fly at their start speed in a direction
// within the spread, fall by gravity, turn, and change size and colour over their life. A cycle
// lasts `duration` seconds and repeats when looping; bursts fire at their time in each cycle,
// and the rate adds particles evenly.
class ParticleSystem : public Component {
  public:
    // Where particles start.
    enum class Shape { Point, Circle, Rect };
    // A number drawn uniformly from [min, max] for each particle.
    struct Range {
        float min = 0;
        float max = 0;
    };
    // Particles emitted at once at a time of each cycle.
    struct Burst {
        float time = 0;
        Range count;
    };
    // Everything that shapes the effect.
    struct Settings {
        float duration = 5;
        bool loop = true;
        bool playOnAwake = true;
        // Advances by unscaled time.
        bool unscaledTime = false;
        int maxParticles = 100;
        // Particles per second.
        float rate = 10;
        std::vector<Burst> bursts;
        Shape shape = Shape::Point;
        // Circle radius, and whether circle particles fly outwards from the centre.
        float radius = 0;
        bool radial = true;
        // Rectangle shape size, centred on the pivot.
        Vec2 rectSize{0, 0};
        // Seconds a particle lives.
        Range lifetime{1, 1};
        // Pixels per second.
        Range speed{100, 100};
        // Degrees counter-clockwise from the +x axis (90 = up), and the width of the cone.
        float direction = 90;
        float spread = 0;
        // Pixels per second squared, pulling down.
        float gravity = 0;
        // Edge length in pixels at birth.
        Range size{20, 20};
        // Size factor over life (life 0..1 -> factor), linear between keys; empty keeps 1.
        std::vector<std::pair<float, float>> sizeOverLife;
        Color startColor{1, 1, 1, 1};
        // Colour factor over life (life 0..1 -> colour), linear between keys; empty keeps white.
        std::vector<std::pair<float, Color>> colorOverLife;
        // Degrees at birth and degrees per second.
        Range rotation{0, 0};
        Range rotationSpeed{0, 0};
        std::string atlas;
        std::string sprite;
    };

    const char* TypeName() const override { return "ParticleSystem"; }

    Settings& GetSettings() { return settings; }
    const Settings& GetSettings() const { return settings; }

    // Starts a cycle from its beginning (particles alive stay).
    void Play();
    // Stops emitting; living particles play out unless `clear`.
    void Stop(bool clear = false);
    // Removes every living particle.
    void Clear();
    // Emits `count` particles now (within the maximum).
    void Emit(int count);
    // True while emitting.
    bool IsPlaying() const { return playing; }
    // True while emitting or while particles live.
    bool IsAlive() const { return playing || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    // Seconds into the current cycle.
    float CycleTime() const { return cycleTime; }

    // Advances the effect by `dt` seconds (Update calls it with the frame time).
    void Simulate(float dt);

    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        float rotationSpeed = 0;
        WeakHandle<Node> node;
    };

    void Spawn();
    void Show(Particle& p);
    // A pooled particle node, made when the pool is empty.
    Node* TakeNode();
    void ReturnNode(const WeakHandle<Node>& node);
    float SizeFactor(float life) const;
    Color ColorFactor(float life) const;
    static float Draw(const Range& r);

    Settings settings;
    std::vector<Particle> particles;
    std::vector<WeakHandle<Node>> pool;
    std::vector<bool> burstFired;
    std::shared_ptr<Sprite> sprite;
    bool spriteLooked = false;
    bool playing = false;
    float cycleTime = 0;
    float rateCarry = 0;
};

}  // namespace engine
