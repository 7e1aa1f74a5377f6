// Space lines and the command that places them.
#include "drawing/RSpaceLine.h"

#include <algorithm>
#include <cstdlib>

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "core/RObArTypes.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/ui/AfxDC.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "view3d/RColorTable.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"

IMPLEMENT_SERIAL(CRSpaceLine, CRHelpLine, 1)

namespace kvspaceline
{
constexpr short nColourIndex = 13;
constexpr short nDrawType = 16;
constexpr int nModeSelected = 1;
constexpr int nModeErased = 3;
constexpr double dNoRoof = 10000000000.0;
// A meeting closer to the start than this is the start itself.
constexpr double dNearest = 0.001;
constexpr int nCrossArm = 4;

// The point turned about the centre in plan; its height stays.
CGPoint ptTurned(const CGPoint& ptCentre, const CGPoint& p, double dAngle)
{
    // The height is put back by hand, so the result does not depend on what the plan rotation does
    // with z.
    CGPoint q = ptRotatedAbout(ptCentre, p, dAngle);
    q.z = p.z;
    return q;
}
} // namespace kvspaceline

void CRSpaceLine::Serialize(CArchive& ar)
{
    // The base part comes first and the slope after it, in both directions; a changed order makes
    // stored projects unreadable. The end point is not in the archive, so vUpdate has to run after
    // loading.
    CRHelpLine::Serialize(ar);
    if (ar.IsStoring())
        ar << dSlope;
    else
        ar >> dSlope;
}

void CRSpaceLine::vRemove(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    CRObAr* pSpace = pDoc->pGetSpaceAr();
    // Compares addresses, not values, and leaves after the first match, since RemoveAt shifts the
    // later entries. The line itself is not deleted here.
    for (INT_PTR i = 0; i < pSpace->GetSize(); ++i)
        if (pSpace->GetAt(i) == this)
        {
            pSpace->RemoveAt(i);
            return;
        }
}

void CRSpaceLine::vAdd(CKapDoc* pDoc)
{
    if (pDoc != nullptr)
        pDoc->pGetSpaceAr()->Add(this);
}

// Both ends shift by the same amount in plan, so direction, slope and heights hold. The roof is
// not asked again until the next vUpdate.
void CRSpaceLine::vMove(double dx, double dy)
{
    for (CGPoint* p : {&m_ptAnchor, &m_PntEnd})
    {
        p->x += dx;
        p->y += dy;
    }
}

void CRSpaceLine::vRotate(const CGPoint& ptCentre, double dAngle)
{
    m_ptAnchor = kvspaceline::ptTurned(ptCentre, m_ptAnchor, dAngle);
    m_PntEnd = kvspaceline::ptTurned(ptCentre, m_PntEnd, dAngle);
    // The angle has to turn with the points: vUpdate derives the end from m_dAngle and would
    // otherwise swing the line back.
    m_dAngle += dAngle;
}

void CRSpaceLine::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    // The mirror image is reached by a turn about the axis point, with a separate angle for each
    // end. With the axis at 50 degrees, a point seen at 30 is turned by 2 * (50 - 30) = 40 and
    // lands at 70, as far beyond the axis as it was before it.
    for (CGPoint* p : {&m_ptAnchor, &m_PntEnd})
        *p = kvspaceline::ptTurned(ptAxis, *p, 2.0 * (dAxisAngle - ::dGetAngle(ptAxis, *p)));
    // The direction follows the same rule: 10 degrees against an axis of 50 becomes 90.
    m_dAngle = 2.0 * dAxisAngle - m_dAngle;
}

CRObject* CRSpaceLine::pDuplicate(CKapDoc&, CRObAr&, CRObAr&)
{
    auto* pCopy = new CRSpaceLine(m_ptAnchor, m_dAngle, dSlope);
    // The constructor does not take the end, so it is copied for the duplicate to be drawable
    // before its first vUpdate.
    pCopy->m_PntEnd = m_PntEnd;
    return pCopy;
}

