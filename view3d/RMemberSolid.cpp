#include "view3d/RMemberSolid.h"

#include "trussdata/RChord.h"

CRMemberSolid::CRMemberSolid(double dFront, double dDepth, const CRChordPolygon& polygon,
                             const CGCArray<CRHousing>& aHousings, int nPly, int nPlies, bool bPerPlyChamfer)
{
    m_ply.vSetBase(dFront, dDepth);
    m_ply.vSetPlies(nPly, nPlies, bPerPlyChamfer);
    CGCArray<CRDepthCut> aCuts;
    for (INT_PTR i = 0; i < aHousings.GetSize(); ++i)
    {
        const CRHousing* pHousing = aHousings.GetAt(i);
        if (pHousing == nullptr)
            continue;
        auto* pCut = new CRDepthCut;
        pCut->m_dDepth = pHousing->m_dDepth;
        pCut->m_nId = pHousing->m_nChord;
        pCut->m_bFromBack = pHousing->m_bFlag;
        pCut->m_aOutline.Copy(pHousing->m_aPnts);
        aCuts.Add(pCut);
    }
    vBuildChordBody(m_body, m_ply, polygon, aCuts);
}

void CRMemberSolid::vDraw(bool bFilled, bool bOutlined, double dShade, const CGCArray<CGPointArray>* pHoles)
{
    m_body.vDraw(bFilled, bOutlined, m_ply.m_dThickness, dShade, pHoles);
}
