// Openings in decking: the crash deck laid inside an opening, and the
// outline of a decking opening in its pitched plane.
#include "walls/ROpening.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/Transform.h"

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

void CROpening::vApply(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    // An opening whose crash deck was switched off loses the deck it had.
    if (!m_bCrashDeck)
        vRemoveDeckComponents(pDoc);
}

void CRDeckingOpening::vApply(CKapDoc* pDoc) { CROpening::vApply(pDoc); }

void vApplyOpenings(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    CRObAr* pOpenings = pDoc->pGetOpeningAr();
    for (INT_PTR i = 0; i < pOpenings->GetSize(); ++i)
        if (auto* pOpening = dynamic_cast<CROpening*>(pOpenings->GetAt(i)))
            pOpening->vApply(pDoc);
}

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
