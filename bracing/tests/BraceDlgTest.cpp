// The brace property dialog over one brace or several: common values shown,
// differing ones left empty and kept unless filled in, the total length
// with the lap or the wastage, the strap catalogue, and the rotation
// calculator.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBrace.h"
#include "bracing/RBraceDlg.h"
#include "bracing/RBraceSettings.h"
#include "core/RSelAr.h"
#include "drawing/RUserLineType.h"
#include "platform/brelutils/VantorStraps.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RCommon.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace
{

// Drives the brace dialog and its rotation calculator through scripts that stand in for the user.
// A test builds braces owned by the fixture, puts plain pointers to them into the dialog,
// registers a script and then calls DoModal, during which the script reads and fills the fields.
// What the user would see is checked inside the script, and what was written to the braces after
// DoModal returns. The strap catalogue is shared by the whole process, so it is cleared before and
// after each test.
class BraceDlgTest : public RuntimeDriverTest
{
protected:
    CKapDoc m_doc;
    std::unique_ptr<CForcedDocScope> m_pForced;
    std::vector<std::unique_ptr<CRBrace>> m_apBraces;

    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_pForced = std::make_unique<CForcedDocScope>(&m_doc);
        for (int i = 0; i < 4; ++i)
            m_doc.pGetLineTypeAr()->Add(new CRUserLineType(0, 0, 0, 0));
        m_doc.eDesignCode = 3;
        VantorLink::vClearStraps();
    }
    // The braces are released before the document's contents, and the document stays the forced
    // one until those contents are gone.
    void TearDown() override
    {
        VantorLink::vClearStraps();
        m_apBraces.clear();
        m_doc.DeleteContents();
        m_pForced.reset();
        RuntimeDriverTest::TearDown();
    }
    // The pointer stays valid when the vector grows, because only the owning pointers move and not
    // the braces.
    CRBrace* pBrace(int nType, const CGPoint& a, const CGPoint& b)
    {
        m_apBraces.push_back(std::make_unique<CRBrace>(nType, a, b));
        return m_apBraces.back().get();
    }
    // atof turns an empty text into 0, so whether a field is empty has to be checked on its text,
    // as the tests do.
    static double dValueOf(CKvDialogScript& s, int nId) { return atof(s.GetText(nId)); }
};

TEST_F(BraceDlgTest, DifferingMarksStayEmptyAndAreKeptUnlessOneIsTyped)
{
    for (const char* pszTyped : { "", "C" })
    {
        SCOPED_TRACE(pszTyped);
        CRBrace* pA = pBrace(BRACE_LONGITUDINAL, CGPoint(0, 0), CGPoint(1000, 0));
        CRBrace* pB = pBrace(BRACE_LONGITUDINAL, CGPoint(0, 500), CGPoint(1000, 500));
        pA->m_strMark = "A";
        pB->m_strMark = "B";
        CRBraceDlg dlg(nullptr, &m_doc);
        dlg.m_aBraces.Add(pA);
        dlg.m_aBraces.Add(pB);
        // This only registers the script; it runs once DoModal opens the dialog, so the locals it
        // captures by reference must live until then.
        CKvTestDriver::AnswerDialog(CRBraceDlg::IDD, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetText(CRBraceDlg::IDC_MARK), "");
            // Emptiness is decided per field: the braces differ in y but share the end x of 1000,
            // which is still shown.
            EXPECT_EQ(s.GetText(CRBraceDlg::IDC_START_Y), "") << "the start y differs";
            EXPECT_EQ(dValueOf(s, CRBraceDlg::IDC_END_X), 1000.0);
            EXPECT_EQ(s.GetText(CRBraceDlg::IDC_TOTAL_LENGTH), "") << "not every point is known";
            s.SetText(CRBraceDlg::IDC_MARK, pszTyped);
            s.Ok();
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(pA->m_strMark, *pszTyped ? "C" : "A");
        EXPECT_EQ(pB->m_strMark, *pszTyped ? "C" : "B");
        EXPECT_EQ(pB->m_ptStart.y, 500.0) << "an empty field changes nothing";
    }
}

