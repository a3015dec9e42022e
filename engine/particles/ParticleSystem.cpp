/*
 * Emits, moves and draws short-lived image particles for a node. Each frame ages and moves the
 * living particles, sends finished ones' nodes back to a pool, redraws the rest, then walks the
 * emission clock, where the rate and the bursts spawn new ones. Spawning draws random start values
 * and takes a pooled child node, or makes one when none is left. Particles and pool hold nodes by
 * weak handle, so a node destroyed elsewhere is dropped, not reused. Emission needs a Play first,
 * which resets the clock and sizes the burst flags.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/AtlasRegistry.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

namespace engine {

MIMBREL_REGISTER_COMPONENT(ParticleSystem)

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;
// A ceiling on particles, whatever a layout asks for.
constexpr int kParticleLimit = 2000;

// Reads a number or [min, max] (a reversed pair is put in order).
ParticleSystem::Range ReadRange(const nlohmann::json& f, const char* key, ParticleSystem::Range def,
                                const std::string& source) {
    // An absent key keeps the default silently, a malformed one logs and keeps it. A single number
    // 7 becomes {7, 7}, and [5, 2] becomes {2, 5}.
    auto it = f.find(key);
    if (it == f.end()) return def;
    if (it->is_number()) return {it->get<float>(), it->get<float>()};
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        const float a = (*it)[0].get<float>(), b = (*it)[1].get<float>();
        return {std::min(a, b), std::max(a, b)};
    }
    Log::WarningF("{}: particle value '{}' should be a number or [min, max]", source, key);
    return def;
}

// Interpolates between keys, which must be sorted by their first value. Before the first key and
// after the last, the end value holds. With keys (0, 1) and (0.5, 3), t = 0.25 lies halfway and a
// linear lerp gives 2.
template <typename T, typename Lerp>
T Evaluate(const std::vector<std::pair<float, T>>& keys, float t, T def, Lerp lerp) {
    if (keys.empty()) return def;
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].first) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            // All earlier keys lie below t here, so two keys at the same time make a jump: t equal
            // to that time gets the first one's value, and any later t continues from the second.
            const float span = b.first - a.first;
            return lerp(a.second, b.second, span > 0 ? (t - a.first) / span : 1.0f);
        }
    return keys.back().second;
}

}  // namespace

float ParticleSystem::Draw(const Range& r) {
    // An equal or reversed range yields min without using up a random number.
    return r.min >= r.max ? r.min : Random::Range(r.min, r.max);
}

void ParticleSystem::Play() {
    playing = true;
    cycleTime = 0;
    rateCarry = 0;
    // Simulate indexes these flags by burst, so if the burst list grows through GetSettings, Play
    // has to run before the next Simulate.
    burstFired.assign(settings.bursts.size(), false);
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    // Nodes must go back to the pool before the list is emptied, since the particles hold the
    // handles to them.
    for (auto& p : particles) ReturnNode(p.node);
    particles.clear();
}

void ParticleSystem::Emit(int count) {
    // The limit is applied again because GetSettings allows changes that bypass Configure. With a
    // maximum of 100 and 95 alive, a count of 10 spawns 5; the rest are dropped, not postponed.
    const int room = std::clamp(settings.maxParticles, 0, kParticleLimit) - ParticleCount();
    for (int i = 0; i < std::min(count, room); ++i) Spawn();
}

Node* ParticleSystem::TakeNode() {
    while (!pool.empty()) {
        Node* n = pool.back().Get();
        // The entry is removed before it is tested, so handles to destroyed nodes leave the pool
        // for good.
        pool.pop_back();
        if (n && !n->IsDestroying()) {
            n->SetActive(true);
            return n;
        }
    }
    // Looked up once, on the first node made. The flag also remembers a failed lookup, so a
    // missing sprite is not searched for again with each new node.
    if (!spriteLooked) {
        spriteLooked = true;
        if (!settings.sprite.empty())
            sprite = AtlasRegistry::GetSprite(settings.atlas, settings.sprite);
    }
    Node* n = Node::Create("Particle", GetNode());
    RectTransform& r = n->Rect();
    // Particle positions count from the emitter's pivot.
    r.SetAnchorMin(GetNode()->Rect().Pivot());
    r.SetAnchorMax(GetNode()->Rect().Pivot());
    auto* image = n->AddComponent<Image>();
    image->SetRaycastTarget(false);
    // Show gives each particle a square box; keeping the aspect stops a sprite that is not square
    // from being stretched.
    image->SetPreserveAspect(true);
    if (sprite) image->SetSprite(sprite);
    return n;
}

void ParticleSystem::ReturnNode(const WeakHandle<Node>& handle) {
    Node* n = handle.Get();
    if (!n || n->IsDestroying()) return;
    // Deactivated rather than destroyed, so that TakeNode can wake it for a later particle.
    n->SetActive(false);
    pool.emplace_back(n);
}

void ParticleSystem::Spawn() {
    if (!GetNode()) return;
    Particle p;
    float angle = settings.direction;
    switch (settings.shape) {
        case Shape::Point:
            break;
        case Shape::Circle: {
            const float theta = Random::Range(0.0f, 360.0f);
            // The square root spreads particles evenly over the disc's area. A draw of 0.25 gives
            // half the radius, which encloses a quarter of the area; without the root they would
            // crowd the centre.
            const float r = settings.radius * std::sqrt(Random::Range(0.0f, 1.0f));
            p.position = {std::cos(theta * kDegrees) * r, std::sin(theta * kDegrees) * r};
            // Outward flight replaces the configured direction, but the spread below still
            // applies.
            if (settings.radial) angle = theta;
            break;
        }
        case Shape::Rect:
            p.position = {Random::Range(-0.5f, 0.5f) * settings.rectSize.x,
                          Random::Range(-0.5f, 0.5f) * settings.rectSize.y};
            break;
    }
    // The spread is the full width of the cone: 30 turns the angle by at most 15 degrees either
    // way.
    angle += Random::Range(-0.5f, 0.5f) * settings.spread;
    const float speed = Draw(settings.speed);
    p.velocity = {std::cos(angle * kDegrees) * speed, std::sin(angle * kDegrees) * speed};
    // Show divides by the lifetime, so it must stay above zero.
    p.lifetime = std::max(Draw(settings.lifetime), 1e-3f);
    p.size = Draw(settings.size);
    p.rotation = Draw(settings.rotation);
    p.rotationSpeed = Draw(settings.rotationSpeed);
    p.node = TakeNode();
    // A reused node still carries its last particle's look, and Simulate has already redrawn the
    // living ones when it emits, so the new one is placed here.
    Show(p);
    particles.push_back(p);
}

float ParticleSystem::SizeFactor(float life) const {
    return Evaluate(settings.sizeOverLife, life, 1.0f,
                    [](float a, float b, float t) { return a + (b - a) * t; });
}

Color ParticleSystem::ColorFactor(float life) const {
    return Evaluate(settings.colorOverLife, life, Color{1, 1, 1, 1}, Color::Lerp);
}

void ParticleSystem::Show(Particle& p) {
    Node* n = p.node.Get();
    if (!n) return;
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    RectTransform& r = n->Rect();
    r.SetAnchoredPosition(p.position);
    // Size keys may be negative; the edge length stops at zero.
    const float s = std::max(p.size * SizeFactor(life), 0.0f);
    r.SetSizeDelta({s, s});
    r.SetLocalRotation(p.rotation);
    if (auto* image = n->GetComponent<Image>())
        image->SetColor(settings.startColor * ColorFactor(life));
}

void ParticleSystem::Simulate(float dt) {
    // A zero step is allowed and can still fire a burst due at time 0.
    if (dt < 0) return;
    // Living particles move on; those at the end of their life go back to the pool.
    for (auto& p : particles) {
        p.age += dt;
        // Velocity changes before position, so the move uses the new speed: at 50 up with gravity
        // 100, a step of 0.1 slows it to 40 and moves it by 4.
        p.velocity.y -= settings.gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
    }
    std::erase_if(particles, [this](const Particle& p) {
        // A particle that has lost its node is removed even if its lifetime is not over.
        if (p.age < p.lifetime && p.node) return false;
        ReturnNode(p.node);
        return true;
    });
    for (auto& p : particles) Show(p);
    // After a Stop the living particles still move and age above; only emission ends.
    if (!playing) return;

    const float duration = std::max(settings.duration, 1e-3f);
    float remaining = dt;
    // A long step may cross the end of several cycles.
    for (int guard = 0; guard < 100 && playing; ++guard) {
        // Cuts the step at the cycle's end. With duration 5, cycle time 4.9 and dt 0.3, the first
        // pass takes 0.1 and, when looping, the second takes 0.2. Time left after 100 passes is
        // dropped.
        const float step = std::min(remaining, duration - cycleTime);
        const float from = cycleTime;
        cycleTime += step;
        remaining -= step;
        // The carry keeps fractions of a particle between steps. At rate 10 and steps of 0.016
        // each adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
        rateCarry += settings.rate * step;
        const int byRate = static_cast<int>(rateCarry);
        rateCarry -= static_cast<float>(byRate);
        Emit(byRate);
        for (size_t i = 0; i < settings.bursts.size(); ++i) {
            const Burst& b = settings.bursts[i];
            // Both ends of the step count, so a burst exactly on a boundary matches two steps in a
            // row; the flag lets it fire only once per cycle.
            if (!burstFired[i] && b.time >= from - 1e-6f && b.time <= cycleTime) {
                burstFired[i] = true;
                Emit(static_cast<int>(std::lround(Draw(b.count))));
            }
        }
        if (cycleTime < duration) break;
        if (!settings.loop) {
            playing = false;
            break;
        }
        cycleTime = 0;
        burstFired.assign(settings.bursts.size(), false);
        // When the step ends exactly with the cycle, bursts at time 0 of the new cycle wait for
        // the next Simulate.
        if (remaining <= 0) break;
    }
}

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(ParticleSystem, "",
                      {{"duration", Number},
                       {"loop", Bool},
                       {"playOnAwake", Bool},
                       {"unscaledTime", Bool},
                       {"maxParticles", Integer},
                       {"rate", Number},
                       {"bursts", List},
                       {"shape", Text},
                       {"radius", Number},
                       {"radial", Bool},
                       {"rectSize", Vector},
                       {"lifetime", Number | Vector},
                       {"speed", Number | Vector},
                       {"direction", Number},
                       {"spread", Number},
                       {"gravity", Number},
                       {"size", Number | Vector},
                       {"rotation", Number | Vector},
                       {"rotationSpeed", Number | Vector},
                       {"startColor", Color},
                       {"sizeOverLife", List},
                       {"colorOverLife", List},
                       {"atlas", Text},
                       {"sprite", Text}})

void ParticleSystem::Configure(const nlohmann::json& f, LayoutBinder& binder) {
    const std::string& src = binder.Source();
    Settings& s = settings;
    // Most values fall back to the current setting, so keys left out of the layout change nothing.
    s.duration = std::max(LayoutBinder::Float(f, "duration", s.duration), 1e-3f);
    s.loop = LayoutBinder::Bool(f, "loop", s.loop);
    s.playOnAwake = LayoutBinder::Bool(f, "playOnAwake", s.playOnAwake);
    s.unscaledTime = LayoutBinder::Bool(f, "unscaledTime", s.unscaledTime);
    s.maxParticles =
        std::clamp(LayoutBinder::Int(f, "maxParticles", s.maxParticles), 0, kParticleLimit);
    s.rate = std::max(LayoutBinder::Float(f, "rate", s.rate), 0.0f);
    if (auto it = f.find("bursts"); it != f.end() && it->is_array()) {
        // A given array replaces the earlier bursts instead of adding to them.
        s.bursts.clear();
        for (const auto& b : *it) {
            if (!b.is_object() || !b.contains("count")) {
                Log::WarningF("{}: a particle burst needs a count; skipped", src);
                continue;
            }
            s.bursts.push_back({std::max(LayoutBinder::Float(b, "time", 0), 0.0f),
                                ReadRange(b, "count", {}, src)});
        }
    }
    // Unlike its neighbours, an absent shape means point, not the current shape.
    const std::string shape = LayoutBinder::String(f, "shape", "point");
    if (shape == "point")
        s.shape = Shape::Point;
    else if (shape == "circle")
        s.shape = Shape::Circle;
    else if (shape == "rect")
        s.shape = Shape::Rect;
    else
        Log::WarningF("{}: unknown particle shape '{}'; point used", src, shape);
    s.radius = std::max(LayoutBinder::Float(f, "radius", s.radius), 0.0f);
    s.radial = LayoutBinder::Bool(f, "radial", s.radial);
    s.rectSize = LayoutBinder::Vector(f, "rectSize", s.rectSize);
    s.lifetime = ReadRange(f, "lifetime", s.lifetime, src);
    s.speed = ReadRange(f, "speed", s.speed, src);
    s.direction = LayoutBinder::Float(f, "direction", s.direction);
    s.spread = LayoutBinder::Float(f, "spread", s.spread);
    s.gravity = LayoutBinder::Float(f, "gravity", s.gravity);
    s.size = ReadRange(f, "size", s.size, src);
    s.rotation = ReadRange(f, "rotation", s.rotation, src);
    s.rotationSpeed = ReadRange(f, "rotationSpeed", s.rotationSpeed, src);
    s.startColor = LayoutBinder::ColorValue(f, "startColor", s.startColor);
    if (auto it = f.find("sizeOverLife"); it != f.end() && it->is_array()) {
        s.sizeOverLife.clear();
        for (const auto& k : *it)
            if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
                s.sizeOverLife.emplace_back(k[0].get<float>(), k[1].get<float>());
            else
                Log::WarningF("{}: bad sizeOverLife key skipped", src);
    }
    if (auto it = f.find("colorOverLife"); it != f.end() && it->is_array()) {
        s.colorOverLife.clear();
        for (const auto& k : *it) {
            // ColorValue reads by key, so the bare colour is wrapped in an object first. The
            // default lies outside 0..1, so getting it back shows that the colour was unreadable
            // and the key is skipped.
            nlohmann::json one = k.is_array() && k.size() == 2 ? nlohmann::json{{"c", k[1]}}
                                                               : nlohmann::json::object();
            const Color none{-1, -1, -1, -1};
            const Color c = LayoutBinder::ColorValue(one, "c", none);
            if (k.is_array() && k.size() == 2 && k[0].is_number() && !(c == none))
                s.colorOverLife.emplace_back(k[0].get<float>(), c);
            else
                Log::WarningF("{}: bad colorOverLife key skipped", src);
        }
    }
    // Evaluate relies on this order. The sort is stable, so keys sharing a time keep their layout
    // order, which decides the direction of a jump.
    auto byLife = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(s.sizeOverLife.begin(), s.sizeOverLife.end(), byLife);
    std::stable_sort(s.colorOverLife.begin(), s.colorOverLife.end(), byLife);
    s.atlas = LayoutBinder::String(f, "atlas", s.atlas);
    s.sprite = LayoutBinder::String(f, "sprite", s.sprite);
    // Forgets the earlier lookup, so the next node made resolves the names just read.
    sprite.reset();
    spriteLooked = false;
}

void ParticleSystem::OnEnable() {
    // Each enabling restarts the cycle, not just the first.
    if (settings.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    playing = false;
    Clear();
}

void ParticleSystem::Update() {
    Simulate(settings.unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    // Checked after the step, so frames are requested while stopped particles play out and no
    // longer once the last is gone.
    if (IsAlive()) Time::RequestNextFrame();
}

}  // namespace engine
