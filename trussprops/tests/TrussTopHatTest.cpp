// The "Top hat" page: the project's fixing and dimensions in the truss
// settings, and the pairs of the chosen trusses in the truss sheet, where
// only what all pairs share is shown and only what is filled in is written.
#include <gtest/gtest.h>

#include "project/RCommon.h"
#include "truss/TrussPair.h"
#include "trussprops/RTrussPref.h"
#include "trussprops/RTrussTopHat.h"
#include "trussprops/tests/TrussPagesTestSupport.h"

namespace
{
// Text box, Code, Pricing, Trussmarks, Standard load, Material, Main, Hip,
// Hip 2, Hip mono, Valley, Gable ladder, Infill, Stub, Top hat.
constexpr int nSettingsTopHatTab = 14;
// General, Section, Text box, Code, Pricing, Standard load, Material,
// Autofit, Misc., Gable ladder, Top hat.
constexpr int nSheetTopHatTab = 10;

class TrussTopHatTest : public TrussPagesTest
{
protected:
    int nRunSettings(std::function<void(CKvDialogScript&)> fn)
    {
        CRTrussPref sheet("Settings truss");
        CKvTestDriver::AnswerDialog(266, [fn](CKvDialogScript& s) {
            ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nSettingsTopHatTab));
            fn(s);
        });
        const int nResult = sheet.nDoModalEx(-1);
        *sheet.m_pnStartPage = 0;
        return nResult;
    }
    // The truss carries a top hat; the truss owns the pair.
    CRTrussPair* pWithTopHat(CRTruss* pTruss, short nFixing, double dLap)
    {
        auto* pPair = new CRTrussPair;
        pPair->m_pFirst = pTruss;
        pPair->m_nFixing = nFixing;
        pPair->m_dLapLength = dLap;
        pPair->m_dTopHatHeight = 1800.0;
        pTruss->m_pPair = pPair;
        return pPair;
    }
    CRCommon& common() { return *m_doc->pGetCommon(); }
};
} // namespace

TEST_F(TrussTopHatTest, TheSettingsShowTheProjectsFixingAndKeepTheEnteredOne)
{
    common().vSetInt(113, 1);
    common().vSetReal(58, 2000.0);
    common().vSetReal(56, 300.0);
    common().vSetReal(57, 450.0);
    nRunSettings([](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCheck(CRTrussTopHat::IDC_SCABBED), BST_CHECKED);
        // Scabbed shows the scab's dimension, not the lap's.
        EXPECT_FALSE(s.IsVisible(CRTrussTopHat::IDC_LAP));
        EXPECT_TRUE(s.IsVisible(CRTrussTopHat::IDC_SCAB));
        EXPECT_EQ(s.GetText(CRTrussTopHat::IDC_SCAB), CString("450"));
        EXPECT_EQ(s.GetText(CRTrussTopHat::IDC_MAX_HEIGHT), CString("2000"));
        s.Click(CRTrussTopHat::IDC_LAPPED);
        EXPECT_TRUE(s.IsVisible(CRTrussTopHat::IDC_LAP));
        EXPECT_FALSE(s.IsVisible(CRTrussTopHat::IDC_SCAB));
        s.SetText(CRTrussTopHat::IDC_MAX_HEIGHT, "2500");
        s.Ok();
    });
    EXPECT_EQ(common().nGetInt(113), 0);
    EXPECT_DOUBLE_EQ(common().dGetReal(58), 2500.0);
    EXPECT_DOUBLE_EQ(common().dGetReal(56), 300.0);
}

TEST_F(TrussTopHatTest, TheSheetShowsWhatThePairsShareAndOkKeepsWhatWasLeftOpen)
{
    CRTruss* pA = pPlaced("T1");
    CRTruss* pB = pPlaced("T2");
    CRTrussPair* pPairA = pWithTopHat(pA, 0, 250.0);
    CRTrussPair* pPairB = pWithTopHat(pB, 1, 250.2);
    nRunSheet(nSheetTopHatTab, {pA, pB}, [](CKvDialogScript& s) {
        // Mixed fixings: neither; laps within 0.5 show the first.
        EXPECT_EQ(s.GetCheck(CRTrussTopHat::IDC_LAPPED), BST_UNCHECKED);
        EXPECT_EQ(s.GetCheck(CRTrussTopHat::IDC_SCABBED), BST_UNCHECKED);
        EXPECT_EQ(s.GetText(CRTrussTopHat::IDC_LAP), CString("250"));
        // The height follows from the pairs.
        EXPECT_EQ(s.GetText(CRTrussTopHat::IDC_MAX_HEIGHT), CString("1800"));
        EXPECT_FALSE(s.IsEnabled(CRTrussTopHat::IDC_MAX_HEIGHT));
        s.SetText(CRTrussTopHat::IDC_RISE, "40");
        s.Ok();
    });
    EXPECT_EQ(pPairA->m_nFixing, 0);
    EXPECT_EQ(pPairB->m_nFixing, 1);
    EXPECT_DOUBLE_EQ(pPairA->m_dBearingRise, 40.0);
    EXPECT_DOUBLE_EQ(pPairB->m_dBearingRise, 40.0);
    EXPECT_DOUBLE_EQ(pPairB->m_dLapLength, 250.0);
}

TEST_F(TrussTopHatTest, TheSheetShowsALapThatThePairsShareWithinHalfAMillimetre)
{
    const struct
    {
        const char* pszName;
        double dSecondLap;
        const char* pszShown;
    } aCases[] = {
        {"0.5 apart agree", 250.5, "250"},
        {"0.6 apart differ", 250.6, ""},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* pA = pPlaced("T1");
        CRTruss* pB = pPlaced("T2");
        pWithTopHat(pA, 0, 250.0);
        pWithTopHat(pB, 0, c.dSecondLap);
        CString strShown;
        nRunSheet(nSheetTopHatTab, {pA, pB}, [&strShown](CKvDialogScript& s) {
            EXPECT_EQ(s.GetCheck(CRTrussTopHat::IDC_LAPPED), BST_CHECKED);
            strShown = s.GetText(CRTrussTopHat::IDC_LAP);
            s.Cancel();
        });
        EXPECT_EQ(strShown, CString(c.pszShown));
    }
}
