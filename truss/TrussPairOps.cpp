// What a truss does as part of a top-hat pair, and the moves that a top hat
// never makes on its own.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "loads/RTrussAuxData.h"
#include "mainframe/MainFrame.h"
#include "truss/TrussAr.h"
#include "truss/TrussPair.h"
#include "truss/TrussRemovalBurst.h"

#include <algorithm>
#include <cmath>

bool CRTruss::bIsPairFirst() const { return m_pPair != nullptr && m_pPair->bIsFirst(this); }

bool CRTruss::bIsPairSecond() const { return m_pPair != nullptr && m_pPair->bIsSecond(this); }

void CRTruss::vCreatePair(CKapDoc* pDoc, const CString& strMark)
{
    if (m_pPair != nullptr || pDoc == nullptr)
        return;
    auto* pPair = new CRTrussPair(this, pDoc);
    CGPoint ptRidge;
    double dLeft = 0.0, dRight = 0.0;
    if (!pPair->bGetRidge(ptRidge, dLeft, dRight))
    {
        // A top hat that cannot stand on this truss would be left behind as
        // a truss of no length at the origin: the project stays as it was.
        if (CRTruss* pSecond = pPair->pGetSecond())
        {
            pPair->vForgetSecond();
            CRTrussAr* pTrusses = pDoc->pGetTrussAr();
            if (const int nAt = iFindInArray(*pTrusses, pSecond); nAt >= 0)
                pTrusses->RemoveAt(nAt);
            delete pSecond;
        }
        delete pPair;
        return;
    }
    vSetPair(pPair);
    if (CRTruss* pSecond = pPair->pGetSecond())
    {
        pSecond->vSetPair(pPair);
        pSecond->vSetMark(strMark);
    }
}

bool CRTruss::bGetWallSupportDrop(CKapDoc* pDoc, double& dOut)
{
    if (pDoc == nullptr)
        return false;
    double dHit = 0.0;
    if (!bGetLowestStoreyHit(pDoc, dHit))
        return false;
    CGPointArray aSegments;
    vGetEndSupports(pDoc, aSegments, 0);
    CGPoint ptRidge;
    double dLeft = 0.0, dRight = 0.0;
    if (!bFindRidge(aSegments, ptRidge, dLeft, dRight))
        return false;
    dOut = m_dEndHeight[0] + ptRidge.z - dHit - m_dSupportLevel;
    return true;
}

void CRTruss::vGetEndExtensions(double& dEnd0, double& dEnd1) const
{
    dEnd0 = std::fabs(m_dSysOverhangL);
    dEnd1 = std::fabs(m_dSysOverhangR);
}

bool CRTruss::bExceedsPairLimit(CKapDoc* pDoc)
{
    double dHeight = 0.0;
    if (!bGetWallSupportDrop(pDoc, dHeight))
        return false;
    if (pDoc->bGetCommonFlag(42) != 0)
    {
        double d0 = 0.0, d1 = 0.0;
        vGetEndExtensions(d0, d1);
        dHeight += std::max(d0, d1);
    }
    return dHeight > pDoc->dGetCommonReal(58);
}

void CRTruss::vSetPair(CRTrussPair* pPair)
{
    if (m_pPair != nullptr && m_pPair != pPair)
    {
        CRTrussPair* pOld = m_pPair;
        m_pPair = nullptr;
        // The other truss of the old pair must not keep pointing at it.
        for (CRTruss* pOther : {pOld->pGetFirst(), pOld->pGetSecond()})
            if (pOther != nullptr && pOther != this && pOther->m_pPair == pOld)
                pOther->m_pPair = nullptr;
        delete pOld;
    }
    m_pPair = pPair;
}

void CRTruss::vRemovePair(CKapDoc* pDoc)
{
    if (!bIsPairFirst())
        return;
    if (CRTruss* pSecond = m_pPair->pGetSecond())
    {
        m_pPair->vForgetSecond();
        pSecond->m_pPair = nullptr;
        if (pDoc != nullptr)
            pSecond->vDelete(pDoc);
        else
            delete pSecond;
    }
    vSetPair(nullptr);
}

void CRTruss::vUpdateFromPair()
{
    if (bIsPairSecond())
        m_pPair->vPlaceSecond();
}

bool CRTruss::bIsFree() { return m_pPair == nullptr || bIsPairFirst(); }

void CRTruss::vDelete(CKapDoc* pDoc)
{
    // The pair owns its top hat: it goes with the first truss only.
    if (bIsPairSecond())
        return;
    vPrefetchForRemoval(this);
    vRemovePair(pDoc);
    CRMeasObj::vDelete(pDoc);
}

void CRTruss::vMove(double dx, double dy)
{
    if (bIsPairSecond())
        return;
    for (CGPoint& p : m_Pnt)
    {
        p.x += dx;
        p.y += dy;
    }
    if (m_pAux != nullptr)
        m_pAux->vMoveTransfers(dx, dy);
    m_bPlanOutlineValid = 0;
}

void CRTruss::vRotate(const CGPoint& ptCentre, double dAngle)
{
    if (bIsPairSecond())
        return;
    if (m_aMarkedPnts.GetSize() == 0)
        for (CGPoint& p : m_Pnt)
            p = ptRotatedAbout(ptCentre, p, dAngle);
    else
        for (INT_PTR i = 0; i < m_aMarkedPnts.GetSize(); ++i)
        {
            const CGPoint& ptMarked = m_aMarkedPnts[i];
            m_Pnt[ptMarked.bEqual(m_Pnt[0]) ? 0 : 1] = ptRotatedAbout(ptCentre, ptMarked, dAngle);
        }
    if (m_pAux != nullptr)
        m_pAux->vRotateTransfers(ptCentre, dAngle);
    // While the user holds the layout still, the outline waits for the
    // next update like the rest of the layout.
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (pFrame == nullptr || pFrame->m_bLayoutAutoUpdate != 0)
        m_bPlanOutlineValid = 0;
}
