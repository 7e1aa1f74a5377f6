#include "commands/RCmdRectangle2Pnt.h"

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/RPointBuffer.h"
#include "drawing/RRectangle.h"
#include "project/RCommon.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "views/KapView.h"
#include "views/RInput.h"

IMPLEMENT_DYNAMIC(CRCmdRectangle2Pnt, CRCommand)

BOOL CRCmdRectangle2Pnt::s_bShowProps = 1;

namespace kvcmdrectangle
{
constexpr UINT ID_STEP_BACK = 32801;
constexpr int nDrawingObjectsFlag = 44;
constexpr int nViewMaskFlag = 37;
constexpr int nTopList = 2;
constexpr int nCommonLineType = 21;
constexpr int nCommonThickness = 22;
constexpr int nCommonUseColour = 31;
constexpr int nCommonColour = 152;
constexpr WORD nUnset = 0xFFFF;

// What the last rectangle made looked like, for the next one.
struct CRRememberedRectangle
{
    WORD nLineType = nUnset;
    short nThickness = -1;
    bool bColourKnown = false;
    BYTE bUseColour = 0;
    COLORREF crBorder = 0;
    BYTE bFilled = 0;
    COLORREF crFill = RGB(255, 255, 255);
};

CRRememberedRectangle g_remembered;

// The remembered style, where one is remembered; else the project's.
void vApplyStyle(CRRectangle& rectangle, CKapDoc* pDoc)
{
    const CRCommon* pCommon = pDoc != nullptr ? pDoc->pGetCommon() : nullptr;
    const CRRememberedRectangle& r = g_remembered;
    rectangle.m_nLineType = (short)r.nLineType;
    if (r.nLineType == nUnset && pCommon != nullptr)
        rectangle.m_nLineType = pCommon->nGetInt(nCommonLineType);
    rectangle.m_nThickness = r.nThickness;
    if (r.nThickness == -1 && pCommon != nullptr)
        rectangle.m_nThickness = pCommon->nGetInt(nCommonThickness);
    if (CRPrintColor* pColour = rectangle.pGetColor2())
    {
        if (r.bColourKnown)
        {
            pColour->vSetUse(r.bUseColour != 0);
            pColour->vSet(r.crBorder);
        }
        else if (pCommon != nullptr)
        {
            pColour->vSetUse(pCommon->bGetFlag(nCommonUseColour) != 0);
            pColour->vSet((COLORREF)pCommon->lGetRoundedReal(nCommonColour));
        }
    }
    rectangle.m_bFilled = r.bFilled;
    rectangle.m_crFill = r.crFill;
}

void vRemember(CRRectangle& rectangle)
{
    CRRememberedRectangle& r = g_remembered;
    r.nLineType = (WORD)rectangle.m_nLineType;
    r.nThickness = rectangle.m_nThickness;
    if (CRPrintColor* pColour = rectangle.pGetColor2())
    {
        r.bColourKnown = true;
        r.bUseColour = pColour->bUse ? 1 : 0;
        r.crBorder = pColour->crGet();
    }
    r.bFilled = rectangle.m_bFilled == 1 ? 1 : 0;
    r.crFill = rectangle.m_crFill;
}
} // namespace kvcmdrectangle

CRCmdRectangle2Pnt::CRCmdRectangle2Pnt(UINT nId)
{
    using namespace kvcmdrectangle;
    nCmdID = nId;
    vSwitchOnShowFlag(nDrawingObjectsFlag, &CKapDoc::vDrawDrawingLists);
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandMenuText(nId, 0));
    pShowProps = &s_bShowProps;
    nStep = 0;
    vDo();
}

bool CRCmdRectangle2Pnt::bInUse(UINT nID) { return nID != kvcmdrectangle::ID_STEP_BACK || nStep == 1; }

void CRCmdRectangle2Pnt::vDo()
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
        m_ptFirst = ptTakePoint();
        vStartRubberBand(m_ptFirst);
        vSetTwoPointStep(2);
        return;
    case 2:
    {
        if (pActive->pInput == nullptr)
            return;
        CGPoint ptOrtho;
        pActive->pointBuffer.vApplyOrtho(m_ptFirst, *pActive->pInput->pGetPoint(), ptOrtho);
        pActive->pointBuffer.vProjectToGuide(m_ptFirst, ptOrtho, m_ptSecond);
        pActive->lastPoint.vSet(m_ptSecond);
        vStopRubberBand();
        if (!m_ptSecond.bNear2D(m_ptFirst))
            vCreateRectangle();
        vSetTwoPointStep(1);
        return;
    }
    default: return;
    }
}

void CRCmdRectangle2Pnt::vCreateRectangle()
{
    using namespace kvcmdrectangle;
    CKapDoc* pDoc = pGetActiveDoc();
    CKapView* pActive = pGetActiveKapView();
    if (pDoc == nullptr || pActive == nullptr)
        return;
    auto* pRectangle = new CRRectangle(m_ptFirst, m_ptSecond);
    vApplyStyle(*pRectangle, pDoc);
    pRectangle->vSetViewMaskForLevel(pActive->showMode.nGetFlag(nViewMaskFlag));
    if (bGetShowProps() && !pRectangle->bEditProperties(nullptr))
    {
        delete pRectangle;
        return;
    }
    pDoc->vStoreUndoStep(nCmdID);
    pRectangle->vSetLayer(nGetActiveFrameLayer());
    pDoc->vAddObject(pRectangle, nTopList);
    m_ptSavedLast = m_ptSecond;
    vRemember(*pRectangle);
    pDoc->UpdateAllViews(nullptr);
    pDoc->vUpdateView(pActive);
    pDoc->vSetModified(true);
}

void CRCmdRectangle2Pnt::vDrawRubberBand()
{
    if (!bRubberBand || !bRubberVisible)
        return;
    const CGPoint aOutline[5] = {ptAnchor, CGPoint(ptCur.x, ptAnchor.y), ptCur, CGPoint(ptAnchor.x, ptCur.y),
                                 ptAnchor};
    vDrawXorLines(aOutline, 5, false);
    const CGPoint aDiagonal[2] = {ptAnchor, ptCur};
    vDrawXorLines(aDiagonal, 2, false);
}

void CRCmdRectangle2Pnt::vOnEscape()
{
    if (nStep == 1)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    if (CKapView* pActive = pGetActiveKapView())
        pActive->lastPoint.vSet(m_ptSavedLast);
    vStopRubberBand();
    vSetTwoPointStep(1);
}

void CRCmdRectangle2Pnt::vTerminate()
{
    if (nStep == 2)
    {
        if (CKapDoc* pDoc = pGetActiveDoc())
            pDoc->m_bUndoEnabled = 1;
        vStopRubberBand();
    }
    nStep = 0;
}
