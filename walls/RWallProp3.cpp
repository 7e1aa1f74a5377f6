/*
 * Shows and edits how the two ends of the selected walls are finished. Both ends run through the
 * same code, with the table aEnds giving the control numbers for end 0 and end 1. OnInitDialog
 * fills the fields and unlocks a link box only if each wall has a neighbour at that end;
 * vEnableEnds then locks the remaining fields of an end that is not plainly unlinked. vApply
 * passes the values to the walls and keeps the link flag of an end-to-end neighbour equal.
 */
#include "app/KapDoc.h"
#include "walls/RWall.h"
#include "walls/RWallSheet.h"
#include "walls/RWallSheetFields.h"

namespace wallprop3
{
// Per end: linked, closed, angle, global, plate extension.
struct EndIds
{
    int nLinked, nClosed, nAngle, nGlobal, nExt;
};
// The index is the wall end passed to the CRWall calls. The two nLinked numbers, 1036 and 1040,
// are repeated as literals in the message map and have to be changed there too.
constexpr EndIds aEnds[2] = {{1036, 1039, 1000, 1060, 1001}, {1040, 1041, 1002, 1062, 1003}};

int nLinked0(const CRWall& w) { return w.bIsLinked(0); }
int nLinked1(const CRWall& w) { return w.bIsLinked(1); }
int nClosed0(const CRWall& w) { return w.bIsEndClosed(0); }
int nClosed1(const CRWall& w) { return w.bIsEndClosed(1); }
int nGlobal0(const CRWall& w) { return w.bIsGlobalAngle(0); }
int nGlobal1(const CRWall& w) { return w.bIsGlobalAngle(1); }
double dAngle0(const CRWall& w) { return w.dGetEndAngle(0); }
double dAngle1(const CRWall& w) { return w.dGetEndAngle(1); }
double dExt0(const CRWall& w) { return w.dGetPlateExt(0); }
double dExt1(const CRWall& w) { return w.dGetPlateExt(1); }

// Leaves the text empty when the walls differ by the criterion or when there are none, and
// otherwise shows the first wall's value with two decimals: 3.14159 appears as "3.14". The size
// test comes first, so the first wall is not fetched from an empty list.
void vShowFixed(CWnd& page, int nID, const CRWallAr& aWalls, int nCriterion, double (*pfn)(const CRWall&))
{
    CString str;
    if (aWalls.GetSize() > 0 && CRWall::bIdentical(nCriterion, aWalls))
        str.Format("%.2f", pfn(*wallsheetfields::pWallAt(aWalls, 0)));
    page.SetDlgItemText(nID, str);
}
} // namespace wallprop3

BEGIN_MESSAGE_MAP(CRWallProp3, CRPropPage)
    ON_BN_CLICKED(1036, vOnLinked)
    ON_BN_CLICKED(1040, vOnLinked)
END_MESSAGE_MAP()

CRWallProp3::CRWallProp3() : CRPropPage(IDD) {}

