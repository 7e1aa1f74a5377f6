// A brace in the roof-section view: strongback bridging shows its cross
// section, a crossed rectangle, where it passes a truss of the section.
#include "bracing/RBrace.h"

#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBraceSettings.h"
#include "drawing/RSectionView.h"
#include "platform/afx/ui/AfxDC.h"
#include "truss/Truss.h"

namespace kvbracesection
{
// Metal-web joists carry no bridging symbol.
constexpr short nFamilyMetalWebJoist = 8;
} // namespace kvbracesection

void CRBrace::vDrawInSection(CRSectionView& section, CRTruss* pTruss)
{
    if (m_nType != BRACE_STRONGBACK || pTruss == nullptr ||
        pTruss->m_Type.m_nFamily == kvbracesection::nFamilyMetalWebJoist)
        return;
    CGLine extent;
    pTruss->GetExtentLine(extent);
    CGPoint ptCross;
    if (!CGLine(m_ptStart, m_ptEnd).bIntersect(extent, ptCross))
        return;
    const double x = m_ptStart.y - section.GetLine().m_ptStart.y;
    const double z = m_ptStart.z;
    const CGPoint a(x - m_dWidth / 2.0, z - m_dDepth), b(x + m_dWidth / 2.0, z - m_dDepth);
    const CGPoint c(x + m_dWidth / 2.0, z), d(x - m_dWidth / 2.0, z);
    section.vLines({CGLine(a, b), CGLine(b, c), CGLine(c, d), CGLine(d, a), CGLine(a, c), CGLine(b, d)});
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const UINT nOld = section.nSetTextAlign(TA_BOTTOM | TA_CENTER);
    section.vText(m_strMark, pDoc->pGetBraceSettings()->m_dTextHeight, CGPoint(x, z));
    section.nSetTextAlign(nOld);
}
