// The bearings a truss writes as support lines of its design file, and the
// dialog that offers the supports of a click.
#include <gtest/gtest.h>

#include "loads/RSelectSupportDlg.h"
#include "loads/RSupportData.h"
#include "loads/tests/LoadsTestSupport.h"
#include "truss/Truss.h"

namespace
{
// Checks the bearing records a truss collects for its design file, and the dialog that lets the
// user pick one support of several. Records are built by this helper or by vAdd, which skips near
// duplicates; the list is then thinned by vRemoveCovered and vRemoveTouching or put in order by
// vSortByMidpoint, and the outcome is compared as text. The helper lays a bearing along x at y = 0
// and one level, with type 4 and value 0 unless told otherwise. The dialog tests queue a scripted
// answer before DoModal, which then runs against it.
CRSupportData Support(double dStartX, double dEndX, double dLevel, int nType = 4, double dValue = 0.0)
{
    CRSupportData data;
    data.m_Start = CGPoint(dStartX, 0.0, dLevel);
    data.m_End = CGPoint(dEndX, 0.0, dLevel);
    data.m_nType = nType;
    data.m_dValue = dValue;
    return data;
}

// Gives each bearing as start@level in list order. Two decimals are needed for the level, since
// some cases differ by tenths of a millimetre only.
CString strStarts(const CRSupportDataAr& aData)
{
    CString str;
    for (INT_PTR i = 0; i < aData.GetSize(); ++i)
        str.AppendFormat("%s%.0f@%.2f", i > 0 ? " " : "", aData[i].m_Start.x, aData[i].m_Start.z);
    return str;
}
} // namespace

TEST(SupportDataTest, TheSupportLineHasTheDesignProgramsTenValues)
{
    // The line carries the start and the width, not the end: 1245 - 1200 = 45 in the fourth place.
    // The last 45 is the value passed in, which happens to be equal.
    EXPECT_EQ(Support(1200, 1245, 2400, 4, 45).strGetText(), CString("4,2400.00,1200.00,45.00,-99999.00,-99999.00,0,0,90.00,45.00"));
    CRSupportData data = Support(0, 90, -12.345);
    data.vSetTypeFromCode(2);
    EXPECT_EQ(data.strGetText(), CString("2,-12.35,0.00,90.00,-99999.00,-99999.00,0,0,90.00,0.00"));
    // Code 2 is taken over as it is, while 7 falls back to type 4.
    data.vSetTypeFromCode(7);
    EXPECT_EQ(data.m_nType, 4);
}

TEST(SupportDataTest, TheSupportTypeFollowsTheSupportingMember)
{
    struct Case
    {
        // Family 2 gives type 2 with either variant, but family 5 does so only with variant 3; its
        // variant 0 gives 4 like the remaining families here.
        int nFamily, nVariant, nType;
    } cases[] = {{2, 0, 2}, {2, 1, 2}, {5, 3, 2}, {5, 0, 4}, {0, 0, 4}, {1, 0, 4}};
    for (const Case& c : cases)
    {
        CRTruss beam;
        beam.m_Type.m_nFamily = short(c.nFamily);
        beam.m_Type.m_nVariant = short(c.nVariant);
        CRSupportDataAr aData;
        aData.vAdd(CGPoint(0, 0, 0), CGPoint(45, 0, 0), &beam, 0.0);
        ASSERT_EQ(aData.GetSize(), 1);
        EXPECT_EQ(aData[0].m_nType, c.nType) << c.nFamily << "," << c.nVariant;
    }
    // No supporting member at all also counts as type 4.
    EXPECT_EQ(nGetSupportType(nullptr), 4);
}

TEST(SupportDataTest, AddKeepsOneRecordPerBearing)
{
    CRSupportDataAr aData;
    aData.vAdd(CGPoint(100, 0, 2400), CGPoint(145, 0, 2400), nullptr, 1);
    // Ends 0.4 off along the line and a start 1 off in level still count as the same bearing, so
    // nothing is added.
    aData.vAdd(CGPoint(100.4, 0, 2401), CGPoint(144.6, 0, 2400), nullptr, 2);
    EXPECT_EQ(aData.GetSize(), 1);
    // 1.5 off in level makes a new bearing, and so does an end 1 mm further along in the next
    // call.
    aData.vAdd(CGPoint(100, 0, 2401.5), CGPoint(145, 0, 2401.5), nullptr, 3);
    aData.vAdd(CGPoint(100, 0, 2400), CGPoint(146, 0, 2400), nullptr, 4);
    ASSERT_EQ(aData.GetSize(), 3);
    EXPECT_TRUE(aData.bContains(Support(100, 145, 2401.5)));
    // 2398.9 is 1.1 below the nearest record, just past the 1 mm allowed in level.
    EXPECT_FALSE(aData.bContains(Support(100, 145, 2398.9)));
    CGPointArray aPnts;
    aPnts.Add(CGPoint(-1, -1, -1));
    aData.vGetPoints(aPnts);
    // The points are appended, not replaced: the one already there plus start and end of three
    // bearings makes 7, so index 6 is the end of the last bearing.
    ASSERT_EQ(aPnts.GetSize(), 7);
    EXPECT_EQ(aPnts[6].x, 146.0);
}

