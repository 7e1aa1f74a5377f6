/*
 * Supplies a roof surface macro with the plan outline of a dormer front or a roof opening, in
 * document coordinates. The standard dormer's front is pushed in through vSetFrontPoints, kept in
 * a local frame and turned back by vGetOutline. The opening's outline is computed from its wizard
 * at each call. Both vGetOutline methods append to the caller's array without clearing it.
 */
#include "construction/RDormerWallMacro.h"

#include "construction/RCmdDormer.h"
#include "core/GeomFunc.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CRDormerWallMacro, CRWallMacroBas)
IMPLEMENT_DYNAMIC(CROpeningWallMacro, CRWallMacroBas)

CRDormerWallMacro::CRDormerWallMacro(CRCmdStdDormerWizard* pWizard) : m_pWizard(pWizard) {}

CGPoint CRDormerWallMacro::GetRefPnt(CKapDoc*, const CGPoint& p, double) { return p; }

void CRDormerWallMacro::vSetFrontPoints(const CGPoint& pt1, const CGPoint& pt2)
{
    m_aOutlinePnts.RemoveAll();
    m_StartPnt = pt1;
    const double dx = pt2.x - pt1.x, dy = pt2.y - pt1.y;
    double dAngle = 0.0;
    if (std::fabs(dx) >= 0.0001 || std::fabs(dy) >= 0.0001)
    {
        dAngle = std::atan2(dy, dx) * 180.0 / M_PI;
        while (dAngle < 0.0)
            dAngle += 360.0;
        while (dAngle >= 360.0)
            dAngle -= 360.0;
    }
    m_dAngle = dAngle;
    // Turning by -dAngle about pt1 lays the front along the local x axis: (0,0) to (0,5) gives 90
    // degrees and a stored second point (5,0). Coincident points keep angle 0.
    m_aOutlinePnts.Add(ptRotatedAbout(m_StartPnt, pt1, -dAngle));
    m_aOutlinePnts.Add(ptRotatedAbout(m_StartPnt, pt2, -dAngle));
}

void CRDormerWallMacro::vGetOutline(CKapDoc*, CGPointArray& aResult)
{
    for (INT_PTR i = 0; i < m_aOutlinePnts.GetSize(); ++i)
        aResult.Add(ptRotatedAbout(m_StartPnt, m_aOutlinePnts[i], m_dAngle));
}

CROpeningWallMacro::CROpeningWallMacro(double dWallLevel, CROpening* pOpening, CRCmdUKDormerWizard* pWizard)
    : m_pOpening(pOpening), m_pWizard(pWizard)
{
    m_dWallHeight = dWallLevel;
}

CGPoint CROpeningWallMacro::GetRefPnt(CKapDoc*, const CGPoint& p, double) { return p; }

void CROpeningWallMacro::vGetOutline(CKapDoc*, CGPointArray& aResult)
{
    if (m_pWizard == nullptr)
        return;
    const CGPoint& P = m_pWizard->GetOpeningPnt();
    const double a = m_pWizard->dGetOpeningAngle();
    const CGPoint Q = ptPolarPnt(P, m_pWizard->dGetOpeningWidth(), a);
    // Three points, not a closed outline: the front edge P to Q, then from Q by the depth at 90
    // degrees to it.
    aResult.Add(P);
    aResult.Add(Q);
    aResult.Add(ptPolarPnt(Q, m_pWizard->dGetOpeningDepth(), a + 90.0));
}
