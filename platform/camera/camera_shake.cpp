/*
 * Turns a stress value into six noise curves, three for position and three for angles, and lays
 * them over a remembered base pose. LateUpdate first takes in pose changes made by other code,
 * then lets stress decay, and then either writes the next shaken pose or puts the base back.
 */
#include "platform/camera/camera_shake.h"

#include "core/scene/component_registry.h"
#include "core/flow/time.h"
#include "core/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

using engine::Quaternion;
using engine::Vector3;

namespace {

// Hashes a lattice point and channel into a slope from -1 to 1: low bits of 0 give -1, 65535 gives
// 1. Equal inputs must give equal slopes, because two neighbouring cells share each point.
float Gradient(uint32_t lattice, uint32_t channel) {
    uint32_t h = lattice * 0x9E3779B1u ^ (channel + 1) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}

// Smooth 1-D gradient noise in about [-1, 1], one independent curve per channel.
float Noise(float t, uint32_t channel) {
    float cell = std::floor(t);
    float f = t - cell;
    // Goes through a signed integer because converting a negative float straight to unsigned is
    // undefined.
    auto lattice = static_cast<uint32_t>(static_cast<int64_t>(cell));
    float a = Gradient(lattice, channel) * f;
    float b = Gradient(lattice + 1, channel) * (f - 1);
    // This fade has zero slope and curvature at both ends, so the curve shows no kink where t
    // enters the next cell.
    float fade = f * f * f * (f * (f * 6 - 15) + 10);
    return 2.0f * (a + (b - a) * fade);
}

}  // namespace

void CameraShake::AddStress(float amount) {
    // NaN would pass through clamp, since its comparisons with NaN are false.
    if (!std::isfinite(amount)) return;
    stress_ = std::clamp(stress_ + amount, 0.0f, 1.0f);
}

void CameraShake::LateUpdate() {
    engine::Transform* t = transform();
    if (shaking_) {
        // Something else set the pose since the last shake: that is the new base.
        if (t->localPosition() != shakenPosition_) basePosition_ = t->localPosition();
        if (t->localRotation() != shakenRotation_) baseRotation_ = t->localRotation();
    }
    const float deltaTime = engine::Time::deltaTime();
    stress_ = std::max(0.0f, stress_ - decayPerSecond * deltaTime);
    if (stress_ <= 0) {
        Restore();
        return;
    }
    // The base is taken only when a shake starts; taking it from an already shaken pose would pile
    // shake on shake and make the camera drift.
    if (!shaking_) {
        basePosition_ = t->localPosition();
        baseRotation_ = t->localRotation();
        shaking_ = true;
    }
    noiseTime_ += deltaTime * frequency;
    // With the default settings, stress 0.5 gives 0.25, so each offset axis reaches about 0.075 m
    // and each angle about 1 degree.
    const float shake = stress_ * stress_;
    const Vector3 offset{Noise(noiseTime_, 0), Noise(noiseTime_, 1), Noise(noiseTime_, 2)};
    const Vector3 angles{Noise(noiseTime_, 3), Noise(noiseTime_, 4), Noise(noiseTime_, 5)};
    t->SetLocalPosition(basePosition_ + offset * (maxOffset * shake));
    t->SetLocalRotation(baseRotation_ * Quaternion::Euler(angles * (maxAngle * shake)));
    // Read back: the transform normalises what it is given.
    shakenPosition_ = t->localPosition();
    shakenRotation_ = t->localRotation();
}

void CameraShake::OnEnable() { engine::ComponentRegistry<CameraShake>::Join(this); }

void CameraShake::OnDisable() {
    engine::ComponentRegistry<CameraShake>::Leave(this);
    Restore();
}

void CameraShake::Restore() {
    // Makes repeated calls harmless: without a shake there is no base pose worth writing back.
    if (!shaking_) return;
    shaking_ = false;
    transform()->SetLocalPosition(basePosition_);
    transform()->SetLocalRotation(baseRotation_);
}

}  // namespace platform
