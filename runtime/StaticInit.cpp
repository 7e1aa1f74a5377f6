#include "runtime/StaticInit.h"

#include "mainframe/RXamlIslandHost.h"
#include "platform/afx/ui/AtlBase.h"
#include "platform/win32/WinOle.h"
#include "runtime/ClassNames.h"
#include "runtime/CommandNames.h"
#include "runtime/KeyTables.h"
#include "runtime/Presets.h"
#include "runtime/RecentActions.h"

namespace kvStaticInit
{
// The loading thread's apartment, for the program's whole run: the
// application object is destroyed while it still exists. A failure is not
// looked at here; it shows later as failing component calls.
class CGOleApartment
{
public:
    CGOleApartment() { (void)OleInitialize(nullptr); }
    ~CGOleApartment() { OleUninitialize(); }
    CGOleApartment(const CGOleApartment&) = delete;
    CGOleApartment& operator=(const CGOleApartment&) = delete;
};

void vBuildStep(int nStep)
{
    switch (nStep)
    {
    case STATIC_STEP_XAML_HOST_MAPS:
    {
        CRXamlIslandHost::vBuildProcessTables();
        break;
    }
    case STATIC_STEP_OLE:
    {
        static CGOleApartment s_apartment;
        break;
    }
    case STATIC_STEP_ATL_MODULE:
    {
        AtlGetBaseModule();
        break;
    }
    case STATIC_STEP_RECENT_ACTIONS:
    {
        rGetRecentActions();
        break;
    }
    case STATIC_STEP_RENDERING:
    {
        rGetRenderMutex();
        rGetRenderThread();
        break;
    }
    case STATIC_STEP_CHORD_FACE_RANGES:
    {
        rGetChordFaceRanges();
        break;
    }
    case STATIC_STEP_COMMAND_NAMES:
    {
        rGetCmdNameToId();
        break;
    }
    case STATIC_STEP_CLASS_NAMES:
    {
        rGetObjectTypes();
        break;
    }
    case STATIC_STEP_KEYS_AND_PRESETS:
    {
        // The light keys are constant texts, ready before any code runs.
        pGetFixingPresetA();
        rGetPlaneMacroPages();
        break;
    }
    default:
        // The application and the crash filter are the program's own
        // statics.
        break;
    }
}
}

CGStaticObjects::CGStaticObjects(int nFirst, int nLast)
{
    for (int nStep = nFirst; nStep <= nLast; ++nStep)
        kvStaticInit::vBuildStep(nStep);
}

std::mutex& rGetRenderMutex()
{
    static std::mutex s_mutex;
    return s_mutex;
}

std::thread& rGetRenderThread()
{
    static std::thread s_thread;
    return s_thread;
}
