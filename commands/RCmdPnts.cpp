#include "commands/RCmdPnts.h"

#include "views/KapView.h"

IMPLEMENT_DYNAMIC(CRCmdPnts, CRCommand)

CRCmdPnts::CRCmdPnts()
{
    if (CKapView* pActive = pGetActiveKapView())
        ptSavedLast = pActive->lastPoint.m_pt;
}

void CRCmdPnts::vSetLastPoint(const CGPoint& pt)
{
    if (CKapView* pActive = pGetActiveKapView())
        pActive->lastPoint.vSet(pt);
}

void CRCmdPnts::vAddPoint(const CGPoint& pt)
{
    // The band's segment stays on the screen as a drawn one.
    if (aPnts.GetSize() > 0)
    {
        const CGPoint aSegment[2] = {aPnts[aPnts.GetSize() - 1], pt};
        vDrawXorLines(aSegment, 2, false);
    }
    vStartRubberBand(pt);
    aPnts.Add(pt);
    vSetLastPoint(pt);
}

void CRCmdPnts::vClearPoints(bool bRedraw)
{
    vStopRubberBand();
    if (bRedraw)
        vDraw(nullptr, nullptr);
    aPnts.RemoveAll();
    vSetLastPoint(ptSavedLast);
}

void CRCmdPnts::vOnStepBack()
{
    const INT_PTR nCount = aPnts.GetSize();
    if (nCount == 0)
        return;
    if (nCount == 1)
    {
        vStopRubberBand();
        aPnts.RemoveAll();
        vSetLastPoint(ptSavedLast);
        return;
    }
    vStopRubberBand();
    const CGPoint aSegment[2] = {aPnts[nCount - 2], aPnts[nCount - 1]};
    aPnts.RemoveAt(nCount - 1);
    vSetLastPoint(aSegment[0]);
    vDrawXorLines(aSegment, 2, false);
    vStartRubberBand(aSegment[0]);
}

void CRCmdPnts::vOnEscape() { vClearPoints(false); }
void CRCmdPnts::vTerminate() { vClearPoints(false); }

void CRCmdPnts::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    CRCommand::vDraw(pDC, pContext);
    if (aPnts.GetSize() > 1)
        vDrawXorLines(aPnts.GetData(), int(aPnts.GetSize()), false);
}

bool CRCmdPnts::bInUse(UINT nID) { return nID == 32801 && aPnts.GetSize() > 0; }
