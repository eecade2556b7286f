// Small value types for positions, sizes and colours.
#pragma once

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Exact comparison, member by member with no tolerance: nearly equal results of arithmetic
    // differ, and a NaN makes a vector unequal even to itself.
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
};

// The default is opaque white, which as a tint leaves a colour unchanged.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    // Component by component: a tint applied to a colour.
    friend Color operator*(Color a, Color b) {
        // Alpha multiplies too, and nothing is clamped: (1, 0.5, 0, 1) times (0.5, 0.5, 1, 0.5)
        // gives (0.5, 0.25, 0, 0.5).
        return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
    }
    friend bool operator==(Color a, Color b) = default;
};

}  // namespace engine
