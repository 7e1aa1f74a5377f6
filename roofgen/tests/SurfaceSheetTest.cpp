// The roof surface sheet: the merge record's agreement rules, and the two
// pages over one surface and over surfaces that differ, driven as a user
// would through the sheet on its real templates.
#include "PlaneMacroSupport.h"

#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinUser.h"
#include "roof/tests/ClosedPlane.h"
#include "roofgen/RSurfaceEditData.h"
#include "roofgen/RSurfaceSheet.h"

#include <cstdlib>
#include <functional>

namespace
{

// Two surfaces are merged into one record, and each getter tells whether they agree. Pitches
// 0.0004 apart still agree and 0.001 apart do not; heights agree at 0.5 and differ at 0.6; text
// heights agree at 0.05 and differ at 0.11.
TEST(SurfaceEditData, MergedValuesAgreeWithinTheirTolerances)
{
    struct Case
    {
        const char* pszName;
        double dPitch2, dHeight2, dText2;
        bool bPitch, bHeight, bText;
    } aCases[] = {
        {"the same", 30.0, 2400.0, 2.5, true, true, true},
        {"inside the tolerances", 30.0004, 2400.5, 2.55, true, true, true},
        {"outside the tolerances", 30.001, 2400.6, 2.61, false, false, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRSurfaceEditData record;
        record.vReset();
        record.vMerge(1, 30.0, 2400.0, 0, 2400.0, 0, 1, 0, 2.5, 100.0);
        record.vMerge(1, c.dPitch2, c.dHeight2, 0, 2400.0, 0, 1, 0, c.dText2, 100.0);
        double d = 0.0;
        // The return value alone tells agreement. The output is filled in either case, so a caller
        // that ignores the result would take the first surface's pitch for a common one.
        EXPECT_EQ(record.bGetPitch(d), c.bPitch);
        EXPECT_EQ(d, 30.0) << "the first surface's value is kept";
        EXPECT_EQ(record.bGetBaseHeight1(d), c.bHeight);
        EXPECT_EQ(record.bGetTextHeight(d), c.bText);
        EXPECT_TRUE(record.bGetBaseHeight2(d));
        EXPECT_TRUE(record.bGetSlopeSymbol(d));
        EXPECT_FALSE(record.bGetLouvreDim(d)) << "never merged";
    }
}

// A coded flag reads 2 while nothing is merged, 0 or 1 while the surfaces agree, and 3 once they
// differ. The plane flag has the further code PLANE_SHARED, and the getter returns true only for
// an agreed 0 or 1.
TEST(SurfaceEditData, CodedFlagsAndTheSharedPlane)
{
    CRSurfaceEditData record;
    record.vSetAdjust(50.0);
    record.vReset();
    EXPECT_EQ(record.dGetAdjust(), 50.0) << "a reset keeps the adjustment";
    record.vClearAdjust();
    EXPECT_EQ(record.dGetAdjust(), 0.0);
    // 9 is none of the codes, so the 2 read back proves that the getter writes its output even
    // when it returns false.
    short n = 9;
    EXPECT_FALSE(record.bGetPlaneFlag(n));
    EXPECT_EQ(n, 2);

    record.vMerge(0, 30, 0, 1, 0, 0, 0, 1, 0, 0);
    EXPECT_TRUE(record.bGetPlaneFlag(n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(record.bGetHeightP1Flag(n));
    EXPECT_EQ(n, 1);
    record.vMerge(CRSurfaceEditData::PLANE_SHARED, 30, 0, 0, 0, 0, 0, 1, 0, 0);
    EXPECT_FALSE(record.bGetPlaneFlag(n));
    EXPECT_EQ(n, CRSurfaceEditData::PLANE_SHARED) << "a shared plane wins over a single value";
    EXPECT_FALSE(record.bGetHeightP1Flag(n));
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(record.bGetHeightTrFlag(n));
    // Once shared, the plane flag stays shared whatever is merged later, here a plain 1.
    record.vMerge(1, 30, 0, 1, 0, 0, 0, 1, 0, 0);
    record.bGetPlaneFlag(n);
    EXPECT_EQ(n, CRSurfaceEditData::PLANE_SHARED);

    // The order of merging matters: 0 and then 1 already gives 3, and a shared plane that comes
    // afterwards no longer replaces it.
    CRSurfaceEditData differing;
    differing.vReset();
    differing.vMerge(0, 30, 0, 0, 0, 0, 0, 0, 0, 0);
    differing.vMerge(1, 30, 0, 0, 0, 0, 0, 0, 0, 0);
    differing.vMerge(CRSurfaceEditData::PLANE_SHARED, 30, 0, 0, 0, 0, 0, 0, 0, 0);
    differing.bGetPlaneFlag(n);
    EXPECT_EQ(n, 3) << "surfaces that already differ stay differing";
}

// Runs the sheet, dialog 225, over the surfaces in m_aSurfaces. Tests add surfaces first, because
// both run methods work on that list and bRun reads its first entry without checking that there is
// one.
struct SurfaceSheet : public PlaneMacroDialogFixture
{
    // A surface over 4 m by 3 m of plan, its base line along the x axis,
    // in a plane of its own.
    CRRoofSurface* pAddSurface(double x0, double dPitch, double dHeight1, double dHeight2)
    {
        CRRoofPlane* pPlane = pAddClosedPlane(doc, {{x0, 0}, {x0 + 4000, 0}, {x0 + 4000, 3000}, {x0, 3000}}, 1);
        // The surface is handed to its plane, and m_aSurfaces only lists the pointer, as a
        // CObArray does not delete what it holds.
        auto* pSurface = new CRRoofSurface(pPlane, &doc);
        pPlane->vTakeSurface(pSurface);
        pSurface->m_dPlaneAngle = dPitch;
        pSurface->m_dHeightBase1 = dHeight1;
        pSurface->m_dHeightBase2 = dHeight2;
        for (const CGPoint& p : {CGPoint(x0, 0), CGPoint(x0 + 4000, 0), CGPoint(x0 + 4000, 3000), CGPoint(x0, 3000)})
            pSurface->m_Polygon.Add(p);
        // The base line is the plane's first limit line, along y 0, and the two base points are
        // its ends. They must fit together, since m_dHeightBase1 and m_dHeightBase2 are the
        // heights at these points.
        pSurface->m_pBase1Line = pPlane->m_LimitArea.pGetLine(0);
        pSurface->m_nBase1 = 1;
        pSurface->m_nBase2 = 2;
        pSurface->m_Base1Pnt = CGPoint(x0, 0);
        pSurface->m_Base2Pnt = CGPoint(x0 + 4000, 0);
        m_aSurfaces.Add(pSurface);
        return pSurface;
    }
    // Goes through bEditRoofSurfaces, so the model update runs after OK. The script is registered
    // first because the call blocks while the sheet is open. Mode 0 edits existing surfaces; 1
    // treats them as new, which changes how the second height follows the first.
    bool bRun(std::function<void(CKvDialogScript&)> fn, int nMode = 0)
    {
        CKvTestDriver::AnswerDialog(225, [fn](CKvDialogScript& s) {
            // Tests leave the sheet on its first page; it opens on the last one.
            s.SelectTab(AFX_IDC_TAB_CONTROL, 0);
            fn(s);
        });
        auto* pFirst = static_cast<CRRoofSurface*>(m_aSurfaces.GetAt(0));
        return bEditRoofSurfaces(pFirst, &m_aSurfaces, nMode);
    }
    // The sheet alone, without the model update after it: that update
    // makes automatic ceilings afresh, and these tests look at the old ones.
    bool bRunSheet(std::function<void(CKvDialogScript&)> fn)
    {
        CKvTestDriver::AnswerDialog(225, [fn](CKvDialogScript& s) {
            s.SelectTab(AFX_IDC_TAB_CONTROL, 0);
            fn(s);
        });
        // The record is filled here by merging every surface into it, after a reset so that it
        // starts with nothing merged. The sheet keeps only a pointer to it, so the record has to
        // live until DoModal returns.
        CRSurfaceEditData record;
        record.vReset();
        CRSurfaceSheet sheet;
        sheet.m_aSurfaces.Append(m_aSurfaces);
        for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
            static_cast<CRRoofSurface*>(m_aSurfaces.GetAt(i))->vFillSheetRecord(record);
        sheet.m_pData = &record;
        return sheet.DoModal() == IDOK;
    }
    CObArray m_aSurfaces;
};

// The controls read here are the pitch in 1116, the two base heights in 1121 and 1122, the level
// base line in 1253, and the adjustment in 1214. The adjustment is added to both heights on OK, so
// 2400 and 2500 become 2500 and 2600 and the slope of the base line is kept.
TEST_F(SurfaceSheet, OneSurfaceShowsItsValuesAndOkWithAnAdjustmentRaisesBothHeights)
{
    CRRoofSurface* p = pAddSurface(0, 30, 2400, 2500);
    p->m_bClipConn = 1;
    p->m_bClipWall = 0;
    p->m_nUnderlyingLines = 1;
    p->m_dTextHeight = 2.5;
    ASSERT_TRUE(bRun([](CKvDialogScript& s) {
        EXPECT_DOUBLE_EQ(atof(s.GetText(1116)), 30.0);
        EXPECT_DOUBLE_EQ(atof(s.GetText(1121)), 2400.0);
        EXPECT_DOUBLE_EQ(atof(s.GetText(1122)), 2500.0);
        EXPECT_EQ(s.GetCheck(1253), (UINT)BST_UNCHECKED);
        EXPECT_EQ(s.GetCheck(1218), (UINT)BST_CHECKED);
        EXPECT_EQ(s.GetCheck(1220), (UINT)BST_UNCHECKED);
        EXPECT_TRUE(s.IsEnabled(1220)) << "higher-roof intersection is on";
        EXPECT_EQ(s.GetCheck(1027), (UINT)BST_CHECKED);
        EXPECT_FALSE(s.IsEnabled(1885)) << "automatic can only be switched off";
        // The area is measured on the slope, not in plan: 4 m * 3 m / cos 30 = 13.86. The byte B2
        // is the superscript two of the Western code page.
        EXPECT_EQ(s.GetText(1883), CString("Selected surface area: 13.86 m\xB2"));
        s.SetText(1214, "100");
        s.Ok();
    }));
    EXPECT_DOUBLE_EQ(p->m_dPlaneAngle, 30.0);
    EXPECT_DOUBLE_EQ(p->m_dHeightBase1, 2500.0);
    EXPECT_DOUBLE_EQ(p->m_dHeightBase2, 2600.0);
    EXPECT_EQ(p->m_bClipConn, 1);
    EXPECT_EQ(p->m_nUnderlyingLines, 1);
    EXPECT_DOUBLE_EQ(p->m_dTextHeight, 2.5) << "the page never shown writes nothing";
    EXPECT_TRUE(p->m_bHeightGiven);
}

TEST_F(SurfaceSheet, DifferingValuesShowEmptyAndStayUnlessTyped)
{
    CRRoofSurface* a = pAddSurface(0, 30, 2400, 2400);
    // The pitches are 0.001 apart, just beyond what the record accepts as equal, so even this
    // small difference empties the box.
    CRRoofSurface* b = pAddSurface(10000, 30.001, 2700, 2700);
    a->m_bClipConn = 1;
    b->m_bClipConn = 0;
    ASSERT_TRUE(bRun([](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1116), CString(""));
        EXPECT_EQ(s.GetText(1121), CString(""));
        EXPECT_EQ(s.GetCheck(1218), (UINT)BST_INDETERMINATE);
        // Two empty heights count as equal, so the base line is taken as level and the second box
        // is locked. That is why 2600 typed in the first box reaches the second as well.
        EXPECT_EQ(s.GetCheck(1253), (UINT)BST_CHECKED) << "both heights empty";
        EXPECT_FALSE(s.IsEnabled(1122));
        s.SetText(1121, "2600");
        EXPECT_EQ(s.GetText(1122), CString("2600")) << "the second height follows";
        s.Ok();
    }));
    // The pitch box was left empty and the clip box indeterminate, so OK writes neither, and each
    // surface keeps its own value. Only the typed height is written to both.
    EXPECT_DOUBLE_EQ(a->m_dPlaneAngle, 30.0);
    EXPECT_DOUBLE_EQ(b->m_dPlaneAngle, 30.001);
    for (CRRoofSurface* p : {a, b})
    {
        EXPECT_DOUBLE_EQ(p->m_dHeightBase1, 2600.0);
        EXPECT_DOUBLE_EQ(p->m_dHeightBase2, 2600.0);
    }
    EXPECT_EQ(a->m_bClipConn, 1);
    EXPECT_EQ(b->m_bClipConn, 0);
}

// "&Horizontal" starts clear for a sloping base line; checking it copies
// "&From:" into "&To:" and locks it there, and OK then levels the surfaces.
// A virtual surface counts nothing towards the area shown.
TEST_F(SurfaceSheet, HorizontalCopiesTheFromHeightAndAVirtualSurfaceAddsNoArea)
{
    CRRoofSurface* a = pAddSurface(0, 30, 2400, 2500);
    CRRoofSurface* b = pAddSurface(10000, 30, 2400, 2500);
    // The virtual surface is as large as the other one, so counting it would double the area
    // shown.
    b->m_bVirtual = 1;
    ASSERT_TRUE(bRun([](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1883), CString("Selected surface area: 13.86 m\xB2"));
        EXPECT_EQ(s.GetCheck(1253), (UINT)BST_UNCHECKED);
        EXPECT_TRUE(s.IsEnabled(1122));
        s.Click(1253);
        EXPECT_EQ(s.GetCheck(1253), (UINT)BST_CHECKED);
        EXPECT_EQ(s.GetText(1122), CString("2400"));
        EXPECT_FALSE(s.IsEnabled(1122));
        // Clearing the box only unlocks the second height and does not bring 2500 back. Checking
        // it again overwrites whatever was typed in between, here 2700, with the first height.
        s.Click(1253);
        EXPECT_TRUE(s.IsEnabled(1122)) << "cleared, the second height is free again";
        s.SetText(1122, "2700");
        s.Click(1253);
        EXPECT_EQ(s.GetText(1122), CString("2400"));
        s.Ok();
    }));
    for (CRRoofSurface* p : {a, b})
    {
        EXPECT_DOUBLE_EQ(p->m_dHeightBase1, 2400.0);
        EXPECT_DOUBLE_EQ(p->m_dHeightBase2, 2400.0);
    }
}

