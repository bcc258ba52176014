#include "platform/core/world.h"

int main() {
    platform::World world;
    return 0;
}
