#include "engine/Engine.h"

int main() {
  engine::RegisterEngineComponents();
  return 0;
}
