// Taking a truss out of the model, so that nothing is left pointing at it
// once it is deleted.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "designlink/TrussCounts.h"
#include "drawing/RGroupmark.h"
#include "floor/RCassette.h"
#include "loads/RTrussAuxData.h"
#include "mainframe/MainFrame.h"
#include "roof/RRoofSurfaceLine.h"

namespace kvtrussremove
{
constexpr short nFirstLineCode = 100;

// While the user holds the layout still (or no window runs at all), the
// quantities wait for the next full update like everything else.
bool bLayoutFollows()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pFrame != nullptr && pFrame->m_bLayoutAutoUpdate != 0;
}
} // namespace kvtrussremove

void CRTruss::vRemove(CKapDoc* pDoc)
{
    using namespace kvtrussremove;
    if (pDoc != nullptr)
    {
        pDoc->vRemoveFromDrawingList(this);
        // The truss lists show every truss added since they were filled;
        // none may keep one that goes.
        pDoc->vRemoveFromFrames(this);
        for (CObArray* pArray : {static_cast<CObArray*>(pDoc->pGetTrussAr()), static_cast<CObArray*>(pDoc->pGetBasicTrussAr())})
            for (INT_PTR i = pArray->GetSize() - 1; i >= 0; --i)
                if (pArray->GetAt(i) == this)
                    pArray->RemoveAt(i);
    }
    for (short i = 0; i < 2; ++i)
    {
        if (m_pEndObject[i] == nullptr)
            continue;
        if (m_nEndCode[i] >= nFirstLineCode)
        {
            if (auto* pLine = dynamic_cast<CRRoofSurfaceLine*>(m_pEndObject[i]))
                pLine->nRemoveConnectedTruss(this);
        }
        else if (auto* pPartner = dynamic_cast<CRTruss*>(m_pEndObject[i]))
            pPartner->vRemoveBackLink(this);
    }
    // Those linking to it let go; each may change the list while we walk it.
    CRTrussAr aLinking;
    aLinking.Append(m_aLinkedTrusses);
    for (INT_PTR i = 0; i < aLinking.GetSize(); ++i)
        if (auto* pOther = dynamic_cast<CRTruss*>(aLinking.GetAt(i)); pOther != nullptr && pOther != this)
            pOther->vClearLinksTo(this);
    CArray<CRTrussGroupmarks::Link, const CRTrussGroupmarks::Link&>& aMarks = m_Groupmarks.m_aLinks;
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        if (aMarks[i].pMark != nullptr)
            aMarks[i].pMark->vRemoveTruss(this);
    aMarks.RemoveAll();
    if (pDoc == nullptr)
        return;
    CRObAr* pCassettes = pDoc->pGetCassetteAr();
    for (INT_PTR i = 0; i < pCassettes->GetSize(); ++i)
        if (auto* pCassette = dynamic_cast<CRCassette*>(pCassettes->GetAt(i)))
            pCassette->vRemoveMember(this);
    CRTrussAr* pAll = pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
        if (auto* pOther = dynamic_cast<CRTruss*>(pAll->GetAt(i)); pOther != nullptr && pOther != this)
        {
            vRemoveLoadLinksTo(pOther, this);
            if (pOther->m_DoubleLink.m_pOther == this)
                pOther->m_DoubleLink.vClear();
        }
    if (!bLayoutFollows())
        return;
    vStoreMarkQuantities(pDoc, m_strMark);
}
