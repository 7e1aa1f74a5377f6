/*
 * Cuts a fixed set of trusses along one line after another. vDo goes round in a ring: step 0 asks
 * for the point, step 1 takes it and asks for the angle, step 2 makes the cut and starts again at
 * step 0. The trusses are held as pointers into the project's list, so an undo needs the pair
 * vOnDocRestored and vAfterDocRestored to find them again.
 */
#include "construction/RCmdManCut.h"

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "core/RSelAr.h"
#include "runtime/ClassNames.h"
#include "runtime/MenuHelpers.h"
#include "truss/Truss.h"
#include "views/KapView.h"
#include "views/RInputCoord.h"
#include "views/RInputSteps.h"

IMPLEMENT_DYNAMIC(CRCmdManCut, CRCommand)

namespace kvcmdmancut
{
constexpr UINT IDS_SPECIFY_POINT = 62224;
constexpr UINT IDS_SPECIFY_ANGLE = 62225;
constexpr short nPointKind = 7;
constexpr short nAngleKind = 8;
constexpr UINT nCancelId = 32799;
constexpr UINT nStepBackId = 32802;
constexpr int nTrussStage = 8;
constexpr WORD nTrussType = 4;
} // namespace kvcmdmancut

CRCmdManCut::CRCmdManCut(UINT nId, const CRTrussAr& aTrusses)
{
    nCmdID = nId;
    // The command keeps its own array, since the one pStartManualCut passes is a local that ends
    // with that function.
    m_aTrusses.Append(aTrusses);
    if (CRToolEntry* pEntry = pGetToolEntry())
    {
        CString strText = strGetCommandMenuText(nId, 0) + " ";
        if (m_aTrusses.GetSize() > 0)
            strText += m_aTrusses.pGetTruss(0)->m_strMark;
        pEntry->vSetText(strText);
    }
    nStep = 0;
    vDo();
}

bool CRCmdManCut::bInUse(UINT nID) { return nID == kvcmdmancut::nStepBackId || nID == kvcmdmancut::nCancelId; }

void CRCmdManCut::vTerminate()
{
    // The command may be ended in step 2, while the band from the cut point is still running.
    vStopRubberBand();
    CRCommand::vTerminate();
}

void CRCmdManCut::vDo()
{
    using namespace kvcmdmancut;
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    switch (nStep)
    {
    case 0:
        CKapView::vSetInput(pActive, new CRInpPnt(IDS_SPECIFY_POINT, nPointKind), true);
        nStep = 1;
        break;
    case 1:
        m_ptCut = ptTakePoint();
        vStartRubberBand(m_ptCut);
        // m_dAngle still holds the angle of the cut before, so after a cut at 30 degrees the next
        // angle input is given 30.
        CKapView::vSetInput(pActive, new CRInpAngle(IDS_SPECIFY_ANGLE, nAngleKind, m_dAngle, m_ptCut), true);
        nStep = 2;
        break;
    case 2:
    {
        double dValue = 0.0;
        // Without a readable number the step stays 2 and the band keeps running.
        if (!bReadStepNumber(dynamic_cast<CRInpAngle*>(pActive->pInput), dValue))
            return;
        m_dAngle = dValue;
        vStopRubberBand();
        if (CKapDoc* pDoc = pGetActiveDoc())
        {
            // Stored once ahead of the loop, so a single undo takes the cut off all the trusses.
            pDoc->vStoreUndoStep(nCmdID);
            for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
                m_aTrusses.pGetTruss(i)->vAddManualCut(m_ptCut, m_dAngle);
            pDoc->vUpdateModel(nTrussStage);
            pDoc->UpdateAllViews(nullptr);
        }
        nStep = 0;
        vDo();
        break;
    }
    default:
        break;
    }
}

void CRCmdManCut::vOnDocRestored()
{
    m_anTrussPositions.RemoveAll();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const CRTrussAr& aAll = *pDoc->pGetTrussAr();
    // The search compares pointers, so it has to run while the project's list still holds the old
    // trusses.
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
        for (INT_PTR k = 0; k < aAll.GetSize(); ++k)
            if (aAll.GetAt(k) == m_aTrusses.GetAt(i))
            {
                m_anTrussPositions.Add(int(k));
                break;
            }
}

void CRCmdManCut::vAfterDocRestored()
{
    m_aTrusses.RemoveAll();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const CRTrussAr& aAll = *pDoc->pGetTrussAr();
    // Places outside the reloaded list are dropped: with 2 and 5 noted and five trusses left, only
    // the truss at 2 returns.
    for (INT_PTR i = 0; i < m_anTrussPositions.GetSize(); ++i)
        if (m_anTrussPositions[i] >= 0 && m_anTrussPositions[i] < aAll.GetSize())
            m_aTrusses.Add(aAll.GetAt(m_anTrussPositions[i]));
}

CRCommand* pStartManualCut(UINT nId)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetSelection() == nullptr)
        return nullptr;
    CRTrussAr aTrusses;
    const CRSelAr& selection = *pDoc->pGetSelection();
    for (INT_PTR i = 0; i < selection.GetSize(); ++i)
        if (nGetObjectTypeID(selection[i]) == kvcmdmancut::nTrussType)
            aTrusses.Add(selection[i]);
    if (aTrusses.GetSize() == 0)
        return nullptr;
    pDoc->UpdateAllViews(nullptr);
    return new CRCmdManCut(nId, aTrusses);
}
