// A stair in a floor opening: where its stringers rest, which joist carries
// them and the point-load lines it gets, the stair symbol's treads, and the
// stair page of the floor-opening sheet run headless.
#include "trussdata/tests/DesignFileTestSupport.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "views/KapView.h"
#include "views/ParsedEdit.h"
#include "views/RDrawContext.h"
#include "walls/ROpening.h"
#include "walls/ROpeningDlg.h"
#include "walls/ROpeningProps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// An opening 1200 along x and 1000 along y from the origin, the top of the
// stairs on its upper side: c0 is (1200, 1000), c1 (0, 1000).
class FloorOpeningStair : public DesignFileTest
{
protected:
    // The opening gets a straight stair (type 1) with loading on, equal stringer positions of 50
    // and equal loads, so a test only sets what it varies. Equal values also make the stair page
    // start with its symmetric box ticked.
    void SetUp() override
    {
        DesignFileTest::SetUp();
        CKvTestDriver::Install();
        m_opening.m_PntOrigin = CGPoint(0, 0, 0);
        m_opening.m_dWidth = 1200.0;
        m_opening.m_dHeight = 1000.0;
        // The outline is built from the origin and sizes, so those must be set first. Changing
        // them later leaves m_Outline as it was until this is called again.
        m_opening.vMakeOutline();
        m_opening.m_nStairTop = 3;
        m_opening.m_bLoading = true;
        m_opening.m_nStairType = 1;
        m_opening.m_adLoadPos[0] = m_opening.m_adLoadPos[1] = 50.0;
        m_opening.m_adDeadLoad[0] = m_opening.m_adDeadLoad[1] = 147.6;
        m_opening.m_adImposedLoad[0] = m_opening.m_adImposedLoad[1] = 540.0;
    }
    void TearDown() override
    {
        // The driver is reset before the base class tears down, the reverse of the order in SetUp,
        // so no dialog script outlives the test that registered it.
        CKvTestDriver::Reset();
        CRTrussAr& aTrusses = *m_doc.pGetTrussAr();
        // The truss array holds plain pointers and RemoveAll does not free them, so the members
        // made by pAddMember are deleted here first. A test that takes a member out of the array
        // itself has to delete it too.
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            delete aTrusses.GetAt(i);
        aTrusses.RemoveAll();
        DesignFileTest::TearDown();
    }
    // Adds a level member 47 wide running along x from x0 to x1. The default y of 1000 puts it
    // right under the top side. The document's array keeps the pointer until TearDown, and x0 may
    // be greater than x1 to run the member backwards.
    CRTruss* pAddMember(short nFamily, short nVariant, double x0, double x1, double y = 1000.0)
    {
        auto* p = new CRTruss;
        p->m_Type = CRTrussType(nFamily, nVariant);
        p->m_Pnt[0] = CGPoint(x0, y, 0);
        p->m_Pnt[1] = CGPoint(x1, y, 0);
        p->m_dWidth = 47.0;
        p->m_nRefLine = 1;
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    // Lives in the fixture and is handed to sheets by address, so what a dialog stores on OK can
    // be read here afterwards. It is not in the document's opening array and must not be deleted.
    CRFloorOpening m_opening;
};

TEST_F(FloorOpeningStair, TheStringersRestOnTheTopSideByTheStairType)
{
    struct Case
    {
        const char* pszName;
        int nType;
        bool bFlip, bLoading;
        double dWidth, dPos1, dPos2;
        bool bFound;
        double x1, x2;
    };
    // Straight: 1200 - 50 = 1150 from c0 and 0 + 50 = 50 from c1. L-shaped with width 900 and both
    // positions 100: the stair starts at c0, giving 1200 - 100 = 1100 and 1200 - (900 - 100) =
    // 400. Flipped it starts at c1, giving 100 and 900 - 100 = 800.
    const Case aCases[] = {
        {"straight: each measured inward from its own corner", 1, false, true, 1200, 50, 50, true, 1150, 50},
        {"none places them as straight", 0, false, true, 1200, 100, 200, true, 1100, 200},
        {"L-shaped from c0", 2, false, true, 900, 100, 100, true, 1100, 400},
        {"L-shaped flipped from c1 towards c0", 2, true, true, 900, 100, 100, true, 100, 800},
        {"no loading, no stringers", 1, false, false, 1200, 50, 50, false, 0, 0},
        {"an unknown type has none", 3, false, true, 1200, 50, 50, false, 0, 0},
    };
    for (const Case& c : aCases)
    {
        m_opening.m_nStairType = c.nType;
        m_opening.m_bFlip = c.bFlip;
        m_opening.m_bLoading = c.bLoading;
        m_opening.m_dStairWidth = c.dWidth;
        m_opening.m_adLoadPos[0] = c.dPos1;
        m_opening.m_adLoadPos[1] = c.dPos2;
        CGPoint p1, p2;
        ASSERT_EQ(m_opening.bGetStringerPnts(p1, p2), c.bFound) << c.pszName;
        // The points mean something only when the call returns true, so the rows without stringers
        // stop here and their zeros for x1 and x2 are never compared.
        if (!c.bFound)
            continue;
        EXPECT_NEAR(p1.x, c.x1, 1e-9) << c.pszName;
        EXPECT_NEAR(p2.x, c.x2, 1e-9) << c.pszName;
        EXPECT_NEAR(p1.y, 1000.0, 1e-9) << c.pszName;
        EXPECT_NEAR(p2.y, 1000.0, 1e-9) << c.pszName;
    }
}

TEST_F(FloorOpeningStair, OnlyAJoistOrTrimmerAlongTheTopSideCarriesTheStair)
{
    struct Case
    {
        const char* pszName;
        short nFamily, nVariant;
        double x0, x1, y;
        bool bLoaded;
    };
    // The trimmer runs backwards and lies 10 off the side, so neither direction nor a small offset
    // matters, while 100 off is too far. The side ends at x 1200: a start at 1199.5 overlaps it by
    // 0.5 and is refused, 1199.4 overlaps by 0.6 and counts, so the overlap must exceed 0.5.
    const Case aCases[] = {
        {"a metal-web joist along the side", 8, 0, -100, 1300, 1000, true},
        {"a trimmer along the side", 5, 15, 1300, -100, 1010, true},
        {"a floor truss never", 10, 0, -100, 1300, 1000, false},
        {"too far from the side", 8, 0, -100, 1300, 1100, false},
        {"overlapping by exactly 0.5", 8, 0, 1199.5, 3000, 1000, false},
        {"overlapping by 0.6", 8, 0, 1199.4, 3000, 1000, true},
    };
    for (const Case& c : aCases)
    {
        CRTruss* p = pAddMember(c.nFamily, c.nVariant, c.x0, c.x1, c.y);
        EXPECT_EQ(m_opening.pGetLoadedTruss(), c.bLoaded ? p : nullptr) << c.pszName;
        // Each row must see its own member alone, or one left from an earlier row could be found
        // instead. RemoveAll only drops the pointer, hence the delete after it.
        m_doc.pGetTrussAr()->RemoveAll();
        delete p;
    }
    // The same joist as in the first row, which did carry the stair, so the null result below can
    // come only from the loading being off. TearDown frees it.
    pAddMember(8, 0, -100, 1300);
    m_opening.m_bLoading = false;
    EXPECT_EQ(m_opening.pGetLoadedTruss(), nullptr) << "without loading nothing carries the stair";
}

// Two storeys: a joist of the floor below (layer 1) under the top side
// carries an upstairs stair (layer 0) only while storeys work together
// (setting 164 at 1); one of its own storey, listed before it, carries it
// while storeys are kept apart.
TEST_F(FloorOpeningStair, OnlyAJoistOfTheOpeningsStoreyCarriesTheStair)
{
    // Both joists lie on the same line, so geometry cannot tell them apart; what is left to decide
    // is their layer, their order in the list and setting 164.
    CRTruss* pOwn = pAddMember(8, 0, -100, 1300);
    CRTruss* pBelow = pAddMember(8, 0, -100, 1300);
    m_opening.vSetLayer(0);
    pOwn->vSetLayer(0);
    pBelow->vSetLayer(1);
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        CRTruss* pCarrier;
    } aCases[] = {
        {"storeys apart", 0, pOwn},
        {"storeys together", 1, pBelow},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        EXPECT_EQ(m_opening.pGetLoadedTruss(), c.pCarrier);
    }
}

