#include "trussedit/RCmdTrussCopy.h"

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "core/RPointBuffer.h"
#include "core/RSelAr.h"
#include "designlink/MarkRegroup.h"
#include "designlink/TrussMeasures.h"
#include "designlink/ValleyTrusses.h"
#include "drawing/RLine.h"
#include "drawing/RModuleLine.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "project/SettingsResolver.h"
#include "roof/RRoofSurfaceLine.h"
#include "runtime/AppUtils.h"
#include "runtime/ClassNames.h"
#include "runtime/DrawHelpers.h"
#include "runtime/TypeSelect.h"
#include "runtime/WindowHelpers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputCoord.h"
#include "views/RInputSteps.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CRCmdTCAnt, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdTCArea, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdTCDist, CRCmdTCArea)

namespace kvtrusscopy
{
enum : UINT
{
    IDS_YES = 62209,
    IDS_NO = 62210,
    IDS_SPECIFY_POINT = 62224,
    IDS_SPECIFY_CC = 62253,
    IDS_SPECIFY_MAX_CC = 62254,
    IDS_END_TRUSS = 62255,
    IDS_SPECIFY_QUANTITY = 63097,
};
enum : UINT
{
    ID_COPY_QUANTITY = 32845,
    ID_COPY_AREA = 32846,
    ID_COPY_DISTRIBUTED = 32847,
    ID_CANCEL = 32799,
    ID_PROPERTIES = 32800,
    ID_EXECUTE = 32802,
};
enum : WORD
{
    TYPE_WALL = 2,
    TYPE_TRUSS = 4,
    TYPE_LINE = 7,
    TYPE_MODULE_LINE = 15,
};
constexpr short nInputFlags = 7;
constexpr int nDefaultSpacing = 9;
constexpr int nSupportsAfterCopy = 72;
constexpr int nUpdateSupportsFlag = 128;
constexpr int nUpdateMarks = 8;
constexpr int nUpdateDesign = 64;
constexpr short nCentreSide = 1;
constexpr double dOneCopySpacing = 1.1;
constexpr double dParallelTol = 0.005;
constexpr int nChoiceWidth = 50;

double dProjectSpacing()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetCommon()->dGetReal(nDefaultSpacing) : 1000.0;
}

CGPoint ptMoved(const CGPoint& p, double dDist, double dAngle)
{
    CGPoint q = ptPolarPnt(p, dDist, dAngle);
    q.z = p.z;
    return q;
}

CGPoint ptMiddle(const CGPoint& a, const CGPoint& b)
{
    return CGPoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
}

void vSidePnts(CRTruss* pTruss, CGPoint& p0, CGPoint& p1)
{
    pTruss->GetSidePnt(p0, -1, 0, nCentreSide);
    pTruss->GetSidePnt(p1, -1, 1, nCentreSide);
}

// The foot of p on the line through a and b, also beyond its ends.
CGPoint ptFoot(const CGPoint& a, const CGPoint& b, const CGPoint& p)
{
    CGPoint f = a;
    bGetFootPntOnSegment(a, b, p, f);
    return f;
}

bool bParallelAngles(double a, double b)
{
    const double d = std::fabs(a - b);
    return d < dParallelTol || std::fabs(d - 180.0) < dParallelTol || std::fabs(d - 360.0) < dParallelTol;
}

// The copy meets what the source met: lines and trusses at its ends learn
// of it as they know of the source.
void vLinkEnds(CRTruss* pCopy)
{
    constexpr short nLineCode = 100;
    constexpr short nConnectedLine = 104;
    for (short i = 0; i < 2; ++i)
    {
        CRObject* pEnd = pCopy->pGetEndObject(i);
        if (pEnd == nullptr || !pCopy->bIsEndLinked(i))
            continue;
        if (pCopy->nGetEndCode(i) >= nLineCode)
        {
            if (auto* pLine = dynamic_cast<CRRoofSurfaceLine*>(pEnd))
                pLine->vAddConnectedTruss(pCopy);
            if (pCopy->nGetEndCode(i) != nConnectedLine)
                pCopy->nSetEndCode(i, nConnectedLine);
        }
        else if (auto* pTruss = dynamic_cast<CRTruss*>(pEnd))
            pTruss->vAddLinkedTruss(pCopy);
    }
}