void CRSpaceLine::vUpdate()
{
    using namespace kvspaceline;
    // A vector of length 1, so that t below is a distance along the line. Plan angle 0 with slope
    // 30 gives about (0.87, 0, 0.5).
    const CGPoint vDir(dCosDeg(m_dAngle) * dCosDeg(dSlope), dSinDeg(m_dAngle) * dCosDeg(dSlope), dSinDeg(dSlope));
    double t = dNoRoof;
    bool bMet = false, bOnRoof = false;
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        // Every surface of every roof plane is tried, because the nearest meeting may lie on any
        // of them. The array order has no influence on the result.
        CRRoofPlaneAr* pPlanes = pDoc->pGetRoofPlaneAr();
        for (INT_PTR i = 0; pPlanes != nullptr && i < pPlanes->GetSize(); ++i)
        {
            auto* pPlane = dynamic_cast<CRRoofPlane*>(pPlanes->GetAt(i));
            for (int k = 0; pPlane != nullptr && k < pPlane->nGetSurfaceCount(); ++k)
            {
                double p = 0.0;
                const CRRoofSurface* pSurface = pPlane->pGetSurface(k);
                if (pSurface == nullptr || !pSurface->bIntersectRay(m_ptAnchor, vDir, p))
                    continue;
                // Meetings at -5, 0.0004, 320 and 750 leave t at 320 and set bOnRoof: -5 lies
                // behind the start, 0.0004 counts as the start itself, and 320 is the nearest one
                // ahead.
                if (p >= dNearest)
                {
                    t = std::min(t, p);
                    bMet = true;
                }
                else if (p > -dNearest)
                    bOnRoof = true;
            }
        }
    }
    // If nothing was met, t still has its first value and the end lies 1e10 away.
    m_PntEnd = m_ptAnchor + vDir * t;
    // A vertical line starts where it meets the roof. Once it starts there,
    // the next update finds it on that roof and leaves it; one that meets no
    // roof keeps the height it was given. Either way every model update
    // leaves the line where the first one put it.
    if (m_ptAnchor.bNear2D(m_PntEnd))
    {
        // The start on a roof is tested before a meeting further on, or a second roof above would
        // lift the line again at each update. A vertical line from height 0 under a roof at 3000
        // starts at 3000 after the first update; the second finds it on that roof and sets the end
        // to the start.
        if (bOnRoof)
            m_PntEnd = m_ptAnchor;
        else if (bMet)
            m_ptAnchor.z = m_PntEnd.z;
    }
}

void CRSpaceLine::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int)
{
    using namespace kvspaceline;
    if (pContext == nullptr || !pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext))
        return;
    // Both pens must live until the old pen is selected again at the end.
    CPen penLine(PS_SOLID, 1, crGetShadedColor(nColourIndex, false, -1));
    CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));
    pContext->pSetObject(this, nMode);
    pContext->nSetType(nDrawType);
    pContext->bSetCollectSnap(true);
    CPen* pOldPen = nullptr;
    if (nMode == nModeSelected)
    {
        // A selected line is drawn twice: a solid white stroke first, then the dashed coloured one
        // over it. The old pen is taken from this first selection, since the second one returns
        // penWhite.
        pOldPen = pContext->pSelectPen(&penWhite);
        pContext->vLine(m_ptAnchor, m_PntEnd);
        pContext->iSetLineType(1, 200.0, 200.0, 0.0, false);
        pContext->pSelectPen(&penLine);
    }
    else
    {
        pOldPen = pContext->pSelectPen(&penLine);
        if (nMode == nModeErased)
        {
            // An erased line must not leave snap lines behind; collecting is switched on again
            // before the method ends.
            pContext->bSetCollectSnap(false);
            pContext->iSetLineType(1, 200.0, 200.0, 0.0, false);
        }
    }
    pContext->vLine(m_ptAnchor, m_PntEnd);
    // The cross at the end marks the point the roof is built to; only what
    // is seen gets it. It goes through the context so that the plan's
    // recording holds it and every replay shows it as the paint that
    // recorded it.
    const int nOutput = pContext->nGetOutputKind();
    if (pDC != nullptr && pContext->pGetView() != nullptr && pContext->bIsRealDC() &&
        (nOutput == CRDrawContext::OUTPUT_SCREEN || nOutput == CRDrawContext::OUTPUT_PRINTER))
    {
        // The arm is given in device units and converted, which keeps the cross the same size at
        // every zoom. The converted size can be negative, hence the absolute value.
        CSize size(nCrossArm, nCrossArm);
        pDC->DPtoLP(&size);
        pContext->vDeviceCross(m_PntEnd, std::abs(size.cx));
    }
    // Line type, snap collection and pen are put back for whatever the context draws next.
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    pContext->bSetCollectSnap(true);
    pContext->pSelectPen(pOldPen);
}

