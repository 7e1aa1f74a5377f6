// Section lines and their section views: the height limits and the cut to
// the line's length, the stored form of older and newer files, the end
// symbols drawn from the project's settings, which members a view shows,
// the outside program's command line, and the DXF drawing written from a
// project window.
#include "runtime/tests/DriverTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cfloat>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBrace.h"
#include "core/GPointArray.h"
#include "drawing/RRoofSection.h"
#include "drawing/RSectionLineDlg.h"
#include "drawing/RSectionSettings.h"
#include "drawing/RSectionView.h"
#include "drawing/RUserLineType.h"
#include "floor/RCassette.h"
#include "floor/RDeckingComponent.h"
#include "kapdxf/DxfExports.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinEnv.h"
#include "platform/win32/WinPath.h"
#include "runtime/DebugTrace.h"
#include "drawing/RShowMode.h"
#include "trussdata/TrussType.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RChord.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"
#include "views/RModelViewPort.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"
#include "roof/RRoofSurface.h"
#include "roof/tests/ClosedPlane.h"
#include "mainframe/tests/ChildFrameTestSupport.h"

namespace kv_roofsectiontest
{
// Starts with the bare clipping helpers, goes on to section lines that read the settings of a
// current document, and ends with whole drawings made in a child frame. The drawing tests mostly
// write a DXF file on the test's drive c, read it back through aReadEntities and compare layers,
// texts and coordinates; the viewport ones look at measured extents and points instead. In a
// section view x is the distance from the line's start and y is the height, so expected numbers
// come from the model position less that start. The current document is shared global state, set
// at the start of a test or fixture and cleared at its end. A DXF drawing needs a fixed order:
// open the file, let the drawing context live and end, close the file, then read it.
CGLine Seg(double x0, double y0, double x1, double y1) { return CGLine(CGPoint(x0, y0, 0), CGPoint(x1, y1, 0)); }

// The limits act on y, which is the height. A segment from height 0 to 2500 over 100 across climbs
// 25 per unit, so it meets 500 at x 20 and 2000 at x 80. Cutting has to move x together with y and
// keep the segment's direction, which the downward case checks.
TEST(SectionClipTest, LimitsDropAndCutSegments)
{
    CRSectionClip clip;
    clip.m_bUseUpper = clip.m_bUseLower = true;
    clip.m_dUpper = 2000.0;
    clip.m_dLower = 500.0;
    struct Case
    {
        const char* pszName;
        CGLine in;
        bool bOutside;
        CGLine out;
    };
    const Case aCases[] = {
        {"wholly below the lower limit", Seg(0, 100, 100, 400), true, {}},
        {"wholly above the upper limit", Seg(0, 2100, 100, 3000), true, {}},
        {"crossing both limits", Seg(0, 0, 100, 2500), false, Seg(20, 500, 80, 2000)},
        {"crossing both, downwards", Seg(0, 2500, 100, 0), false, Seg(20, 2000, 80, 500)},
        {"inside", Seg(0, 600, 100, 1900), false, Seg(0, 600, 100, 1900)},
        {"vertical through the upper limit", Seg(50, 1000, 50, 3000), false, Seg(50, 1000, 50, 2000)},
    };
    for (const Case& c : aCases)
    {
        EXPECT_EQ(clip.bIsOutside(c.in), c.bOutside) << c.pszName;
        // vClip is tried only on segments that reach into the band. Dropping the others is a
        // separate step, decided by bIsOutside.
        if (c.bOutside)
            continue;
        // vClip changes its argument in place, so it works on a copy of the constant case.
        CGLine s = c.in;
        clip.vClip(s);
        EXPECT_NEAR(s.m_ptStart.x, c.out.m_ptStart.x, 1e-9) << c.pszName;
        EXPECT_NEAR(s.m_ptStart.y, c.out.m_ptStart.y, 1e-9) << c.pszName;
        EXPECT_NEAR(s.m_ptEnd.x, c.out.m_ptEnd.x, 1e-9) << c.pszName;
        EXPECT_NEAR(s.m_ptEnd.y, c.out.m_ptEnd.y, 1e-9) << c.pszName;
    }
    // Unused limits clip nothing.
    CRSectionClip none;
    // Only the height is given and neither switch is set, so a segment at 100 to 200, well above
    // 10, must still count as inside.
    none.m_dUpper = 10.0;
    EXPECT_FALSE(none.bIsOutside(Seg(0, 100, 1, 200)));

    // The list form joins both steps: the first and the last segment lie wholly outside and are
    // removed, the middle one stays and is cut. One line ending at 2000 is left.
    CGLineList aLines = {Seg(0, 100, 100, 400), Seg(0, 0, 100, 2500), Seg(0, 2100, 1, 2200)};
    clip.vClipLines(aLines);
    ASSERT_EQ(aLines.size(), 1u);
    EXPECT_NEAR(aLines[0].m_ptEnd.y, 2000.0, 1e-9);
}

TEST(SectionClipTest, OutlinesAreCutToTheLinesLength)
{
    // A wall outline reaching past both ends of a 1000 long section line.
    CGPointArray aOutline;
    for (const CGPoint& p : {CGPoint(-200, 0), CGPoint(-200, 2400), CGPoint(1300, 2400), CGPoint(1300, 0)})
        aOutline.Add(p);
    CGLineList aLines;
    // Four points give four lines, so the closing edge from the last point back to the first is
    // made as well.
    vOutlineToLines(aOutline, aLines);
    ASSERT_EQ(aLines.size(), 4u);
    vCutLinesToRange(aLines, 1000.0);
    ASSERT_EQ(aLines.size(), 2u) << "the two upright edges lie beyond the ends";
    // The top edge runs from -200 to 1300 and the closing edge from 1300 back to -200. The ends
    // are therefore compared by smallest and largest x, not by start and end.
    for (const CGLine& line : aLines)
    {
        EXPECT_DOUBLE_EQ(std::min(line.m_ptStart.x, line.m_ptEnd.x), 0.0);
        EXPECT_DOUBLE_EQ(std::max(line.m_ptStart.x, line.m_ptEnd.x), 1000.0);
    }
    // A sloping edge keeps its slope where it is cut.
    CGLine slope = Seg(-100, 0, 100, 200);
    vClampLineMinX(slope, 0.0);
    EXPECT_DOUBLE_EQ(slope.m_ptStart.x, 0.0);
    EXPECT_DOUBLE_EQ(slope.m_ptStart.y, 100.0);
    // A zero-length line keeps only what lies exactly at 0.
    CGLineList aZero = {Seg(0, 0, 0, 100), Seg(0, 0, 10, 0), Seg(5, 0, 10, 0)};
    vCutLinesToRange(aZero, 0.0);
    ASSERT_EQ(aZero.size(), 2u);
    // Outside means that no part reaches the range: -1 to -2 ends before 0, while -1 to 2 crosses
    // it and still has to be cut.
    EXPECT_TRUE(bLineOutsideRange(Seg(-1, 0, -2, 0), 10.0));
    EXPECT_FALSE(bLineOutsideRange(Seg(-1, 0, 2, 0), 10.0));
}

// Gives each test a fresh document and makes it the current one. The section line's constructor
// takes only two points, so this is how the lines built here come to see the settings changed
// through settings().
class RoofSectionTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_doc = std::make_unique<CKapDoc>();
        m_doc->pGetLineTypeAr()->vAddStandardTypes();
        vSetForcedDoc(m_doc.get());
    }
    void TearDown() override
    {
        // The document stops being the current one before it is destroyed, so the global pointer
        // never refers to freed memory. The base class is torn down last, in the reverse order of
        // SetUp.
        vSetForcedDoc(nullptr);
        m_doc.reset();
        RuntimeDriverTest::TearDown();
    }
    // A reference to the document's own settings, not a copy: what a test changes here acts on the
    // lines built, loaded or drawn after it.
    CRSectionSettings& settings() { return *m_doc->pGetSectionSettings(); }
    std::unique_ptr<CKapDoc> m_doc;
};