TEST_F(FloorOpeningStair, EachStringerGivesALoadLineAlongTheJoist)
{
    struct Case
    {
        short nFamily, nVariant;
        const char *pszFirst, *pszSecond;
    };
    // The first field is the distance from the member's start at x -100: the stringers at 1150 and
    // 50 give 1150 + 100 = 1250 and 50 + 100 = 150. Dead and imposed load follow with two
    // decimals. The fourth field depends on the member type, 11 for the joist and 10 for the
    // trimmer, and the last one names the stringer.
    const Case aCases[] = {
        {8, 0, "1250.00,147.60,540.00,11,S1", "150.00,147.60,540.00,11,S2"},
        {5, 15, "1250.00,147.60,540.00,10,S1", "150.00,147.60,540.00,10,S2"},
    };
    for (const Case& c : aCases)
    {
        CRTruss* p = pAddMember(c.nFamily, c.nVariant, -100, 1300);
        CStringArray aRecords;
        m_opening.vGetLoadRecords(p, aRecords);
        // Has to stop the test on a wrong count, since the next two lines index the array.
        ASSERT_EQ(aRecords.GetSize(), 2);
        EXPECT_EQ(aRecords[0], CString(c.pszFirst));
        EXPECT_EQ(aRecords[1], CString(c.pszSecond));
    }
    m_opening.m_bLoading = false;
    CStringArray aNone;
    m_opening.vGetLoadRecords(m_doc.pGetTrussAr()->pGetTruss(0), aNone);
    EXPECT_EQ(aNone.GetSize(), 0);
}

