// The wind calculators: the standard method with the location factor table,
// the peak velocity pressure by design code, the project's pressure from its
// stored inputs, and the three dialogs on their real templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/KapDoc.h"
#include "loads/RWindInput.h"
#include "loads/WindCalc.h"
#include "loads/WindCalcDlg.h"
#include "truss/Truss.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "loads/tests/LoadsTestSupport.h"

namespace
{
// Gives the record the standard-method tests start from; a test sets the height and overwrites any
// other field it needs. The direction, seasonal and probability factors are 1, so the site wind
// speed is 20 x 1.01 x 1.59 = 32.118 and the pressure 0.613 x 32.118 squared, about 632.35 N/m2.
CRWindCalcRecord Standard(float fHeight)
{
    CRWindCalcRecord r;
    r.fBasicSpeed = 20.0f;
    r.fAltitudeFactor = 1.01f;
    r.fDirectionFactor = 1.0f;
    r.fSeasonalFactor = 1.0f;
    r.fProbabilityFactor = 1.0f;
    r.fBuildingTypeFactor = 0.5f;
    r.fLocationFactor = 1.59f;
    r.fHeight = fHeight;
    return r;
}

// A site outside the method's limits is reported through the value, not the return: the function
// returns true and sets f to -1. A caller that tests the return alone would take -1 for a
// pressure.
TEST(WindCalc, StandardMethodAndWhereItDoesNotApply)
{
    float f = 0.0f;
    ASSERT_TRUE(bCalcDynamicPressureBS(Standard(10.0f), f));
    const double Ve = 20.0 * 1.01 * 1.59;
    EXPECT_NEAR(f, 0.613 * Ve * Ve, 0.01);
    // log10 of 1 is 0: the slenderness test is infinite.
    ASSERT_TRUE(bCalcDynamicPressureBS(Standard(0.1f), f));
    EXPECT_EQ(f, -1.0f);
    // The building type factor is still 0.5 here, so the height alone takes the record out of the
    // method.
    ASSERT_TRUE(bCalcDynamicPressureBS(Standard(300.0f), f));
    EXPECT_EQ(f, -1.0f);
    CRWindCalcRecord flexible = Standard(200.0f);
    flexible.fBuildingTypeFactor = 8.0f;
    ASSERT_TRUE(bCalcDynamicPressureBS(flexible, f));
    EXPECT_EQ(f, -1.0f) << "a flexible frame is too dynamic for the method";
    // Height 0 is accepted although 0.1 m is not, and gives the same 632.35 as 10 m.
    ASSERT_TRUE(bCalcDynamicPressureBS(Standard(0.0f), f)) << "a model without height";
    EXPECT_NEAR(f, 0.613 * Ve * Ve, 0.01);
}

// u is the distance inside the town and d the distance from the sea, both in km; h is the height
// in m. With bTable false the distances choose between the country and the town table. With bTable
// true nSel chooses, so 3, 5 and 10 give 1.715 by distance but 1.76125 with nSel 0.
TEST(WindCalc, LocationFactorInterpolatesTheTable)
{
    const struct
    {
        double u, d, h;
        bool bTable;
        int nSel;
        double dExpected;
    } cases[] = {
        // Country, between 2 and 10 km from the sea and 5 and 10 m high.
        {1.0, 5.0, 7.0, false, 0, 1.66525},
        // Inside a town 2 km and more from the sea: the town table.
        {3.0, 5.0, 10.0, false, 0, 1.715},
        {3.0, 5.0, 10.0, true, 0, 1.76125},
        {0.0, 150.0, 10.0, false, 0, 1.62},
        {0.0, 0.0, 1.0, false, 0, 1.48},
        {0.0, 0.0, 150.0, false, 0, 2.12},
        {0.0, 120.0, 100.0, true, 2, 2.07},
        // The town table nearer the sea than 2 km keeps its 2 km value.
        {0.0, 1.0, 2.0, true, 1, 1.18},
    };
    for (const auto& c : cases)
    {
        float f = 0.0f;
        ASSERT_TRUE(bLookupLocationFactor(c.u, c.d, c.h, c.bTable, c.nSel, f));
        EXPECT_NEAR(f, c.dExpected, 1e-4) << c.u << " " << c.d << " " << c.h;
    }
}

// The figures can be checked by hand. Code 101 at 24 m/s and 10 m in category II, roughness length
// 0.05 m: ln(10 / 0.05) = 5.298, mean speed 24 x 0.19 x 5.298 = 24.16, 0.625 x 24.16 squared =
// 364.8, and 364.8 x (1 + 6 / 5.298) = 778.0. Code 103 has 7 in place of the 6 and gets 846.8.
TEST(WindCalc, PeakVelocityPressureByCode)
{
    const struct
    {
        int nCode;
        double vb, h, o;
        int nIndex;
        double dExpected;
    } cases[] = {
        {101, 24, 10, 1, 1, 777.9675},   // category II, k 6
        {103, 24, 10, 1, 1, 846.8244},   // k 7
        {101, 24, 10, 1, -1, 1003.3315}, // category 0
        {103, 24, 10, 1, -1, 1429.7991}, // category 0 of code 103: kr 0.18
        {104, 24, 10, 1, -1, 1129.7178}, // its own table
        {2, 24, 10, 1, 0, 999.5265},
        {14, 26, 7.5, 1.2, 2, 881.4551},
        {101, 24, 0, 1, 3, 377.9053},    // below zmin
    };
    // In the last row the height of 0 has no logarithm; category IV raises it to its minimum of 10
    // m, which gives the 377.9053.
    for (const auto& c : cases)
    {
        float f = 0.0f;
        ASSERT_TRUE(bCalcPeakVelocityPressure(c.nCode, c.vb, c.h, c.o, c.nIndex, f)) << c.nCode;
        // The tolerance is relative: about 0.008 for 777.9675.
        EXPECT_NEAR(f, c.dExpected, c.dExpected * 1e-5) << c.nCode << " " << c.nIndex;
    }
    float f = 0.0f;
    // The same index -1 that codes 101, 103 and 104 accept above is refused for code 2; index 4 is
    // one past category IV.
    EXPECT_FALSE(bCalcPeakVelocityPressure(2, 24, 10, 1, -1, f)) << "only Eurocodes and 104 know category 0";
    EXPECT_FALSE(bCalcPeakVelocityPressure(101, 24, 10, 1, 4, f));
    EXPECT_FALSE(bLookupNationalAnnexTable(CRWindCalcRecord(), f));
    EXPECT_EQ(f, 0.0f);
    // 1e-40 would survive a plain cast as a subnormal float, and 1e300 lies outside the float
    // range, where a plain cast is undefined; the helper gives 0 and the largest float instead.
    EXPECT_EQ(fNarrowToFloat(1e-40), 0.0f);
    EXPECT_EQ(fNarrowToFloat(1e300), FLT_MAX);
}

// Zones 0 to 3 have reference pressures of 320, 390, 470 and 560 N/m2, and nMix picks the profile.
// Inland, 12 m in zone 0 is 1.7 x 320 x (12 / 10)^0.37 = 581.96, and 100 m in zone 3 is 2.1 x 560
// x (100 / 10)^0.24 = 2043.65. On the islands no zone pressure enters: 3 m gives 1500 x (3 /
// 10)^0.19 = 1193.29.
TEST(WindCalc, ZoneCodesCarryTheReferencePressureUpTheMixedProfile)
{
    const struct
    {
        int nMix, nZone;
        double h, dExpected;
    } cases[] = {
        {0, 0, 5.0, 480.0},         // inland, constant up to 7 m
        {0, 2, 10.0, 799.0},        // inland, at the profile's reference height
        {0, 0, 12.0, 581.96379},    // inland between 7 and 50 m
        {0, 3, 100.0, 2043.65377},  // inland above 50 m
        {1, 1, 3.0, 702.0},         // coast, constant up to 4 m
        {1, 1, 20.0, 1081.60962},   // coast between 4 and 50 m
        {1, 2, 80.0, 1814.08780},   // coast above 50 m
        {2, 0, 1.0, 1100.0},        // North Sea islands: fixed, whatever the zone
        {2, 3, 3.0, 1193.28532},
        {0, 1, 300.0, 1852.64839},  // inland at the top of the profile
    };
    for (const auto& c : cases)
    {
        float f = 0.0f;
        ASSERT_TRUE(bCalcZonePressure(c.nMix, c.nZone, c.h, f)) << c.nMix << " " << c.nZone << " " << c.h;
        EXPECT_NEAR(f, c.dExpected, c.dExpected * 1e-4) << c.nMix << " " << c.nZone << " " << c.h;
    }
    // Each row breaks one limit: heights end at 300 m, zones run from 0 to 3 and profiles from 0
    // to 2.
    const struct
    {
        int nMix, nZone;
        double h;
    } refused[] = {{0, 0, 300.5}, {0, 4, 10.0}, {0, -1, 10.0}, {3, 0, 10.0}, {-1, 0, 10.0}};
    for (const auto& c : refused)
    {
        // Starts at 1 so that the check for 0 proves a refusal writes the output.
        float f = 1.0f;
        EXPECT_FALSE(bCalcZonePressure(c.nMix, c.nZone, c.h, f)) << c.nMix << " " << c.nZone << " " << c.h;
        EXPECT_EQ(f, 0.0f);
    }
}

// Fixture for the dialog tests. A test sets up the project, queues a script with AnswerDialog and
// then calls DoModal; the script works the controls while the dialog is up, and the project's wind
// input is checked afterwards.
class WindCalcDlgTest : public LoadsPageTest
{
protected:
    // A reference into the document, so a test sees what the dialog stored and the calculators see
    // what the test set.
    CRWindInput& input() { return *m_doc->pGetWindInput(); }
    // Sends the dialog the notice an edit box gives on losing the focus. Tests call it after
    // SetText on a field whose value others are derived from. The control must exist, as its
    // handle goes into the message.
    static void vLeave(CKvDialogScript& s, int nId)
    {
        CWnd* pEdit = s.GetDialog()->GetDlgItem(nId);
        s.GetDialog()->SendMessage(WM_COMMAND, MAKEWPARAM(nId, EN_KILLFOCUS), (LPARAM)pEdit->m_hWnd);
    }
    // atof gives 0 for a text that does not start with a number, so an expected 0 would not prove
    // that a number is shown.
    static double dText(CKvDialogScript& s, int nId) { return std::atof(s.GetText(nId)); }
    // Whether a label is as wide as its text in its own font.
    static bool bLabelShowsWhole(CKvDialogScript& s, int nId)
    {
        CWnd* pLabel = s.GetDialog()->GetDlgItem(nId);
        // A wrong control id fails the expectation instead of crashing the test.
        if (pLabel == nullptr)
            return false;
        CString strText;
        pLabel->GetWindowText(strText);
        CRect rc;
        pLabel->GetClientRect(&rc);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CFont font;
        font.CreateStockObject(DEFAULT_GUI_FONT);
        CFont* pOld = dc.SelectObject(&font);
        const bool bWhole = rc.Width() >= dc.GetTextExtent(strText).cx;
        // The font is destroyed before the DC because it is declared later, so it must be
        // deselected first.
        dc.SelectObject(pOld);
        return bWhole;
    }
    // The shown labels that cannot show their text whole: a text broken at
    // its blanks must fit the label's width in the lines its height holds.
    static CString strCutLabels(CKvDialogScript& s)
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CFont font;
        font.CreateStockObject(DEFAULT_GUI_FONT);
        CFont* pOld = dc.SelectObject(&font);
        TEXTMETRIC tm {};
        dc.GetTextMetrics(&tm);
        CString strCut;
        for (CWnd* p = s.GetDialog()->GetWindow(GW_CHILD); p != nullptr; p = p->GetNextWindow())
        {
            char szClass[32] = {};
            GetClassName(p->m_hWnd, szClass, int(sizeof szClass));
            CString strText;
            p->GetWindowText(strText);
            // An ampersand marks the access key and takes no width of its own when the label is
            // drawn.
            strText.Remove('&');
            if (CString(szClass) != WC_STATIC || !p->IsWindowVisible() || strText.IsEmpty())
                continue;
            CRect rc;
            p->GetClientRect(&rc);
            // Only whole lines count, and at least one: a label 30 high with text 13 high holds 2.
            const int nLines = std::max(1, int(rc.Height() / std::max<LONG>(1, tm.tmHeight)));
            int nUsed = 1, nLine = 0;
            bool bFits = true;
            for (int nStart = 0; nStart < strText.GetLength() && bFits;)
            {
                int nEnd = strText.Find(' ', nStart);
                if (nEnd < 0)
                    nEnd = strText.GetLength();
                const CString strWord = strText.Mid(nStart, nEnd - nStart);
                const int nWord = dc.GetTextExtent(strWord).cx;
                // The first word of a line has no blank before it.
                const int nSpace = nLine > 0 ? dc.GetTextExtent(" ").cx : 0;
                if (nWord > rc.Width())
                    bFits = false;
                else if (nLine + nSpace + nWord <= rc.Width())
                    nLine += nSpace + nWord;
                else
                {
                    ++nUsed;
                    nLine = nWord;
                }
                nStart = nEnd + 1;
            }
            if (!bFits || nUsed > nLines)
                strCut += "\"" + strText + "\" ";
        }
        dc.SelectObject(pOld);
        return strCut;
    }
};

