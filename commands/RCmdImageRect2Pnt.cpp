/*
 * Places pictures one after another through a small state machine in vDo, driven by nStep. Step 0
 * remembers the view's last point, step 1 takes a corner and a file and builds the picture, and
 * step 2 takes the opposite corner and hands the picture to the document. Between steps 1 and 2
 * the command owns the picture through m_pPending; vPlace gives it away, and every other way out
 * goes through vDropPending. A PDF takes a detour through bImportPdfPage, which turns one page
 * into a picture file first.
 */
#include "commands/RCmdImageRect2Pnt.h"

#include <cmath>

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/RPointBuffer.h"
#include "dialogs/PdfViewer.h"
#include "drawing/RImageRect.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/ui/WinResource.h"

IMPLEMENT_DYNAMIC(CRCmdImageRect2Pnt, CRCommand)

namespace kvcmdimagerect
{
constexpr UINT ID_STEP_BACK = 32801;
constexpr int nDrawingObjectsFlag = 44;
constexpr int nBottomList = 0;
// Where the picture lies until its second corner is given.
const CGPoint vProvisional(10000.0, -10000.0, 0.0);
constexpr const char* pszPdfLibrary = "QuickPDFDLL0726.dll";
constexpr double nPdfDpi = 150.0;
constexpr int nJpegOption = 1;
} // namespace kvcmdimagerect

// The PDF library is loaded for this one call and its functions are looked up by name, so the
// program runs without it. strPath changes only after the page dialog is confirmed; on a false
// return it still names the PDF.
bool CRCmdImageRect2Pnt::bImportPdfPage(CString& strPath)
{
    using namespace kvcmdimagerect;
    HMODULE hLibrary = LoadLibrary(pszPdfLibrary);
    if (hLibrary == nullptr)
        return false;
    auto pfnCreate = reinterpret_cast<int (*)()>(GetProcAddress(hLibrary, "QuickPDFCreateLibrary"));
    auto pfnLoad = reinterpret_cast<int (*)(int, const char*, const char*)>(GetProcAddress(hLibrary, "QuickPDFLoadFromFile"));
    auto pfnCount = reinterpret_cast<int (*)(int)>(GetProcAddress(hLibrary, "QuickPDFPageCount"));
    auto pfnRender =
        reinterpret_cast<int (*)(int, double, int, int, const char*)>(GetProcAddress(hLibrary, "QuickPDFRenderPageToFile"));
    auto pfnRelease = reinterpret_cast<int (*)(int)>(GetProcAddress(hLibrary, "QuickPDFReleaseLibrary"));
    bool bRendered = false;
    // All five functions must be found before the first is called; if one is missing, nothing is
    // opened.
    if (pfnCreate != nullptr && pfnLoad != nullptr && pfnCount != nullptr && pfnRender != nullptr && pfnRelease != nullptr)
    {
        const int nInstance = pfnCreate();
        pfnLoad(nInstance, strPath, "");
        CPdfViewer dlg(AfxGetMainWnd());
        dlg.vSetPath(strPath);
        dlg.vSetPageCount(pfnCount(nInstance));
        if (dlg.DoModal() == IDOK)
        {
            CString strPage;
            // Page 3 of "C:\plans\house.pdf" becomes "C:\plans\house-3.JPG".
            strPage.Format("%s-%d.JPG", (LPCTSTR)strPath.Left(strPath.ReverseFind('.')), dlg.m_nPageToImport);
            DeleteFile(strPage);
            pfnRender(nInstance, nPdfDpi, dlg.m_nPageToImport, nJpegOption, strPage);
            strPath = strPage;
            bRendered = true;
        }
        // The instance has to be released before FreeLibrary, because the function pointers lead
        // into the library and are invalid once it is unloaded.
        pfnRelease(nInstance);
    }
    FreeLibrary(hLibrary);
    return bRendered;
}

CRCmdImageRect2Pnt::CRCmdImageRect2Pnt(UINT nId)
{
    using namespace kvcmdimagerect;
    nCmdID = nId;
    vSwitchOnShowFlag(nDrawingObjectsFlag, &CKapDoc::vDrawDrawingLists);
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandMenuText(nId, 0));
    nStep = 0;
    vDo();
}

CRCmdImageRect2Pnt::~CRCmdImageRect2Pnt() { vDropPending(); }

bool CRCmdImageRect2Pnt::bInUse(UINT nID) { return nID != kvcmdimagerect::ID_STEP_BACK || nStep == 1; }

double CRCmdImageRect2Pnt::dHeightForWidth(double dWidth, float fAspect)
{
    // A picture whose size the image library could not tell is taken as square.
    const double dAspect = fAspect > 0.0f ? double(fAspect) : 1.0;
    // The sign of the width is dropped, so a drag to the left gives the same height as one to the
    // right: a width of -5000 at an aspect of 1.5 gives 3333.
    return std::trunc(std::fabs(dWidth / dAspect));
}

// Clearing the pointer lets escape, termination and the destructor each call this without deleting
// the picture twice.
void CRCmdImageRect2Pnt::vDropPending()
{
    delete m_pPending;
    m_pPending = nullptr;
}