// Draws the new members on the active plan view as they are placed.
class CRCopyCanvas
{
public:
    CRCopyCanvas() : m_pView(pGetActiveKapView())
    {
        if (m_pView == nullptr)
            return;
        m_pDC = new CClientDC(m_pView);
        m_pView->OnPrepareDC(m_pDC);
        m_pContext = new CRDrawContext(m_pDC, m_pView, CRDrawContext::OUTPUT_SCREEN);
    }
    ~CRCopyCanvas()
    {
        delete m_pContext;
        delete m_pDC;
    }
    CRCopyCanvas(const CRCopyCanvas&) = delete;
    CRCopyCanvas& operator=(const CRCopyCanvas&) = delete;
    void vDraw(CRObject* pObject)
    {
        if (m_pContext != nullptr)
            pObject->vDraw(m_pDC, m_pContext, 0, 0);
    }

private:
    CKapView* m_pView;
    CClientDC* m_pDC = nullptr;
    CRDrawContext* m_pContext = nullptr;
};

// One independent copy of the source truss between a and b, on the active
// layer and in the project.
CRTruss* pPlaceCopy(CKapDoc* pDoc, CRTruss* pSource, const CGPoint& a, const CGPoint& b, short nRefSide,
                    CRCopyCanvas& canvas)
{
    CRObAr aOld, aNew;
    auto* pCopy = dynamic_cast<CRTruss*>(pSource->pDuplicate(*pDoc, aOld, aNew));
    if (pCopy == nullptr)
        return nullptr;
    pCopy->m_aLinkedTrusses.RemoveAll();
    pCopy->m_nRefLine = nRefSide;
    pCopy->vSetMultiple(0);
    pCopy->vSetPnt(0, a);
    pCopy->vSetPnt(1, b);
    vLinkEnds(pCopy);
    pCopy->vSetLayer(nGetActiveFrameLayer());
    pCopy->vUpdate();
    canvas.vDraw(pCopy);
    pCopy->vAdd(pDoc);
    return pCopy;
}

void vRedrawAll(CKapDoc* pDoc)
{
    pDoc->vUpdateView();
    pDoc->UpdateAllViews(nullptr);
}

void vRedrawSource(CRObject* pSource)
{
    if (pSource == nullptr)
        return;
    CRCopyCanvas canvas;
    canvas.vDraw(pSource);
}

// The truss of the document that stands where the source stood before an
// undo step read the project again.
CRTruss* pFindByPlacement(const CGPoint* aPnts)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return nullptr;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* pTruss = pTrusses->pGetTruss(i);
        if (pTruss != nullptr && pTruss->m_Pnt[0].bNear2D(aPnts[0]) && pTruss->m_Pnt[1].bNear2D(aPnts[1]))
            return pTruss;
    }
    return nullptr;
}

// The command waits for a typed number or a click: the step's number.
bool bReadNumber(double& dValue)
{
    return bReadStepNumber(dynamic_cast<CRInpNum*>(pCurrentStep()), dValue);
}

CRObject* pTakeFirstSelected()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSel == nullptr || pSel->GetSize() == 0)
        return nullptr;
    CRObject* pObject = pSel->pGetObject(0);
    CObArray aChanged;
    pSel->vDeselectAt(0, aChanged);
    pDoc->vNotifyFrames(pSel);
    return pObject;
}
} // namespace kvtrusscopy

// ---- CRCmdTCAnt ------------------------------------------------------------

double CRCmdTCAnt::s_dModuleLineSpacing = 0.0;

CRCmdTCAnt::CRCmdTCAnt(CRObject* pSource, UINT nID) : m_pSource(pSource)
{
    using namespace kvtrusscopy;
    nCmdID = nID;
    m_nSourceType = nGetObjectTypeID(pSource);
    m_dSpacing = m_nSourceType == TYPE_MODULE_LINE && std::fabs(s_dModuleLineSpacing) > 1.0 ? s_dModuleLineSpacing
                                                                                            : dProjectSpacing();
    // The input bar's field holds the text of the command's item in the
    // object menu, which has none for these commands.
    CRInput::vSetInputText("");
    nStep = 0;
    vDo();
}

bool CRCmdTCAnt::bIsLeftClick(const CGPoint& pt)
{
    CGPoint ptRef;
    if (auto* pTruss = dynamic_cast<CRTruss*>(m_pSource))
        ptRef = pTruss->m_Pnt[0];
    else if (auto* pLine = dynamic_cast<CRLine*>(m_pSource))
    {
        CGPoint ptEnd;
        pLine->vGetPnts(ptRef, ptEnd);
    }
    return bIsLeftOfLine(ptRef, m_pSource != nullptr ? m_pSource->dGetAngle() : 0.0, pt);
}

