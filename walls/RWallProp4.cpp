/*
 * Shows and edits the strap counts and the gable bracket of the selected walls. Three tick boxes
 * say whether a count is set by hand, and each unlocks its number field. OnInitDialog brings the
 * stored gable counts up to date before it shows anything, and vApply writes the tick states
 * before the counts. A changed bracket also raises the sheet's flag for updating the model.
 */
#include "app/KapDoc.h"
#include "walls/RWall.h"
#include "walls/RWallSheet.h"
#include "walls/RWallSheetFields.h"

namespace wallprop4
{
enum
{
    // Some of these numbers also serve other controls on another page. Control numbers need to be
    // unique only within one dialog, so the two sets do not clash.
    IDC_CEILING_SET = 1036,
    IDC_CEILING = 1000,
    IDC_RAFTER_SET = 1039,
    IDC_RAFTER = 1001,
    IDC_BRACKET = 1041,
    IDC_PLATE_SET = 1040,
    IDC_PLATE = 1002,
};
// The array index is one less than the kind number used by the gable calls: element 0 goes with
// kind 1, the ceiling, and element 1 with kind 2, the rafter.
int nCeilingSet(const CRWall& w) { return w.bGableStrap[0] != 0; }
int nRafterSet(const CRWall& w) { return w.bGableStrap[1] != 0; }
int nPlateSet(const CRWall& w) { return w.bPlateStrap != 0; }
int nBracket(const CRWall& w) { return w.bGableBracket != 0; }
} // namespace wallprop4

BEGIN_MESSAGE_MAP(CRWallProp4, CRPropPage)
    ON_BN_CLICKED(wallprop4::IDC_CEILING_SET, vOnCheck)
    ON_BN_CLICKED(wallprop4::IDC_RAFTER_SET, vOnCheck)
    ON_BN_CLICKED(wallprop4::IDC_PLATE_SET, vOnCheck)
END_MESSAGE_MAP()

CRWallProp4::CRWallProp4() : CRPropPage(IDD) {}

BOOL CRWallProp4::OnInitDialog()
{
    using namespace wallprop4;
    CRPropPage::OnInitDialog();
    m_bCreated = true;
    const int anCounts[3] = {IDC_CEILING, IDC_RAFTER, IDC_PLATE};
    wallsheetfields::vSubclassNumbers(*this, m_aCounts, anCounts, 3, wallsheetfields::nCountKind);
    const CRWallAr& aWalls = m_pSheet->m_aWalls;
    CKapDoc* pDoc = m_pSheet->m_pDoc;
    // The stored gable counts catch up with the walls' present counts, so a
    // count ticked "by hand" without a new number keeps what the page showed.
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        if (CRWall* pWall = wallsheetfields::pWallAt(aWalls, i))
            for (int nKind : {1, 2})
                pWall->nUpdateGableStraps(nKind);
    wallsheetfields::vSetTriState(*this, IDC_CEILING_SET, aWalls, 29, nCeilingSet);
    wallsheetfields::vSetTriState(*this, IDC_RAFTER_SET, aWalls, 31, nRafterSet);
    wallsheetfields::vSetTriState(*this, IDC_PLATE_SET, aWalls, 33, nPlateSet);
    wallsheetfields::vSetTriState(*this, IDC_BRACKET, aWalls, 35, nBracket);
    // Unlike the getters above, the count functions need the document and a wall that is not
    // const, so they get their own small helper. Walls that differ by the criterion give an empty
    // field. The lambdas passed in capture nothing, which is what lets them convert to plain
    // function pointers.
    auto vShowCount = [&](int nID, int nCriterion, int (*pfn)(CRWall&, CKapDoc*)) {
        CString str;
        if (CRWall::bIdentical(nCriterion, aWalls))
            str.Format("%d", pfn(*wallsheetfields::pWallAt(aWalls, 0), pDoc));
        SetDlgItemText(nID, str);
    };
    vShowCount(IDC_CEILING, 30, [](CRWall& w, CKapDoc* p) { return w.nGetCeilingStraps(p); });
    vShowCount(IDC_RAFTER, 32, [](CRWall& w, CKapDoc* p) { return w.nGetRafterStraps(p); });
    vShowCount(IDC_PLATE, 34, [](CRWall& w, CKapDoc* p) { return w.nGetPlateStraps(p, false); });
    // Comes after the boxes are set, since the enabled state of each count is taken from its box.
    vEnableCounts();
    return TRUE;
}

void CRWallProp4::vOnCheck() { vEnableCounts(); }

// A count can be edited only with its box fully ticked; in the mixed state the walls disagree on
// who sets the count, and the field stays locked.
void CRWallProp4::vEnableCounts()
{
    using namespace wallprop4;
    wallsheetfields::vEnable(*this, IDC_CEILING, IsDlgButtonChecked(IDC_CEILING_SET) == BST_CHECKED);
    wallsheetfields::vEnable(*this, IDC_RAFTER, IsDlgButtonChecked(IDC_RAFTER_SET) == BST_CHECKED);
    wallsheetfields::vEnable(*this, IDC_PLATE, IsDlgButtonChecked(IDC_PLATE_SET) == BST_CHECKED);
}

// All fields are read before the first wall is changed, so every wall gets the same input.
void CRWallProp4::vApply()
{
    using namespace wallprop4;
    const int nCeilingSetValue = wallsheetfields::nReadTriState(*this, IDC_CEILING_SET);
    const int nRafterSetValue = wallsheetfields::nReadTriState(*this, IDC_RAFTER_SET);
    const int nPlateSetValue = wallsheetfields::nReadTriState(*this, IDC_PLATE_SET);
    const int nBracketValue = wallsheetfields::nReadTriState(*this, IDC_BRACKET);
    double dCeiling = 0.0, dRafter = 0.0, dPlate = 0.0;
    const bool bCeiling = wallsheetfields::bReadDouble(*this, IDC_CEILING, dCeiling);
    const bool bRafter = wallsheetfields::bReadDouble(*this, IDC_RAFTER, dRafter);
    const bool bPlate = wallsheetfields::bReadDouble(*this, IDC_PLATE, dPlate);
    const CRWallAr& aWalls = m_pSheet->m_aWalls;
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        CRWall* pWall = wallsheetfields::pWallAt(aWalls, i);
        // The flag goes in before the count of the same kind, so the count setters below work on a
        // wall whose by-hand state is already the new one.
        if (nCeilingSetValue >= 0)
            pWall->vSetGableStrapSet(1, nCeilingSetValue != 0);
        if (nRafterSetValue >= 0)
            pWall->vSetGableStrapSet(2, nRafterSetValue != 0);
        if (nPlateSetValue >= 0)
            pWall->vSetPlateStrapSet(nPlateSetValue != 0);
        // The field is read as a double and the cast drops the fraction, so 3.9 becomes 3 straps.
        // The number must fit an int.
        if (bCeiling)
            pWall->vSetGableStraps(1, (int)dCeiling);
        if (bRafter)
            pWall->vSetGableStraps(2, (int)dRafter);
        if (bPlate)
            pWall->vSetPlateStraps((int)dPlate);
        if (nBracketValue >= 0)
        {
            // Both sides are reduced to true or false, so a stored 2 and a new 1 do not count as a
            // change. The test has to precede the assignment, which overwrites the old value.
            if ((pWall->bGableBracket != 0) != (nBracketValue != 0))
                m_pSheet->m_bUpdateModel = true;
            pWall->bGableBracket = (BYTE)nBracketValue;
        }
    }
}
