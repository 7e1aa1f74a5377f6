#include "commands/RCmdPolygon.h"

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "drawing/RAtticRoomArea.h"
#include "drawing/RPolygon.h"
#include "drawing/RShowMode.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"

IMPLEMENT_DYNAMIC(CRCmdPolygon, CRCommand)

BOOL CRCmdPolygon::s_bShowProps = 1;

namespace cmdpolygon
{
constexpr UINT nAtticRoomId = 32975;
constexpr UINT nOwnFirstStepId = 33369;
constexpr UINT nStepBackId = 32801;
constexpr UINT nSpecifyPointPrompt = 62224;
constexpr UINT nToPointPrompt = 62231;
constexpr short nEdgeSnapKind = 14;
constexpr int nDrawingObjectsFlag = 44;
constexpr int nViewMaskFlag = 37;
constexpr int nBottomList = 0;
constexpr int nTopList = 2;

CKapMDIChildFrame* pActiveChild()
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    return pMain != nullptr ? dynamic_cast<CKapMDIChildFrame*>(pMain->MDIGetActive()) : nullptr;
}

bool g_bTemplateFilled = false;
} // namespace cmdpolygon

CRPolygon& CRCmdPolygon::rGetTemplate()
{
    static CRPolygon s_template;
    return s_template;
}

CRCmdPolygon::CRCmdPolygon(UINT nId)
{
    nCmdID = nId;
    CRCmdPolygon::vShowObjectLayer();
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandText(nId, 0, 0));
    pShowProps = &s_bShowProps;
    nStep = 0;
    if (nId != cmdpolygon::nOwnFirstStepId)
        CRCmdPolygon::vDo();
}

void CRCmdPolygon::vShowObjectLayer()
{
    using namespace cmdpolygon;
    vSwitchOnShowFlag(nDrawingObjectsFlag, &CKapDoc::vDrawDrawingLists);
}

void CRCmdPolygon::vNextOutline()
{
    nStep = 0;
    vPostToMain(ID_INPUT_COMPLETE);
}

void CRCmdPolygon::vDo()
{
    using namespace cmdpolygon;
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    switch (nStep)
    {
    case 0:
        aVertices.RemoveAll();
        ptSavedLast = pActive->lastPoint.m_pt;
        vAskPoint(nSpecifyPointPrompt);
        nStep = 1;
        break;
    case 1:
    {
        const CGPoint p = ptTakePoint();
        aVertices.Add(p);
        vStartRubberBand(p);
        vAskPoint(nToPointPrompt);
        nStep = 2;
        break;
    }
    case 2:
    {
        vStopRubberBand();
        if (aVertices.GetSize() == 0 || pActive->pInput == nullptr)
            return;
        const CGPoint L = aVertices[aVertices.GetSize() - 1];
        const CGPoint ptEntered = *pActive->pInput->pGetPoint();
        CGPoint ptOrtho, q;
        pActive->pointBuffer.vApplyOrtho(L, ptEntered, ptOrtho);
        pActive->pointBuffer.vProjectToGuide(L, ptOrtho, q);
        pActive->lastPoint.vSet(q);
        if (q.bNear2D(L) || q.bNear2D(aVertices[0]))
        {
            // The closing click is not a vertex of its own. The outline's
            // edges stay snappable until the next full redraw; they are no
            // longer this outline's to take back.
            nEdges = 0;
            if (aVertices.GetSize() >= 3)
                vCreateObject();
            vNextOutline();
            return;
        }
        aVertices.Add(q);
        vAddEdge(L, q);
        vAskPoint(nToPointPrompt);
        vStartRubberBand(q);
        break;
    }
    default:
        break;
    }
}

void CRCmdPolygon::vDrawRubberBand()
{
    if (!bRubberBand || !bRubberVisible || aVertices.GetSize() == 0)
        return;
    CGPointArray aBand;
    aBand.Append(aVertices);
    aBand.Add(ptCur);
    vDrawXorLines(aBand.GetData(), (int)aBand.GetSize(), aVertices.GetSize() >= 2);
}

void CRCmdPolygon::vAddEdge(const CGPoint& ptFrom, const CGPoint& ptTo)
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    pActive->pointBuffer.vAddSegment(cmdpolygon::nEdgeSnapKind, nullptr, ptFrom, ptTo);
    ++nEdges;
}

void CRCmdPolygon::vRemoveEdges()
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    for (; nEdges > 0; --nEdges)
        pActive->pointBuffer.bRemoveLast();
}

void CRCmdPolygon::vOnEscape()
{
    if (nStep == 1)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    vRemoveEdges();
    aVertices.RemoveAll();
    vStopRubberBand();
    if (CKapView* pActive = pGetActiveKapView())
        pActive->lastPoint.vSet(ptSavedLast);
    vNextOutline();
}

void CRCmdPolygon::vOnStepBack()
{
    if (nStep == 1)
        return;
    vStopRubberBand();
    CKapView* pActive = pGetActiveKapView();
    const INT_PTR n = aVertices.GetSize();
    if (n >= 2 && pActive != nullptr)
    {
        if (nEdges > 0)
        {
            pActive->pointBuffer.bRemoveLast();
            --nEdges;
        }
        aVertices.RemoveAt(n - 1);
        const CGPoint ptLast = aVertices[n - 2];
        pActive->lastPoint.vSet(ptLast);
        vStartRubberBand(ptLast);
        return;
    }
    if (pActive != nullptr)
        pActive->lastPoint.vSet(ptSavedLast);
    vNextOutline();
}

void CRCmdPolygon::vTerminate()
{
    if (nStep == 1)
        if (CRToolEntry* pEntry = pGetToolEntry())
            pEntry->vSetText("");
    CKapView* pActive = pGetActiveKapView();
    if (pActive != nullptr)
        vRemoveEdges();
    vStopRubberBand();
    if (pActive != nullptr)
        pActive->lastPoint.vSet(ptSavedLast);
    aVertices.RemoveAll();
    nStep = 0;
}

bool CRCmdPolygon::bInUse(UINT nID)
{
    if (nID != cmdpolygon::nStepBackId)
        return true;
    return nStep >= 2;
}

void CRCmdPolygon::vCreateObject()
{
    using namespace cmdpolygon;
    CKapDoc* pDoc = pGetActiveDoc();
    CKapView* pActive = pGetActiveKapView();
    if (pDoc == nullptr || pActive == nullptr)
        return;
    CRPolygon& style = rGetTemplate();
    if (!g_bTemplateFilled)
    {
        if (CRPolygon* pDefault = pDoc->pGetDefaultPolygon())
        {
            style = *pDefault;
            style.m_aPnts.RemoveAll();
        }
        g_bTemplateFilled = true;
    }
    const bool bAttic = nCmdID == nAtticRoomId;
    CRPolygon* pNew = bAttic ? new CRAtticRoomArea(aVertices, style) : new CRPolygon(aVertices, style);
    pNew->vSetViewMaskForLevel(pActive->showMode.nGetFlag(nViewMaskFlag));
    if (!bAttic && bGetShowProps() && !pNew->bEditProperties(nullptr))
    {
        delete pNew;
        return;
    }
    pDoc->vStoreUndoStep(nCmdID);
    pNew->vSetLayer(nGetActiveFrameLayer());
    pDoc->vAddObject(pNew, bAttic ? nBottomList : nTopList);
    style = *pNew;
    style.m_aPnts.RemoveAll();
    pDoc->UpdateAllViews(nullptr);
    pDoc->vUpdateView(pActive);
    pDoc->vSetModified(true);
}
