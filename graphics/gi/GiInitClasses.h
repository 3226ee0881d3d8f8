// The classes of the graphics interface that root initialisation registers.
// The runtime's registration steps name them at their fixed places; the SDK's
// initialisation supplies their registration before it starts the runtime.
#pragma once

// Supplies the registration of the graphics-interface classes to root
// initialisation (odrxSupplyRootClasses). Call it before odrxInitRuntime;
// calling it again changes nothing.
void odgiSupplyRootClasses();