// The design code decides which stored inputs count: code 101 takes the basic speed, terrain index
// and first height, code 3 the standard-method fields.
TEST_F(WindCalcDlgTest, ProjectPressureFollowsTheModelHeightWithoutFixingIt)
{
    m_doc->eDesignCode = 101;
    input().m_dBasicSpeedVb = 24.0;
    // Index 3 is category IV, whose 10 m minimum height gives a pressure even for a model 0 m
    // high.
    input().m_nTerrainIndex = 3;
    float f = 0.0f;
    ASSERT_TRUE(bCalcProjectWindPressure(f, false));
    EXPECT_NEAR(f, 377.9053, 0.01) << "an empty model is 0 m high";
    EXPECT_EQ(input().m_dHeightFirst, -1.0) << "the height keeps following the model";

    // Real 14 of the common settings holds the first pressure. Against the calculated 377.9053,
    // values off by 0.41 and 0.59 still match, while 1.59 and more do not.
    m_doc->pGetCommon()->vSetReal(14, 377.5);
    EXPECT_TRUE(bWindPressureMatches(nullptr, false));
    m_doc->pGetCommon()->vSetReal(14, 379.5);
    EXPECT_FALSE(bWindPressureMatches(nullptr, false));
    CRTruss truss;
    truss.pGetCodeSettings()->vSetWind(378.5);
    EXPECT_TRUE(bWindPressureMatches(m_doc.get(), &truss, false)) << "the truss's own wind value";
    truss.pGetCodeSettings()->vSetWind(380.0);
    EXPECT_FALSE(bWindPressureMatches(m_doc.get(), &truss, false));
    EXPECT_FALSE(bWindPressureMatches(m_doc.get(), &truss, true)) << "a truss keeps no second pressures";
    m_doc->eDesignCode = 102;
    EXPECT_FALSE(bCalcProjectWindPressure(f, false)) << "national-annex tables are not available";
    m_doc->eDesignCode = 3;
    // The standard method reads this height, not the first height used above.
    input().m_fHeight = 10.0f;
    ASSERT_TRUE(bCalcProjectWindPressure(f, false));
    EXPECT_NEAR(f, 0.613 * (20.0 * 1.01 * 1.59) * (20.0 * 1.01 * 1.59), 0.01);
}