CGPoint CRCmdTCAnt::GetArrowPnt()
{
    if (auto* pTruss = dynamic_cast<CRTruss*>(m_pSource))
        return kvtrusscopy::ptMiddle(pTruss->m_Pnt[0], pTruss->m_Pnt[1]);
    if (auto* pLine = dynamic_cast<CRLine*>(m_pSource))
    {
        CGPoint a, b;
        pLine->vGetPnts(a, b);
        return kvtrusscopy::ptMiddle(a, b);
    }
    return CGPoint();
}

void CRCmdTCAnt::vDrawDirArrow()
{
    CKapView* pActive = pGetActiveKapView();
    m_bArrowShown = !m_bArrowShown;
    if (pActive == nullptr)
        return;
    CREraseDC dc(FALSE);
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* pOld = dc.SelectObject(&pen);
    vDrawArrow(&dc, pActive->transform, GetArrowPnt(), m_dDirection);
    dc.SelectObject(pOld);
}

void CRCmdTCAnt::vEraseArrow()
{
    if (m_bArrowShown)
        vDrawDirArrow();
}

void CRCmdTCAnt::vDraw(CDC*, CRDrawContext*)
{
    // The view was painted afresh without the arrow: put it back.
    if (m_bArrowShown)
    {
        vDrawDirArrow();
        m_bArrowShown = true;
    }
}

void CRCmdTCAnt::vOnEscape()
{
    if (nStep == 1)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    vEraseArrow();
    nStep = 0;
    vDo();
}

void CRCmdTCAnt::vOnExecute()
{
    if (nStep == 1 || nStep == 2)
        vDo();
}

void CRCmdTCAnt::vDo()
{
    using namespace kvtrusscopy;
    switch (nStep)
    {
    case 0:
    {
        m_dDirection = m_pSource != nullptr ? m_pSource->dGetTextAngle() : 0.0;
        // A view about to be painted draws the arrow itself.
        CKapView* pActive = pGetActiveKapView();
        if (pActive != nullptr && !GetUpdateRect(pActive->m_hWnd, nullptr, FALSE))
            vDrawDirArrow();
        else
            m_bArrowShown = true;
        vGiveStep(new CRInpClick(IDS_SPECIFY_CC, nInputFlags, m_dSpacing));
        nStep = 1;
        break;
    }
    case 1:
    {
        auto* pClick = dynamic_cast<CRInpClick*>(pCurrentStep());
        CGPoint ptCursor;
        if (pClick != nullptr && pClick->bTakeClick() && bCursorInView(ptCursor) && m_pSource != nullptr)
        {
            vEraseArrow();
            m_dDirection = m_pSource->dGetAngle() + (bIsLeftClick(ptCursor) ? 90.0 : -90.0);
            vDrawDirArrow();
        }
        double dSpacing = m_dSpacing;
        if (!bReadNumber(dSpacing))
            return;
        m_dSpacing = dSpacing;
        if (m_nSourceType == TYPE_MODULE_LINE)
            s_dModuleLineSpacing = m_dSpacing;
        vGiveStep(new CRInpNumClick(IDS_SPECIFY_QUANTITY, nInputFlags, 1));
        nStep = 2;
        break;
    }
    case 2:
    {
        double dQuantity = 1.0;
        if (!bReadNumber(dQuantity))
            return;
        m_nQuantity = int(dQuantity);
        vEraseArrow();
        if (m_nQuantity < 0)
        {
            m_nQuantity = -m_nQuantity;
            m_dDirection += 180.0;
        }
        vCopy();
        if (CKapDoc* pDoc = pGetActiveDoc())
        {
            pDoc->vSetModified(true);
            pDoc->UpdateAllViews(nullptr);
        }
        vPostToMain(ID_COMMAND_END);
        break;
    }
    default: break;
    }
}

void CRCmdTCAnt::vTerminate()
{
    if (m_pSource == nullptr)
        return;
    vEraseArrow();
    kvtrusscopy::vRedrawSource(m_pSource);
}

bool CRCmdTCAnt::bInUse(UINT nID) { return nID == kvtrusscopy::ID_CANCEL || nID == kvtrusscopy::ID_EXECUTE; }

