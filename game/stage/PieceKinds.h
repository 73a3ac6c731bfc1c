#pragma once
// The kinds of stage piece, in one table (PieceKinds.cpp): which root of a stage template
// holds each kind, how it joins the nodes there, and the templates it comes in. The stage
// loader sets pieces up and resets them from it, the run stamp hashes its templates, and
// tools/stages/generate.py reads the same table, so adding a piece is its own files plus
// one line there.
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {
class Component;
class Node;
}  // namespace engine

namespace game {

class StageStub;
struct PieceSetup;

// How a kind joins the children of its root.
enum class PieceJoin {
  every,    // every child becomes one (added if the template lacks it)
  carried,  // only the children whose template carries it
};

struct PieceKind {
  const char* type;  // the component's name in templates
  const char* name;  // the piece's word in stage descriptions
  engine::Ref<engine::Node> StageStub::*root;
  PieceJoin join;
  const char* templates;  // its templates, by resource path, space separated
  // Sets up the kind on `node` (made there when it joins every child); null when the node
  // is not one.
  engine::Component* (*load)(engine::Node* node, const PieceSetup& setup);
  // Back to where the stage began, when the node is one and the kind resets at all.
  void (*reset)(engine::Node* node);
  // The piece's shadow node, which the loader places; null when it has none.
  engine::Node* (*shadow)(engine::Component* piece);
  // Registers the kind's component under `type`.
  void (*add)(const char* type);
};

// Every kind, in the order the loader sets them up and the stage resets them.
const std::vector<PieceKind>& PieceKinds();
// Registers every kind's component under its type name.
void RegisterPieceComponents();
// Resource paths of every kind's templates, in table order.
std::vector<std::string> PieceTemplates();

}  // namespace game
