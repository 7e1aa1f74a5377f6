// The order in which the program's static objects come to life before the
// entry point, and go again after it in reverse.
//
// C++ orders the static objects of one translation unit as they are written,
// but not those of different units. So every table of this library lives in
// a function-local static behind its accessor, and the program's main unit
// drives them through CGStaticObjects objects written around its own
// statics:
//
//     CGStaticObjects g_staticsBefore(STATIC_STEP_FIRST, STATIC_STEP_COMMAND_NAMES);
//     CKapApp theApp;                                   // step 7
//     CGCrashFilter g_ExceptionFilterGuard;             // step 8
//     CGStaticObjects g_staticsAfter(STATIC_STEP_CLASS_NAMES, STATIC_STEP_LAST);
//
// A function-local static counts as constructed when its constructor ends,
// and the language destroys all statics in the reverse order of those ends,
// so the tables built by g_staticsBefore outlive theApp, and those built by
// g_staticsAfter go before g_ExceptionFilterGuard. A table used before its
// step (a test, or a constructor that needs it) is simply built then.
#pragma once

#include <mutex>
#include <thread>

enum EStaticStep
{
    STATIC_STEP_FIRST = 1,
    STATIC_STEP_XAML_HOST_MAPS = 1,  // the XAML island host's process-wide tables
    STATIC_STEP_RECENT_ACTIONS = 2,
    STATIC_STEP_OLE = 3,  // the loading thread's apartment
    STATIC_STEP_RENDERING = 4,
    STATIC_STEP_CHORD_FACE_RANGES = 5,
    STATIC_STEP_COMMAND_NAMES = 6,
    STATIC_STEP_APPLICATION = 7,   // the program's theApp
    STATIC_STEP_CRASH_FILTER = 8,  // the program's g_ExceptionFilterGuard
    STATIC_STEP_CLASS_NAMES = 9,
    STATIC_STEP_KEYS_AND_PRESETS = 10,
    STATIC_STEP_ATL_MODULE = 11,  // the framework's ATL module object
    STATIC_STEP_LAST = 11,
};

// Builds the objects of the steps nFirst to nLast, in order.
class CGStaticObjects
{
public:
    CGStaticObjects(int nFirst, int nLast);
    CGStaticObjects(const CGStaticObjects&) = delete;
    CGStaticObjects& operator=(const CGStaticObjects&) = delete;
};

// The 3D views' rendering lock (held while a drawing thread makes its
// OpenGL context current and draws) and the rendering worker's thread
// object. A worker still attached when the program ends ends the process, so
// the views join it before exit.
std::mutex& rGetRenderMutex();
std::thread& rGetRenderThread();