TEST_F(RoofSectionTest, NewLinesTakeTheSettingsAndTheStoredFormFollowsTheFormat)
{
    settings().m_strStartMark = "C";
    settings().m_nSymbol = 1;
    settings().m_dSymbolSize = 4.0;
    settings().m_bUseUpperLimit = 1;
    settings().m_dUpperLimit = 3000.0;
    settings().m_bUseLowerLimit = 2;  // only 1 switches a limit on
    // The constructor copies the settings into the line, so they have to be set before it runs.
    // Later changes to the settings do not reach this line.
    CRRoofSection line(CGPoint(0, 0), CGPoint(5000, 0));
    EXPECT_EQ(line.m_strMark, "C");
    EXPECT_EQ(line.m_nSymbol, 1);
    EXPECT_DOUBLE_EQ(line.m_dSymbolSize, 4.0);
    EXPECT_TRUE(line.m_bShowStart && line.m_bShowEnd);
    EXPECT_TRUE(line.m_Clip.m_bUseUpper);
    EXPECT_FALSE(line.m_Clip.m_bUseLower);

    // From here the line and the settings disagree on purpose, so each loaded value tells where it
    // came from. An upper switch that is on and a lower height of -50 can only come from the file;
    // the settings give off and 0.
    line.m_bShowEnd = false;
    line.m_Clip.m_dLower = -50.0;
    settings().m_bUseUpperLimit = 0;
    // 327 and 328 lie on either side of the change in the stored form, and 600 stands for a much
    // later file.
    for (short nFormat : {327, 328, 600})
    {
        // The format version belongs to the document, and both archives point to that document, so
        // storing and loading agree on the form. It must be set before either archive is used.
        m_doc->m_nFormatVersion = nFormat;
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.m_pDocument = m_doc.get();
            line.Serialize(ar);
            // A marker straight after the object. Were loading to read one value too many or too
            // few, this string would not come back whole.
            ar << CString("next");
            ar.Close();
        }
        // The archive buffers its data, so the file may only be rewound once closing the archive
        // has flushed everything into it.
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = m_doc.get();
        CRRoofSection back;
        back.Serialize(ar);
        CString strNext;
        ar >> strNext;
        EXPECT_EQ(strNext, "next") << nFormat;
        EXPECT_EQ(back.m_strMark, "C") << nFormat;
        EXPECT_FALSE(back.m_bShowEnd) << nFormat;
        EXPECT_DOUBLE_EQ(back.m_ptEnd.x, 5000.0) << nFormat;
        // Before 328 the clipping is not stored: the settings' one applies.
        EXPECT_EQ(back.m_Clip.m_bUseUpper, nFormat >= 328) << nFormat;
        EXPECT_DOUBLE_EQ(back.m_Clip.m_dLower, nFormat >= 328 ? -50.0 : 0.0) << nFormat;
    }
}

TEST_F(RoofSectionTest, AnOldFileSkipsItsValueListAndTakesTheSettingsClipping)
{
    settings().m_bUseLowerLimit = 1;
    settings().m_dLowerLimit = 250.0;
    // A version below 328, whose files hold no clipping. The lower limit of 250 expected at the
    // end can only come from the settings made above.
    m_doc->m_nFormatVersion = 320;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = m_doc.get();
        // The record is put together by hand in the old order: the plain line, the mark, the
        // symbol, a double, the flag for the start and the flag for the end.
        CRLine plain;
        plain.vSetPnts(CGPoint(1, 2), CGPoint(3, 4));
        plain.Serialize(ar);
        ar << CString("B") << (int32_t)2 << 3.5 << (int32_t)0 << (int32_t)1;
        // A count followed by that many integers. Loading has to go by the count to get past them;
        // otherwise the marker string behind them is read from the wrong place.
        ar << (int32_t)5;
        for (int32_t i = 0; i < 5; ++i)
            ar << (int32_t)(100 + i);
        ar << CString("next");
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = m_doc.get();
    CRRoofSection back;
    back.Serialize(ar);
    CString strNext;
    ar >> strNext;
    EXPECT_EQ(strNext, "next") << "the five old values are read past";
    EXPECT_EQ(back.m_strMark, "B");
    EXPECT_EQ(back.m_nSymbol, 2);
    EXPECT_FALSE(back.m_bShowStart);
    EXPECT_TRUE(back.m_bShowEnd);
    EXPECT_TRUE(back.m_Clip.m_bUseLower);
    EXPECT_DOUBLE_EQ(back.m_Clip.m_dLower, 250.0);
}

TEST_F(RoofSectionTest, SameValueComparesMarksExactlyAndLengthsWithinATenth)
{
    CRRoofSection a(CGPoint(0, 0), CGPoint(1000, 0)), b(CGPoint(0.05, 0), CGPoint(1000, 0));
    a.m_strMark = "A";
    b.m_strMark = "a";
    CRSelAr selection;
    // With nothing selected there is nothing that differs, so the answer is true.
    EXPECT_TRUE(CRRoofSection::bSameValue(CRRoofSection::SAME_MARK, &selection)) << "empty selection";
    selection.Add(&a);
    selection.Add(&b);
    EXPECT_FALSE(CRRoofSection::bSameValue(CRRoofSection::SAME_MARK, &selection));
    // The start points are 0 and 0.05, less than a tenth apart. Moving the second one to 0.2 below
    // takes the pair out of the tolerance.
    EXPECT_TRUE(CRRoofSection::bSameValue(CRRoofSection::SAME_START_X, &selection));
    b.m_ptStart.x = 0.2;
    EXPECT_FALSE(CRRoofSection::bSameValue(CRRoofSection::SAME_START_X, &selection));
    EXPECT_TRUE(CRRoofSection::bSameValue(CRRoofSection::SAME_SHOW_END, &selection));
    // The lines are local variables, so the selection gives up its pointers to them while they
    // still exist.
    selection.RemoveAll();
}

TEST_F(RoofSectionTest, TheDialogShowsSharedValuesAndWritesOnlyWhatWasSet)
{
    // The two lines agree on the mark, the end's x and the lower height, and differ in the start's
    // y, the lower switch and the end symbol. Each control in the dialog must show one of these
    // two states.
    CRRoofSection a(CGPoint(0, 0), CGPoint(6000, 0)), b(CGPoint(0.05, 3000), CGPoint(6000, 3000));
    a.m_strMark = b.m_strMark = "A";
    a.m_Clip.m_dLower = b.m_Clip.m_dLower = 300.0;
    a.m_Clip.m_bUseLower = true;
    b.m_Clip.m_bUseLower = false;
    b.m_bShowEnd = false;
    CRSelAr sel;
    sel.Add(&a);
    sel.Add(&b);
    using D = CRSectionLineDlg;
    // The answer has to be prepared before bEditProperties opens the dialog. The steps run while
    // it is open, so the first checks see the fields as they were filled, before anything is
    // typed.
    CKvTestDriver::AnswerDialog(D::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(D::IDC_MARK), "A");
        EXPECT_EQ(s.GetCheck(D::IDC_USE_LOWER), UINT(BST_INDETERMINATE)) << "the flags differ";
        EXPECT_NE(s.GetText(D::IDC_LOWER), "") << "the values agree";
        EXPECT_FALSE(s.IsEnabled(D::IDC_LOWER)) << "enabled only while ticked";
        EXPECT_EQ(s.GetCheck(D::IDC_TO_MARK), UINT(BST_INDETERMINATE));
        EXPECT_NE(s.GetText(D::IDC_FROM_X), "") << "0.05 apart counts as equal";
        // The starts lie at y 0 and 3000. A difference shows as an empty field, and a field left
        // empty is not written back.
        EXPECT_EQ(s.GetText(D::IDC_FROM_Y), "");
        CWnd* pMark = s.GetDialog()->GetDlgItem(D::IDC_MARK);
        EXPECT_EQ(pMark->SendMessage(EM_GETLIMITTEXT), 6) << "at most six characters";
        // A limit typed while its box is clear is kept, out of use.
        s.SetText(D::IDC_UPPER, "2500");
        // A comma is accepted as the decimal sign: 7000,5 is read as 7000.5 and goes to both
        // lines.
        s.SetText(D::IDC_TO_X, "7000,5");
        s.Ok();
    });
    EXPECT_TRUE(a.bEditProperties(&sel));
    EXPECT_TRUE(a.m_Clip.m_bUseLower);
    EXPECT_FALSE(b.m_Clip.m_bUseLower) << "an untouched third state keeps each line's flag";
    // The value was typed, so it is written to both lines, but the box for the upper limit stayed
    // clear and so does the switch.
    EXPECT_DOUBLE_EQ(b.m_Clip.m_dUpper, 2500.0);
    EXPECT_FALSE(b.m_Clip.m_bUseUpper);
    EXPECT_DOUBLE_EQ(a.m_ptEnd.x, 7000.5);
    EXPECT_DOUBLE_EQ(b.m_ptEnd.x, 7000.5);
    EXPECT_DOUBLE_EQ(b.m_ptStart.y, 3000.0) << "an empty field keeps each line's value";
    EXPECT_TRUE(a.m_bShowEnd);
    EXPECT_FALSE(b.m_bShowEnd);

    // The second round passes no selection and cancels. It shows that a tick enables its field at
    // once, and that a cancelled dialog returns false and leaves the mark as it was.
    CKvTestDriver::AnswerDialog(D::IDD, [](CKvDialogScript& s) {
        s.Click(D::IDC_USE_UPPER);
        EXPECT_TRUE(s.IsEnabled(D::IDC_UPPER));
        s.SetText(D::IDC_MARK, "B");
        s.Cancel();
    });
    EXPECT_FALSE(b.bEditProperties(nullptr));
    EXPECT_EQ(b.m_strMark, "A");
    sel.RemoveAll();
}

