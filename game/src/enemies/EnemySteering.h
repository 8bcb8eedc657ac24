// Headings kept off a field edge that a walker or a shot met, beyond the
// clamped, reflected and random ones the party's shots share (in
// EnemyServices.h): reversed, and wrapped. Edges: 0 left, 1 top, 2 right,
// 3 bottom.
#pragma once

#include "core/BattleAngles.h" // WrapHeading

// Turns the heading around, then clamps it for `clampEdge`.
void ReverseAngleAwayFromEdge(float& heading, int clampEdge);
// One of 1024 headings round the turn, drawn from the generator:
// (r >> 5) × 2pi/1024 − pi.
float RandomHeading();