TEST_F(FloorOpeningStair, TwoOpeningsDifferInALoadOrAStringerPlaceByMoreThanATenth)
{
    pAddMember(8, 0, -100, 1300);
    struct Case
    {
        const char* pszName;
        double dDead, dPos;
        bool bOtherLoading, bThisLoading;
        bool bDiffer;
    };
    // The offsets go to the first stringer only. A load 0.05 off stays within the tenth and 0.2
    // exceeds it; a position of 51 instead of 50 moves the stringer from x 1150 to 1149, which is
    // also more than a tenth.
    const Case aCases[] = {
        {"the same", 0.0, 0.0, true, true, false},
        {"a dead load 0.05 off", 0.05, 0.0, true, true, false},
        {"a dead load 0.2 off", 0.2, 0.0, true, true, true},
        {"a stringer 1 farther in", 0.0, 1.0, true, true, true},
        {"neither loaded", 0.0, 0.0, false, false, false},
        {"only this one loaded", 0.0, 0.0, false, true, true},
    };
    for (const Case& c : aCases)
    {
        CRFloorOpening other(m_opening);
        other.m_adDeadLoad[0] += c.dDead;
        other.m_adLoadPos[0] += c.dPos;
        other.m_bLoading = c.bOtherLoading;
        m_opening.m_bLoading = c.bThisLoading;
        EXPECT_EQ(m_opening.bLoadsDiffer(&other), c.bDiffer) << c.pszName;
    }
    // Relies on the last row having left m_opening.m_bLoading true. If the rows are reordered so
    // that an unloaded one comes last, this compares an opening without loads.
    EXPECT_TRUE(m_opening.bLoadsDiffer(nullptr)) << "loads against no opening";
}