// The altitude factor is 1 + altitude / 1000, and the link works both ways: 250 m gives 1.25, and
// a typed 1.1 gives 100 m.
TEST_F(WindCalcDlgTest, StandardMethodLinksAltitudeAndKeepsInputsOnOk)
{
    m_doc->eDesignCode = 3;
    input().m_fHeight = 10.0f;
    // Swaps which boxes can be edited: the location factor opens and the distance box 1345 closes.
    input().m_bLocationByHand = 1;
    CKvTestDriver::AnswerDialog(378, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetItemText(1340, s.GetSelection(1340)), "Framed buildings with additional walls");
        EXPECT_EQ(s.GetText(1272), "Calculated dynamic pressure (kN/m\xB2):");
        EXPECT_TRUE(bLabelShowsWhole(s, 1272)) << "the unit's name fits beside the label";
        EXPECT_EQ(strCutLabels(s), "");
        EXPECT_TRUE(s.IsEnabled(1348)) << "Sb typed by hand";
        EXPECT_FALSE(s.IsEnabled(1345));
        // The calculator works in N/m2 and the dialog shows kN/m2, hence the division by 1000.
        EXPECT_NEAR(dText(s, 1347), 0.613 * 32.118 * 32.118 / 1000.0, 1e-3);
        s.SetText(1342, "250");
        vLeave(s, 1342);
        EXPECT_NEAR(dText(s, 1343), 1.25, 1e-6);
        s.SetText(1343, "1.1");
        vLeave(s, 1343);
        EXPECT_NEAR(dText(s, 1342), 100.0, 1e-3);
        s.Select(1340, 1);
        s.Ok();
    });
    // The script must be queued before DoModal, which does not return until the dialog ends.
    CWindCalcDlg dlg(378);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_NEAR(input().m_fAltitude, 100.0f, 1e-3);
    EXPECT_NEAR(input().m_fAltitudeFactor, 1.1f, 1e-6);
    EXPECT_EQ(input().m_fBuildingTypeFactor, 1.0f);
    // The factor of 1.1 typed in the script replaces 1.01: 20 x 1.1 x 1.59 = 34.98, giving about
    // 750 N/m2.
    EXPECT_NEAR(dlg.m_fResult, 0.613 * std::pow(20.0 * 1.1 * 1.59, 2.0), 0.05);
}