BOOL CRWallProp3::OnInitDialog()
{
    using namespace wallprop3;
    CRPropPage::OnInitDialog();
    m_bCreated = true;
    const int anLengths[4] = {aEnds[0].nAngle, aEnds[0].nExt, aEnds[1].nAngle, aEnds[1].nExt};
    wallsheetfields::vSubclassNumbers(*this, m_aLengths, anLengths, 4, wallsheetfields::nLengthKind);
    const CRWallAr& aWalls = m_pSheet->m_aWalls;
    wallsheetfields::vSetTriState(*this, aEnds[0].nLinked, aWalls, 5, nLinked0);
    wallsheetfields::vSetTriState(*this, aEnds[1].nLinked, aWalls, 6, nLinked1);
    wallsheetfields::vSetTriState(*this, aEnds[0].nClosed, aWalls, 7, nClosed0);
    wallsheetfields::vSetTriState(*this, aEnds[1].nClosed, aWalls, 8, nClosed1);
    wallsheetfields::vSetTriState(*this, aEnds[0].nGlobal, aWalls, 13, nGlobal0);
    wallsheetfields::vSetTriState(*this, aEnds[1].nGlobal, aWalls, 14, nGlobal1);
    vShowFixed(*this, aEnds[0].nAngle, aWalls, 9, dAngle0);
    vShowFixed(*this, aEnds[1].nAngle, aWalls, 10, dAngle1);
    vShowFixed(*this, aEnds[0].nExt, aWalls, 11, dExt0);
    vShowFixed(*this, aEnds[1].nExt, aWalls, 12, dExt1);
    for (short n = 0; n < 2; ++n)
    {
        // One wall without a neighbour at this end is enough to lock the box, since linking would
        // have nothing to refer to in that wall.
        bool bAllHaveLink = true;
        for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
            bAllHaveLink = bAllHaveLink && wallsheetfields::pWallAt(aWalls, i)->pGetLink(n) != nullptr;
        wallsheetfields::vEnable(*this, aEnds[n].nLinked, bAllHaveLink);
    }
    // Must follow the filling of the link boxes, because it reads their state.
    vEnableEnds();
    return TRUE;
}

void CRWallProp3::vOnLinked() { vEnableEnds(); }

// Runs at opening and after each click on a link box, and sets both ends each time, so it does not
// matter which box was clicked.
void CRWallProp3::vEnableEnds()
{
    using namespace wallprop3;
    for (const EndIds& ids : aEnds)
    {
        // A linked end takes its shape from the wall it meets.
        const bool bFree = IsDlgButtonChecked(ids.nLinked) == BST_UNCHECKED;
        wallsheetfields::vEnable(*this, ids.nAngle, bFree);
        wallsheetfields::vEnable(*this, ids.nExt, bFree);
        wallsheetfields::vEnable(*this, ids.nClosed, bFree);
        wallsheetfields::vEnable(*this, ids.nGlobal, bFree);
    }
}

// Fields are read once per end and then given to each wall. A negative tri-state value, or a
// number that could not be read, leaves the wall's own setting in place.
void CRWallProp3::vApply()
{
    using namespace wallprop3;
    const CRWallAr& aWalls = m_pSheet->m_aWalls;
    for (short n = 0; n < 2; ++n)
    {
        const EndIds& ids = aEnds[n];
        const int nLinked = wallsheetfields::nReadTriState(*this, ids.nLinked);
        const int nClosed = wallsheetfields::nReadTriState(*this, ids.nClosed);
        const int nGlobal = wallsheetfields::nReadTriState(*this, ids.nGlobal);
        double dAngle = 0.0, dExt = 0.0;
        const bool bAngle = wallsheetfields::bReadDouble(*this, ids.nAngle, dAngle);
        const bool bExt = wallsheetfields::bReadDouble(*this, ids.nExt, dExt);
        for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        {
            CRWall* pWall = wallsheetfields::pWallAt(aWalls, i);
            if (nLinked >= 0)
            {
                pWall->vSetLinked(n, nLinked);
                // A link between two ends is recorded on both walls, so the neighbour's flag
                // follows. nPartnerEnd finds which of its ends is meant, as end 1 of this wall may
                // meet either end of the other.
                if (pWall->nGetLinkType(n) == CRWall::LINK_END && pWall->pGetLink(n) != nullptr)
                    pWall->pGetLink(n)->vSetLinked(wallsheetfields::nPartnerEnd(*pWall, n), nLinked);
            }
            if (nClosed >= 0)
                pWall->vSetClosed(n, nClosed);
            // Set before the angle below, so that vSetEndAngle meets the wall with its new global
            // setting.
            if (nGlobal >= 0)
                pWall->vSetGlobalAngle(n, nGlobal);
            if (bExt)
                pWall->vSetPlateExt(n, dExt);
            if (bAngle)
                pWall->vSetEndAngle(n, dAngle);
            pWall->bOutlineValid = 0;
        }
    }
}