TEST_F(BraceDlgTest, WidthsCountAsCommonWithinATenthOfAMillimetre)
{
    struct SCase { double dSecondWidth; bool bShown; };
    // 100.05 differs by 0.05, so the first brace's 100 is shown and OK writes it to both. 100.2
    // differs by 0.2, so the field stays empty and the second brace keeps its width, while the
    // depth of 38 goes to both in either case.
    for (const SCase c : { SCase{ 100.05, true }, SCase{ 100.2, false } })
    {
        SCOPED_TRACE(c.dSecondWidth);
        CRBrace* pA = pBrace(BRACE_LONGITUDINAL, CGPoint(0, 0), CGPoint(1000, 0));
        CRBrace* pB = pBrace(BRACE_LONGITUDINAL, CGPoint(0, 0), CGPoint(1000, 0));
        pA->vSetSize(100.0, 25.0);
        pB->vSetSize(c.dSecondWidth, 25.0);
        CRBraceDlg dlg(nullptr, &m_doc);
        dlg.m_aBraces.Add(pA);
        dlg.m_aBraces.Add(pB);
        CKvTestDriver::AnswerDialog(CRBraceDlg::IDD, [&](CKvDialogScript& s) {
            if (c.bShown)
                EXPECT_EQ(dValueOf(s, CRBraceDlg::IDC_WIDTH), 100.0);
            else
                EXPECT_EQ(s.GetText(CRBraceDlg::IDC_WIDTH), "");
            s.SetText(CRBraceDlg::IDC_DEPTH, "38");
            s.Ok();
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // A shown width is a value the user gave; an empty one keeps each.
        EXPECT_EQ(pB->m_dWidth, c.bShown ? 100.0 : c.dSecondWidth);
        EXPECT_EQ(pB->m_dDepth, 38.0);
    }
}

TEST_F(BraceDlgTest, TheTotalLengthAddsTheStrapLapOrTheWastage)
{
    struct SCase { int nType; double dLength; };
    // The three braces are all 1000 long. The strap shows 150 more, the longitudinal brace 200
    // more and the steel brace its bare length.
    for (const SCase c : { SCase{ BRACE_RESTRAINT_STRAP, 1150.0 }, SCase{ BRACE_LONGITUDINAL, 1200.0 },
                           SCase{ BRACE_STEEL_TOP, 1000.0 } })
    {
        SCOPED_TRACE(c.nType);
        CRBrace* p = pBrace(c.nType, CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
        CRBraceDlg dlg(nullptr, &m_doc);
        dlg.m_aBraces.Add(p);
        CKvTestDriver::AnswerDialog(CRBraceDlg::IDD, [&](CKvDialogScript& s) {
            EXPECT_NEAR(dValueOf(s, CRBraceDlg::IDC_TOTAL_LENGTH), c.dLength, 0.05);
            // Clearing one coordinate must empty the total at once, while the dialog is still
            // open, since the length needs both end points in full.
            s.SetText(CRBraceDlg::IDC_END_Z, "");
            EXPECT_EQ(s.GetText(CRBraceDlg::IDC_TOTAL_LENGTH), "");
            s.Cancel();
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
}

TEST_F(BraceDlgTest, LinkedEndsLockTheirPointsAndOkWritesTheSwitches)
{
    CRBrace* p = pBrace(BRACE_LONGITUDINAL, CGPoint(0, 0), CGPoint(1000, 0));
    p->vSetAutoRotation(true);
    CRBraceDlg dlg(nullptr, &m_doc);
    dlg.m_aBraces.Add(p);
    CKvTestDriver::AnswerDialog(CRBraceDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsEnabled(CRBraceDlg::IDC_LINKED_0)) << "no truss at the end";
        EXPECT_TRUE(s.IsEnabled(CRBraceDlg::IDC_START_X));
        EXPECT_FALSE(s.IsEnabled(CRBraceDlg::IDC_ROTATION));
        EXPECT_FALSE(s.IsEnabled(CRBraceDlg::IDC_STRAP)) << "straps come from the catalogue in floor mode only";
        // The brace starts with automatic rotation on, which locks the rotation field. The click
        // turns it off, and it has to come before a rotation is typed.
        s.Click(CRBraceDlg::IDC_AUTO_ROTATION);
        EXPECT_TRUE(s.IsEnabled(CRBraceDlg::IDC_ROTATION));
        s.SetText(CRBraceDlg::IDC_ROTATION, "12.5");
        // The list index is the level itself, so index 2 must arrive in the brace as level 2.
        EXPECT_TRUE(s.Select(CRBraceDlg::IDC_LEVEL, 2));
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(p->bGetAutoRotation());
    EXPECT_EQ(p->dGetRotation(), 12.5);
    EXPECT_EQ(p->nGetLevel(), 2);
}

TEST_F(BraceDlgTest, AStandardStrapGivesMarkSizeAndLengthAndAsksForConfirmation)
{
    // With this setting on, the strap controls can be used; the test above leaves it alone and
    // finds the strap list locked.
    m_doc.pGetCommon()->vSetInt(245, 1);
    CRestraintStrapsSettings strap;
    // Text 1 is the mark, and numbers 1 to 3 are length, width and depth, as the fields and the
    // brace show below.
    strap.m_astrTexts[1] = "RS900";
    strap.m_adNumbers[1] = 900.0;
    strap.m_adNumbers[2] = 30.0;
    strap.m_adNumbers[3] = 2.0;
    VantorLink::vRegisterStrap("Strap 900", strap);
    VantorLink::vRegisterStrap("Strap 1200", CRestraintStrapsSettings());
    CRBrace* p = pBrace(BRACE_RESTRAINT_STRAP, CGPoint(0, 0), CGPoint(600, 0));
    CRBraceDlg dlg(nullptr, &m_doc);
    dlg.m_aBraces.Add(p);
    CKvTestDriver::AnswerDialog(CRBraceDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCount(CRBraceDlg::IDC_STRAP), 2);
        EXPECT_EQ(s.GetCheck(CRBraceDlg::IDC_USE_STRAP), UINT(BST_UNCHECKED));
        EXPECT_FALSE(s.IsEnabled(CRBraceDlg::IDC_STRAP));
        // The switch has to be ticked before a strap can be chosen, because the list is locked
        // until then. Ticking it locks the mark, which from now on comes from the strap.
        s.Click(CRBraceDlg::IDC_USE_STRAP);
        EXPECT_FALSE(s.IsEnabled(CRBraceDlg::IDC_MARK));
        EXPECT_TRUE(s.Select(CRBraceDlg::IDC_STRAP, "Strap 900"));
        EXPECT_EQ(s.GetText(CRBraceDlg::IDC_MARK), "RS900");
        EXPECT_EQ(dValueOf(s, CRBraceDlg::IDC_WIDTH), 30.0);
        // The strap's length moves the end point along the brace: from 0 through 600 out to 900,
        // with y unchanged.
        EXPECT_EQ(dValueOf(s, CRBraceDlg::IDC_END_X), 900.0);
        EXPECT_EQ(dValueOf(s, CRBraceDlg::IDC_END_Y), 0.0);
        // The answer must be waiting before OK is pressed, since OK itself raises the question.
        CKvTestDriver::AnswerMessageBox("suitable for the restraint", IDOK);
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(p->m_strMark, "RS900");
    EXPECT_EQ(p->m_ptEnd.x, 900.0);
    EXPECT_EQ(p->m_dDepth, 2.0);

    CRBraceDlg again(nullptr, &m_doc);
    again.m_aBraces.Add(p);
    // The dialog holds a pointer, so it still sees a mark changed after the brace was added. The
    // match is on the catalogue name and not on the strap's own mark, RS900. Index 0 also shows
    // that the list is not sorted as text, which would put Strap 1200 first.
    p->m_strMark = "Strap 900";
    CKvTestDriver::AnswerDialog(CRBraceDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetSelection(CRBraceDlg::IDC_STRAP), 0) << "the strap named like the mark";
        EXPECT_EQ(s.GetCheck(CRBraceDlg::IDC_USE_STRAP), UINT(BST_CHECKED));
        s.Cancel();
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

TEST_F(BraceDlgTest, TheCalculatorGivesTheRotationAndACancelLeavesTheField)
{
    struct SCase { double dPitch; double dPlan; double dResult; };
    // The values fit the arcsine of sin(pitch) times cos(plan angle). For 45 and 60 that is 0.7071
    // times 0.5, or 0.3536, which gives 20.7 degrees. A plan angle of 0 returns the pitch, and 90
    // gives 0.
    for (const SCase c : { SCase{ 30, 0, 30 }, SCase{ 30, 90, 0 }, SCase{ 45, 60, 20.7 } })
    {
        CRRotateCalculatorDlg calc;
        calc.m_dRoofPitch = c.dPitch;
        calc.m_dPlanAngle = c.dPlan;
        EXPECT_NEAR(calc.dGetResult(), c.dResult, 0.05) << c.dPitch << " " << c.dPlan;
    }
    CRRotateCalculatorDlg defaults;
    EXPECT_NEAR(defaults.dGetResult(), 27.0, 1e-9);

    CRBrace* p = pBrace(BRACE_LONGITUDINAL, CGPoint(0, 0), CGPoint(1000, 0));
    p->vSetAutoRotation(false);
    p->vSetRotation(5.0);
    CRBraceDlg dlg(nullptr, &m_doc);
    dlg.m_aBraces.Add(p);
    CKvTestDriver::AnswerDialog(CRBraceDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_EQ(dValueOf(s, CRBraceDlg::IDC_ROTATION), 5.0);
        // The inner script has to be registered before the click, because the click opens the
        // calculator and returns only when it is closed.
        CKvTestDriver::AnswerDialog(CRRotateCalculatorDlg::IDD, [](CKvDialogScript& c) {
            // B0 is the degree sign as a single byte. The escape closes the literal, as a hex
            // digit after it would be read as part of the number.
            EXPECT_EQ(c.GetText(CRRotateCalculatorDlg::IDC_RESULT), "Result: 27\xB0");
            c.SetText(CRRotateCalculatorDlg::IDC_PITCH, "45");
            c.SetText(CRRotateCalculatorDlg::IDC_PLAN_ANGLE, "60");
            EXPECT_EQ(c.GetText(CRRotateCalculatorDlg::IDC_RESULT), "Result: 20.7\xB0");
            c.Cancel();
        });
        s.Click(CRBraceDlg::IDC_CALCULATOR);
        EXPECT_EQ(dValueOf(s, CRBraceDlg::IDC_ROTATION), 5.0);
        CKvTestDriver::AnswerDialog(CRRotateCalculatorDlg::IDD, [](CKvDialogScript& c) {
            // Only the pitch is typed. The result of 30 shows that the plan angle is back at its
            // default, since the 60 from the cancelled calculator would have given about 14.5.
            c.SetText(CRRotateCalculatorDlg::IDC_PITCH, "30");
            c.Ok();
        });
        s.Click(CRBraceDlg::IDC_CALCULATOR);
        EXPECT_EQ(dValueOf(s, CRBraceDlg::IDC_ROTATION), 30.0);
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(p->dGetRotation(), 30.0);
}

TEST_F(BraceDlgTest, EditingPropertiesTakesTheBracesOfTheSelectionOrTheBraceItself)
{
    CRBrace* pA = pBrace(BRACE_LONGITUDINAL, CGPoint(0, 0), CGPoint(1000, 0));
    CRBrace* pB = pBrace(BRACE_LONGITUDINAL, CGPoint(0, 0), CGPoint(1000, 0));
    CRSelAr selection;
    selection.Add(pA);
    selection.Add(pB);
    CKvTestDriver::AnswerDialog(CRBraceDlg::IDD, [](CKvDialogScript& s) {
        s.SetText(CRBraceDlg::IDC_MARK, "Q");
        s.Ok();
    });
    // Called on the first brace but with the selection, so the second one gets the mark as well.
    EXPECT_TRUE(pA->bEditProperties(&selection));
    EXPECT_EQ(pB->m_strMark, "Q");
    CKvTestDriver::AnswerDialog(CRBraceDlg::IDD, [](CKvDialogScript& s) {
        s.SetText(CRBraceDlg::IDC_MARK, "R");
        s.Cancel();
    });
    // Without a selection the dialog works on the brace itself. Cancel returns false and the typed
    // mark is dropped.
    EXPECT_FALSE(pB->bEditProperties(nullptr));
    EXPECT_EQ(pB->m_strMark, "Q");
}

} // namespace