void CRCmdImageRect2Pnt::vDo()
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    switch (nStep)
    {
    case 0:
        m_ptSavedLast = pActive->lastPoint.m_pt;
        vSetTwoPointStep(1);
        return;
    case 1:
    {
        m_ptFirst = ptTakePoint();
        const CString strPath = strChooseImageFile();
        if (strPath.IsEmpty())
        {
            vSetTwoPointStep(1);
            return;
        }
        CString strPicture = strPath;
        CString strExtension = strPath.Mid(strPath.ReverseFind('.') + 1);
        strExtension.MakeLower();
        // The flag also decides about deletion below: only when it is true does strPicture name
        // the rendered page. Otherwise it is the user's own file, which must stay. The test for a
        // dot matters because without one Mid returns the whole path as the extension.
        const bool bPdfPage = strPath.ReverseFind('.') >= 0 && strExtension == "pdf" && bImportPdfPage(strPicture);
        vDropPending();
        m_pPending = new CRImageRect(m_ptFirst, m_ptFirst + kvcmdimagerect::vProvisional, strPicture);
        // Needed before the rubber band starts, since vDrawRubberBand derives the height from it.
        m_fAspect = m_pPending->m_Image.fGetAspectRatio();
        // The picture is held in memory from now on.
        if (bPdfPage)
            DeleteFile(strPicture);
        // The click that closed the file dialog is not the second corner.
        vWaitMouseRelease();
        vStartRubberBand(m_ptFirst);
        vSetTwoPointStep(2);
        return;
    }
    case 2:
    {
        if (pActive->pInput == nullptr)
            return;
        CGPoint ptOrtho;
        pActive->pointBuffer.vApplyOrtho(m_ptFirst, *pActive->pInput->pGetPoint(), ptOrtho);
        pActive->pointBuffer.vProjectToGuide(m_ptFirst, ptOrtho, m_ptSecond);
        pActive->lastPoint.vSet(m_ptSecond);
        vStopRubberBand();
        // A second corner on top of the first would give a picture without width, so nothing is
        // placed and the picture is dropped.
        if (!m_ptSecond.bNear2D(m_ptFirst))
            vPlace();
        vDropPending();
        vSetTwoPointStep(1);
        return;
    }
    default: return;
    }
}

void CRCmdImageRect2Pnt::vPlace()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CKapView* pActive = pGetActiveKapView();
    if (pDoc == nullptr || pActive == nullptr || m_pPending == nullptr)
        return;
    pDoc->vStoreUndoStep(nCmdID);
    // The corners are sorted to upper left and lower right, while each z stays with its click.
    // Clicks at (5000, 1000) and (2000, 4000) give (2000, 4000) and (5000, 1000); at an aspect of
    // 1.5 the width of 3000 makes the height 2000, so the lower edge ends at y 2000.
    CGPoint ptFirst(std::min(m_ptFirst.x, m_ptSecond.x), std::max(m_ptFirst.y, m_ptSecond.y), m_ptFirst.z);
    CGPoint ptSecond(std::max(m_ptFirst.x, m_ptSecond.x), std::min(m_ptFirst.y, m_ptSecond.y), m_ptSecond.z);
    m_pPending->m_ptCorner = ptFirst;
    const double h = dHeightForWidth(ptSecond.x - ptFirst.x, m_fAspect);
    ptSecond.y = ptSecond.y > ptFirst.y ? ptFirst.y + h : ptFirst.y - h;
    m_pPending->vSetSecondCorner(ptSecond);
    m_pPending->vSetLayer(nGetActiveFrameLayer());
    pDoc->vAddObject(m_pPending, kvcmdimagerect::nBottomList);
    // The document has the picture now; without this the vDropPending that follows in vDo would
    // delete it there.
    m_pPending = nullptr;
    m_ptSavedLast = ptSecond;
    pDoc->UpdateAllViews(nullptr);
    pDoc->vUpdateView(pActive);
    pDoc->vSetModified(true);
}

void CRCmdImageRect2Pnt::vDrawRubberBand()
{
    if (!bRubberBand || !bRubberVisible)
        return;
    const CGPoint& A = ptAnchor;
    // The height follows from the width alone; the cursor's y only chooses whether the outline
    // goes up or down from the anchor.
    const double hd = dHeightForWidth(ptCur.x - A.x, m_fAspect);
    const double E = A.y < ptCur.y ? A.y + hd : A.y - hd;
    const CGPoint aOutline[5] = {A, CGPoint(ptCur.x, A.y), CGPoint(ptCur.x, E), CGPoint(A.x, E), A};
    vDrawXorLines(aOutline, 5, false);
    const CGPoint aDiagonal[2] = {A, CGPoint(ptCur.x, E)};
    vDrawXorLines(aDiagonal, 2, false);
}

// In step 1 escape ends the command. Later it only gives up the current picture, puts the view's
// last point back and returns to the first corner.
void CRCmdImageRect2Pnt::vOnEscape()
{
    if (nStep == 1)
    {
        vDropPending();
        vPostToMain(ID_COMMAND_END);
        return;
    }
    if (CKapView* pActive = pGetActiveKapView())
        pActive->lastPoint.vSet(m_ptSavedLast);
    vStopRubberBand();
    vDropPending();
    vSetTwoPointStep(1);
}

void CRCmdImageRect2Pnt::vTerminate()
{
    if (nStep == 2)
    {
        if (CKapDoc* pDoc = pGetActiveDoc())
            pDoc->m_bUndoEnabled = 1;
        vStopRubberBand();
    }
    vDropPending();
    nStep = 0;
}
