// After a wall-model import a wall may run end to end into a wall of another
// kind while a wall of its own kind goes on at the same point: the two walls
// of one kind become one run again and the other wall butts against it.
#include "walls/RWallAr.h"

#include "walls/RWall.h"
#include "walls/RWallImport.h"

#include <cmath>

namespace kvwallimport
{
constexpr double dMeet = 0.5;
constexpr double dPi = 3.14159265358979323846;

bool bEndToEnd(short nLinkType) { return nLinkType == 1 || nLinkType == CRWall::LINK_END; }

// An end joined to a wall of another type or another supporting flag.
CRWall* pDifferentPartner(const CRWall& wall, short n)
{
    if (!wall.bIsLinked(n))
        return nullptr;
    CRWall* pPartner = wall.pGetLink(n);
    if (pPartner->nGetTypeIndex() != wall.nGetTypeIndex() || pPartner->bIsSupporting() != wall.bIsSupporting())
        return pPartner;
    return nullptr;
}

double dCrossing(CRWall& a, CRWall& b)
{
    const double dDiff = std::fmod(a.dGetAngle() - b.dGetAngle(), 360.0);
    return std::fabs(std::sin(dDiff * dPi / 180.0));
}

bool bQualifies(CRWall& candidate, CRWall& wall, bool bSameType)
{
    return candidate.nGetLayer() == wall.nGetLayer() && candidate.bIsSupporting() == wall.bIsSupporting() &&
           (!bSameType || candidate.nGetTypeIndex() == wall.nGetTypeIndex());
}

void vRejoin(CRWall& wall, short nEnd, CRWall& partner, CRWall& other, short nOtherEnd)
{
    wall.vRemoveAttached(&other);
    partner.vRemoveAttached(&other);
    CRWall& crossed = dCrossing(wall, partner) > dCrossing(other, partner) ? wall : other;
    const short nPartnerEnd = partner.pGetLink(0) == &wall ? 0 : 1;
    partner.bSetSideLink(nPartnerEnd, &crossed);
    bAddUnique(crossed.arAttached, &partner);
    wall.vSetLink(nEnd, CRWall::LINK_END, &other);
    other.vSetLink(nOtherEnd, CRWall::LINK_END, &wall);
}

void vRebuildEnd(CRWallAr& aWalls, CRWall& wall, short nEnd, CRWall& partner)
{
    const CGPoint p = wall.Pnt(nEnd);
    CRWallAr aAtEnd[2];
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pOther = static_cast<CRWall*>(aWalls.GetAt(i));
        if (pOther == &wall)
            continue;
        for (short m = 0; m < 2; ++m)
            if (pOther->Pnt(m).dDist(p) <= dMeet)
                aAtEnd[m].Add(pOther);
    }
    // A wall of another type may carry the run on only where the partner
    // differs in its supporting flag, not in its type alone.
    const int nPasses = partner.bIsSupporting() != wall.bIsSupporting() ? 2 : 1;
    for (int nPass = 0; nPass < nPasses; ++nPass)
        for (short k = 0; k < 2; ++k)
        {
            const short m = k == 0 ? nEnd : short(1 - nEnd);
            for (INT_PTR i = 0; i < aAtEnd[m].GetSize(); ++i)
            {
                auto* pOther = static_cast<CRWall*>(aAtEnd[m].GetAt(i));
                if (!bQualifies(*pOther, wall, nPass == 0))
                    continue;
                vRejoin(wall, nEnd, partner, *pOther, m);
                return;
            }
        }
}
} // namespace kvwallimport

void vRebuildImportedJunctions(const CObArray& aObjects)
{
    using namespace kvwallimport;
    if (!bIsWallImportRunning() || aObjects.GetSize() == 0)
        return;
    CRWallAr aWalls;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
        if (auto* pWall = dynamic_cast<CRWall*>(aObjects[i]))
            aWalls.Add(pWall);
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        CRWall& wall = *static_cast<CRWall*>(aWalls.GetAt(i));
        CRWall* apPartner[2] = {pDifferentPartner(wall, 0), pDifferentPartner(wall, 1)};
        const bool bRunEnds = (apPartner[0] != nullptr && bEndToEnd(wall.nGetLinkType(0))) ||
                              (apPartner[1] != nullptr && bEndToEnd(wall.nGetLinkType(1)));
        if (!bRunEnds)
            continue;
        for (short g = 0; g < 2; ++g)
            if (apPartner[g] != nullptr && bEndToEnd(wall.nGetLinkType(g)))
                vRebuildEnd(aWalls, wall, g, *apPartner[g]);
    }
}