IMPLEMENT_DYNAMIC(CRCmdSlPnt, CRCommand)

namespace kvcmdslpnt
{
enum : UINT
{
    IDS_SPECIFY_POINT = 62224,
    IDS_SPECIFY_Z_LEVEL = 62226,
    IDS_SPECIFY_PLAN_ANGLE = 62971,
    IDS_SPECIFY_Z_SLOPE = 62972,
};
constexpr short nPointFlags = 7;
constexpr short nAngleFlags = 8;
constexpr int nConstructionLinesFlag = 0;
constexpr int nUndoKind = 5;

bool bReadNumber(double& dValue) { return bReadStepNumber(dynamic_cast<CRInpNum*>(pCurrentStep()), dValue); }
} // namespace kvcmdslpnt

CRCmdSlPnt::CRCmdSlPnt(UINT nId)
{
    using namespace kvcmdslpnt;
    nCmdID = nId;
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandMenuText(nId, 0));
    vSwitchOnShowFlag(nConstructionLinesFlag, &CKapDoc::vDrawConstructionLines);
    nStep = 0;
    vDo();
}

bool CRCmdSlPnt::bInUse(UINT nID) { return nID == ID_COMMAND_EXECUTE || nID == ID_COMMAND_ESCAPE; }

// A chain of steps: each case takes the answer to the question before it, asks the next one and
// moves nStep on. Case 2, for example, reads the z-level and then asks for the plan angle.
void CRCmdSlPnt::vDo()
{
    using namespace kvcmdslpnt;
    if (pGetActiveKapView() == nullptr)
        return;
    double dValue = 0.0;
    switch (nStep)
    {
    case 0:
        vAskPoint(IDS_SPECIFY_POINT, nPointFlags);
        nStep = 1;
        return;
    case 1:
        m_pt = ptTakePoint();
        vStartRubberBand(m_pt);
        vGiveStep(new CRInpClick(IDS_SPECIFY_Z_LEVEL, nPointFlags, m_pt.z));
        nStep = 2;
        return;
    case 2:
        // Without a readable number nStep stays, so the next call of vDo tries the same step
        // again.
        if (!bReadNumber(dValue))
            return;
        m_pt.z = dValue;
        vGiveStep(new CRInpAngle(IDS_SPECIFY_PLAN_ANGLE, nAngleFlags, m_dPlanAngle, m_pt));
        nStep = 3;
        return;
    case 3:
        if (!bReadNumber(dValue))
            return;
        m_dPlanAngle = dValue;
        vGiveStep(new CRInpClick(IDS_SPECIFY_Z_SLOPE, nAngleFlags, m_dSlope));
        nStep = 4;
        return;
    case 4:
        if (!bReadNumber(dValue))
            return;
        m_dSlope = dValue;
        vStopRubberBand();
        vCreateLine();
        // The step is reset before the call, which therefore enters case 0, asks for the next
        // start point and returns. The recursion goes no deeper, and angle and slope keep their
        // values.
        nStep = 0;
        vDo();
        return;
    default: return;
    }
}

void CRCmdSlPnt::vCreateLine()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CKapView* pActive = pGetActiveKapView();
    if (pDoc == nullptr || pActive == nullptr)
        return;
    // The undo step is stored while the document does not hold the new line yet.
    pDoc->vStoreUndoStep(nCmdID, kvcmdslpnt::nUndoKind);
    auto* pLine = new CRSpaceLine(m_pt, m_dPlanAngle, m_dSlope);
    pLine->vSetLayer(nGetActiveFrameLayer());
    // The constructor leaves the end point unset, so it has to be computed before the line is
    // drawn.
    pLine->vUpdate();
    pLine->vAdd(pDoc);
    pDoc->vSetModified(true);
    CKapDC dc(FALSE);
    CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
    pLine->vDraw(&dc, &context, 0, 0);
    // The views redraw from their caches, which must hold the new line too,
    // or the next repaint wipes it off the plan.
    pDoc->UpdateAllViews(nullptr);
}

void CRCmdSlPnt::vTerminate()
{
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText("");
    // The command can end between two steps with the rubber band still running.
    vStopRubberBand();
}
