#pragma once
// What the touch framework provides to the utilities below it: how ZoUtils finds a framework
// node's content rectangle (to centre a particle on it). Installed once at start-up, before
// any screen is built; installing again changes nothing.

void installZoFrameworkServices();