TEST_F(FloorOpeningStair, TheStairSymbolHasATreadEvery225AtMost)
{
    CKapView view;
    // An MFC document deletes itself when its last view is removed unless this flag is off. m_doc
    // is a member of the fixture, not a heap object, so the RemoveView at the end must not trigger
    // that.
    m_doc.m_bAutoDelete = FALSE;
    m_doc.AddView(&view);
    view.transform.dScaleX = view.transform.dScaleY = 0.1;
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&mem, 400, 400));
    // A new memory DC holds only a one by one pixel bitmap, so a real one is selected to draw on.
    // The old one is kept to be put back at the end.
    CBitmap* pOld = mem.SelectObject(&bmp);
    // Counts the lines of the symbol without looking at pixels: with snap collection on, drawing
    // also records its segments in the view's point buffer. The buffer is emptied first so that
    // counts of successive calls do not add up.
    auto nLines = [&](CRFloorOpening& o) {
        view.pointBuffer.vReset();
        CRDrawContext context(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
        context.pSetObject(&o, 0);
        context.bSetCollectSnap(true);
        o.vDrawStair(&context);
        int n = 0;
        for (int i = 0; i < view.pointBuffer.nGetCount(); ++i)
            n += view.pointBuffer.pGetRecord(i)->m_nKind == CRPointRecord::SEGMENT ? 1 : 0;
        return n;
    };
    struct Case
    {
        double dRun;
        int nTreadLines;
    };
    // Two stringers and the arrow's three lines besides the treads.
    for (const Case& c : {Case{224.0, 2}, Case{450.0, 3}, Case{1000.0, 5}})
    {
        CRFloorOpening o;
        o.m_PntOrigin = CGPoint(0, 0, 0);
        o.m_dWidth = 1200.0;
        o.m_dHeight = c.dRun;
        o.vMakeOutline();
        o.m_nStairTop = 3;
        o.m_nStairType = 1;
        o.m_dStairWidth = 900.0;
        EXPECT_EQ(nLines(o), 2 + c.nTreadLines + 3) << c.dRun;
        o.m_nStairType = 0;
        EXPECT_EQ(nLines(o), 0) << "no symbol without a type";
    }
    // The bitmap is destroyed before the DC, and GDI does not delete a bitmap that is still
    // selected, so it is swapped out first. The view is then taken off the document because it is
    // about to go out of scope.
    mem.SelectObject(pOld);
    m_doc.RemoveView(&view);
}