// Counts what the line primitives and texts send to the device.
class CSectionRecorder : public CRDC
{
public:
    explicit CSectionRecorder(CDC* pDC) : CRDC(pDC) {}
    // Counts, then passes the call on, so the drawing goes on as usual. Only LineTo is counted,
    // not the move before it, so one straight piece counts as one.
    int LineTo(int x, int y) override
    {
        ++m_nLines;
        return CRDC::LineTo(x, y);
    }
    int TextOut(int x, int y, const CString& str) override
    {
        m_aTexts.push_back(std::string(str));
        return CRDC::TextOut(x, y, str);
    }
    int m_nLines = 0;
    std::vector<std::string> m_aTexts;
};

TEST_F(RoofSectionTest, EndSymbolsComeFromTheSettingsAndTheLineKeepsThePlainStyle)
{
    CKapView view;
    // The document belongs to the fixture's pointer. With automatic deletion left on, removing its
    // last view would close and delete it, and the fixture would then delete it a second time.
    m_doc->m_bAutoDelete = FALSE;
    m_doc->AddView(&view);
    view.transform.dScaleX = 1.0;
    view.transform.dScaleY = 1.0;
    view.bScreenOutput = 1;
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(2000, 800, 1, 32, nullptr));
    // The bitmap that came with the device context is kept so it can be put back; drawing needs a
    // real bitmap selected in its place.
    CBitmap* pOldBitmap = mem.SelectObject(&bitmap);
    settings().m_nLineType = 2;
    settings().m_nLineThickness = 3;
    struct Case
    {
        int nSymbol;
        bool bStart, bEnd;
        int nLines;
    };
    // The line itself, then per shown end: flag 2, arrow 1 + head 3, arrow head 3.
    const Case aCases[] = {
        {0, true, true, 1 + 2 * 2}, {1, true, true, 1 + 2 * 4}, {2, true, true, 1 + 2 * 3},
        {7, true, true, 1 + 2 * 3}, {1, false, true, 1 + 4},    {0, false, false, 1},
    };
    for (const Case& c : aCases)
    {
        settings().m_nSymbol = c.nSymbol;
        settings().m_nLineType = 0;
        CRRoofSection line(CGPoint(200, 400), CGPoint(1800, 400));
        line.m_strMark = "A";
        line.m_bShowStart = c.bStart;
        line.m_bShowEnd = c.bEnd;
        // Set after construction to differ from the settings in the cases with another symbol, so
        // a drawing that went by the stored value would give the wrong count.
        line.m_nSymbol = 0;  // the stored symbol is not what draws
        auto* pRecorder = new CSectionRecorder(&mem);
        {
            // The recorder is handed to the context, and its counts are read inside this block
            // while the context still exists.
            CRDrawContext context(pRecorder, &view, CRDrawContext::OUTPUT_SCREEN);
            line.vDraw(&mem, &context, 0, 0);
            EXPECT_EQ(pRecorder->m_nLines, c.nLines) << "symbol " << c.nSymbol;
            // Each shown end carries the mark once, so the number of texts is the number of shown
            // ends.
            EXPECT_EQ(pRecorder->m_aTexts.size(), size_t(c.bStart) + size_t(c.bEnd)) << "symbol " << c.nSymbol;
        }
        // Drawing leaves the line's own type and thickness alone: the thickness is still 1
        // although the settings ask for 3.
        EXPECT_EQ(line.m_nLineType, 0);
        EXPECT_EQ(line.m_nThickness, 1);
    }
    // A bitmap cannot be freed while it is selected, so the old one goes back before the device
    // context and the bitmap are destroyed.
    mem.SelectObject(pOldBitmap);
    mem.DeleteDC();
    // The view ends with this test but the document lives until teardown, so the view has to leave
    // the document's list here.
    m_doc->RemoveView(&view);
}