TEST_F(WindCalcDlgTest, ANegativeResultIsTakenOnlyWhenTheUserAgrees)
{
    m_doc->eDesignCode = 3;
    // Too low for the standard method, so the result is -1, shown as -0.001 kN/m2.
    input().m_fHeight = 0.1f;
    input().m_fAltitude = 20.0f;
    int nRounds = 0;
    CKvTestDriver::AnswerMessageBox("negative", IDNO);
    CKvTestDriver::AnswerDialog(378, [&](CKvDialogScript& s) {
        EXPECT_EQ(dText(s, 1347), -0.001);
        s.Ok();
        // Counted after Ok, so the check below also proves that the script ran on past the refused
        // OK.
        ++nRounds;
        EXPECT_FALSE(s.IsEnded()) << "No keeps the dialog open";
        s.Cancel();
    });
    CWindCalcDlg dlg(378);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(nRounds, 1);
    EXPECT_EQ(input().m_fAltitude, 20.0f) << "Cancel leaves the project unchanged";
}

// Starts from the first row of the table test, 1 km inside the town, 5 km from the sea and 7 m
// high, which gives 1.66525.
TEST_F(WindCalcDlgTest, LocationFactorFollowsTheDistancesUnlessTypedByHand)
{
    m_doc->eDesignCode = 3;
    input().m_fHeight = 7.0f;
    input().m_fSeaDistance = 5.0f;
    input().m_fUpwindDistance = 1.0f;
    CKvTestDriver::AnswerDialog(378, [&](CKvDialogScript& s) {
        EXPECT_NEAR(dText(s, 1348), 1.665, 1e-3);
        EXPECT_FALSE(s.IsEnabled(1348));
        s.SetText(1345, "3");
        vLeave(s, 1345);
        EXPECT_NEAR(dText(s, 1348), 1.57475, 1e-3) << "town from 2 km inside";
        s.Cancel();
    });
    CWindCalcDlg dlg(378);
    dlg.DoModal();
}

