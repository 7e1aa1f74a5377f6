// Timings of the truss list while trusses come and go one by one, beside a
// refill of the same tree: a project window with its list pane open, N
// trusses of 300 design names added through the project's own add, the
// window's events handled, then each taken out and deleted. Built and run by
// hand only (`cmake --build --preset default --target bench_list`, then
// `build/default/bench_list [--own-names] [--at-once] [N...]`; with
// --own-names every truss has a name of its own, with --at-once the trusses
// go in one deletion, as the delete command deletes a selection), never by
// CTest. Times are the processor time of the program's thread.
#include "app/KapDoc.h"
#include "mainframe/ChildFrame.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RDesignState.h"
#include "trussdata/RFormats.h"
#include "designlink/TrussMarks.h"
#include "trussedit/RListForm.h"
#include "views/KapView.h"

#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
class CBenchApp : public CWinApp
{
public:
    CBenchApp() : CWinApp("KapListBench") {}
};
CBenchApp theBenchApp;

// The processor time of this thread: on a machine shared with other work the
// clock's time is mostly waiting for a processor.
struct Clock
{
    using time_point = double;
    static double now()
    {
        timespec ts {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) + ts.tv_nsec * 1e-9;
    }
};

double dSince(Clock::time_point t0) { return Clock::now() - t0; }

int nNames = 300;
bool bAtOnce = false;

void vRun(int nTrusses)
{
    auto* pMain = new CMainFrame;
    pMain->Create(nullptr, "KapViewer");
    pMain->MoveWindow(0, 0, 1000, 760);
    theBenchApp.m_pMainWnd = pMain;
    auto* pDoc = new CKapDoc;
    pDoc->SetPathName("C:\\jobs\\bench\\bench.kqp", FALSE);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CKapView);
    context.m_pCurrentDoc = pDoc;
    auto* pFrame = new CChildFrame;
    pFrame->Create(nullptr, "Plan", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 700), pMain, &context);
    pFrame->InitialUpdateFrame(pDoc, TRUE);
    CRListForm* pList = pFrame->pGetListForm();
    CKvTestDriver::PumpMessages();

    // Three member types, 300 design names (or one for every truss).
    const int aVariants[] = {0, 1, 2};
    std::vector<CRTruss*> aTrusses;
    const auto t0 = Clock::now();
    for (int i = 0; i < nTrusses; ++i)
    {
        auto* pTruss = new CRTruss(pDoc, pDoc->pGetFormats()->nGetFlatIndex(0, aVariants[i % 3]));
        pTruss->m_strMark.Format("T%d", i % nNames);
        pTruss->m_strDesignName = pTruss->m_strMark;
        pTruss->vAdd(pDoc);
        aTrusses.push_back(pTruss);
    }
    const double dAdds = dSince(t0);
    const auto t1 = Clock::now();
    CKvTestDriver::PumpMessages();
    const double dEvents = dSince(t1);
    const auto t2 = Clock::now();
    pList->vFillTree(pDoc);
    const double dRefill = dSince(t2);
    // A design code whose subcode changed resets every truss and shows every
    // mark's state again.
    CStringArray aMarks;
    vGetTrussMarks(*pDoc->pGetAllTrussAr(), aMarks);
    const auto tStates = Clock::now();
    vRefreshDesignStateInLists(pDoc, aMarks);
    const double dStates = dSince(tStates);
    const auto t3 = Clock::now();
    if (bAtOnce)
    {
        // The delete command's deletion of a selection of every truss.
        CObArray aAll;
        for (CRTruss* pTruss : aTrusses)
            aAll.Add(pTruss);
        pDoc->vDeleteObjects(aAll);
    }
    else
        for (CRTruss* pTruss : aTrusses)
        {
            pTruss->vRemove(pDoc);
            delete pTruss;
        }
    const double dRemovals = dSince(t3);
    const auto t4 = Clock::now();
    CKvTestDriver::PumpMessages();
    const double dEventsAfter = dSince(t4);
    std::printf("%6d trusses: adds %8.3f s + events %6.3f s | refill %6.3f s | states of %d marks %6.3f s | "
                "%s %8.3f s + events %6.3f s\n",
                nTrusses, dAdds, dEvents, dRefill, int(aMarks.GetSize()), dStates, bAtOnce ? "deletion at once" : "removals",
                dRemovals, dEventsAfter);
    theBenchApp.m_pMainWnd = nullptr;
    pMain->DestroyWindow();
    AfxPumpPendingMessages();
}
} // namespace

int main(int argc, char** argv)
{
    // The program's folders and settings live in a folder of the run's own.
    char szTemplate[] = "/tmp/kvlistbenchXXXXXX";
    const std::string strFolder = mkdtemp(szTemplate);
    for (const char* pszVar : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "KAPVIEWER_DRIVES"})
        setenv(pszVar, (strFolder + "/" + pszVar).c_str(), 1);
    std::filesystem::create_directories(strFolder + "/KAPVIEWER_DRIVES/c");
    std::filesystem::create_directories(strFolder + "/XDG_CONFIG_HOME/kapviewer");
    for (const char* pszIni : {"KapViewer.ini", "KapViewerSetup.ini"})
        std::ofstream(strFolder + "/XDG_CONFIG_HOME/kapviewer/" + pszIni, std::ios::binary) << "[TORVANE]\r\n";
    // The program's resources, as its start loads them: the list pane's
    // form and the frame's bars come from them.
    if (HMODULE hResources = LoadLibrary("KapViewer_Brel.dll"))
        AfxSetResourceHandle(hResources);
    else
        std::printf("(THE PROGRAM'S RESOURCES WERE NOT FOUND)\n");
    std::vector<int> aSizes;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--own-names")
            nNames = 1 << 30;
        else if (std::string(argv[i]) == "--at-once")
            bAtOnce = true;
        else
            aSizes.push_back(std::atoi(argv[i]));
    if (aSizes.empty())
        aSizes = {500, 1666, 5000};
    for (int n : aSizes)
        vRun(n);
    std::filesystem::remove_all(strFolder);
    return 0;
}