TEST_F(SurfaceSheet, AnAutomaticCeilingLeftIndeterminateStaysAutomatic)
{
    CRRoofSurface* pAuto = pAddSurface(0, 0, 2400, 2400);
    CRRoofSurface* pRoof = pAddSurface(10000, 30, 2400, 2400);
    pAuto->m_nSurfaceKind = CRRoofSurface::KIND_AUTO_CEILING;
    ASSERT_TRUE(bRunSheet([](CKvDialogScript& s) {
        // One automatic ceiling and one roof make box 1885 indeterminate. Neither surface is a
        // plain ceiling, so 1777 is clear instead of indeterminate, and OK must not read that as
        // an order to turn both into roofs.
        EXPECT_EQ(s.GetCheck(1885), (UINT)BST_INDETERMINATE);
        EXPECT_EQ(s.GetCheck(1777), (UINT)BST_UNCHECKED);
        EXPECT_TRUE(s.IsEnabled(1885));
        s.Ok();
    }));
    EXPECT_EQ(pAuto->m_nSurfaceKind, CRRoofSurface::KIND_AUTO_CEILING);
    EXPECT_EQ(pRoof->m_nSurfaceKind, CRRoofSurface::KIND_ROOF);

    // Switched off, the automatic one becomes a plain ceiling.
    ASSERT_TRUE(bRunSheet([](CKvDialogScript& s) {
        // One click takes the box from indeterminate to clear, and it is disabled at once because
        // automatic cannot be switched on by hand.
        s.Click(1885);
        EXPECT_EQ(s.GetCheck(1885), (UINT)BST_UNCHECKED);
        EXPECT_FALSE(s.IsEnabled(1885));
        // Checking the plain ceiling box is a definite choice for the whole selection, so the roof
        // becomes a ceiling along with the automatic one.
        s.Click(1777);
        EXPECT_EQ(s.GetCheck(1777), (UINT)BST_CHECKED);
        EXPECT_TRUE(s.IsEnabled(2378));
        s.Ok();
    }));
    EXPECT_EQ(pAuto->m_nSurfaceKind, CRRoofSurface::KIND_CEILING);
    EXPECT_EQ(pRoof->m_nSurfaceKind, CRRoofSurface::KIND_CEILING);
}

