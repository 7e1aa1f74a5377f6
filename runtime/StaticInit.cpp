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
KvStaticStepObserver g_pfnObserver = nullptr;

// Built after a step's objects, so it is released just before them.
class CGStepMark
{
public:
    explicit CGStepMark(int nStep) : m_nStep(nStep)
    {
        if (g_pfnObserver)
            g_pfnObserver(m_nStep, true);
    }
    ~CGStepMark()
    {
        if (g_pfnObserver)
            g_pfnObserver(m_nStep, false);
    }

private:
    int m_nStep;
};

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
        static CGStepMark s_mark(nStep);
        break;
    }
    case STATIC_STEP_OLE:
    {
        static CGOleApartment s_apartment;
        static CGStepMark s_mark(nStep);
        break;
    }
    case STATIC_STEP_ATL_MODULE:
    {
        AtlGetBaseModule();
        static CGStepMark s_mark(nStep);
        break;
    }
    case STATIC_STEP_RECENT_ACTIONS:
    {
        rGetRecentActions();
        static CGStepMark s_mark(nStep);
        break;
    }
    case STATIC_STEP_RENDERING:
    {
        rGetRenderMutex();
        rGetRenderThread();
        static CGStepMark s_mark(nStep);
        break;
    }
    case STATIC_STEP_CHORD_FACE_RANGES:
    {
        rGetChordFaceRanges();
        static CGStepMark s_mark(nStep);
        break;
    }
    case STATIC_STEP_COMMAND_NAMES:
    {
        rGetCmdNameToId();
        static CGStepMark s_mark(nStep);
        break;
    }
    case STATIC_STEP_CLASS_NAMES:
    {
        rGetObjectTypes();
        static CGStepMark s_mark(nStep);
        break;
    }
    case STATIC_STEP_KEYS_AND_PRESETS:
    {
        // The light keys are constant texts, ready before any code runs.
        pGetFixingPresetA();
        rGetPlaneMacroPages();
        static CGStepMark s_mark(nStep);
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

void vSetStaticStepObserver(KvStaticStepObserver pfnObserver) { kvStaticInit::g_pfnObserver = pfnObserver; }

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