TEST_F(FloorOpeningStair, TheStairPageKeepsTheStringersSymmetricAndStoresWhatWasGiven)
{
    CRTruss* pJoist = pAddMember(8, 0, -100, 1300);
    // Used as a marker: it stays 2 while the joist's design is kept and becomes 1 when the sheet
    // sends the joist back.
    pJoist->m_nDesignState = 2;
    m_opening.vSetStairTop(3);
    m_opening.m_adLoadPos[0] = m_opening.m_adLoadPos[1] = 50.0;
    const double dDead = m_opening.m_adDeadLoad[0];
    CROpeningSheet sheet;
    sheet.m_aOpenings.Add(&m_opening);
    // The script has to be registered before DoModal, which runs it once dialog 967 is up. It
    // captures the sheet by reference, so the sheet must still exist then.
    CKvTestDriver::AnswerDialog(967, [&](CKvDialogScript& s) {
        // A property page gets its window and controls when it is first activated, so the stair
        // page has to be opened before its controls are read.
        sheet.SetActivePage(1);
        EXPECT_EQ(s.GetCheck(1847), (UINT)BST_CHECKED) << "equal stringers are symmetric";
        EXPECT_FALSE(s.IsEnabled(1321)) << "stringer 2 follows stringer 1";
        EXPECT_EQ(s.GetCheck(1026), (UINT)BST_CHECKED) << "the top side";
        EXPECT_EQ(s.GetSelection(1111), 1);
        EXPECT_FALSE(s.IsEnabled(1039)) << "a straight stair has no flip";
        // L-shaped halves the width worked out from the opening; Straight
        // then shows its own again.
        s.Select(1111, 2);
        EXPECT_EQ(s.GetText(1123), CString("600"));
        EXPECT_TRUE(s.IsEnabled(1039));
        s.Select(1111, 1);
        EXPECT_EQ(s.GetText(1123), CString("1200"));
        // A dead load 0.05 higher is stored without sending the joist back.
        CString str;
        str.Format("%.2f", dDead + 0.05);
        s.SetText(1001, str);
        s.Ok();
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    // The edit was given the load with two decimals, which can be off by up to 0.005, so the
    // tolerance is just above that.
    EXPECT_NEAR(m_opening.m_adDeadLoad[0], dDead + 0.05, 0.006);
    EXPECT_EQ(pJoist->m_nDesignState, 2) << "a change within a tenth leaves the joist's design";

    CROpeningSheet again;
    again.m_aOpenings.Add(&m_opening);
    CKvTestDriver::AnswerDialog(967, [&](CKvDialogScript& s) {
        again.SetActivePage(1);
        // Picks side 4 as the top, where no joist lies. The loads keep their values, so the state
        // change checked below comes from the move alone.
        s.Click(1029);
        s.Ok();
    });
    ASSERT_EQ(again.DoModal(), IDOK);
    EXPECT_EQ(m_opening.m_nStairTop, 4);
    EXPECT_EQ(pJoist->m_nDesignState, 1) << "moving the top of the stairs sends the loaded joist back";
}

TEST_F(FloorOpeningStair, TheStringerEditsTakeNumbersOnly)
{
    // Each of the six position and load edits is a numeric edit: a letter
    // typed into it is refused, a sign, digits and the point are taken.
    CROpeningSheet sheet;
    sheet.m_aOpenings.Add(&m_opening);
    CKvTestDriver::AnswerDialog(967, [&](CKvDialogScript& s) {
        sheet.SetActivePage(1);
        for (int nID : {1000, 1001, 1002, 1003, 1321, 1322})
        {
            CWnd* pItem = sheet.GetActivePage()->GetDlgItem(nID);
            // The cast gives null for a plain edit as well as for a missing control, so it proves
            // that the filtering class is attached. A disabled edit, such as 1321 on a symmetric
            // stair, is found all the same.
            auto* pEdit = dynamic_cast<CParsedEdit*>(pItem);
            ASSERT_NE(pEdit, nullptr) << nID << " takes any text";
            const WORD nNumber = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS;
            EXPECT_EQ(pEdit->nAllow & nNumber, nNumber) << nID;
            EXPECT_EQ(pEdit->nAllow & (CParsedEdit::ALLOW_LETTERS | CParsedEdit::ALLOW_OTHER), 0) << nID;
        }
        s.Cancel();
    });
    sheet.DoModal();
}

TEST_F(FloorOpeningStair, TheCalculatorTurnsAreaLoadsIntoStringerLoads)
{
    m_opening.m_dStairWidth = 1200.0;
    m_opening.m_adStairLength[0] = 1200.0;
    m_opening.m_dDeadArea = 100.0;
    m_opening.m_dImposedArea = 1500.0;
    CRFloorOpeningCalcLoad dlg(&m_opening, 0);
    CKvTestDriver::AnswerDialog(3000, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1322), CString("540")) << "1500 N/m2 over 1200 by 1200";
        s.SetText(1000, "410");
        // The result follows the typed area load at once, before OK is pressed.
        EXPECT_EQ(s.GetText(1321), CString("147.6"));
        s.SetText(1002, "x");
        s.Ok();
        EXPECT_FALSE(s.IsEnded()) << "text that is no number keeps the calculator open";
        s.SetText(1002, "1200");
        s.Ok();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // OK writes the area load back to the opening, while the point load is read from the dialog
    // object.
    EXPECT_DOUBLE_EQ(m_opening.m_dDeadArea, 410.0);
    EXPECT_DOUBLE_EQ(dlg.m_dDeadPoint, 147.6);
}
} // namespace

TEST_F(FloorOpeningStair, TheJoistProductBoxBringsTheTrimmersEndDetailsIntoTheSheet)
{
    CRTruss* pTrimmer = pAddMember(8, 0, 0, 1200);
    pTrimmer->m_bJoistProductTrimmer = 1;
    // In these tests end types 1, 2 and 3 show as "B/c sup", "Trimmable" and "Horn". List 1861
    // edits end 0 and list 1863 end 1.
    pTrimmer->vSetEndType(0, 1);
    pTrimmer->vSetEndType(1, 1);
    m_opening.m_bLMTrimmer = true;
    CROpeningSheet sheet;
    sheet.m_aOpenings.Add(&m_opening);
    CKvTestDriver::AnswerDialog(967, [&](CKvDialogScript& s) {
        EXPECT_EQ(sheet.GetPageCount(), 3) << "the ticked box brings the page in";
        s.Click(CRFloorOpeningDlg::IDC_LM_TRIMMER);
        EXPECT_EQ(sheet.GetPageCount(), 2) << "and takes it out again";
        s.Click(CRFloorOpeningDlg::IDC_LM_TRIMMER);
        ASSERT_EQ(sheet.GetPageCount(), 3);
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 2));
        // A trimmer never hangs on its top chord, and its web type stays.
        EXPECT_EQ(s.GetCount(1861), 3);
        EXPECT_EQ(s.GetItemText(1861, s.GetSelection(1861)), CString("B/c sup"));
        EXPECT_FALSE(s.IsEnabled(1829));
        EXPECT_FALSE(s.IsVisible(2172)) << "the span limits are the joists' own";
        ASSERT_TRUE(s.Select(1861, "Horn"));
        s.Ok();
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(pTrimmer->nGetEndType(0), 3);
}

