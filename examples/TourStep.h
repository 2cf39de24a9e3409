// The tour's steps: each file of examples/ registers its steps with an order number, and the
// tour runs them in that order, printing each title before its step.
//
// Orders by road: 100 math, 200 text and logs, 300 UTF-16 text, 400 timing and the processor,
// 500 events and the framework log, 600 paths and encodings, 700 plug-ins and XML, 800 zip,
// 900 images.
#pragma once
#include <string>

namespace tour
{

using StepFn = void (*)();

// Adds a step; returns its order so that it can initialise a static.
int Register(int order, const char* title, StepFn step);

// The one folder the tour writes its files into (created before the first step runs).
const std::string& OutputDir();

}  // namespace tour

#define ZORVANE_TOUR_STEP(order, title, fn) \
    static const int tour_step_##fn = ::tour::Register(order, title, fn)
