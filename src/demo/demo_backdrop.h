#pragma once
// The look the demo screens share: a sky gradient over the whole window and a title near the
// top, behind everything else of the screen.

#include <string>

namespace eng {
class Node;
}

// Adds the backdrop and the title to the screen at the bottom of its z-orders.
void addDemoBackdrop(eng::Node* screen, const std::string& title);