TEST_F(SurfaceSheet, AMixedSelectionOfCeilingsAndRoofsKeepsItsTypes)
{
    CRRoofSurface* pCeiling = pAddSurface(0, 0, 2400, 2400);
    CRRoofSurface* pRoof = pAddSurface(10000, 30, 2400, 2400);
    pCeiling->m_nSurfaceKind = CRRoofSurface::KIND_CEILING;
    ASSERT_TRUE(bRunSheet([](CKvDialogScript& s) {
        // Here the plain ceiling box is the mixed one. Left indeterminate it writes no type, so OK
        // changes neither surface although it covers both.
        EXPECT_EQ(s.GetCheck(1777), (UINT)BST_INDETERMINATE);
        EXPECT_EQ(s.GetCheck(1885), (UINT)BST_UNCHECKED);
        s.Ok();
    }));
    EXPECT_EQ(pCeiling->m_nSurfaceKind, CRRoofSurface::KIND_CEILING);
    EXPECT_EQ(pRoof->m_nSurfaceKind, CRRoofSurface::KIND_ROOF);
}

// Mode 1 lets the second height follow the first even though the base line slopes. At 2450 the
// second box is still untouched and follows; once 2700 has been typed there, the change to 2460
// leaves it alone.
TEST_F(SurfaceSheet, NewSurfaceFromFillsToUntilToIsEdited)
{
    pAddSurface(0, 30, 2400, 2500);
    ASSERT_TRUE(bRun(
        [](CKvDialogScript& s) {
            s.SetText(1121, "2450");
            EXPECT_EQ(s.GetText(1122), CString("2450"));
            s.SetText(1122, "2700");
            s.SetText(1121, "2460");
            EXPECT_EQ(s.GetText(1122), CString("2700"));
            s.Ok();
        },
        1));
    auto* p = static_cast<CRRoofSurface*>(m_aSurfaces.GetAt(0));
    EXPECT_DOUBLE_EQ(p->m_dHeightBase1, 2460.0);
    EXPECT_DOUBLE_EQ(p->m_dHeightBase2, 2700.0);
}

