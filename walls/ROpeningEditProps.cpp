// Opening the property dialog of an opening's kind, and the truss a dormer
// opening stands on.
#include "walls/ROpening.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "truss/Truss.h"
#include "walls/OpeningApplyGeom.h"
#include "walls/ROpeningDlg.h"

namespace kvopeningeditprops
{
constexpr int nStageOpenings = 8;

// The listed objects of the kind, or the opening alone without a selection.
template <class TKind> void vCollect(CRSelAr* pSelection, CROpening* pSelf, CPObBaseAr<CROpening*>& aOut)
{
    // A null selection is handled like an empty one, so both lead to the fallback below.
    const INT_PTR nCount = pSelection != nullptr ? pSelection->GetSize() : 0;
    for (INT_PTR i = 0; i < nCount; ++i)
        if (auto* p = dynamic_cast<TKind*>(pSelection->GetAt(i)))
            aOut.Add(p);
    // The fallback looks at the size of the selection, not at the number of matches. Three
    // selected objects of another kind leave aOut empty, and the caller then returns FALSE without
    // showing its dialog.
    if (nCount == 0)
        aOut.Add(pSelf);
}

// Remakes the outlines of the edited openings before the model update, so that the update meets
// corners that already follow the new values.
void vRebuild(CPObBaseAr<CROpening*>& aOpenings, bool bUpdateModel)
{
    for (INT_PTR i = 0; i < aOpenings.GetSize(); ++i)
        if (CROpening* p = aOpenings.pGetAt(i))
            p->vMakeOutline();
    if (CKapDoc* pDoc = pGetActiveDoc(); pDoc != nullptr && bUpdateModel)
        pDoc->vUpdateModel(nStageOpenings);
}
} // namespace kvopeningeditprops

int CROpening::bEditProperties(CRSelAr* pSelection)
{
    using namespace kvopeningeditprops;
    CROpeningDlg dlg;
    // Floor and decking openings have dialogs of their own.
    const INT_PTR nCount = pSelection != nullptr ? pSelection->GetSize() : 0;
    for (INT_PTR i = 0; i < nCount; ++i)
        if (auto* p = dynamic_cast<CROpening*>(pSelection->GetAt(i));
            p != nullptr && !p->bIsFloorOpening() && dynamic_cast<CRDeckingOpening*>(p) == nullptr)
            dlg.m_aOpenings.Add(p);
    if (nCount == 0)
        dlg.m_aOpenings.Add(this);
    // DoModal is reached only with a non-empty list, and any result but IDOK leaves without a
    // rebuild.
    if (dlg.m_aOpenings.GetSize() == 0 || dlg.DoModal() != IDOK)
        return FALSE;
    vRebuild(dlg.m_aOpenings, true);
    return TRUE;
}

int CRFloorOpening::bEditProperties(CRSelAr* pSelection)
{
    using namespace kvopeningeditprops;
    CROpeningSheet sheet;
    vCollect<CRFloorOpening>(pSelection, this, sheet.m_aOpenings);
    if (sheet.m_aOpenings.GetSize() == 0 || sheet.DoModal() != IDOK)
        return FALSE;
    vRebuild(sheet.m_aOpenings, true);
    return TRUE;
}

int CRDeckingOpening::bEditProperties(CRSelAr* pSelection)
{
    using namespace kvopeningeditprops;
    CRDeckingOpeningDlg dlg;
    vCollect<CRDeckingOpening>(pSelection, this, dlg.m_aOpenings);
    if (dlg.m_aOpenings.GetSize() == 0 || dlg.DoModal() != IDOK)
        return FALSE;
    // Decking openings get new outlines only; the false keeps vRebuild from updating the model.
    vRebuild(dlg.m_aOpenings, false);
    return TRUE;
}

CRTruss* CROpening::pGetDormerTruss(CKapDoc* pDoc)
{
    // The code below indexes corners 0 to 3, so a shorter outline has no dormer truss.
    if (pDoc == nullptr || m_Outline.GetSize() < 4)
        return nullptr;
    CGPointArray aOutline;
    aOutline.Copy(m_Outline);
    // The pick reads m_CrossTrussAr and m_SideTrussAr, so the trusses are classified against the
    // present outline first.
    vClassifyTrusses(pDoc, aOutline);
    return pPickDormerTruss();
}

CRTruss* CROpening::pPickDormerTruss()
{
    using namespace kvopeningapply;
    // Outside site-cut mode the first crossing truss that is no floor joist wins, and the side
    // trusses are not looked at.
    if (m_nIntersectMode != INTERSECT_SITE_CUT)
        for (INT_PTR i = 0; i < m_CrossTrussAr.GetSize(); ++i)
            if (CRTruss* p = m_CrossTrussAr.pGetTruss(i); p != nullptr && !bIsFloorJoist22(p))
                return p;
    if (m_Outline.GetSize() < 4)
        return nullptr;
    CRTrussAr aSide;
    for (INT_PTR i = 0; i < m_SideTrussAr.GetSize(); ++i)
        if (CRTruss* p = m_SideTrussAr.pGetTruss(i); p != nullptr && !bIsFloorJoist22(p))
            aSide.Add(p);
    CGPointArray aOutline;
    aOutline.Copy(m_Outline);
    CRTruss *pFirst = nullptr, *pSecond = nullptr;
    vGetNearestSideTrusses(aSide, aOutline, pFirst, pSecond);
    // Being nearest is not enough: the left truss must pass through corner 0 or 3, and the right
    // one through corner 1 or 2.
    if (pFirst != nullptr && (bPntOnTruss(pFirst, m_Outline[0]) || bPntOnTruss(pFirst, m_Outline[3])))
        return pFirst;
    if (pSecond != nullptr && (bPntOnTruss(pSecond, m_Outline[1]) || bPntOnTruss(pSecond, m_Outline[2])))
        return pSecond;
    return nullptr;
}