TEST(SectionAlignTest, TheMarkIsAlignedAwayFromTheLine)
{
    struct Case
    {
        double dAngle;
        UINT nAlign;
    };
    // Angles are in degrees and 0 points to the right. There the text starts at the point and runs
    // on outwards; at 90 it stands on the point, at 270 it hangs below it. The slanting angles
    // show where one alignment gives way to the next: 30 still counts as sideways, 135 is centred,
    // and -60 is handled like 270 without being turned positive first.
    const Case aCases[] = {
        {0.0, TA_LEFT | TA_BASELINE},    {90.0, TA_CENTER | TA_BOTTOM}, {180.0, TA_RIGHT | TA_BASELINE},
        {270.0, TA_CENTER | TA_TOP},     {30.0, TA_LEFT | TA_BASELINE}, {135.0, TA_CENTER | TA_BASELINE},
        {-60.0, TA_CENTER | TA_TOP},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(vAlignForAngle(c.dAngle), c.nAlign) << c.dAngle;
}

TEST_F(RoofSectionTest, MembersShowWhenTheyRunAlongOrAcrossTheLine)
{
    CRRoofSection line(CGPoint(0, 0), CGPoint(1000, 0));
    // Neither a context nor a device is needed here, since the questions asked of the section are
    // pure geometry and nothing is drawn.
    CRSectionView section(line, nullptr, nullptr);
    struct Case
    {
        double dAngle;
        int nFamily;
        bool bShown;
    };
    // A member shows when its angle is within a few thousandths of a degree of a multiple of 90:
    // 90.004 passes and 90.006 does not. 359.997 is 0.003 short of a full turn and must count as
    // 0. Family 4 is left out even at a right angle, while family 8 is treated like family 0.
    const Case aCases[] = {
        {0.0, 0, true},     {30.0, 0, false},   {90.004, 0, true}, {90.006, 0, false}, {180.0, 0, true},
        {270.0, 0, true},   {359.997, 0, true}, {-90.0, 0, true},  {90.0, 4, false},   {0.0, 8, true},
    };
    for (const Case& c : aCases)
    {
        CRTruss truss;
        truss.m_Type.m_nFamily = (short)c.nFamily;
        truss.m_Pnt[0] = CGPoint(0, 0);
        // The member is laid out from the angle with a length of 1000, so the section works the
        // angle back out of two points, rounding included. -90 and 270 give the same point.
        truss.m_Pnt[1] = CGPoint(1000.0 * std::cos(c.dAngle * M_PI / 180.0), 1000.0 * std::sin(c.dAngle * M_PI / 180.0));
        EXPECT_EQ(section.bShowsMember(&truss), c.bShown) << c.dAngle << " family " << c.nFamily;
    }
    // A point beside the line maps to its foot's distance and keeps its height.
    const CGPoint p = section.GetSectionPnt(CGPoint(300, 250, 1200));
    EXPECT_DOUBLE_EQ(p.x, 300.0);
    EXPECT_DOUBLE_EQ(p.y, 1200.0);
}

TEST_F(RoofSectionTest, TheOutsideProgramGetsTheFileLanguageAndGivenIniFiles)
{
    // An application may already exist in the test program. One is made only when there is none,
    // and it then goes away with this test.
    std::unique_ptr<CKapApp> pOwnApp;
    if (AfxGetApp() == nullptr)
        pOwnApp = std::make_unique<CKapApp>();
    auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
    ASSERT_NE(pApp, nullptr);
    EXPECT_EQ(CRRoofSection::strGetDxfCommandLine("C:\\dxf\\view.exe", "C:\\tmp\\Section1.dxf"),
              "C:\\dxf\\view.exe C:\\tmp\\Section1.dxf /LANG=ENG /NOBACKGROUND");
    EXPECT_EQ(CRRoofSection::strGetDxfCommandLine("C:\\dxf\\view.exe", "C:\\Users\\Jo Smith\\Temp\\Section1.dxf"),
              "C:\\dxf\\view.exe \"C:\\Users\\Jo Smith\\Temp\\Section1.dxf\" /LANG=ENG /NOBACKGROUND")
        << "a temporary folder with a blank in its name";
    if (pOwnApp == nullptr)
        return;  // a shared application keeps its switches
    pApp->vSetIniNameFromCommandLine(CKapApp::INI_SETUP, "MySetup.ini");
    // The expected text asks strGetSettingsIni for the path instead of repeating the name given,
    // because the command line carries the path the application settled on. It is quoted even when
    // it holds no blank.
    EXPECT_EQ(CRRoofSection::strGetDxfCommandLine("view", "f.dxf"),
              "view f.dxf /LANG=ENG /NOBACKGROUND /KAPSETUPINI=\"" + CKapApp::strGetSettingsIni() + "\"");
}

// The DXF file as (layer, entity kind, first point, second point) records.
struct SEntity
{
    std::string strKind, strLayer, strText;
    // Coordinates the file does not give stay 0, so the second point of a text means nothing
    // unless codes 11 and 21 were present.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double dHeight = 0;
};

// A DXF text file is a run of line pairs, a group code and then its value, so two lines are read
// per turn to stay in step. Code 0 begins an entity, and the codes after it fill the entity added
// last. A file that cannot be opened gives an empty list, which then fails the caller's checks.
std::vector<SEntity> aReadEntities(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string strCode, strValue;
    std::vector<SEntity> a;
    bool bInEntities = false;
    // The file is opened as binary, so carriage returns stay at the line ends, and codes may be
    // padded with blanks in front. A line of blanks is already empty after the loop, and erasing
    // from an empty string does nothing.
    auto trim = [](std::string& str) {
        while (!str.empty() && (str.back() == '\r' || str.back() == ' '))
            str.pop_back();
        str.erase(0, str.find_first_not_of(' '));
    };
    while (std::getline(in, strCode) && std::getline(in, strValue))
    {
        trim(strCode);
        trim(strValue);
        if (strCode == "2" && strValue == "ENTITIES")
            bInEntities = true;
        if (!bInEntities)
            continue;
        if (strCode == "0")
        {
            // Only the entities count. The end of their section switches reading off, so code 0
            // records in later sections are passed over.
            if (strValue == "ENDSEC")
                bInEntities = false;
            else
                a.push_back({strValue, "", "", 0, 0, 0, 0});
            continue;
        }
        // The pair that names the section arrives here itself, with reading just switched on and
        // no entity begun, so there is nothing to fill yet.
        if (a.empty())
            continue;
        SEntity& e = a.back();
        // Code 8 is the layer, 1 the text, 10 and 20 the first point, 11 and 21 the second, and 40
        // a text's height. Other codes are ignored.
        if (strCode == "8")
            e.strLayer = strValue;
        else if (strCode == "1")
            e.strText = strValue;
        else if (strCode == "10")
            e.x1 = std::stod(strValue);
        else if (strCode == "20")
            e.y1 = std::stod(strValue);
        else if (strCode == "11")
            e.x2 = std::stod(strValue);
        else if (strCode == "21")
            e.y2 = std::stod(strValue);
        else if (strCode == "40")
            e.dHeight = std::stod(strValue);
    }
    return a;
}

// Puts one wall into the child frame's document for the tests to cut. It is 1000 long and 2400
// high, and the part looked for in the drawings is its bearing layer.
class SectionViewDxfTest : public ChildFrameTestBase
{
protected:
    void SetUp() override
    {
        // This test program has no application of its own.
        if (AfxGetApp() == nullptr)
            m_pApp = std::make_unique<CKapApp>();
        ChildFrameTestBase::SetUp();
        auto* pType = new CRWallType;
        pType->m_strName = "Single";
        // The layers add up from one face: the first takes 0 to 20 and the second 20 to 120. For a
        // section line starting at y -500 these faces lie at 520 and 620, the numbers the tests
        // expect.
        CArray<double, double> aLayers;
        aLayers.Add(20.0);
        aLayers.Add(100.0);
        pType->vSetGeometry(300.0, aLayers, CRWallType::KIND_OUTER);
        m_pDoc->pGetWallTypeAr()->Add(pType);
        // Along x from 0 to 1000, the bearing layer 20 to 120 to its left.
        m_pWall = new CRWall;
        m_pWall->vSetDefaults();
        m_pWall->pWallType = pType;
        m_pWall->nRef = 1;
        m_pWall->nDir = 2;
        m_pWall->PntStart = CGPoint(0, 0);
        m_pWall->PntEnd = CGPoint(1000, 0);
        // Both ends get the same heights, so the wall is a plain box and its cut a rectangle from
        // 0 to 2400.
        for (short n = 0; n < 2; ++n)
        {
            m_pWall->vSetZ(n, CRWall::LEVEL_LOWER, 0.0);
            m_pWall->vSetZ(n, CRWall::LEVEL_UPPER, 2400.0);
        }
        m_pWall->vAdd(m_pDoc);
        // The rectangle is given as left, top, right, bottom with y pointing up, so the top is the
        // larger number.
        m_pDoc->m_rcArea = CGRect(-1000.0, 3000.0, 3000.0, -500.0);
    }
    void TearDown() override
    {
        // The frame and its document go while the application still exists, the reverse of SetUp.
        // When another application was already there, m_pApp is null and the reset does nothing.
        ChildFrameTestBase::TearDown();
        m_pApp.reset();
    }
    std::unique_ptr<CKapApp> m_pApp;
    CRWall* m_pWall = nullptr;
};

TEST_F(SectionViewDxfTest, TheWallCutGoesOnItsLayerClippedAndTheNameFollowsTheMark)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    vSetForcedDoc(m_pDoc);
    // The host's path to the very file that the program knows as c:\job\section.dxf. The program
    // writes by its own name and the test reads by this one.
    const std::filesystem::path path = DrivePath("c/job/section.dxf");
    std::filesystem::create_directories(path.parent_path());
    for (const char* pszMark : {"A", ""})
    {
        // Crosses the wall at a right angle in the middle of its length. The line starts 500
        // before the wall's reference line, which is where the 500 in the expected distances comes
        // from.
        CRRoofSection line(CGPoint(500, -500), CGPoint(500, 500));
        line.m_strMark = pszMark;
        line.m_Clip.m_bUseUpper = true;
        line.m_Clip.m_dUpper = 2000.0;
        line.vWriteSectionView(m_pDoc, "c:\\job\\section.dxf", CObArray(), nullptr);
        const std::vector<SEntity> a = aReadEntities(path);
        int nWallLines = 0;
        // The limits start far on the wrong side so that the first line found replaces them; if
        // none is found, the range checks fail.
        double dTop = 0.0, dMinX = 1e9, dMaxX = -1e9;
        bool bName = false;
        for (const SEntity& e : a)
        {
            if (e.strKind == "LINE" && e.strLayer == "WallSup")
            {
                ++nWallLines;
                dTop = std::max({dTop, e.y1, e.y2});
                dMinX = std::min({dMinX, e.x1, e.x2});
                dMaxX = std::max({dMaxX, e.x1, e.x2});
            }
            if (e.strLayer == "SectionName")
                bName = true;
        }
        // The top edge lies wholly above the limit and goes; the sides are cut.
        EXPECT_EQ(nWallLines, 3) << pszMark;
        EXPECT_NEAR(dTop, 2000.0, 0.01) << "cut at the upper limit";
        EXPECT_NEAR(dMinX, 520.0, 0.01) << "the bearing layer's inside face, from the line's start";
        EXPECT_NEAR(dMaxX, 620.0, 0.01);
        // An empty mark writes no name at all, not an empty text or a lone dash.
        EXPECT_EQ(bName, *pszMark != 0) << pszMark;
        if (*pszMark != 0)
        {
            const auto it = std::find_if(a.begin(), a.end(), [](const SEntity& e) { return e.strLayer == "SectionName"; });
            ASSERT_NE(it, a.end());
            EXPECT_EQ(it->strText, "A - A");
            EXPECT_NEAR(it->x1, 500.0, 0.01) << "half the line's length";
        }
    }
    vSetForcedDoc(nullptr);
}