TEST_F(SurfaceSheet, CalculatorButtonsFillTheHeightAndTheAdjustment)
{
    CRRoofSurface* p = pAddSurface(0, 30, 2400, 2400);
    // Both calculator scripts are registered before the sheet opens, because the dialogs come up
    // inside the button clicks of the sheet's own script: 384 from button 1359 and 370 from button
    // 1331.
    CKvTestDriver::AnswerDialog(384, [](CKvDialogScript& s) {
        EXPECT_DOUBLE_EQ(atof(s.GetText(1090)), 30.0) << "the page's pitch";
        s.SetText(1329, "100");
        s.SetText(1330, "500");
        s.SetText(1336, "2400");
        s.Ok();
    });
    CKvTestDriver::AnswerDialog(370, [](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsVisible(1330)) << "adjust mode";
        s.SetText(1329, "100");
        s.Ok();
    });
    ASSERT_TRUE(bRun([](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCheck(1253), (UINT)BST_CHECKED) << "level base";
        s.Click(1359);
        // The absolute form gives 2400 + 100 / cos 30 - 500 * tan 30 = 2226.79. With a level base
        // line the second height takes the same value.
        EXPECT_EQ(s.GetText(1121), CString("2226.79"));
        EXPECT_EQ(s.GetText(1122), CString("2226.79"));
        s.Click(1331);
        // In adjust mode only the 100 / cos 30 = 115.47 counts, using the pitch on the page.
        EXPECT_EQ(s.GetText(1214), CString("115.47"));
        s.Ok();
    }));
    // The sheet adds the numbers as shown in its boxes, already rounded to two places, which gives
    // 2342.26. The unrounded sum is nearly 0.005 higher and would miss this narrow tolerance.
    EXPECT_NEAR(p->m_dHeightBase1, 2226.79 + 115.47, 1e-9);
    EXPECT_NEAR(p->m_dHeightBase2, 2226.79 + 115.47, 1e-9);
}

