#pragma once
// Gathers one frame's draw commands: walks `scene` depth-first (roots in order, children in
// sibling order), skipping inactive subtrees, and calls Draw on every active and enabled component
// that is a Drawable, in that order. `out` is not cleared first.
namespace engine {

class Scene;
class DrawList;

void CollectDrawList(Scene& scene, DrawList& out);

} // namespace engine