// A roof surface over the section line is cut as a straight line lying in
// the surface, from where the line comes under the surface to where it
// leaves it.
TEST_F(SectionViewDxfTest, ARoofSurfaceIsCutWhereTheLineRunsUnderIt)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    vSetForcedDoc(m_pDoc);
    // Eaves along x at y = -2000 and 2400 high, rising 30 degrees towards +y.
    CRRoofPlane* pPlane = pAddClosedPlane(*m_pDoc, {{-1000, -2000}, {3000, -2000}, {3000, 2000}, {-1000, 2000}}, 1);
    CRRoofSurface* pSurface = pPlane->pAddSurface(pPlane->m_LimitArea.pGetLine(0), 30.0);
    // The same height at both ends keeps the eaves level. The pitch of 30 degrees then gives every
    // height further up.
    pSurface->vSetBaseHeight(0, 2400.0);
    pSurface->vSetBaseHeight(1, 2400.0);
    // Its outline and edge lines, as the model's update makes them.
    pSurface->vBuildPolygon(pSurface->pGetPolygon());
    pSurface->vSyncLinesToPolygon();
    const std::filesystem::path path = DrivePath("c/job/roofcut.dxf");
    std::filesystem::create_directories(path.parent_path());
    // The line starts 1000 before the eaves at y -2000 and runs 1000 past the far edge at y 2000,
    // so the surface covers it from 1000 to 5000. Over those 4000 it rises by about 2309, from
    // 2400 to about 4709.
    CRRoofSection line(CGPoint(500, -3000), CGPoint(500, 3000));
    line.vWriteSectionView(m_pDoc, "c:\\job\\roofcut.dxf", CObArray(), nullptr);
    std::vector<SEntity> aCut;
    for (const SEntity& e : aReadEntities(path))
        if (e.strKind == "LINE" && e.strLayer == "Plane")
            aCut.push_back(e);
    ASSERT_EQ(aCut.size(), 1u);
    const SEntity& e = aCut[0];
    // The cut may be written from either end, so its ends are told apart by x before their heights
    // are compared.
    const bool bForward = e.x1 < e.x2;
    EXPECT_NEAR(bForward ? e.x1 : e.x2, 1000.0, 0.01) << "where the line comes under the eaves";
    EXPECT_NEAR(bForward ? e.y1 : e.y2, 2400.0, 0.01);
    EXPECT_NEAR(bForward ? e.x2 : e.x1, 5000.0, 0.01) << "where it leaves the surface";
    EXPECT_NEAR(bForward ? e.y2 : e.y1, 2400.0 + 4000.0 * std::tan(30.0 * 3.14159265358979323846 / 180.0), 0.01);
    vSetForcedDoc(nullptr);
}

TEST_F(SectionViewDxfTest, StrongbackBridgingShowsItsCrossedSectionWhereItPassesATruss)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    vSetForcedDoc(m_pDoc);
    const std::filesystem::path path = DrivePath("c/job/bridging.dxf");
    std::filesystem::create_directories(path.parent_path());
    // A truss across the section line and bridging across the truss, 35 wide
    // and 90 deep with its top at 1000.
    auto* pTruss = new CRTruss;
    pTruss->m_Pnt[0] = CGPoint(0, 0);
    pTruss->m_Pnt[1] = CGPoint(1000, 0);
    pTruss->m_dWidth = 45.0;
    pTruss->m_nPlies = 1;
    m_pDoc->pGetTrussAr()->Add(pTruss);
    auto* pBrace = new CRBrace;
    pBrace->m_nType = BRACE_STRONGBACK;
    pBrace->m_ptStart = CGPoint(400, -200, 1000);
    pBrace->m_ptEnd = CGPoint(400, 200, 1000);
    pBrace->m_dWidth = 35.0;
    pBrace->m_dDepth = 90.0;
    pBrace->m_strMark = "SB1";
    m_pDoc->pGetBraceAr()->Add(pBrace);
    // The truss is in the document and in the list of members to show. The bridging is only in the
    // document, so the view has to find it there for that truss.
    CObArray aMembers;
    aMembers.Add(pTruss);
    // Drawn once for the truss it passes: six lines, not twelve.
    const struct
    {
        const char* pszName;
        int nType;
        short nFamily;
        int nLines;
    } aCases[] = {{"strongback bridging", BRACE_STRONGBACK, 0, 6},
                  {"another brace", BRACE_LONGITUDINAL, 0, 0},
                  {"a metal-web joist carries no bridging symbol", BRACE_STRONGBACK, 8, 0}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        pBrace->m_nType = c.nType;
        pTruss->m_Type.m_nFamily = c.nFamily;
        CRRoofSection line(CGPoint(500, -500), CGPoint(500, 500));
        line.vWriteSectionView(m_pDoc, "c:\\job\\bridging.dxf", aMembers, nullptr);
        int nLines = 0;
        bool bMark = false;
        // From the line's start the bridging lies 300 along it.
        for (const SEntity& e : aReadEntities(path))
        {
            // The bridging starts at y -200, which is 300 from the line's start. Its width of 35
            // about that gives 282.5 to 317.5, and its depth of 90 down from 1000 gives 910 to
            // 1000. The bounds are a hundredth wider to allow for rounding in the file.
            if (e.strKind == "LINE" && std::min(e.x1, e.x2) >= 282.49 && std::max(e.x1, e.x2) <= 317.51 &&
                std::min(e.y1, e.y2) >= 909.99 && std::max(e.y1, e.y2) <= 1000.01)
                ++nLines;
            bMark = bMark || e.strText == "SB1";
        }
        EXPECT_EQ(nLines, c.nLines) << "four edges and both diagonals";
        EXPECT_EQ(bMark, c.nLines > 0);
    }
    // The arrays are emptied first, so the document holds no pointers to the two objects deleted
    // next. This test frees them itself, before teardown destroys the document.
    m_pDoc->pGetBraceAr()->RemoveAll();
    m_pDoc->pGetTrussAr()->RemoveAll();
    delete pBrace;
    delete pTruss;
    vSetForcedDoc(nullptr);
}

TEST_F(SectionViewDxfTest, AModelViewPortShowsTheCutBesideItsAreaAndShrinksToMakeRoomForIt)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    vSetForcedDoc(m_pDoc);
    CKapView* pView = pGetActiveKapView();
    ASSERT_NE(pView, nullptr);
    CRShowMode showMode;
    // The model area around the wall; its vertical centre line crosses the
    // wall's bearing layer at 520 to 620 from the line's start.
    CRModelViewPort viewPort(CGRect(10000.0, 11000.0, 11000.0, 10000.0), CGRect(0.0, 500.0, 1000.0, -500.0), &showMode, 1);
    viewPort.vSetScale(1.0);
    viewPort.m_bVerticalSection = 1;
    // Measures the section first and then lowers the scale if area and section do not fit the
    // frame, so the extents checked below are filled in by this call.
    viewPort.vFitScaleToSections();
    EXPECT_NEAR(viewPort.m_rcVerticalExtent.left, 520.0, 0.01);
    EXPECT_NEAR(viewPort.m_rcVerticalExtent.right, 620.0, 0.01);
    EXPECT_NEAR(viewPort.m_rcVerticalExtent.top, 2400.0, 0.01);
    EXPECT_NEAR(viewPort.m_rcVerticalExtent.bottom, 0.0, 0.01);
    // 1000 + 2 * 2400 + 1200 across, 1000 + 1200 up: the width decides.
    EXPECT_NEAR(viewPort.dGetScale(), 1000.0 / 7000.0, 1e-9);
    const double dFitted = viewPort.dGetScale();
    viewPort.vFitScaleToSections();
    EXPECT_DOUBLE_EQ(viewPort.dGetScale(), dFitted) << "with room to spare the scale stays";

    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    {
        CRDrawContext context(&mem, pView, CRDrawContext::OUTPUT_SCREEN);
        viewPort.vDrawSections(&context);
    }
    // Asserted rather than expected, because the first point is used further down and must exist.
    ASSERT_GT(viewPort.m_aMeasurePnts.GetSize(), 0);
    // The profile turned to the left of the area, 300 away: height 0 at
    // model x -300, the bearing layer's faces at model y 20 and 120; on the
    // sheet about the frame's centre at the fitted scale.
    auto bHasPoint = [&](double x, double y) {
        const CGPoint ptSheet(10500.0 + (x - 500.0) * dFitted, 10500.0 + y * dFitted, 0.0);
        for (INT_PTR i = 0; i < viewPort.m_aMeasurePnts.GetSize(); ++i)
            if (std::fabs(viewPort.m_aMeasurePnts[i].x - ptSheet.x) < 0.01 &&
                std::fabs(viewPort.m_aMeasurePnts[i].y - ptSheet.y) < 0.01)
                return true;
        return false;
    };
    EXPECT_TRUE(bHasPoint(-300.0, 20.0));
    EXPECT_TRUE(bHasPoint(-2700.0, 120.0)) << "the wall's top, 2400 further out";
    for (INT_PTR i = 0; i < viewPort.m_aMeasurePnts.GetSize(); ++i)
        EXPECT_LT(viewPort.m_aMeasurePnts[i].x, 10500.0 - 800.0 * dFitted + 0.01) << "nothing lies over the area";
    // The points are rebuilt, never piled up, by the next drawing.
    const INT_PTR nPoints = viewPort.m_aMeasurePnts.GetSize();
    {
        CRDrawContext context(&mem, pView, CRDrawContext::OUTPUT_SCREEN);
        viewPort.vDrawSections(&context);
    }
    EXPECT_EQ(viewPort.m_aMeasurePnts.GetSize(), nPoints);
    // The id is the test's to delete. Asking for it takes a reference to the viewport's point, and
    // that is given back before the viewport goes.
    std::unique_ptr<CRID> pId(viewPort.pGetID(viewPort.m_aMeasurePnts[0]));
    EXPECT_NE(pId, nullptr) << "a sheet dimension line can hold on to a profile point";
    if (pId != nullptr)
        viewPort.vRemoveRef(pId.get());
    vSetForcedDoc(nullptr);
}