void CRCmdTCAnt::vOnDocRestored()
{
    if (auto* pTruss = dynamic_cast<CRTruss*>(m_pSource))
    {
        m_SourcePnt[0] = pTruss->m_Pnt[0];
        m_SourcePnt[1] = pTruss->m_Pnt[1];
    }
    else if (auto* pLine = dynamic_cast<CRLine*>(m_pSource))
        pLine->vGetPnts(m_SourcePnt[0], m_SourcePnt[1]);
}

void CRCmdTCAnt::vAfterDocRestored()
{
    // Lines are not looked for again: their copies would have no source.
    m_pSource = m_nSourceType == kvtrusscopy::TYPE_TRUSS ? kvtrusscopy::pFindByPlacement(m_SourcePnt) : nullptr;
    if (m_pSource == nullptr)
    {
        m_bArrowShown = false;
        vPostToMain(ID_COMMAND_END);
    }
}

bool CRCmdTCAnt::bOfferObjectMenu(CRObject* pObject) { return pObject != m_pSource; }

void CRCmdTCAnt::vCopy()
{
    using namespace kvtrusscopy;
    switch (m_nSourceType)
    {
    case TYPE_TRUSS: vCopyTrusses(); break;
    case TYPE_LINE: vCopyLines(); break;
    case TYPE_MODULE_LINE: vCopyModuleLines(); break;
    default: break;
    }
}

void CRCmdTCAnt::vCopyTrusses()
{
    using namespace kvtrusscopy;
    CKapDoc* pDoc = pGetActiveDoc();
    auto* pSource = dynamic_cast<CRTruss*>(m_pSource);
    if (pDoc == nullptr || pSource == nullptr)
        return;
    pDoc->vStoreUndoStep(nCmdID);
    CRCopyCanvas canvas;
    CGPoint p0, p1;
    vSidePnts(pSource, p0, p1);
    CRTrussAr aCopies;
    for (int k = 1; k <= m_nQuantity; ++k)
    {
        const double d = k * m_dSpacing - pSource->m_dSideOffset;
        if (CRTruss* pCopy = pPlaceCopy(pDoc, pSource, ptMoved(p0, d, m_dDirection), ptMoved(p1, d, m_dDirection),
                                        nCentreSide, canvas))
            aCopies.Add(pCopy);
    }
    m_pSource = nullptr;
    bTrimNewTrusses(aCopies, ptMiddle(p0, p1));
    nRegroupChangedLittra(*pDoc->pGetWallAr(), aCopies, pDoc);
    pDoc->vUpdateModel(nUpdateMarks);
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if ((pFrame == nullptr || !pFrame->m_bCreating) && pDoc->nGetCommonInt(nSupportsAfterCopy) != 0)
    {
        CRTrussAr aAll;
        aAll.Append(*pDoc->pGetAllTrussAr());
        aAll.vUpdateSupports(nUpdateSupportsFlag, pDoc);
    }
    vUpdateCassettesOf(pDoc, aCopies);
    vRedrawAll(pDoc);
}

void CRCmdTCAnt::vCopyLineObjects(bool bModuleLines)
{
    CKapDoc* pDoc = pGetActiveDoc();
    auto* pSource = dynamic_cast<CRLine*>(m_pSource);
    if (pDoc == nullptr || pSource == nullptr)
        return;
    pDoc->vStoreUndoStep(nCmdID);
    CGPoint a, b;
    pSource->vGetPnts(a, b);
    for (int k = 1; k <= m_nQuantity; ++k)
    {
        CRObAr aOld, aNew;
        auto* pCopy = dynamic_cast<CRLine*>(pSource->pDuplicate(*pDoc, aOld, aNew));
        if (pCopy == nullptr)
            continue;
        if (bModuleLines)
            if (auto* pModuleLine = dynamic_cast<CRModuleLine*>(pCopy))
                pModuleLine->vAssignLabel(pDoc);
        a = kvtrusscopy::ptMoved(a, m_dSpacing, m_dDirection);
        b = kvtrusscopy::ptMoved(b, m_dSpacing, m_dDirection);
        pCopy->vSetPnts(a, b);
        pCopy->vSetLayer(nGetActiveFrameLayer());
        pCopy->vAdd(pDoc);
    }
    if (bModuleLines)
        vRenumberModuleLines(pDoc);
    m_pSource = nullptr;
    kvtrusscopy::vRedrawAll(pDoc);
}

