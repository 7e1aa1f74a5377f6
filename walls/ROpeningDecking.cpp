// Openings in decking: the crash deck laid inside an opening, and the
// outline of a decking opening in its pitched plane.
#include "walls/ROpening.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/Transform.h"
#include "floor/RDeckingComponent.h"
#include "floor/RDeckingComponentNames.h"
#include "floor/RDeckingInventory.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingLayout.h"

// Steps round the opening's rectangle pulled in by the gap on its four sides: two moves of g reach
// the first corner, then come the height, the width and the height back. With origin (0, 0), angle
// 0, width 1000, height 600 and gap 10 the corners are (10, 10), (10, 590), (990, 590) and (990,
// 10). vMakeCrashDeck uses the first corner as pivot and layout origin.
void CROpening::vGetCrashDeckPolygon(CGPointArray& aResult) const
{
        const double g = m_dCrashDeckGap;
    const CGPoint k0 = ptPolarPnt(ptPolarPnt(m_PntOrigin, g, m_dAngle), g, m_dAngle + 90.0);
    const CGPoint k1 = ptPolarPnt(k0, m_dHeight - 2.0 * g, m_dAngle + 90.0);
    const CGPoint k2 = ptPolarPnt(k1, m_dWidth - 2.0 * g, m_dAngle);
    const CGPoint k3 = ptPolarPnt(k2, m_dHeight - 2.0 * g, m_dAngle - 90.0);
    aResult.RemoveAll();
    aResult.Add(k0);
    aResult.Add(k1);
    aResult.Add(k2);
    aResult.Add(k3);
}

void CRDeckingOpening::vApply(CKapDoc* pDoc)
{
    if (pDoc != nullptr)
        vUpdateDecking(pDoc);
}

void vApplyOpenings(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    CRObAr* pOpenings = pDoc->pGetOpeningAr();
    for (INT_PTR i = 0; i < pOpenings->GetSize(); ++i)
        if (auto* pOpening = dynamic_cast<CROpening*>(pOpenings->GetAt(i)))
            pOpening->vApply(pDoc);
}

// Both transforms turn about the first corner p, so that corner stays in place while the others
// move. The corners are set square to the axes and get their angle and pitch only in the last
// step.
void CRDeckingOpening::vMakeOutline()
{
    m_Outline.RemoveAll();
    const CGPoint& p = m_PntOrigin;
    m_Outline.Add(p);
    m_Outline.Add(CGPoint(p.x + m_dWidth, p.y, p.z));
    m_Outline.Add(CGPoint(p.x + m_dWidth, p.y + m_dHeight, p.z));
    m_Outline.Add(CGPoint(p.x, p.y + m_dHeight, p.z));
    const CRTransform3D t =
        CRTransform3D::MakeTiltAboutAxis(p, m_dAngle, m_dPitch) * CRTransform3D::MakeRotationZ(m_dAngle, &p);
    t.vTransformPoints(m_Outline);
}

void CROpening::vMakeCrashDeck(CKapDoc* pDoc, double dPitch, const CRTransform3D* pTransform)
{
    if (pDoc == nullptr)
        return;
    if (!m_bCrashDeck)
    {
        vRemoveDeckComponents(pDoc);
        return;
    }
    // Without its sheet type in the inventory the deck cannot be sized.
    const CRInventoryItem* pItem = nullptr;
    if (!pGetDeckingInventory()->bFindItem(eInvSheet, m_CrashDeckType, &pItem))
        return;
    CGPointArray aDeck;
    vGetCrashDeckPolygon(aDeck);
    // Only a decking opening brings its own pitch. The tilt pivots on the deck's first corner, so
    // aDeck[0] keeps its place and can serve as the layout origin below.
    if (auto* pDecking = dynamic_cast<CRDeckingOpening*>(this))
        CRTransform3D::MakeTiltAboutAxis(aDeck[0], m_dAngle, pDecking->m_dPitch).vTransformPoints(aDeck);
    CGPoint ptOrigin = aDeck[0];
    if (pTransform != nullptr)
    {
        // The transform gets a flat polygon, so the opening's own heights do not carry into its
        // result.
        for (INT_PTR i = 0; i < aDeck.GetSize(); ++i)
            aDeck[i].z = 0.0;
        ptOrigin.z = 0.0;
        pTransform->vTransformPoints(aDeck);
        pTransform->vTransform(ptOrigin);
    }
    // Set last, so that neither the tilt nor the transform decides the deck's height.
    ptOrigin.z = m_dCrashDeckZ;
    vLayoutDecking(aDeck, ptOrigin, m_dAngle, dPitch, 0.0, pItem->dLength, pItem->dWidth, pItem->dDepth,
                   m_CrashDeckType, this, pDoc, *pDoc->pGetDefaultDeckingComponent(), m_DeckCompAr);
    for (INT_PTR i = 0; i < m_DeckCompAr.GetSize(); ++i)
        pDoc->vAddDeckingComponent(m_DeckCompAr.pGetAt(i));
    CRComponentNames* pNames = pDoc->pGetComponentNames();
    for (INT_PTR i = 0; i < m_DeckCompAr.GetSize(); ++i)
        if (CRDeckingComponent* pSheet = m_DeckCompAr.pGetAt(i))
            pSheet->m_strName = pNames->GetName(pSheet);
}

// Asks each boundary for its openings and keeps the boundaries that list this one. Matches are
// appended; aBoundaries is not cleared here.
void CROpening::vGetDeckingBoundaries(CKapDoc* pDoc, CObArray& aBoundaries) const
{
    if (pDoc == nullptr)
        return;
    CRObAr* pBoundaries = pDoc->pGetDeckingBoundaryAr();
    for (INT_PTR i = 0; i < pBoundaries->GetSize(); ++i)
    {
        auto* pBoundary = dynamic_cast<CRDeckingBoundary*>(pBoundaries->GetAt(i));
        if (pBoundary == nullptr)
            continue;
        CObArray aOpenings;
        vGetOpeningsInBoundary(pDoc, *pBoundary, aOpenings);
        if (iFindInArray(aOpenings, this) >= 0)
            aBoundaries.Add(pBoundary);
    }
}

// With a null document this does nothing: the crash deck step returns early and no boundary is
// collected.
void CROpening::vUpdateDecking(CKapDoc* pDoc)
{
    const auto* pDecking = dynamic_cast<const CRDeckingOpening*>(this);
    vMakeCrashDeck(pDoc, pDecking != nullptr ? pDecking->m_dPitch : 0.0, nullptr);
    CObArray aBoundaries;
    vGetDeckingBoundaries(pDoc, aBoundaries);
    for (INT_PTR i = 0; i < aBoundaries.GetSize(); ++i)
    {
        // The static cast rests on vGetDeckingBoundaries adding only pointers that passed its
        // dynamic cast.
        auto* pBoundary = static_cast<CRDeckingBoundary*>(aBoundaries.GetAt(i));
        pBoundary->vLayoutComponents();
        pBoundary->vUpdateComponentNames(pDoc);
    }
}