TEST_F(SectionViewDxfTest, ACassetteProfileWritesItsTextsWhereItsLinesGoAtItsScale)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    vSetForcedDoc(m_pDoc);
    const std::filesystem::path path = DrivePath("c/job/profile.dxf");
    std::filesystem::create_directories(path.parent_path());
    CRShowMode showMode;
    CRModelViewPort viewPort(CGRect(10000.0, 11000.0, 11000.0, 10000.0), CGRect(0.0, 500.0, 1000.0, -500.0), &showMode, 1);
    // A scale other than 1, so that a text whose height ignored the scale would be found out.
    viewPort.vSetScale(2.0);
    viewPort.m_bHorizontalPass = 1;
    // As the measuring pass left it: the profile 2000 high.
    viewPort.m_rcHorizontalExtent = CGRect(0.0, 2000.0, 1000.0, 0.0);
    CRViewTransform transform;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const CRRoofSection line(CGPoint(500, -500), CGPoint(500, 500));
    const CGPoint p(200.0, 1000.0, 0.0);
    const struct
    {
        const char* pszName;
        BYTE bProfile, bMeasuring;
        // The same text is drawn three times and only the two modes change. It reaches the file in
        // profile mode alone, and not while that profile is only being measured.
        bool bWritten;
    } aCases[] = {
        {"a cassette profile", 1, 0, true},
        {"a model viewport's own section", 0, 0, false},
        {"the profile's measuring pass", 1, 1, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        viewPort.m_bProfileMode = c.bProfile;
        viewPort.m_bMeasuring = c.bMeasuring;
        ASSERT_TRUE(bDXFOpen("c:\\job\\profile.dxf", 1));
        {
            CRDrawContext context(&dc, &transform, &showMode, CRDrawContext::OUTPUT_DXF);
            // A clip rectangle without practical bounds, with clipping off as well, so that a
            // missing text can only be due to the mode.
            context.vSetClipRect(CGRect(-1e300, 1e300, 1e300, -1e300));
            context.vSetClipping(false);
            // The reference text goes through a section without a viewport and is written in each
            // case. It shows that the file itself works when the other text is missing, and gives
            // the height to compare with.
            CRSectionView(line, &context, &dc).vText("plain", 3.0, p);
            CRSectionView(line, &context, &dc, &viewPort).vText("T1", 3.0, p);
        }
        vDXFClose();
        const std::vector<SEntity> a = aReadEntities(path);
        const auto plain = std::find_if(a.begin(), a.end(), [](const SEntity& e) { return e.strText == "plain"; });
        const auto text = std::find_if(a.begin(), a.end(), [](const SEntity& e) { return e.strText == "T1"; });
        ASSERT_NE(plain, a.end());
        // Asserted so that the iterator is never used when the text was not found. The cases that
        // write nothing end here.
        ASSERT_EQ(text != a.end(), c.bWritten);
        if (!c.bWritten)
            continue;
        const CGPoint ptSheet = viewPort.ptSectionToSheet(p);
        EXPECT_NEAR(text->x1, ptSheet.x, 0.01);
        EXPECT_NEAR(text->y1, ptSheet.y, 0.01);
        EXPECT_NEAR(text->dHeight, 2.0 * plain->dHeight, 1e-6) << "grown with the viewport's scale";
    }
    vSetForcedDoc(nullptr);
}

TEST_F(SectionViewDxfTest, ATrussAlongTheLineIsNamedBesideItLargerInACassetteProfile)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    vSetForcedDoc(m_pDoc);
    const std::filesystem::path path = DrivePath("c/job/elevation.dxf");
    std::filesystem::create_directories(path.parent_path());
    CRTruss truss;
    truss.m_Pnt[0] = CGPoint(500, -400);
    truss.m_Pnt[1] = CGPoint(500, 400);
    truss.m_dWidth = 45.0;
    truss.m_nPlies = 1;
    truss.m_dMarkHeight = 3.0;
    truss.m_strDesignName = "T7";
    auto* pChord = new CRChord;
    pChord->m_strDesignLine = "45,4,0,0,0,100,800,100,800,0,0,4";
    // The chord's shape comes from its design line, so reading that must succeed before the chord
    // can be drawn.
    ASSERT_TRUE(pChord->bParseLine(0));
    truss.m_aChords.Add(pChord);
    CRShowMode showMode;
    CRModelViewPort viewPort(CGRect(10000.0, 11000.0, 11000.0, 10000.0), CGRect(0.0, 500.0, 1000.0, -500.0), &showMode, 1);
    viewPort.vSetScale(1.0);
    viewPort.m_bHorizontalPass = 1;
    viewPort.m_rcHorizontalExtent = CGRect(0.0, 2000.0, 1000.0, 0.0);
    viewPort.m_bProfileMode = 1;
    CRViewTransform transform;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const CRRoofSection line(CGPoint(500, -500), CGPoint(500, 500));
    struct SDrawn
    {
        double dMinX = 1e9, dMaxX = -1e9, dMaxY = -1e9;
        std::vector<SEntity> aTexts;
    };
    // Draws the truss into a new file, with or without a viewport, and gathers the extents of its
    // lines and its name texts. The same truss and line serve both calls, so differences come from
    // the viewport alone.
    auto drawn = [&](CRModelViewPort* pViewPort) {
        // Expected, not asserted: an assertion returns from the function without a value, which a
        // lambda with a result cannot do.
        EXPECT_TRUE(bDXFOpen("c:\\job\\elevation.dxf", 1));
        {
            CRDrawContext context(&dc, &transform, &showMode, CRDrawContext::OUTPUT_DXF);
            context.vSetClipRect(CGRect(-1e300, 1e300, 1e300, -1e300));
            context.vSetClipping(false);
            CRSectionView section(line, &context, &dc, pViewPort);
            truss.vDrawInSection(section);
        }
        vDXFClose();
        SDrawn d;
        for (const SEntity& e : aReadEntities(path))
        {
            if (e.strText == "T7")
                d.aTexts.push_back(e);
            else if (e.strKind == "LINE")
            {
                d.dMinX = std::min({d.dMinX, e.x1, e.x2});
                d.dMaxX = std::max({d.dMaxX, e.x1, e.x2});
                d.dMaxY = std::max({d.dMaxY, e.y1, e.y2});
            }
        }
        return d;
    };
    // In the section drawing: over the member's start, at its top.
    const SDrawn plain = drawn(nullptr);
    ASSERT_EQ(plain.aTexts.size(), 1u);
    // With no line found the smallest x would still be above the largest, so this also catches an
    // empty drawing.
    ASSERT_LT(plain.dMinX, plain.dMaxX);
    EXPECT_NEAR(plain.dMaxX - plain.dMinX, 800.0, 0.01);
    EXPECT_NEAR(plain.aTexts[0].x1, plain.dMinX, 0.01);
    EXPECT_NEAR(plain.aTexts[0].y1, plain.dMaxY, 0.01);
    // In a cassette profile: 100 beyond its far end, twice as high.
    const SDrawn profile = drawn(&viewPort);
    ASSERT_EQ(profile.aTexts.size(), 1u);
    // The place is worked out in section coordinates from the first drawing and then taken to the
    // sheet by the viewport's own mapping. The name therefore has to land where the viewport puts
    // the truss's lines.
    const CGPoint ptSheet = viewPort.ptSectionToSheet(CGPoint(plain.dMaxX + 100.0, plain.dMaxY, 0.0));
    EXPECT_NEAR(profile.aTexts[0].x1, ptSheet.x, 0.01);
    EXPECT_NEAR(profile.aTexts[0].y1, ptSheet.y, 0.01);
    // The viewport's scale is 1 here, so the doubled height comes from the profile mode and not
    // from scaling.
    EXPECT_NEAR(profile.aTexts[0].dHeight, 2.0 * plain.aTexts[0].dHeight, 1e-6);
    vSetForcedDoc(nullptr);
}