void CRCmdTCAnt::vCopyLines() { vCopyLineObjects(false); }
void CRCmdTCAnt::vCopyModuleLines() { vCopyLineObjects(true); }

// ---- CRCmdTCArea -----------------------------------------------------------

CRCmdTCArea::CRCmdTCArea(CRTruss* pSource, UINT nID) : CRCmdTCArea(pSource, nID, CRNotStarted())
{
    vDo();
}

CRCmdTCArea::CRCmdTCArea(CRTruss* pSource, UINT nID, CRNotStarted) : m_pSource(pSource)
{
    nCmdID = nID;
    m_dSpacing = kvtrusscopy::dProjectSpacing();
    CRInput::vSetInputText("");
    nStep = 0;
}

UINT CRCmdTCArea::nSpacingPrompt() const { return kvtrusscopy::IDS_SPECIFY_CC; }

bool CRCmdTCArea::bPreselectEndTruss()
{
    using namespace kvtrusscopy;
    CKapView* pActive = pGetActiveKapView();
    CRObject* pObject = nullptr;
    WORD nType = 0;
    if (pActive != nullptr && pActive->pointBuffer.pFindObject(m_EndPnt, false, pObject, nType) && pObject != nullptr)
    {
        // Up to a wall the row ends with a truss on it; up to a truss the
        // row ends at the truss already there.
        if (nType == TYPE_WALL)
            return true;
        if (nType == TYPE_TRUSS)
            return false;
    }
    return m_bEndTruss != 0;
}

void CRCmdTCArea::vLeaveChoice()
{
    if (CRToolEntry* pBar = pGetToolEntry())
        pBar->bRecalcLayout();
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SetFocus();
    if (CKapView* pActive = pGetActiveKapView())
        pActive->lastPoint.vSet(m_LastPnt);
}

void CRCmdTCArea::vOnEscape()
{
    if (nStep == 1)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    if (nStep == 3)
        vLeaveChoice();
    nStep = 0;
    vDo();
}

void CRCmdTCArea::vOnExecute()
{
    if (nStep == 1 || nStep == 3)
        vDo();
}

void CRCmdTCArea::vOnTab()
{
    CRToolEntry* pBar = pGetToolEntry();
    if (nStep != 3 || pBar == nullptr)
        return;
    if (pBar->bComboHasFocus())
    {
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->SetFocus();
    }
    else
        pBar->vSetComboFocus();
}

void CRCmdTCArea::vDo()
{
    using namespace kvtrusscopy;
    switch (nStep)
    {
    case 0:
        vGiveStep(new CRInpClick(nSpacingPrompt(), nInputFlags, m_dSpacing));
        nStep = 1;
        break;
    case 1:
    {
        double dSpacing = m_dSpacing;
        if (!bReadNumber(dSpacing))
            return;
        m_dSpacing = dSpacing;
        vGiveStep(new CRInpPnt(IDS_SPECIFY_POINT, nInputFlags));
        nStep = 2;
        break;
    }
    case 2:
    {
        CRInput* pStep = pCurrentStep();
        CKapView* pActive = pGetActiveKapView();
        if (pStep == nullptr || pStep->pGetPoint() == nullptr || pActive == nullptr)
            return;
        m_EndPnt = *pStep->pGetPoint();
        m_LastPnt = pActive->lastPoint.m_pt;
        pActive->lastPoint.vSet(m_EndPnt);
        const int nSelected = bPreselectEndTruss() ? 0 : 1;
        vGiveStep(new CRInpCombo(IDS_END_TRUSS, {IDS_YES, IDS_NO}, nSelected, nChoiceWidth, nChoiceHeight()));
        nStep = 3;
        break;
    }
    case 3:
    {
        CRToolEntry* pBar = pGetToolEntry();
        m_bEndTruss = pBar != nullptr && pBar->nGetComboSel() == 0 ? 1 : 0;
        if (pBar != nullptr)
            pBar->bRecalcLayout();
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->SetFocus();
        vCopyTrusses();
        if (CKapDoc* pDoc = pGetActiveDoc())
        {
            pDoc->vSetModified(true);
            pDoc->UpdateAllViews(nullptr);
        }
        nStep = 4;
        vPostToMain(ID_COMMAND_END);
        break;
    }
    default: break;
    }
}

void CRCmdTCArea::vTerminate()
{
    if (nStep == 3)
        vLeaveChoice();
    kvtrusscopy::vRedrawSource(m_pSource);
    if (nStep == 1)
        CRInput::vSetInputText("");
}