TEST(SupportDataTest, CoveredAndTouchingBearingsGo)
{
    CRSupportDataAr aData;
    aData.Add(Support(0, 1000, 0));
    // Inside 0 to 1000 and 0.05 lower, so it is covered; 0.2 lower, as in the next one, is enough
    // to stay. Of two equal bearings one must survive.
    aData.Add(Support(200, 300, -0.05));
    aData.Add(Support(400, 500, -0.2));
    aData.Add(Support(0, 1000, 0));
    aData.vRemoveCovered();
    EXPECT_EQ(strStarts(aData), CString("0@0.00 400@-0.20"));

    CRSupportDataAr aTouch;
    aTouch.Add(Support(-50, -1.5, 0));
    // Ends 0.5 short of the wall line starting at 0 and is removed, while 1.5 short stays. At the
    // far end 2001 is 1 past the wall and goes with a level difference of 5, but not with 5.5.
    aTouch.Add(Support(-50, -0.5, 0));
    aTouch.Add(Support(2001, 2100, 5));
    aTouch.Add(Support(2001, 2100, 5.5));
    aTouch.Add(Support(3000, 3100, 0));
    CGPointArray aWalls;
    aWalls.Add(CGPoint(0, 0, 0));
    aWalls.Add(CGPoint(2000, 0, 0));
    aWalls.Add(CGPoint(3050, 0, 0)); // unpaired: no segment
    aTouch.vRemoveTouching(aWalls);
    EXPECT_EQ(strStarts(aTouch), CString("-50@0.00 2001@5.50 3000@0.00"));
}

TEST(SupportDataTest, BearingsSortByTheirMidpointsSwappingOnlySmallerOnes)
{
    CRSupportDataAr aData;
    // The midpoints are 600, 50, 600 and 50. Swapping the first with the second and then the
    // second with the fourth puts 500 behind 550.
    aData.Add(Support(500, 700, 1));
    aData.Add(Support(0, 100, 2));
    aData.Add(Support(550, 650, 3));
    aData.Add(Support(-100, 200, 4));
    aData.vSortByMidpoint();
    // Equal midpoints are never swapped with each other, but a smaller one
    // swapped forward sends the one it replaces behind its equal.
    EXPECT_EQ(strStarts(aData), CString("0@2.00 -100@4.00 550@3.00 500@1.00"));
}

using SupportDlgTest = LoadsPageTest;

TEST_F(SupportDlgTest, EachSupportShowsItsLevelSourceWidthAndCarrier)
{
    CRTruss source, carrier;
    source.m_strDesignName = "T1";
    carrier.m_strDesignName = "G2";
    CRSupportDlgDataAr aSupports;
    aSupports.Add({&source, CGPoint(0, 0, 2400.4), 0, 45, nullptr, 0});
    // A carrier is shown behind an arrow, -> when the last value is 1 and => when it is 0. Without
    // a carrier there is none, and the level is rounded to whole millimetres.
    aSupports.Add({&source, CGPoint(0, 0, 2600), 1, 90, &carrier, 1});
    aSupports.Add({&source, CGPoint(0, 0, 2800), 2, 45, &carrier, 0});
    CKvTestDriver::AnswerDialog(CRSelectSupportDlg::IDD, [](CKvDialogScript& s) {
        ASSERT_EQ(s.GetCount(CRSelectSupportDlg::IDC_SUPPORTS), 3);
        EXPECT_EQ(s.GetItemText(CRSelectSupportDlg::IDC_SUPPORTS, 0), CString("2400 mm (T1; 45 mm)"));
        EXPECT_EQ(s.GetItemText(CRSelectSupportDlg::IDC_SUPPORTS, 1), CString("2600 mm (T1; 90 mm) -> G2"));
        EXPECT_EQ(s.GetItemText(CRSelectSupportDlg::IDC_SUPPORTS, 2), CString("2800 mm (T1; 45 mm) => G2"));
        EXPECT_EQ(s.GetSelection(CRSelectSupportDlg::IDC_SUPPORTS), 0);
        s.Select(CRSelectSupportDlg::IDC_SUPPORTS, 2);
        s.Ok();
    });
    CRSelectSupportDlg dlg(aSupports);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nResult, 2);

    CKvTestDriver::AnswerDialog(CRSelectSupportDlg::IDD, [](CKvDialogScript& s) {
        // The selection is moved before cancelling, to show that it does not leak into the result,
        // which stays -1.
        s.Select(CRSelectSupportDlg::IDC_SUPPORTS, 1);
        s.Cancel();
    });
    CRSelectSupportDlg cancelled(aSupports);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.m_nResult, -1);
}

TEST_F(SupportDlgTest, NoSupportsMeansNoChoice)
{
    CRSupportDlgDataAr aNone;
    // Even OK has no row to return here, so the result is -1 and a caller cannot rely on IDOK
    // alone.
    CKvTestDriver::AnswerDialog(CRSelectSupportDlg::IDD, [](CKvDialogScript& s) { s.Ok(); });
    CRSelectSupportDlg dlg(aNone);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nResult, -1);
}