TEST_F(SurfaceSheet, MiscPageTextureChoiceGovernsColourAndTransparency)
{
    CRRoofSurface* a = pAddSurface(0, 30, 2400, 2400);
    CRRoofSurface* b = pAddSurface(10000, 30, 2400, 2400);
    for (CRRoofSurface* p : {a, b})
    {
        // Textured with an empty texture name is what the list shows as its first entry,
        // "(default)".
        p->m_bTextured = true;
        p->m_strTexture.Empty();
        p->m_bOwnTransparency = true;
        p->m_dBoarding = 22;
    }
    // Transparency and text height differ between the two surfaces on purpose, to show that
    // showing the second page and pressing OK does not level them.
    a->m_nTransparency = 10;
    b->m_nTransparency = 40;
    a->m_dTextHeight = 2.5;
    b->m_dTextHeight = 5.0;
    ASSERT_TRUE(bRun([](CKvDialogScript& s) {
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 1));
        EXPECT_EQ(s.GetSelection(1384), 0) << "(default)";
        EXPECT_DOUBLE_EQ(atof(s.GetText(1202)), 22.0);
        EXPECT_EQ(s.GetText(1091), CString("")) << "text heights differ";
        EXPECT_FALSE(s.IsEnabled(1481));
        EXPECT_TRUE(s.IsEnabled(1977));
        // With neither texture nor colour there is nothing to tint or make transparent, so all
        // three controls are disabled. Control 1977 is enabled for a texture or a colour, while
        // 1481 needs the colour choice.
        ASSERT_TRUE(s.Select(1384, "(none)"));
        EXPECT_FALSE(s.IsEnabled(1977));
        EXPECT_FALSE(s.IsEnabled(2001));
        EXPECT_FALSE(s.IsEnabled(1481));
        ASSERT_TRUE(s.Select(1384, "(colour)"));
        EXPECT_TRUE(s.IsEnabled(1481));
        EXPECT_TRUE(s.IsEnabled(1977));
        s.SetText(1143, "150");
        // The second page is left before OK. Its values are still written, since a page that has
        // been shown takes part even when it is not in front.
        s.SelectTab(AFX_IDC_TAB_CONTROL, 0);
        s.Ok();
    }));
    for (CRRoofSurface* p : {a, b})
    {
        // Choosing the colour sets the fill and clears the texture flag on both surfaces, so the
        // two flags do not stay on together.
        EXPECT_TRUE(p->m_bColourFill);
        EXPECT_FALSE(p->m_bTextured);
        EXPECT_DOUBLE_EQ(p->m_dSymbolSize, 150.0);
        EXPECT_DOUBLE_EQ(p->m_dBoarding, 22.0);
    }
    EXPECT_DOUBLE_EQ(a->m_dTextHeight, 2.5);
    EXPECT_DOUBLE_EQ(b->m_dTextHeight, 5.0);
    EXPECT_EQ(a->m_nTransparency, 10) << "the slider was not moved";
    EXPECT_EQ(b->m_nTransparency, 40);
}

TEST_F(SurfaceSheet, CancelLeavesEverySurfaceUntouched)
{
    CRRoofSurface* p = pAddSurface(0, 30, 2400, 2400);
    CKvTestDriver::AnswerDialog(225, [](CKvDialogScript& s) {
        s.SetText(1116, "45");
        s.SetText(1214, "100");
        s.Cancel();
    });
    // Without a list the sheet works on the one surface passed in. False tells the caller that
    // nothing was changed: neither the typed pitch of 45 nor the adjustment of 100 reaches the
    // surface.
    EXPECT_FALSE(bEditRoofSurfaces(p, nullptr, 0));
    EXPECT_DOUBLE_EQ(p->m_dPlaneAngle, 30.0);
    EXPECT_DOUBLE_EQ(p->m_dHeightBase1, 2400.0);
}

} // namespace