TEST_F(WindCalcDlgTest, NationalAnnexNeverGivesAValue)
{
    m_doc->eDesignCode = 102;
    input().m_bUnlinkAltitude = 1;
    CKvTestDriver::AnswerDialog(3201, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1347), "#Invalid value");
        EXPECT_EQ(strCutLabels(s), "");
        EXPECT_FALSE(s.IsEnabled(IDOK));
        s.Cancel();
    });
    CWindCalcDlg dlg(3201);
    dlg.DoModal();
    // The flag is cleared although the dialog was cancelled.
    EXPECT_EQ(input().m_bUnlinkAltitude, 0);
}

TEST_F(WindCalcDlgTest, TerrainDialogOffersCategoryZeroToEurocodes)
{
    m_doc->eDesignCode = 101;
    input().m_nTerrainIndex = 1;
    input().m_dHeightFirst = 10.0;
    CKvTestDriver::AnswerDialog(704, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCount(1753), 5);
        EXPECT_EQ(s.GetItemText(1753, 0), "0.  Coast or sea exposure");
        // The list begins with category 0, so a position is the terrain index plus one: index 1
        // stands at 2, and position 0 stores -1.
        EXPECT_EQ(s.GetSelection(1753), 2);
        EXPECT_FALSE(s.IsVisible(2031));
        EXPECT_FALSE(s.IsEnabled(1756)) << "orography only for code 14";
        for (int nLabel : {1271, 1276, 1757})
            EXPECT_TRUE(bLabelShowsWhole(s, nLabel)) << nLabel;
        EXPECT_EQ(strCutLabels(s), "");
        EXPECT_NEAR(dText(s, 1347), 0.7779675, 1e-5);
        s.Select(1753, 0);
        EXPECT_NEAR(dText(s, 1347), 1.0033315, 1e-5);
        s.SetText(1755, "12");
        s.Ok();
    });
    CWindCalcDlg2 dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(input().m_nTerrainIndex, -1) << "category 0";
    EXPECT_EQ(input().m_dHeightFirst, 12.0);
    // The second height stays unset because the dialog ran for the first pressure.
    EXPECT_EQ(input().m_dHeightSecond, -1.0);

}