TEST_F(SectionViewDxfTest, OnlyAModelViewportsSectionCutsTheTrussesAndTheDeckingCrossingTheLine)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    vSetForcedDoc(m_pDoc);
    const std::filesystem::path path = DrivePath("c/job/crossing.dxf");
    std::filesystem::create_directories(path.parent_path());
    // A truss across the section line, 100 deep.
    auto* pTruss = new CRTruss;
    pTruss->m_Pnt[0] = CGPoint(0, 200);
    pTruss->m_Pnt[1] = CGPoint(1000, 200);
    pTruss->m_dWidth = 45.0;
    pTruss->m_nPlies = 1;
    auto* pChord = new CRChord;
    pChord->m_strDesignLine = "45,4,0,0,0,100,1000,100,1000,0,0,4";
    ASSERT_TRUE(pChord->bParseLine(0));
    pTruss->m_aChords.Add(pChord);
    m_pDoc->pGetTrussAr()->Add(pTruss);
    // A decking sheet across the line too.
    m_pDoc->pGetDefaultDeckingComponent()->m_dWidth = 1000.0;
    m_pDoc->pGetDefaultDeckingComponent()->m_dLength = 600.0;
    auto* pSheet = new CRDeckingComponent(CGPoint(0.0, -200.0, 0.0), 0.0);
    m_pDoc->vAddDeckingComponent(pSheet);
    CRShowMode showMode;
    CRModelViewPort viewPort(CGRect(10000.0, 11000.0, 11000.0, 10000.0), CGRect(0.0, 500.0, 1000.0, -500.0), &showMode, 1);
    viewPort.vSetScale(1.0);
    viewPort.m_bHorizontalPass = 1;
    viewPort.m_rcHorizontalExtent = CGRect(0.0, 2000.0, 1000.0, 0.0);
    CRViewTransform transform;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CRRoofSection line(CGPoint(500, -500), CGPoint(500, 500));
    // The two cases differ in the profile flag alone; line, document and viewport stay the same.
    const struct
    {
        const char* pszName;
        BYTE bProfile;
        bool bCut;
    } aCases[] = {{"a model viewport's own section", 0, true}, {"a cassette profile", 1, false}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        viewPort.m_bProfileMode = c.bProfile;
        ASSERT_TRUE(bDXFOpen("c:\\job\\crossing.dxf", 1));
        {
            CRDrawContext context(&dc, &transform, &showMode, CRDrawContext::OUTPUT_DXF);
            context.vSetClipRect(CGRect(-1e300, 1e300, 1e300, -1e300));
            context.vSetClipping(false);
            // The list of members is empty, so what is cut here comes from the document's own
            // trusses and decking and not from members chosen for the view.
            line.vDrawInViewPort(m_pDoc, CObArray(), &context, &viewPort);
        }
        vDXFClose();
        int nCutLines = 0, nDeckingLines = 0;
        for (const SEntity& e : aReadEntities(path))
        {
            nCutLines += e.strKind == "LINE" && e.strLayer == "CrossSection" ? 1 : 0;
            nDeckingLines += e.strKind == "LINE" && e.strLayer == "Decking" ? 1 : 0;
        }
        // How many lines a cut truss takes is left open; only whether it is cut at all is checked.
        // The decking has a fixed count of four.
        EXPECT_EQ(nCutLines > 0, c.bCut) << nCutLines;
        EXPECT_EQ(nDeckingLines, c.bCut ? 4 : 0) << "the sheet's cut is its four edges";
    }
    m_pDoc->pGetTrussAr()->RemoveAll();
    delete pTruss;
    // The truss was taken out and deleted by hand; the sheets are deleted together with their
    // array's entries.
    CKapDoc::vDeleteAll(*m_pDoc->pGetDeckingComponentAr());
    vSetForcedDoc(nullptr);
}

TEST_F(SectionViewDxfTest, TheCassettesOwnBracesDrawForAMemberOfTheCut)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    vSetForcedDoc(m_pDoc);
    CKapView* pView = pGetActiveKapView();
    ASSERT_NE(pView, nullptr);
    CRTruss member;
    member.m_Pnt[0] = CGPoint(0, 0);
    member.m_Pnt[1] = CGPoint(1000, 0);
    member.m_dWidth = 45.0;
    member.m_nPlies = 1;
    // Strongback bridging across the member that no project list holds.
    CRBrace brace;
    brace.m_nType = BRACE_STRONGBACK;
    brace.m_ptStart = CGPoint(400, -200, 1000);
    brace.m_ptEnd = CGPoint(400, 200, 1000);
    brace.m_dWidth = 35.0;
    brace.m_dDepth = 90.0;
    CRCassette cassette;
    cassette.m_arBraces.Add(&brace);
    CRShowMode showMode;
    CRModelViewPort viewPort(CGRect(10000.0, 11000.0, 11000.0, 10000.0), CGRect(0.0, 500.0, 1000.0, -500.0), &showMode, 1);
    viewPort.m_bHorizontalPass = 1;
    // While measuring, drawing only widens the viewport's extent. The result can then be read from
    // that rectangle without writing a file.
    viewPort.m_bMeasuring = 1;
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    const struct
    {
        const char* pszName;
        short nFamily;
        bool bDrawn;
    } aCases[] = {
        {"a truss", 0, true},
        // Metal-web joists carry no bridging symbol, in a cassette too.
        {"a metal-web joist", 8, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        member.m_Type.m_nFamily = c.nFamily;
        // Puts the extent back to its empty state, in which left is DBL_MAX. Without this the box
        // of the first case would still be there in the second and hide that nothing was drawn.
        viewPort.vResetSectionExtents();
        CRDrawContext context(&mem, pView, CRDrawContext::OUTPUT_SCREEN);
        CRSectionView section(CRRoofSection(CGPoint(500, -500), CGPoint(500, 500)), &context, &mem, &viewPort);
        section.vDrawCassetteBraces(cassette, &member);
        const CGRect& rc = viewPort.m_rcHorizontalExtent;
        if (!c.bDrawn)
        {
            EXPECT_EQ(rc.left, DBL_MAX);
            continue;
        }
        // 300 along the line, less and plus half of 35, and from the brace's height of 1000 down
        // by its depth of 90.
        EXPECT_NEAR(rc.left, 282.5, 1e-9);
        EXPECT_NEAR(rc.right, 317.5, 1e-9);
        EXPECT_NEAR(rc.top, 1000.0, 1e-9);
        EXPECT_NEAR(rc.bottom, 910.0, 1e-9);
    }
    // The brace is a local variable, so the cassette gives up its pointer before either of them is
    // destroyed.
    cassette.m_arBraces.RemoveAll();
    vSetForcedDoc(nullptr);
}

TEST_F(SectionViewDxfTest, WithoutAProgramTheExportLeavesTheFileInTheTemporaryFolder)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    vSetForcedDoc(m_pDoc);
    const std::filesystem::path folder = DrivePath("c/sectiontmp");
    std::filesystem::create_directories(folder);
    {
        // The host's variable as the program reads it, put back afterwards.
        CKvScopedEnv tmp("TMP", "c:\\sectiontmp");
        CRRoofSection line(CGPoint(500, -500), CGPoint(500, 500));
        line.m_strMark = "B";
        line.vExportSection(CObArray());
    }
    int nFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        const std::string strName = entry.path().filename().string();
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a leading Section.
        EXPECT_EQ(strName.rfind("Section", 0), 0u) << strName;
        EXPECT_EQ(strName.substr(strName.size() - 4), ".dxf") << strName;
        ++nFiles;
    }
    EXPECT_EQ(nFiles, 1);
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    vSetForcedDoc(nullptr);
}

// A truss along the section line shows its elevation the way it faces: one
// running against the line is drawn mirrored, one whose angle differs from
// the line's only by a turn is not.
TEST_F(SectionViewDxfTest, ATrussAlongTheLineIsMirroredOnlyWhenItRunsAgainstIt)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    vSetForcedDoc(m_pDoc);
    const std::filesystem::path path = DrivePath("c/job/mirror.dxf");
    std::filesystem::create_directories(path.parent_path());
    CRShowMode showMode;
    CRViewTransform transform;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const CRRoofSection line(CGPoint(0, 0), CGPoint(1000, 0));
    struct Case
    {
        const char* pszName;
        CGPoint ptStart, ptEnd;
        bool bMirrored;
    };
    // The last truss falls by 0.03 over 800, about 0.002 degrees below the line's direction. Taken
    // as a positive angle that is almost 360, so a plain comparison with 0 would see a large
    // difference and mirror it wrongly.
    const Case aCases[] = {
        {"the line's way", CGPoint(100, 0), CGPoint(900, 0), false},
        {"against the line", CGPoint(900, 0), CGPoint(100, 0), true},
        {"a hair below a full turn", CGPoint(100, 0), CGPoint(900, -0.03), false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CRTruss truss;
        truss.m_Pnt[0] = c.ptStart;
        truss.m_Pnt[1] = c.ptEnd;
        truss.m_dWidth = 45.0;
        truss.m_nPlies = 1;
        truss.m_dMarkHeight = 3.0;
        truss.m_strDesignName = "T7";
        // High at the design origin, low 800 along the truss.
        auto* pChord = new CRChord;
        pChord->m_strDesignLine = "45,3,0,0,800,0,0,300,0,4";
        ASSERT_TRUE(pChord->bParseLine(0));
        truss.m_aChords.Add(pChord);
        EXPECT_TRUE(bDXFOpen("c:\\job\\mirror.dxf", 1));
        {
            CRDrawContext context(&dc, &transform, &showMode, CRDrawContext::OUTPUT_DXF);
            context.vSetClipRect(CGRect(-1e300, 1e300, 1e300, -1e300));
            context.vSetClipping(false);
            CRSectionView section(line, &context, &dc, nullptr);
            truss.vDrawInSection(section);
        }
        vDXFClose();
        // Besides the extents, the highest end point and its x are kept. On equal heights the
        // first one found stays.
        double dMinX = 1e9, dMaxX = -1e9, dTopX = 0.0, dTopY = -1e9;
        for (const SEntity& e : aReadEntities(path)) {
            // Texts are left out because their second point may still be 0, which would pull the
            // smallest x down to 0.
            if (e.strKind != "LINE")
                continue;
            dMinX = std::min({dMinX, e.x1, e.x2});
            dMaxX = std::max({dMaxX, e.x1, e.x2});
            for (const auto& [x, y] : {std::pair {e.x1, e.y1}, std::pair {e.x2, e.y2}})
                if (y > dTopY) {
                    dTopY = y;
                    dTopX = x;
                }
        }
        ASSERT_NEAR(dMaxX - dMinX, 800.0, 0.05);
        // Unmirrored the member runs on from its high end along the line.
        EXPECT_NEAR(dTopX, c.bMirrored ? dMaxX : dMinX, 0.05);
    }
    vSetForcedDoc(nullptr);
}

