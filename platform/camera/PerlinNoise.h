#pragma once
// Smooth 2D gradient noise in 0..1, the same for the same inputs in every run (camera shakes and
// other procedural wobbles read it).
namespace Engine {

// 0.5 on every integer lattice point; varies smoothly in between and stays within [0, 1].
float PerlinNoise(float x, float y);

} // namespace Engine
