#include "roof/RRoofSurface.h"

#include "drawing/RSectionView.h"

void CRRoofSurface::vAddToSection(CRSectionView& section) const
{
    const CGLine& line = section.GetLine();
    CGPointArray aPairs;
    if (!bGetSegmentsInside(line.m_ptStart, line.m_ptEnd, aPairs))
        return;
    // A roof surface is a plane: its cut is a straight piece per part of the
    // line over it, lying in the surface.
    vProjectPnts(aPairs);
    for (INT_PTR i = 0; i + 1 < aPairs.GetSize(); i += 2)
        section.vLine(section.GetSectionPnt(aPairs[i]), section.GetSectionPnt(aPairs[i + 1]));
}