// Two storeys: the sheet of an opening (layer 0) shows and writes back the
// end details of a joist-product trimmer on its edge only when the trimmer is
// of its storey; the floor below's (layer 1) counts only while storeys work
// together (setting 164 at 1).
TEST_F(FloorOpeningStair, TheJoistProductBoxTakesOnlyATrimmerOfTheOpeningsStorey)
{
    CRTruss* pTrimmer = pAddMember(8, 0, 0, 1200);
    pTrimmer->m_bJoistProductTrimmer = 1;
    pTrimmer->vSetLayer(1);
    m_opening.vSetLayer(0);
    m_opening.m_bLMTrimmer = true;
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        int nEndType;
    } aCases[] = {
        {"storeys apart", 0, 1},
        {"storeys together", 1, 3},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        // The second row writes a 3 to the trimmer, so both ends are set back for each row to keep
        // the rows independent of their order.
        pTrimmer->vSetEndType(0, 1);
        pTrimmer->vSetEndType(1, 1);
        CROpeningSheet sheet;
        sheet.m_aOpenings.Add(&m_opening);
        // Without a trimmer of its own the joist page starts from the
        // template; the end chosen there goes to no member.
        CKvTestDriver::AnswerDialog(967, [&](CKvDialogScript& s) {
            // The choice is made only if the third tab can be opened; OK is pressed either way, so
            // what counts is whether the trimmer's end changed.
            if (s.SelectTab(AFX_IDC_TAB_CONTROL, 2))
                s.Select(1861, "Horn");
            s.Ok();
        });
        ASSERT_EQ(sheet.DoModal(), IDOK);
        EXPECT_EQ(pTrimmer->nGetEndType(0), c.nEndType);
    }
}

TEST_F(FloorOpeningStair, ANewOpeningsTemplateTrimmerShowsItsEndsOnTheJoistPage)
{
    // The template is shared and reached through pGetLMTrimmerTemplate, not through the document's
    // truss array, so TearDown does not free it and the test deletes it itself at the end.
    vNewLMTrimmerTemplate(&m_doc);
    CRTruss* pTemplate = pGetLMTrimmerTemplate();
    ASSERT_NE(pTemplate, nullptr);
    // An unmarked joist elsewhere in the project, as unmarked as the template.
    CRTruss* pElsewhere = pAddMember(8, 0, 0, 1200, 5000.0);
    pElsewhere->vSetEndType(0, 1);
    pElsewhere->vSetEndType(1, 1);
    // Makes sure the trap is set: with equal marks, a page that looked its truss up by mark could
    // pick this joist instead of the template.
    ASSERT_EQ(pElsewhere->m_strMark, pTemplate->m_strMark);
    m_opening.m_bLMTrimmer = true;
    CROpeningSheet sheet;
    sheet.m_aOpenings.Add(&m_opening);
    CKvTestDriver::AnswerDialog(967, [&](CKvDialogScript& s) {
        ASSERT_EQ(sheet.GetPageCount(), 3);
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 2));
        for (int nId : {1861, 1863})
        {
            // A list with nothing selected reports -1, which must not reach GetItemText as an
            // index.
            ASSERT_GE(s.GetSelection(nId), 0) << "end list " << nId;
            EXPECT_EQ(s.GetItemText(nId, s.GetSelection(nId)), CString("B/c sup"));
        }
        ASSERT_TRUE(s.Select(1863, "Trimmable"));
        s.Ok();
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(pTemplate->nGetEndType(0), 1) << "an untouched end keeps its type";
    EXPECT_EQ(pTemplate->nGetEndType(1), 2);
    EXPECT_EQ(pElsewhere->nGetEndType(1), 1) << "the template's page edits the template only";
    vDeleteLMTrimmerTemplate();
}