TEST_F(WindCalcDlgTest, ZoneCodesShowAndKeepThePressureOfTheChosenZone)
{
    for (int nCode : {4, 13})
    {
        m_doc->eDesignCode = nCode;
        // Set anew for each code, because the round before leaves zone 2, the coast profile and 20
        // m behind.
        input().m_nTerrainMix = 0;
        input().m_nWindZone = 0;
        input().m_dHeightSecond = 5.0;
        CKvTestDriver::AnswerDialog(704, [&](CKvDialogScript& s) {
            EXPECT_FALSE(s.IsVisible(1754));
            EXPECT_EQ(s.GetText(1273), "Winzone:");
            EXPECT_EQ(s.GetText(1271), "Mischkategorie:");
            EXPECT_TRUE(bLabelShowsWhole(s, 1757)) << "the unit's name fits beside the result label";
            EXPECT_TRUE(bLabelShowsWhole(s, 1271)) << "the terrain label's place holds its zone-code text";
            // For these codes box 1756 shows the zone's reference pressure in N/m2 instead of the
            // orography factor; 1.5 x 320 = 480 gives the 0.48 below.
            EXPECT_EQ(s.GetText(1756), "320") << "the opening zone's reference pressure";
            EXPECT_NEAR(dText(s, 1347), 0.48, 1e-6) << "inland, zone 1, 5 m";
            s.Select(2031, 2);
            EXPECT_EQ(s.GetText(1756), "470");
            EXPECT_NEAR(dText(s, 1347), 0.705, 1e-6);
            s.Select(1753, 1);
            s.SetText(1755, "20");
            EXPECT_NEAR(dText(s, 1347), 2.3 * 0.47 * std::pow(2.0, 0.27), 1e-5) << "coast at 20 m";
            EXPECT_TRUE(s.IsEnabled(IDOK));
            s.Ok();
        });
        CWindCalcDlg2 zones;
        // Mode 1 makes the dialog read and store the second height.
        zones.m_nPressureMode = 1;
        EXPECT_EQ(zones.DoModal(), IDOK) << nCode;
        EXPECT_EQ(input().m_nWindZone, 2);
        EXPECT_EQ(input().m_nTerrainMix, 1);
        EXPECT_EQ(input().m_dHeightSecond, 20.0);
        EXPECT_NEAR(zones.m_fResult, 2.3 * 470.0 * std::pow(2.0, 0.27), 0.01);

        // What the calculator gave is what the design files are told came
        // from the calculator.
        float f = 0.0f;
        ASSERT_TRUE(bCalcProjectWindPressure(f, true));
        // Exact equality holds only if the dialog stored every input its result came from.
        EXPECT_EQ(f, zones.m_fResult);
        m_doc->pGetCommon()->vSetReal(125, zones.m_fResult);
        EXPECT_TRUE(bWindPressureMatches(nullptr, true));
        // With -1 the first height follows the empty model, while zone and profile stay those
        // chosen for the second pressure. The coast's band up to 4 m then gives 1.8 x 470 = 846.
        input().m_dHeightFirst = -1.0;
        m_doc->pGetCommon()->vSetReal(14, 0.0);
        EXPECT_FALSE(bWindPressureMatches(nullptr, false)) << "an empty model stands in the coast's lowest band";
        m_doc->pGetCommon()->vSetReal(14, 1.8 * 470.0);
        EXPECT_TRUE(bWindPressureMatches(nullptr, false));
    }
}
} // namespace