bool CRCmdTCArea::bInUse(UINT nID) { return nID == kvtrusscopy::ID_CANCEL || nID == kvtrusscopy::ID_EXECUTE; }

void CRCmdTCArea::vOnDocRestored()
{
    if (m_pSource == nullptr)
        return;
    m_SourcePnt[0] = m_pSource->m_Pnt[0];
    m_SourcePnt[1] = m_pSource->m_Pnt[1];
}

void CRCmdTCArea::vAfterDocRestored()
{
    m_pSource = kvtrusscopy::pFindByPlacement(m_SourcePnt);
    if (m_pSource == nullptr)
        vPostToMain(ID_COMMAND_END);
}

bool CRCmdTCArea::bOfferObjectMenu(CRObject* pObject) { return pObject != m_pSource; }

void CRCmdTCArea::vGetCopyPnts(CGPointArray& aStart, CGPointArray& aEnd)
{
    using namespace kvtrusscopy;
    aStart.RemoveAll();
    aEnd.RemoveAll();
    if (m_pSource == nullptr)
        return;
    CGPoint p0, p1;
    vSidePnts(m_pSource, p0, p1);
    CGPoint f = ptFoot(p0, p1, m_EndPnt);
    const double a = dGetAngle(f, m_EndPnt);
    p0 = ptMoved(p0, m_pSource->m_dSideOffset, a + 180.0);
    p1 = ptMoved(p1, m_pSource->m_dSideOffset, a + 180.0);
    f = ptFoot(p0, p1, m_EndPnt);
    const double dLength = f.dDist(m_EndPnt);
    const int nRegular = m_dSpacing < dOneCopySpacing ? 1 : int(std::floor(dLength / m_dSpacing));
    const bool bMoveLast = m_bEndTruss != 0 && nGetSetting(2, 21) != 0;
    for (int i = 1; i <= nRegular; ++i)
    {
        double t = i * m_dSpacing;
        // The last regular copy shares the space before the end truss with
        // the one before it.
        if (bMoveLast && i == nRegular)
            t = ((nRegular - 1) * m_dSpacing + dLength) / 2.0 - m_pSource->dGetThickness() / 4.0;
        aStart.Add(ptMoved(p0, t, a));
        aEnd.Add(ptMoved(p1, t, a));
    }
    if (m_bEndTruss != 0)
    {
        aStart.Add(ptMoved(p0, dLength, a));
        aEnd.Add(ptMoved(p1, dLength, a));
    }
}

void CRCmdTCArea::vFinishCopies(CKapDoc* pDoc, CRTrussAr& aCopies, const CGPoint& ptSource)
{
    using namespace kvtrusscopy;
    bTrimNewTrusses(aCopies, ptSource);
    nRegroupChangedLittra(*pDoc->pGetWallAr(), aCopies, pDoc);
    pDoc->vUpdateModel(nUpdateMarks);
}

void CRCmdTCArea::vCopyTrusses()
{
    using namespace kvtrusscopy;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || m_pSource == nullptr)
        return;
    pDoc->vStoreUndoStep(nCmdID);
    CGPointArray aStart, aEnd;
    vGetCopyPnts(aStart, aEnd);
    const short nSide = bIsLeftOfLine(m_pSource->m_Pnt[0], m_pSource->dGetAngle(), m_EndPnt) ? 2 : 0;
    CRCopyCanvas canvas;
    CRTrussAr aCopies;
    for (INT_PTR i = 0; i < aStart.GetSize(); ++i)
        if (CRTruss* pCopy = pPlaceCopy(pDoc, m_pSource, aStart[i], aEnd[i], nCentreSide, canvas))
            aCopies.Add(pCopy);
    // The end truss lies with its face on the picked point.
    if (m_bEndTruss != 0 && aCopies.GetSize() > 0)
    {
        CRTruss* pLast = aCopies.pGetTruss(aCopies.GetSize() - 1);
        pLast->m_nRefLine = nSide;
        pLast->vUpdate();
    }
    const CGPoint ptSource = ptMiddle(m_pSource->m_Pnt[0], m_pSource->m_Pnt[1]);
    m_pSource = nullptr;
    vFinishCopies(pDoc, aCopies, ptSource);
    vUpdateCassettesOf(pDoc, aCopies);
    vRedrawAll(pDoc);
}

// ---- CRCmdTCDist -----------------------------------------------------------

