/*
 * Pitches the chosen roof surfaces so that each reaches a given level at a picked point. vDo asks
 * for the point, then for the level, and in step 2 changes all surfaces under one undo step and
 * ends the command. The base lines stay where they are; only the angles change.
 */
#include "construction/RCmdMatchHeight.h"

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "core/GeomFunc.h"
#include "core/RSelAr.h"
#include "printing/NumberText.h"
#include "roof/RRoofSurface.h"
#include "runtime/MenuHelpers.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputCoord.h"
#include "views/RInputSteps.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CRCmdMatchHeight, CRCommand)

namespace kvcmdmatchheight
{
constexpr UINT IDS_SPECIFY_POINT = 62224;
constexpr UINT IDS_SPECIFY_LEVEL = 62226;
constexpr short nInputKind = 7;
constexpr UINT nPropertiesId = 32800;
constexpr UINT nStepBackId = 32801;
constexpr UINT nEndCommandId = 32814;
constexpr int nAllStages = 2047;
constexpr WORD nSurfaceType = 3;
// Closer to the base line than this the pitch is left alone.
constexpr double dMinBaseDistance = 10.0;

void vPostToFrame(UINT nID)
{
    // PostMessage only queues the command, so the calling method finishes before the frame handles
    // it.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->PostMessage(WM_COMMAND, nID, 0);
}
} // namespace kvcmdmatchheight

CRCmdMatchHeight::CRCmdMatchHeight(UINT nId, const CRSurfAr& aSurfaces)
{
    nCmdID = nId;
    m_aSurfaces.Append(aSurfaces);
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandMenuText(nId, 0));
    nStep = 0;
    vDo();
}

bool CRCmdMatchHeight::bInUse(UINT nID)
{
    // This names the exceptions: any id other than these two counts as in use, including ids added
    // later.
    return nID != kvcmdmatchheight::nPropertiesId && nID != kvcmdmatchheight::nStepBackId;
}

bool CRCmdMatchHeight::bGetCommonHighestPnt(const CRSurfAr& aSurfaces, CGPoint& ptResult)
{
    if (aSurfaces.GetSize() == 0 || aSurfaces.pGetSurface(0) == nullptr)
        return false;
    // Starts from a copy of the first outline and strikes out each corner that some later surface
    // lacks. The corners are compared in plan only, so the height returned is the first surface's.
    CGPointArray aKept;
    aKept.Append(aSurfaces.pGetSurface(0)->pGetPolygon());
    for (INT_PTR i = 1; i < aSurfaces.GetSize(); ++i)
    {
        const CRRoofSurface* pSurface = aSurfaces.pGetSurface(i);
        if (pSurface == nullptr)
            continue;
        const CGPointArray& aOutline = pSurface->pGetPolygon();
        // Runs backwards because RemoveAt shifts the later corners down; going forwards would skip
        // one after each removal.
        for (INT_PTR k = aKept.GetSize() - 1; k >= 0; --k)
        {
            bool bShared = false;
            for (INT_PTR j = 0; j < aOutline.GetSize() && !bShared; ++j)
                bShared = aKept[k].bNear2D(aOutline[j]);
            if (!bShared)
                aKept.RemoveAt(k);
        }
    }
    if (aKept.GetSize() == 0)
        return false;
    ptResult = aKept[0];
    for (INT_PTR k = 1; k < aKept.GetSize(); ++k)
        if (aKept[k].z > ptResult.z)
            ptResult = aKept[k];
    return true;
}

void CRCmdMatchHeight::vMatchHeight(const CRSurfAr& aSurfaces, const CGPoint& pt, double dLevel)
{
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        CRRoofSurface* pSurface = aSurfaces.pGetSurface(i);
        if (pSurface == nullptr)
            continue;
        CGPoint ptFoot;
        bGetFootPntOnSegment(pSurface->m_Base1Pnt, pSurface->m_Base2Pnt, pt, ptFoot);
        // The distance is measured in plan, as the run of the slope. Near zero it would make the
        // pitch extremely steep or divide by zero, hence the limit below.
        const double d = std::hypot(pt.x - ptFoot.x, pt.y - ptFoot.y);
        if (d < kvcmdmatchheight::dMinBaseDistance)
            continue;
        pSurface->GetSurfacePnt(ptFoot);
        // Rise over run, in degrees. With the foot at 2500 and the level at 5000, a distance of
        // 2500 gives 45 degrees and one of 5000 about 26.6, so surfaces with different base lines
        // get different pitches. A level below the foot gives a negative angle.
        pSurface->vSetAngle(std::atan((dLevel - ptFoot.z) / d) * 180.0 / M_PI);
    }
}

void CRCmdMatchHeight::vDo()
{
    using namespace kvcmdmatchheight;
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    switch (nStep)
    {
    case 0:
    {
        CGPoint ptCorner;
        // The shared ridge corner becomes the view's last point; without a common corner that
        // point is left as it was.
        if (bGetCommonHighestPnt(m_aSurfaces, ptCorner))
            pActive->lastPoint.vSet(ptCorner);
        CKapView::vSetInput(pActive, new CRInpPnt(IDS_SPECIFY_POINT, nInputKind), true);
        nStep = 1;
        break;
    }
    case 1:
    {
        m_pt = ptTakePoint();
        CString strLevel;
        // The height of the picked point is the level offered.
        vFormatDouble(m_pt.z, strLevel, 2, 0);
        CKapView::vSetInput(pActive, new CRInpZHeight(IDS_SPECIFY_LEVEL, 7, strLevel), true);
        nStep = 2;
        break;
    }
    case 2:
    {
        auto* pLevel = dynamic_cast<CRInpZHeight*>(pActive->pInput);
        double dLevel = 0.0;
        if (pLevel == nullptr)
            return;
        // An empty entry takes the offered level.
        pLevel->bGetHeight(dLevel);
        CKapDoc* pDoc = pGetActiveDoc();
        if (pDoc == nullptr)
            return;
        pDoc->vStoreUndoStep(nCmdID);
        vMatchHeight(m_aSurfaces, m_pt, dLevel);
        pDoc->vUpdateModel(nAllStages);
        pDoc->UpdateAllViews(nullptr);
        vPostToFrame(nEndCommandId);
        break;
    }
    default:
        break;
    }
}

void CRCmdMatchHeight::vOnEscape()
{
    using namespace kvcmdmatchheight;
    if (nStep == 2)
    {
        // Set before posting, so the step is already 0 when the message is handled and the point
        // can be picked anew.
        nStep = 0;
        vPostToFrame(ID_INPUT_COMPLETE);
        return;
    }
    vPostToFrame(nEndCommandId);
}

CRCommand* pStartMatchHeight(UINT nId)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetSelection() == nullptr)
        return nullptr;
    CRSurfAr aSurfaces;
    // Other selected objects are left out. With no roof surface among them the list is empty, and
    // vMatchHeight then has nothing to change.
    vGetObjectsOfType(*pDoc->pGetSelection(), kvcmdmatchheight::nSurfaceType, aSurfaces);
    return new CRCmdMatchHeight(nId, aSurfaces);
}
