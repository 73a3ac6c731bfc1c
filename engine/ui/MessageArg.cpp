/*
 * Stores a node argument as a handle, with Node's definition included.
 */
#include "engine/ui/MessageArg.h"

#include "engine/scene/Node.h"

namespace engine {

MessageArg::MessageArg(Node* v) : _value(Ref<Node>(v)) {}

}  // namespace engine