CRCmdTCDist::CRCmdTCDist(CRTruss* pSource, UINT nID) : CRCmdTCArea(pSource, nID, CRNotStarted()) { vDo(); }

UINT CRCmdTCDist::nSpacingPrompt() const { return kvtrusscopy::IDS_SPECIFY_MAX_CC; }

bool CRCmdTCDist::bPreselectEndTruss() { return m_bEndTruss != 0; }

void CRCmdTCDist::vOnTab() { CRCommand::vOnTab(); }

bool CRCmdTCDist::bInUse(UINT nID)
{
    using namespace kvtrusscopy;
    return nID == ID_CANCEL || nID == ID_PROPERTIES || nID == ID_EXECUTE;
}

void CRCmdTCDist::vCopyTrusses()
{
    using namespace kvtrusscopy;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || m_pSource == nullptr)
        return;
    CRTruss* pSource = m_pSource;
    const double dSourceAngle = pSource->dGetAngle();
    CGPoint e = m_EndPnt;
    if (m_bEndTruss == 0)
    {
        // Without an end truss the row may end at a parallel truss there;
        // the copies then stop short of it.
        CRTrussAr* pTrusses = pDoc->pGetTrussAr();
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        {
            CRTruss* pTruss = pTrusses->pGetTruss(i);
            if (pTruss == nullptr || !bParallelAngles(pTruss->dGetAngle(), dSourceAngle) ||
                pTruss->nPointOnTruss(m_EndPnt, dSourceAngle + 90.0) == 0)
                continue;
            pTruss->GetSidePnt(e, -1, 0, nCentreSide);
            break;
        }
    }
    pDoc->vStoreUndoStep(nCmdID);
    CGPoint p0, p1;
    vSidePnts(pSource, p0, p1);
    const CGPoint f = ptFoot(p0, p1, e);
    const double dDistance = f.dDist(e);
    const double a = dGetAngle(f, e);
    const int nSpaces = m_dSpacing < dOneCopySpacing ? 1 : int(std::floor(dDistance / m_dSpacing)) + 1;
    const double dWidth = m_bEndTruss != 0 ? dDistance - pSource->dGetThickness() / 2.0 : dDistance;
    const double s = dWidth / nSpaces;
    const double dStored = dRoundSpacing(s);
    const int nCount = m_bEndTruss != 0 ? nSpaces : nSpaces - 1;
    const short nSide = bIsLeftOfLine(p0, dGetAngle(p0, p1), e) ? 2 : 0;
    CRCopyCanvas canvas;
    CRTrussAr aCopies;
    for (int k = 1; k <= nCount; ++k)
    {
        const bool bLast = k == nCount;
        double d = k * s - pSource->m_dSideOffset;
        if (bLast)
            d += pSource->dGetThickness() / 2.0;
        CRTruss* pCopy = pPlaceCopy(pDoc, pSource, ptMoved(p0, d, a), ptMoved(p1, d, a), bLast ? nSide : nCentreSide,
                                    canvas);
        if (pCopy == nullptr)
            continue;
        pCopy->vSetSpacing(dStored);
        if (bLast)
            pCopy->vUpdate();
        aCopies.Add(pCopy);
    }
    pSource->vSetSpacing(dStored);
    m_pSource = nullptr;
    vFinishCopies(pDoc, aCopies, ptMiddle(p0, p1));
    pDoc->vUpdateModel(nUpdateDesign);
    vUpdateCassettesOf(pDoc, aCopies);
    vRedrawAll(pDoc);
}

// ---- the tool table's creator ------------------------------------------------

CRCommand* pCreateTrussCopyCommand(UINT nID)
{
    using namespace kvtrusscopy;
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSel == nullptr || pSel->GetSize() == 0)
        return nullptr;
    // The quantity copy takes any object and copies only trusses and
    // lines; the area copies need a truss.
    if (nID != ID_COPY_QUANTITY && nGetObjectTypeID(pSel->pGetObject(0)) != TYPE_TRUSS)
        return nullptr;
    CRObject* pSource = pTakeFirstSelected();
    switch (nID)
    {
    case ID_COPY_QUANTITY: return new CRCmdTCAnt(pSource, nID);
    case ID_COPY_AREA: return new CRCmdTCArea(static_cast<CRTruss*>(pSource), nID);
    default: return new CRCmdTCDist(static_cast<CRTruss*>(pSource), nID);
    }
}