// A metal-web joist's profile is named by its mark with its plies; the
// suffix of its design name shows only with show flag 52.
TEST_F(SectionViewDxfTest, AJoistProfileNamesItsMarkAndTheSuffixOnlyWhenShown)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    vSetForcedDoc(m_pDoc);
    const std::filesystem::path path = DrivePath("c/job/profile.dxf");
    std::filesystem::create_directories(path.parent_path());
    CRTruss truss;
    truss.m_Pnt[0] = CGPoint(0, 500);
    truss.m_Pnt[1] = CGPoint(4000, 500);
    truss.m_dWidth = 45.0;
    truss.m_nPlies = 2;
    truss.m_dMarkHeight = 3.0;
    truss.m_Type = CRTrussType(8, 0);
    truss.m_strMark = "J1";
    truss.m_strDesignName = "J1-B";
    // The design file is put where the truss will look for it, with the program's path turned into
    // the host's. The truss must have its type and names before it is asked for that path.
    const std::filesystem::path design = KvToHostPath(truss.GetDesignFileName(m_pDoc));
    std::filesystem::create_directories(design.parent_path());
    // The stream is a temporary and closes at the end of this statement, so the whole file is on
    // disk before the drawing reads it.
    std::ofstream(design, std::ios::binary) << "[Geo_ZOL]\r\nPoly_no=1\r\nPoly_1=45,4,0,0,4000,0,4000,300,0,300,0,4\r\n";
    CRViewTransform transform;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const CObArray aNoBraces;
    // The design file's raw polygons are read too, as the trace shows.
    CRTraceSettings trace;
    trace.m_nUnit = CRTraceSettings::UNIT_FILE;
    // The trace keeps hold of a local object, so it has to be detached again before this test
    // ends. Buffering collects the messages for the check after the loop.
    vAttachTraceFrame(AfxGetMainWnd(), &trace);
    vSetTraceBuffering(true);
    // The 2x in front comes from the two plies. The design name J1-B adds its suffix to the mark
    // only when the flag is set.
    for (const auto& [bSuffix, pszText] : {std::pair {false, "2xJ1"}, std::pair {true, "2xJ1-B"}}) {
        SCOPED_TRACE(pszText);
        CRShowMode showMode;
        showMode.vSetFlag(52, bSuffix ? 1 : 0);
        EXPECT_TRUE(bDXFOpen("c:\\job\\profile.dxf", 1));
        // Passed by reference and moved on by the drawing, so each case begins with a new one. The
        // profile takes 300, which brings y from -1000 to -1300.
        CGPoint ptStart(1000, -1000, 0);
        {
            CRDrawContext context(&dc, &transform, &showMode, CRDrawContext::OUTPUT_DXF);
            context.vSetClipRect(CGRect(-1e300, 1e300, 1e300, -1e300));
            context.vSetClipping(false);
            truss.vDrawJoistProfile(&dc, &context, ptStart, aNoBraces);
        }
        vDXFClose();
        EXPECT_NEAR(ptStart.y, -1300.0, 1e-9) << "the next profile goes below this one";
        std::vector<std::string> aTexts;
        for (const SEntity& e : aReadEntities(path))
            if (!e.strText.empty())
                aTexts.push_back(e.strText);
        // The whole list is compared, so a second text would fail the check just as a wrong one
        // would.
        EXPECT_EQ(aTexts, std::vector<std::string> {pszText});
    }
    const CStringArray& aTrace = rGetTraceBuffer();
    // The size is tested first, so the two entries are only read when they exist.
    EXPECT_TRUE(aTrace.GetSize() > 1 && aTrace[0] == "CRTruss::nGetGeom\n" && aTrace[1] == "CRTruss::nGetGeom,exit\n");
    // Tracing is global: it is switched off, emptied and detached here so that later tests neither
    // see these messages nor use the settings object that ends with this test.
    vSetTraceBuffering(false);
    rGetTraceBuffer().RemoveAll();
    vAttachTraceFrame(nullptr, nullptr);
    vSetForcedDoc(nullptr);
}

// A joist's profile shows, while bracing is shown, a box with its cross where
// a brace crosses the joist; a plywood brace never shows there.
TEST_F(SectionViewDxfTest, AJoistProfileShowsTheBracesCrossingItButNoPlywood)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    vSetForcedDoc(m_pDoc);
    const std::filesystem::path path = DrivePath("c/job/profile-braces.dxf");
    std::filesystem::create_directories(path.parent_path());
    CRTruss truss;
    truss.m_Pnt[0] = CGPoint(0, 500);
    truss.m_Pnt[1] = CGPoint(4000, 500);
    truss.m_dWidth = 45.0;
    truss.m_nPlies = 1;
    truss.m_dMarkHeight = 3.0;
    truss.m_Type = CRTrussType(8, 0);
    truss.m_strMark = truss.m_strDesignName = "J2";
    const std::filesystem::path design = KvToHostPath(truss.GetDesignFileName(m_pDoc));
    std::filesystem::create_directories(design.parent_path());
    std::ofstream(design, std::ios::binary) << "[Geo_ZOL]\r\nPoly_no=1\r\nPoly_1=45,4,0,0,4000,0,4000,300,0,300,0,4\r\n";
    CRViewTransform transform;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    struct Case
    {
        const char* pszName;
        int nType;
        bool bBracingShown, bBox;
    };
    const Case aCases[] = {
        {"a brace across the joist", BRACE_CEILING, true, true},
        {"bracing not shown", BRACE_CEILING, false, false},
        {"a plywood brace", BRACE_PLYWOOD_CEILING, true, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Runs along y at x 2000 and passes the joist, which lies at y 500, halfway along its own
        // length.
        CRBrace brace(c.nType, CGPoint(2000, 0, 0), CGPoint(2000, 1000, 0));
        brace.m_dWidth = 45.0;
        brace.m_dDepth = 95.0;
        CObArray aBraces;
        aBraces.Add(&brace);
        CRShowMode showMode;
        // Flag 38 turns bracing on or off. The second case keeps the brace of the first and
        // changes only this flag.
        showMode.vSetFlag(38, c.bBracingShown ? 1 : 0);
        EXPECT_TRUE(bDXFOpen("c:\\job\\profile-braces.dxf", 1));
        CGPoint ptStart(1000, -1000, 0);
        {
            CRDrawContext context(&dc, &transform, &showMode, CRDrawContext::OUTPUT_DXF);
            context.vSetClipRect(CGRect(-1e300, 1e300, 1e300, -1e300));
            context.vSetClipping(false);
            truss.vDrawJoistProfile(&dc, &context, ptStart, aBraces);
        }
        vDXFClose();
        // The cross: from the box's top left down to its bottom right, 2000
        // along the joist and at the brace's height.
        bool bCross = false;
        for (const SEntity& e : aReadEntities(path))
            bCross = bCross || (e.strKind == "LINE" && std::abs(e.x1 - 2977.5) < 0.01 && std::abs(e.y1 + 1000.0) < 0.01 &&
                                std::abs(e.x2 - 3022.5) < 0.01 && std::abs(e.y2 + 1095.0) < 0.01);
        EXPECT_EQ(bCross, c.bBox);
    }
    vSetForcedDoc(nullptr);
}
} // namespace kv_roofsectiontest
