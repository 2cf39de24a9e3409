// Starts and ends the image library for the process.
//
//     AImageInitializer::Initialize();   // once, before the first load or save
//     ...
//     AImageInitializer::Destroy();      // at the end
//
// Starts and ends nest: images can be loaded and saved from the first Initialize until the
// Destroy that matches it, and while no Initialize is in force every load from a file or from
// memory and every save fails. A Destroy without a matching Initialize does nothing. Initialize
// and Destroy run on one thread while no other thread uses images. The class has no state of
// its own per object: constructing, copying and destroying one does nothing.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

class ZORVANEBASE_EXPORT AImageInitializer
{
public:
    // Starts the image library (nested) and installs the handler that discards its messages;
    // returns true.
    static bool Initialize();
    // Ends one Initialize; does nothing when none is in force.
    static void Destroy();
};
