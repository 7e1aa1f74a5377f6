// The plan drawing of framed members: which passes, modes and display flags
// draw what, the colours of the design state, the fill decision, the DXF
// layers, the member symbols, bracing, ladders, the ladder side, the mark,
// the supports, the design joints and the strongbacks.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/RPointBuffer.h"
#include "drawing/RShowMode.h"
#include "loads/RSupportRecord.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/ui/AfxDC.h"
#include "project/AppFlags.h"
#include "project/SettingsResolver.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "truss/TrussDraw.h"
#include "truss/TrussPair.h"
#include "trussdata/RChord.h"
#include "trussdata/RFormats.h"
#include "trussedit/RPlate.h"
#include "view3d/RColorTable.h"
#include "view3d/RRenderer.h"
#include "view3d/tests/GLRecorder.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// What reached the device in one pass: lines, polygons and texts in device units.
struct Record
{
    struct Line
    {
        POINT a, b;
    };
    // Zero means that nothing reached the device. Fonts, pens and brushes are left out, as they
    // only go along with the figures counted here.
    size_t nCount() const { return aLines.size() + aPolygons.size() + aTexts.size(); }
    std::vector<Line> aLines;
    std::vector<std::vector<POINT>> aPolygons;
    std::vector<std::pair<POINT, CString>> aTexts;
    // The font each text was written in.
    std::vector<LOGFONT> aTextFonts;
    // The pen of each line and polygon and the brush of each polygon, in order.
    std::vector<COLORREF> aLinePens, aPolygonPens, aPolygonBrushes;
};

// Notes each call before passing it on to CRDC, so the drawing goes its usual way. Pen, brush and
// font are read from the device at the moment of the call, which shows what was really selected
// and not what the caller meant to select.
class CRecordingDC : public CRDC
{
public:
    // The record is held by reference and must live at least as long as this device.
    CRecordingDC(CDC* pDC, Record& record) : CRDC(pDC), m_record(record) {}
    CPoint MoveTo(int x, int y) override
    {
        // LineTo is given only the end of a line, so its start has to be remembered here and after
        // each line.
        m_ptAt = {x, y};
        return CRDC::MoveTo(x, y);
    }
    int LineTo(int x, int y) override
    {
        // One pen is added for each line, so aLinePens[i] belongs to aLines[i]. Polygons and texts
        // are kept in step with their lists in the same way.
        m_record.aLinePens.push_back(crPen());
        m_record.aLines.push_back({m_ptAt, {x, y}});
        m_ptAt = {x, y};
        return CRDC::LineTo(x, y);
    }
    int Polygon(const POINT* p, int n) override
    {
        m_record.aPolygonPens.push_back(crPen());
        // Zeroed first, so without a selected brush the recorded colour is 0, which is black.
        LOGBRUSH brush {};
        if (CBrush* pBrush = m_pDC->GetCurrentBrush())
            pBrush->GetObject(sizeof(brush), &brush);
        m_record.aPolygonBrushes.push_back(brush.lbColor);
        // The points are copied, because the caller's array need not outlive the call.
        m_record.aPolygons.emplace_back(p, p + n);
        return CRDC::Polygon(p, n);
    }
    int TextOut(int x, int y, const CString& str) override
    {
        m_record.aTexts.push_back({{x, y}, str});
        LOGFONT lf {};
        if (CFont* pFont = m_pDC->GetCurrentFont())
            pFont->GetLogFont(&lf);
        m_record.aTextFonts.push_back(lf);
        return CRDC::TextOut(x, y, str);
    }

private:
    COLORREF crPen() const
    {
        // As with the brush, a device without a pen gives black.
        LOGPEN pen {};
        if (CPen* pPen = m_pDC->GetCurrentPen())
            pPen->GetObject(sizeof(pen), &pen);
        return pen.lopnColor;
    }
    Record& m_record;
    POINT m_ptAt {0, 0};
};

// The length is taken between whole device units, so most checks on it allow a unit or so for
// rounding.
double dLength(const Record::Line& l) { return std::hypot(l.b.x - l.a.x, l.b.y - l.a.y); }

// A document with one view at scale 1 and a truss T12 of 4000 along the x axis. The tests set
// display flags, call Draw for one mode and pass, and look at two results: what the recording
// device received and which snap records went into the view's point buffer.
class TrussDrawTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        m_doc.SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
        vSetForcedDoc(&m_doc);
        // An MFC document deletes itself when its last view is removed. This one is a member of
        // the fixture and TearDown removes its view, so that has to be switched off.
        m_doc.m_bAutoDelete = FALSE;
        m_doc.AddView(&m_view);
        ASSERT_TRUE(m_mem.CreateCompatibleDC(nullptr));
        // One device unit per world unit keeps the expected lengths plain.
        m_view.transform.dScaleX = 1.0;
        m_view.transform.dScaleY = 1.0;
        // All display flags are cleared, so each test shows just what it switches on itself.
        for (int n = 0; n < CRShowMode::nFlagCount; ++n)
            m_view.showMode.vSetFlag(n, 0);
        // Flag 6 is the one that shows trusses. It stays on, as most tests draw m_truss.
        m_view.showMode.vSetFlag(6, 1);
        m_truss.m_strMark = m_truss.m_strDesignName = "T12";
        vPlace(m_truss, CGPoint(0, 0), CGPoint(4000, 0));
    }
    void TearDown() override
    {
        m_doc.RemoveView(&m_view);
        // The project's list holds pointers to trusses of the fixture and of the tests. It is
        // emptied so that the document does not keep them when it goes.
        m_doc.pGetTrussAr()->RemoveAll();
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    // A gable ladder 4000 long and 600 wide of 45 timber, noggins 600 apart.
    static void vPlaceGableLadder(CRTruss& ladder)
    {
        ladder.m_Type = CRTrussType(6, 0);
        vPlace(ladder, CGPoint(0, 0), CGPoint(4000, 0));
        ladder.m_dSpacing = 600.0;
        ladder.m_dNoggingCentres = 600.0;
        ladder.m_nLadderTimberWidth = 45;
    }
    // Clears the outline's valid mark, so that the plan outline is worked out again from the new
    // ends. A test that changes type, plies, rotation or the like by hand has to do the same, or
    // the old outline may be drawn.
    static void vPlace(CRTruss& truss, const CGPoint& a, const CGPoint& b, double dWidth = 45.0, short nPlies = 1)
    {
        truss.m_Pnt[0] = a;
        truss.m_Pnt[1] = b;
        truss.m_dWidth = dWidth;
        truss.m_nPlies = nPlies;
        truss.m_bPlanOutlineValid = 0;
    }
    // Draws the truss in one pass onto a fresh recording device.
    Record& Draw(CRTruss& truss, int nMode, int nPass)
    {
        // The record returned is m_last itself, so the next Draw overwrites it through any
        // reference still held. A test that compares two passes keeps a copy or just the counts.
        m_last = Record();
        // Emptied so that nSnapsOfType counts only the snap records of the pass drawn last.
        m_view.pointBuffer.vReset();
        CRDrawContext context(new CRecordingDC(&m_mem, m_last), &m_view, CRDrawContext::OUTPUT_SCREEN);
        // Far larger than any member used here, so that nothing is lost by clipping.
        context.vSetClipRect(CGRect(-1e6, 1e6, 1e6, -1e6));
        truss.vDraw(&m_mem, &context, nMode, nPass);
        return m_last;
    }
    // Counts the records of one draw type in the view's point buffer. The types are how the tests
    // tell marks, supports, joints and the others apart.
    int nSnapsOfType(short nType) const
    {
        int n = 0;
        for (int i = 0; i < m_view.pointBuffer.nGetCount(); ++i)
            if (m_view.pointBuffer.pGetRecord(i)->m_nDrawType == nType)
                ++n;
        return n;
    }
    // The member in the project with a ladder 800 wide of its own 45 timber.
    void vAddOwnLadder(short nRafters, bool bNoggings)
    {
        m_doc.pGetTrussAr()->Add(&m_truss);
        m_truss.m_bLadderMatch = 0;
        m_truss.m_nLadderTimberWidth = 45;
        m_truss.m_dSpacing = 800.0;
        m_truss.m_nLadderRafters = nRafters;
        m_truss.m_bCreateNogging = bNoggings ? 1 : 0;
    }
    void vDesignFile(const std::string& strText)
    {
        // The name is fixed to T12, the mark SetUp gives to m_truss. The state is read at once, so
        // the truss is at the file's State plus one when this returns.
        WriteHostFile(DrivePath("d/jobs/house/T12.zqi"), strText);
        m_truss.vReadDesignState(&m_doc);
    }
    // Makes a standing rectangle from x0 to x1, 100 high and y off to the side. Only the site cut
    // outline is filled, the design outline stays empty. The tests put the chord into a truss and
    // finish with vDeleteParts.
    static CRChord* pChord(int nKind, double x0, double x1, double y = 0.0)
    {
        auto* pChord = new CRChord;
        pChord->m_nMemberKind = nKind;
        for (const CGPoint& p : {CGPoint(x0, y, 0), CGPoint(x1, y, 0), CGPoint(x1, y, 100), CGPoint(x0, y, 100)})
            pChord->m_SiteCutOutline.m_aPnts.Add(p);
        return pChord;
    }

    CKapDoc m_doc;
    CKapView m_view;
    CDC m_mem;
    CRTruss m_truss;
    Record m_last;
    // For contexts that are only asked for colours or the fill decision, so that they do not write
    // into m_last.
    Record m_scratch;
};
} // namespace

TEST_F(TrussDrawTest, WallPanelsFollowTheirOwnFlagEveryOtherMemberTheTrussFlag)
{
    // The two flags are set the other way round from SetUp: trusses off and wall panels, which are
    // family 9, on.
    m_view.showMode.vSetFlag(6, 0);
    m_view.showMode.vSetFlag(55, 1);
    CRTruss panel;
    panel.m_Type = CRTrussType(9, 0);
    vPlace(panel, CGPoint(0, 0), CGPoint(3000, 0));
    EXPECT_GT(Draw(panel, 0, 0).nCount(), 0u) << "a wall panel with flag 55";
    EXPECT_EQ(Draw(m_truss, 0, 0).nCount(), 0u) << "a truss without flag 6";
    EXPECT_TRUE(panel.bIsShownIn(m_view.showMode));
    EXPECT_FALSE(m_truss.bIsShownIn(m_view.showMode));
    EXPECT_TRUE(bAnyTrussShown(m_view.showMode));
    EXPECT_TRUE(bTrussOrPanelShown(m_view.showMode));
    m_view.showMode.vSetFlag(55, 0);
    // Flag 56 shows the studs of wall panels. It counts for bAnyTrussShown, but bTrussOrPanelShown
    // asks only for members themselves.
    m_view.showMode.vSetFlag(56, 1);
    EXPECT_TRUE(bAnyTrussShown(m_view.showMode));
    EXPECT_FALSE(bTrussOrPanelShown(m_view.showMode));
}

TEST_F(TrussDrawTest, QuickZoomDrawsOnlyTheTrussLineOrTheBraceSides)
{
    // These flags show the view mark, the mark, the load width and the supports. All are on to
    // prove that mode 3 leaves them out.
    for (int n : {5, 10, 11, 28})
        m_view.showMode.vSetFlag(n, 1);
    // With a mark height or a load width of 0 these parts would be missing anyway, and the test
    // would prove nothing.
    m_truss.m_dMarkHeight = 3.0;
    m_truss.m_dLoadCC = 600.0;
    Record& dc = Draw(m_truss, 3, 0);
    ASSERT_EQ(dc.aLines.size(), 1u);
    EXPECT_EQ(dc.aLines[0].a.x, 0);
    EXPECT_EQ(dc.aLines[0].b.x, 4000);
    EXPECT_TRUE(dc.aTexts.empty());
    EXPECT_TRUE(dc.aPolygons.empty());
    EXPECT_EQ(m_view.pointBuffer.nGetCount(), 0) << "nothing registers for snapping";

    CRTruss brace;
    brace.m_Type = CRTrussType(4, 0);
    // Turned about its axis, so that the brace is more than a single upright line in plan.
    brace.m_dRotation = 30.0;
    brace.m_dLadderSpacing = 200.0;
    vPlace(brace, CGPoint(0, 0), CGPoint(3000, 0));
    EXPECT_EQ(Draw(brace, 3, 0).aLines.size(), 4u) << "a brace draws its four sides";
}

TEST_F(TrussDrawTest, ColoursFollowModeSweepAndDesignState)
{
    // Turns a number from the case table into the display colour it stands for, so the table holds
    // colour numbers and not RGB values.
    auto crOf = [](short n) { return crGetShadedColor(n, false, -1); };
    CRDrawContext context(new CRecordingDC(&m_mem, m_scratch), &m_view, CRDrawContext::OUTPUT_SCREEN);
    struct Case
    {
        const char* pszName;
        const char* pszDesignFile;
        int nMode, nPass;
        // These tell the call that it is the second sweep and that the first one was filled. The
        // outline case sets both and expects an unfilled answer in the line colour.
        bool bSecond, bPrevFilled;
        bool bFilled;
        short nLine, nFill;
    };
    // In pass 1 the filled sweep has line colour 4 and the state shows in the fill: 6 without a
    // design, 8 needing one, 10 designed, 12 failed and 25 when only bit 4 of Fail is set. Pass 2
    // does not fill, so there the state shows in the line: 5, 7 or 24. Modes 1 and 2 replace the
    // designed fill 10 by 6 and 8.
    const Case aCases[] = {
        {"no design file, filled sweep", nullptr, 0, 1, false, false, true, 4, 6},
        {"no design file, outline sweep", nullptr, 0, 1, true, true, false, 5, 6},
        {"pass 2 never fills", nullptr, 0, 2, false, false, false, 5, 6},
        {"needs design", "[Dim]\r\nState=0\r\n", 0, 2, false, false, false, 7, 6},
        {"needs design, filled", "[Dim]\r\nState=0\r\n", 0, 1, false, false, true, 4, 8},
        {"designed", "[Dim]\r\nState=1\r\n", 0, 1, false, false, true, 4, 10},
        {"deflection only", "[Dim]\r\nState=2\r\nFail=4\r\n", 0, 2, false, false, false, 24, 6},
        {"deflection only, filled", "[Dim]\r\nState=2\r\nFail=4\r\n", 0, 1, false, false, true, 4, 25},
        {"failed checks", "[Dim]\r\nState=2\r\nFail=5\r\n", 0, 1, false, false, true, 4, 12},
        {"printed designed truss", "[Dim]\r\nState=1\r\n", 2, 1, false, false, true, 4, 8},
        {"truss-mark set is plain", "[Dim]\r\nState=1\r\n", 1, 1, false, false, true, 4, 6},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        if (c.pszDesignFile != nullptr)
            vDesignFile(c.pszDesignFile);
        else
            m_truss.m_nDesignState = 0;
        // Both start at a value no case expects, so a colour that was not written would be
        // noticed.
        COLORREF crLine = 1, crFill = 1;
        EXPECT_EQ(m_truss.bGetDrawColors(&context, c.nMode, c.nPass, crLine, crFill, c.bSecond, c.bPrevFilled),
                  c.bFilled);
        EXPECT_EQ(crLine, crOf(c.nLine));
        EXPECT_EQ(crFill, crOf(c.nFill));
    }
    // On output the truss's own colour comes first, then the colour of its type.
    m_truss.m_nDesignState = 0;
    // The type's colour needs its flag as well as the colour itself. It then applies in mode 2,
    // while mode 0 further down still gives the display colour.
    m_doc.pGetFormats()->vSetTypeFlag(0, 0, true);
    m_doc.pGetFormats()->vSetColor(0, 0, RGB(1, 2, 3));
    COLORREF crOwnLine = 0, crOwnFill = 0;
    m_truss.bGetDrawColors(&context, 2, 2, crOwnLine, crOwnFill, false, false);
    EXPECT_EQ(crOwnLine, RGB(1, 2, 3)) << "the type's colour";
    m_truss.pGetColor()->vSet(RGB(7, 8, 9));
    // A stored colour counts only once its use is switched on. From then on it goes before the
    // type's colour.
    m_truss.pGetColor()->vSetUse(true);
    m_truss.bGetDrawColors(&context, 2, 2, crOwnLine, crOwnFill, false, false);
    EXPECT_EQ(crOwnLine, RGB(7, 8, 9)) << "the truss's own colour";
    m_truss.bGetDrawColors(&context, 0, 2, crOwnLine, crOwnFill, false, false);
    EXPECT_EQ(crOwnLine, crOf(5)) << "on screen without output colours";
    // A plank is not designed under any code: its colours are the predesign ones.
    CRTruss plank;
    plank.m_Type = CRTrussType(3, 0);
    // A truss in state 1 would get line colour 7, the one for needing a design. The plank has the
    // same state and still gets 30.
    plank.m_nDesignState = 1;
    COLORREF crLine = 0, crFill = 0;
    plank.bGetDrawColors(&context, 0, 2, crLine, crFill, false, false);
    EXPECT_EQ(crLine, crOf(30));
}

// A member's sweeps reach the device in the colours its design state gives
// them, not in a brush or pen an earlier figure left selected: the filled
// sweep in its fill, the outline sweep in its line.
TEST_F(TrussDrawTest, EachSweepOfAMemberDrawsInTheColoursOfItsState)
{
    CRDrawContext context(new CRecordingDC(&m_mem, m_scratch), &m_view, CRDrawContext::OUTPUT_SCREEN);
    // Needing a design, designed, and failing its checks.
    const char* apszDesignFiles[] = {"[Dim]\r\nState=0\r\n", "[Dim]\r\nState=1\r\n", "[Dim]\r\nState=2\r\nFail=5\r\n"};
    for (const char* pszDesignFile : apszDesignFiles)
    {
        SCOPED_TRACE(pszDesignFile);
        vDesignFile(pszDesignFile);
        COLORREF crLine = 1, crFill = 1, crOutline = 1, crUnfilled = 1;
        // These two calls ask for what the two sweeps of pass 1 should use: the first sweep
        // filled, the second, coming after a filled one, as outline only.
        ASSERT_TRUE(m_truss.bGetDrawColors(&context, 0, 1, crLine, crFill, false, false));
        ASSERT_FALSE(m_truss.bGetDrawColors(&context, 0, 1, crOutline, crUnfilled, true, true));
        Record& sweeps = Draw(m_truss, 0, 1);
        // The sweeps come in a fixed order, filled first. So the brush is checked on polygon 0 and
        // the pen on polygon 1.
        ASSERT_EQ(sweeps.aPolygons.size(), 2u);
        EXPECT_EQ(sweeps.aPolygonBrushes[0], crFill) << "the filled sweep";
        EXPECT_EQ(sweeps.aPolygonPens[1], crOutline) << "the outline sweep";
    }
}

TEST_F(TrussDrawTest, FillingFollowsTheZoomOnlyWhenDisabled)
{
    CRAppFlags* pFlags = CRAppFlags::pInstance();
    // The flags belong to a single instance shared by the whole program, so the old value is kept
    // and put back at the end.
    const bool bWas = pFlags->bGet(0);
    CRDrawContext context(new CRecordingDC(&m_mem, m_scratch), &m_view, CRDrawContext::OUTPUT_SCREEN);
    struct Case
    {
        bool bDisabled;
        int nMode;
        double dScale;
        BYTE bSecond;
        bool bFilled;
    };
    // With filling left enabled each case fills, and so does mode 2. When it is disabled the zoom
    // decides: at scale 1.0 the first sweep fills and the second does not, at 0.1 it is the other
    // way round.
    const Case aCases[] = {
        {false, 0, 0.1, 0, true},  {false, 0, 1.0, 1, true}, {true, 0, 1.0, 0, true}, {true, 0, 0.1, 0, false},
        {true, 0, 1.0, 1, false},  {true, 0, 0.1, 1, true},  {true, 2, 0.1, 0, true},
    };
    for (const Case& c : aCases)
    {
        pFlags->vSet(0, c.bDisabled);
        m_view.transform.dScaleX = c.dScale;
        m_view.bSecondFillSweep = c.bSecond;
        EXPECT_EQ(bDrawFilled(&context, c.nMode), c.bFilled)
            << c.bDisabled << " mode " << c.nMode << " scale " << c.dScale << " second " << (int)c.bSecond;
    }
    // The checks in the loop are EXPECTs, which do not leave the test, so this line is reached
    // even after a failure.
    pFlags->vSet(0, bWas);
    m_view.bSecondFillSweep = 0;
}

TEST_F(TrussDrawTest, DxfLayerByPassAndType)
{
    struct Case
    {
        short nFamily, nVariant;
        int nPass;
        const char* pszLayer;
    };
    // The layer goes by pass first and then by type. Valley frames have a layer of their own for
    // the outline but share "Trussmarks" in pass 3, while infill has its own in both. Pass 8 gives
    // "GableLadders" for either type.
    const Case aCases[] = {
        {0, 0, 1, "Truss"},        {0, 4, 1, "ValleyFrames"}, {5, 3, 2, "Infill"},     {5, 3, 3, "Infillmarks"},
        {0, 4, 3, "Trussmarks"},   {0, 0, 8, "GableLadders"}, {5, 3, 8, "GableLadders"},
    };
    for (const Case& c : aCases)
    {
        m_truss.m_Type = CRTrussType(c.nFamily, c.nVariant);
        m_truss.vSetDxfLayer(&m_doc, c.nPass);
        EXPECT_EQ(m_doc.m_strDxfLayer, CString(c.pszLayer)) << c.nFamily << "/" << c.nVariant << " pass " << c.nPass;
    }
}

TEST_F(TrussDrawTest, OutlineWithPlyLinesAndOnlyInItsPasses)
{
    // This is a reference to the fixture's one record, so it has to be checked before the next
    // Draw.
    Record& single = Draw(m_truss, 0, 1);
    EXPECT_EQ(single.aPolygons.size(), 2u) << "both sweeps fill while filling is not disabled";
    EXPECT_TRUE(single.aLines.empty()) << "no ply line";
    EXPECT_EQ(Draw(m_truss, 0, 2).nCount(), 0u) << "the outline has no part in pass 2";
    // Three plies have two joints between them, so n plies give n - 1 lines.
    vPlace(m_truss, CGPoint(0, 0), CGPoint(4000, 0), 45.0, 3);
    Record& triple = Draw(m_truss, 0, 0);
    // Pass 0 draws everything in one go and gives one polygon, where pass 1 gives one for each of
    // its two sweeps.
    EXPECT_EQ(triple.aPolygons.size(), 1u);
    EXPECT_EQ(triple.aLines.size(), 2u) << "three plies, two ply lines";
    // With flag 8 the member is shown by its centre lines instead of its outline. They belong to
    // pass 2, which is why pass 1 is empty afterwards.
    m_view.showMode.vSetFlag(8, 1);
    Record& centre = Draw(m_truss, 0, 2);
    EXPECT_GE(centre.aLines.size(), 3u) << "a centre line per ply in pass 2";
    EXPECT_EQ(Draw(m_truss, 0, 1).nCount(), 0u) << "centre lines have no part in pass 1";
}

// The centre line of an intermediate floor joist runs between its outline
// points, to the far corner of a skew end; any other member's between its
// placement ends.
TEST_F(TrussDrawTest, AnIntermediateJoistsCentreLineReachesTheFarCornerOfASkewEnd)
{
    m_view.showMode.vSetFlag(8, 1);
    struct Case
    {
        const char* pszName;
        short nFamily, nVariant;
        double dLength;
    };
    // The corners at the first end lie at x 0 and x -45. Measured from the far corner the line is
    // 4000 + 45 = 4045 long, measured between the placement ends it is 4000.
    const Case aCases[] = {
        {"intermediate floor joist", 2, 2, 4045.0},
        {"beam", 2, 0, 4000.0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_truss.m_Type = CRTrussType(c.nFamily, c.nVariant);
        m_truss.m_nRefLine = 1;
        m_truss.m_aPlanOutline.RemoveAll();
        for (const CGPoint& q : {CGPoint(0, -22.5), CGPoint(-45, 22.5), CGPoint(4000, 22.5), CGPoint(4000, -22.5)})
            m_truss.m_aPlanOutline.Add(q);
        // Marking the outline as valid keeps the drawing from working it out anew, which would
        // lose the skew end.
        m_truss.m_bPlanOutlineValid = 1;
        // The dash-dot line comes as its dashes: their reach is the line's.
        Record& drawn = Draw(m_truss, 0, 2);
        ASSERT_FALSE(drawn.aLines.empty());
        // The smallest and largest x over all dashes give the reach of the line, whatever the
        // number of dashes.
        double x0 = drawn.aLines[0].a.x, x1 = x0;
        for (const Record::Line& l : drawn.aLines)
            for (double x : {double(l.a.x), double(l.b.x)})
                x0 = std::min(x0, x), x1 = std::max(x1, x);
        EXPECT_NEAR(x1 - x0, c.dLength, 1.5);
    }
}

// A ladder's noggings follow the designed top chords; a truss without any
// designed member lays them along the ladder line, a design with no top
// chord gives the ladder none (its rafter is still drawn).
TEST_F(TrussDrawTest, LadderNoggingsInThePlanNeedTopChordsOnceTheTrussHasADesign)
{
    m_view.showMode.vSetFlag(8, 1);
    vAddOwnLadder(1, true);
    m_truss.m_dNoggingCentres = 600.0;
    m_truss.m_bLadderFollow = 1;
    // Draw goes through vDraw, while this test needs vDrawLadderPlan itself along a line of its
    // own choice. So the context is built here in the same way, clip rectangle included.
    auto nLinesDrawn = [&] {
        m_last = Record();
        CRDrawContext context(new CRecordingDC(&m_mem, m_last), &m_view, CRDrawContext::OUTPUT_SCREEN);
        context.vSetClipRect(CGRect(-1e6, 1e6, 1e6, -1e6));
        m_truss.vDrawLadderPlan(&context, CGPoint(0, 0), CGPoint(1200, 0), 90.0);
        return m_last.aLines.size();
    };
    // No design file has been read yet, so the noggings are laid along the given line: at least
    // two of them besides the rafter.
    const size_t nWithout = nLinesDrawn();
    EXPECT_GE(nWithout, 3u) << "the rafter and the noggings along the line";
    vDesignFile("[Dim]\r\nState=1\r\n[Geo_ZOL]\r\nPoly_no=1\r\nPoly_1=45,4,0,0,0,97,1200,97,1200,0,0,4\r\n");
    // The one line left is the rafter's centre line.
    EXPECT_EQ(nLinesDrawn(), 1u) << "a bottom chord alone carries no noggings";
    m_doc.pGetTrussAr()->RemoveAll();
}

// A ladder laid out on its own, not following the truss, shows in the plan
// in the not-yet-checked display colours, which what is drawn after it does
// not take over.
TEST_F(TrussDrawTest, ALadderNotFollowingTheTrussIsDrawnInTheUncheckedColours)
{
    vAddOwnLadder(2, false);
    // Colours 5 and 6 are the line and fill of a truss without a design file.
    const COLORREF crLine = crGetShadedColor(5, false, -1), crFill = crGetShadedColor(6, false, -1);
    m_last = Record();
    CRDrawContext context(new CRecordingDC(&m_mem, m_last), &m_view, CRDrawContext::OUTPUT_SCREEN);
    context.vSetClipRect(CGRect(-1e6, 1e6, 1e6, -1e6));
    // The colours the caller chose, unlike the display colours.
    const COLORREF crPen = RGB(200, 10, 10), crBrush = RGB(10, 200, 10);
    // If the caller's colours happened to equal the display colours, the two ways of drawing could
    // not be told apart.
    ASSERT_NE(crPen, crLine);
    ASSERT_NE(crBrush, crFill);
    CPen callersPen(PS_SOLID, 1, crPen);
    CBrush callersBrush(crBrush);
    // Pen and brush are selected once, before the loop. The third round, following again,
    // therefore shows that the ladder drawn on its own has put the caller's colours back.
    context.pSelectPen(&callersPen);
    context.pSelectBrush(&callersBrush);
    for (const bool bFollow : {true, false, true})
    {
        SCOPED_TRACE(bFollow ? "following" : "on its own");
        m_truss.m_bLadderFollow = bFollow ? 1 : 0;
        // The record is not cleared between the rounds, so each round looks only at the polygons
        // added since this count.
        const size_t nBefore = m_last.aPolygons.size();
        m_truss.vDrawLadderPlan(&context, CGPoint(0, 0), CGPoint(1200, 0), 90.0);
        ASSERT_EQ(m_last.aPolygons.size(), nBefore + 2) << "both rafters";
        for (size_t i = nBefore; i < m_last.aPolygons.size(); ++i)
        {
            EXPECT_EQ(m_last.aPolygonPens[i], bFollow ? crPen : crLine) << i;
            EXPECT_EQ(m_last.aPolygonBrushes[i], bFollow ? crBrush : crFill) << i;
        }
    }
    m_doc.pGetTrussAr()->RemoveAll();
}

TEST_F(TrussDrawTest, MemberRectanglesOfALevelMergeWhenTheyMeet)
{
    struct Case
    {
        const char* pszName;
        double dGap;
        int nRects;
    };
    // The limit lies between the two gaps: members 0.1 apart become one rectangle, members 0.2
    // apart stay two.
    for (const Case& c : {Case {"0.1 apart", 0.1, 1}, Case {"0.2 apart", 0.2, 2}})
    {
        m_truss.vDeleteParts();
        // Kinds 4 and 15 both belong to the ceiling, level 1, and may merge with each other. The
        // kind 1 chord over the full length belongs to level 2 and must not turn up in the count.
        m_truss.m_aChords.Add(pChord(4, 0.0, 1000.0));
        m_truss.m_aChords.Add(pChord(15, 1000.0 + c.dGap, 2000.0));
        m_truss.m_aChords.Add(pChord(1, 0.0, 4000.0));
        CGCArray<CGPointArray> aRects;
        m_truss.vGetLevelRects(&m_doc, 1, aRects);
        EXPECT_EQ(aRects.GetSize(), c.nRects) << c.pszName;
    }
    CGCArray<CGPointArray> aRafters;
    // The chords of the last round, those 0.2 apart, are still in the truss for all the checks
    // that follow.
    m_truss.vGetLevelRects(&m_doc, 2, aRafters);
    ASSERT_EQ(aRafters.GetSize(), 1);
    EXPECT_NEAR((*aRafters.GetAt(0))[3].x - (*aRafters.GetAt(0))[0].x, 4000.0, 1e-6) << "corner 1 to 4 runs along";
    // The rectangle is as wide as the member itself, 45.
    EXPECT_NEAR(std::fabs((*aRafters.GetAt(0))[1].y - (*aRafters.GetAt(0))[0].y), 45.0, 1e-6);
    CGCArray<CGPointArray> aCollars;
    m_truss.vGetLevelRects(&m_doc, 4, aCollars);
    EXPECT_EQ(aCollars.GetSize(), 2) << "without a collar member the collar level shows the ceiling";
    EXPECT_TRUE(m_truss.bHasMemberKinds(2));
    EXPECT_FALSE(m_truss.bHasMemberKinds(4));
    // The chords made by pChord have no design outline, and without one the height is 0.
    EXPECT_DOUBLE_EQ(m_truss.dGetDesignHeight(), 0.0) << "no design outlines";
    m_truss.vDeleteParts();
}

TEST_F(TrussDrawTest, LevelRectanglesOnlyAboveLevelZeroAndNeverForLooseTimber)
{
    // The member rectangles of a level are drawn here for a truss that has a design.
    vDesignFile("[Dim]\r\nState=1\r\n");
    m_truss.m_aChords.Add(pChord(4, 0.0, 1000.0));
    m_truss.m_aChords.Add(pChord(4, 2000.0, 3000.0));
    // Flag 37 is not a switch but holds the number of the level shown: 0 for the whole member, 1
    // for the ceiling, 2 for the rafters.
    m_view.showMode.vSetFlag(37, 1);
    Record& ceiling = Draw(m_truss, 0, 0);
    ASSERT_EQ(ceiling.aPolygons.size(), 2u) << "two member rectangles at the ceiling level";
    // The two ceiling chords are 1000 apart, so they do not merge and the second rectangle starts
    // at 2000.
    EXPECT_EQ(ceiling.aPolygons[1][0].x, 2000);
    m_view.showMode.vSetFlag(37, 0);
    Record& all = Draw(m_truss, 0, 0);
    ASSERT_EQ(all.aPolygons.size(), 1u) << "level 0 draws the plan outline";
    // The outline runs over the full 4000, while the ceiling members end at 3000. That tells the
    // two drawings apart.
    EXPECT_EQ(all.aPolygons[0][2].x, 4000);
    m_view.showMode.vSetFlag(37, 1);
    m_truss.m_Type = CRTrussType(5, 3);
    // The type was changed by hand, so the outline worked out for the former type has to be
    // dropped.
    m_truss.m_bPlanOutlineValid = 0;
    Record& timber = Draw(m_truss, 0, 0);
    ASSERT_EQ(timber.aPolygons.size(), 1u) << "loose timber draws its plan outline";
    EXPECT_EQ(timber.aPolygons[0][2].x, 4000);
    m_truss.vDeleteParts();
}

TEST_F(TrussDrawTest, PostCrossGrowsWhenZoomedOut)
{
    m_truss.m_Type = CRTrussType(5, 10);
    // Half a line is 100 at scale 1 and 125 at scale 0.19. In device units the whole line is then
    // 200, or 2 * 125 * 0.19 = 47.5.
    for (const auto& [dScale, dHalf] : {std::pair {1.0, 100.0}, std::pair {0.19, 125.0}})
    {
        m_view.transform.dScaleX = m_view.transform.dScaleY = dScale;
        Record& dc = Draw(m_truss, 0, 2);
        ASSERT_EQ(dc.aLines.size(), 2u);
        // Both ends are rounded to whole device units, so 3 units of difference are allowed.
        EXPECT_NEAR(dLength(dc.aLines[0]), 2.0 * dHalf * dScale, 3.0) << "scale " << dScale;
    }
}

TEST_F(TrussDrawTest, BracesUprightAsRectanglesRotatedWithStripsAndDiagonals)
{
    CRTruss brace;
    brace.m_Type = CRTrussType(4, 0);
    brace.m_dLadderSpacing = 200.0;
    brace.m_dWidth = 200.0;
    vPlace(brace, CGPoint(0, 0), CGPoint(3000, 0), 200.0);
    brace.m_Dimensions.vRemoveAll();
    // The two entries give the edge strips their 40. The inner length further down is the brace's
    // 3000 less the strip at either end.
    brace.m_Dimensions.vAddEntry(36, 37, 40, "", -1, 0, "");
    brace.m_Dimensions.vAddEntry(37, 38, 40, "", -1, 0, "");
    // A half turn brings the brace upright again, so it counts as not rotated.
    brace.m_dRotation = 180.0;
    Record& upright = Draw(brace, 0, 0);
    EXPECT_EQ(upright.aPolygons.size(), 1u) << "one plain rectangle";
    EXPECT_TRUE(upright.aLines.empty()) << "no diagonals";

    brace.m_dRotation = 45.0;
    // The rotation was changed by hand, and the outline of the upright brace must not be used
    // again.
    brace.m_bPlanOutlineValid = 0;
    Draw(brace, 0, 0);
    EXPECT_EQ(m_last.aPolygons.size(), 4u) << "four edge strips";
    const size_t nDiagonals = m_last.aLines.size();
    // The brace is long and narrow here, so several diagonals are needed to fill it.
    EXPECT_GT(nDiagonals, 1u);
    // Inner length 3000 - 80 = 2920 is shorter than the inner width once the brace is that high.
    brace.m_dLadderSpacing = 3100.0;
    brace.m_bPlanOutlineValid = 0;
    EXPECT_EQ(Draw(brace, 0, 0).aLines.size(), 1u) << "one diagonal";
}

TEST_F(TrussDrawTest, LadderSideLeftWithoutNeighboursElseAwayFromTheNearest)
{
    CRTruss* pRight = new CRTruss;
    CRTruss* pLeftFar = new CRTruss;
    // The member runs towards +x, so its left is +y. This neighbour lies 600 to the right, the
    // other 1200 to the left. The nearer one decides and the ladder goes away from it, to the
    // left.
    vPlace(*pRight, CGPoint(0, -600), CGPoint(4000, -600));
    vPlace(*pLeftFar, CGPoint(0, 1200), CGPoint(4000, 1200));
    m_doc.pGetTrussAr()->Add(&m_truss);
    EXPECT_TRUE(m_truss.bLadderOnLeftSide(&m_doc)) << "no neighbour";
    m_doc.pGetTrussAr()->Add(pRight);
    m_doc.pGetTrussAr()->Add(pLeftFar);
    EXPECT_TRUE(m_truss.bLadderOnLeftSide(&m_doc)) << "the nearer neighbour is on the right";
    // At 300 the left neighbour is now nearer than the right one at 600, and the ladder changes
    // sides.
    vPlace(*pLeftFar, CGPoint(0, 300), CGPoint(4000, 300));
    EXPECT_FALSE(m_truss.bLadderOnLeftSide(&m_doc)) << "the nearer neighbour is on the left";
    // The plan position stays the same, only the height changes. A truss 1500 lower does not stand
    // in the ladder's way, so the right neighbour decides again.
    pLeftFar->m_dEndHeight[0] = pLeftFar->m_dEndHeight[1] = -1500.0;
    EXPECT_TRUE(m_truss.bLadderOnLeftSide(&m_doc)) << "one lying far below is ignored";
    // The order of the arguments matters: the first truss is the one that lies above.
    EXPECT_TRUE(bFarAbove(m_truss, *pLeftFar));
    EXPECT_FALSE(bFarAbove(*pLeftFar, m_truss));
    // Back at the same height the left neighbour would count again, so only the pair can explain
    // the next result.
    pLeftFar->m_dEndHeight[0] = pLeftFar->m_dEndHeight[1] = 0.0;
    auto* pPair = new CRTrussPair;
    pPair->m_pFirst = &m_truss;
    pPair->m_pSecond = pLeftFar;
    m_truss.vSetPair(pPair);
    pLeftFar->vSetPair(pPair);
    EXPECT_TRUE(m_truss.bLadderOnLeftSide(&m_doc)) << "the other truss of its pair is ignored";
    m_truss.vSetPair(nullptr);
    EXPECT_FALSE(m_truss.bLadderOnLeftSide(&m_doc)) << "out of the pair it counts again";
    // The list holds plain pointers, so it is emptied before the two trusses are deleted.
    m_doc.pGetTrussAr()->RemoveAll();
    delete pRight;
    delete pLeftFar;
}

TEST_F(TrussDrawTest, MarkTextPliesSuffixAndReadingDirection)
{
    m_view.showMode.vSetFlag(10, 1);
    // A mark height of 0 suppresses the text and its snap record, even with the mark flag on.
    EXPECT_EQ(Draw(m_truss, 0, 3).aTexts.size(), 0u) << "mark height 0";
    EXPECT_EQ(nSnapsOfType(19), 0);
    m_truss.m_dMarkHeight = 3.0;
    // The design name is the mark with an "A" added. Flag 52 decides whether this suffix is shown.
    m_truss.m_strDesignName = "T12A";
    struct Case
    {
        const char* pszName;
        bool bSuffix;
        short nPlies;
        const char* pszText;
    };
    const Case aCases[] = {
        {"suffix dropped", false, 1, "T12"},
        {"suffix shown", true, 1, "T12A"},
        {"two plies", false, 2, "2xT12"},
    };
    for (const Case& c : aCases)
    {
        m_view.showMode.vSetFlag(52, c.bSuffix ? 1 : 0);
        // More than one ply puts the number and an "x" before the mark: two plies give "2xT12".
        m_truss.m_nPlies = c.nPlies;
        m_truss.m_bPlanOutlineValid = 0;
        Record& dc = Draw(m_truss, 0, 3);
        ASSERT_EQ(dc.aTexts.size(), 1u) << c.pszName;
        EXPECT_EQ(dc.aTexts[0].second, CString(c.pszText)) << c.pszName;
        EXPECT_EQ(nSnapsOfType(19), 1) << c.pszName;
    }
    m_truss.m_nPlies = 1;
    // Marks can be hidden for a type of member. Flag 46 overrides that and brings the mark back.
    m_doc.pGetFormats()->vSetShowFlag(0, 0, false);
    EXPECT_TRUE(Draw(m_truss, 0, 3).aTexts.empty()) << "marks of the type hidden";
    m_view.showMode.vSetFlag(46, 1);
    EXPECT_EQ(Draw(m_truss, 0, 3).aTexts.size(), 1u) << "every mark shown";
    m_truss.m_nMarkAlign = 0;
    m_truss.m_nMarkSide = 1;
    Draw(m_truss, 0, 3);
    // Copied by value, as the next Draw replaces the record.
    const POINT ptForward = m_last.aTexts.at(0).first;
    // The same member the other way round. With the mark near the first end its x would move by
    // the member's length if the text were not placed for reading from left to right.
    vPlace(m_truss, CGPoint(4000, 0), CGPoint(0, 0));
    Draw(m_truss, 0, 3);
    EXPECT_NEAR(m_last.aTexts.at(0).first.x, ptForward.x, 2) << "a member pointing left is labelled from its far end";
}

// A plan's pass labels every truss in it: each mark is written in the font,
// at the place and with the snap points it has when its truss is drawn
// alone, whatever the marks drawn before it in the pass.
TEST_F(TrussDrawTest, MarksDrawnTogetherInOnePassAreEachAsDrawnAlone)
{
    m_view.showMode.vSetFlag(10, 1);
    m_view.showMode.vSetFlag(52, 1);
    struct Case
    {
        const char* pszMark;
        CGPoint a, b;
        double dMarkHeight;
        short nAlign, nSide;
        // The turn of the text's font, tenths of a degree: it reads upright.
        LONG nEscapement;
    };
    // The turn is the member's slope in tenths of a degree, negative when it rises: 2000 over 3464
    // is 30 degrees, hence -300. T16 points left and down, is read the other way round and rises
    // 1456 over 4000, about 20 degrees. T12 returns last, after other sizes and turns, to show
    // that a font used again is the right one.
    const Case aCases[] = {
        {"T12", CGPoint(0, 0), CGPoint(4000, 0), 3.0, 1, 1, 0},
        {"T12", CGPoint(0, 600), CGPoint(4000, 600), 3.0, 1, 1, 0},
        {"T13A", CGPoint(0, 1200), CGPoint(3464, 3200), 3.0, 0, 0, -300},
        {"T14", CGPoint(4000, 2000), CGPoint(0, 2000), 5.0, 2, 2, 0},
        {"T15", CGPoint(5000, 0), CGPoint(5000, 4000), 3.0, 1, 2, -900},
        {"T16", CGPoint(6000, 4000), CGPoint(2000, 2544), 3.0, 2, 0, -200},
        {"T17", CGPoint(0, 3000), CGPoint(4000, 3000), 2.0, 1, 1, 0},
        {"T12", CGPoint(0, 3600), CGPoint(4000, 3600), 3.0, 1, 1, 0},
    };
    std::vector<std::unique_ptr<CRTruss>> aTrusses;
    for (const Case& c : aCases)
    {
        auto pTruss = std::make_unique<CRTruss>();
        pTruss->m_strMark = pTruss->m_strDesignName = c.pszMark;
        vPlace(*pTruss, c.a, c.b);
        pTruss->m_dMarkHeight = c.dMarkHeight;
        pTruss->m_nMarkAlign = c.nAlign;
        pTruss->m_nMarkSide = c.nSide;
        aTrusses.push_back(std::move(pTruss));
    }
    // Picks the mark records of one truss by their object, since in the common pass the buffer
    // holds the records of all the trusses.
    const auto marksOf = [&](const CRTruss* pTruss) {
        std::vector<std::pair<CGPoint, CGPoint>> aMarks;
        for (int i = 0; i < m_view.pointBuffer.nGetCount(); ++i)
            if (const auto* pRecord = m_view.pointBuffer.pGetRecord(i);
                pRecord->m_nDrawType == 19 && pRecord->m_pObject == pTruss)
                aMarks.emplace_back(pRecord->m_pnt1, pRecord->m_pnt2);
        return aMarks;
    };
    // Collects copies, because each Draw clears the fixture's record.
    Record alone;
    std::vector<std::vector<std::pair<CGPoint, CGPoint>>> aAloneMarks;
    for (const auto& pTruss : aTrusses)
    {
        const Record& one = Draw(*pTruss, 0, 3);
        ASSERT_EQ(one.aTexts.size(), 1u) << pTruss->m_strMark;
        alone.aTexts.push_back(one.aTexts[0]);
        alone.aTextFonts.push_back(one.aTextFonts[0]);
        aAloneMarks.push_back(marksOf(pTruss.get()));
    }
    Record together;
    // This pass does not go through Draw, so the buffer has to be emptied here. Otherwise the
    // records of the last truss drawn alone would be counted twice.
    m_view.pointBuffer.vReset();
    {
        // One context serves all the trusses. Whatever it keeps from one mark to the next, such as
        // fonts, is what this test is about.
        CRDrawContext context(new CRecordingDC(&m_mem, together), &m_view, CRDrawContext::OUTPUT_SCREEN);
        context.vSetClipRect(CGRect(-1e6, 1e6, 1e6, -1e6));
        for (const auto& pTruss : aTrusses)
            pTruss->vDraw(&m_mem, &context, 0, 3);
    }
    ASSERT_EQ(together.aTexts.size(), alone.aTexts.size());
    for (size_t i = 0; i < aTrusses.size(); ++i)
    {
        const CString& strMark = aTrusses[i]->m_strMark;
        EXPECT_EQ(together.aTexts[i].second, alone.aTexts[i].second) << i;
        // Compared without a tolerance: a mark must land on the very same device unit in both ways
        // of drawing.
        EXPECT_EQ(together.aTexts[i].first.x, alone.aTexts[i].first.x) << i << " " << strMark;
        EXPECT_EQ(together.aTexts[i].first.y, alone.aTexts[i].first.y) << i << " " << strMark;
        // The whole font description is compared at once. The recording device zeroes each LOGFONT
        // before filling it, so no stray bytes can differ.
        EXPECT_EQ(std::memcmp(&together.aTextFonts[i], &alone.aTextFonts[i], sizeof(LOGFONT)), 0)
            << i << " " << strMark << ": the font";
        EXPECT_NEAR(together.aTextFonts[i].lfEscapement, aCases[i].nEscapement, 1) << i << " " << strMark;
        // The font's height goes with the mark's, and only with it.
        for (size_t k = 0; k < i; ++k)
            EXPECT_EQ(together.aTextFonts[i].lfHeight == together.aTextFonts[k].lfHeight,
                      aCases[i].dMarkHeight == aCases[k].dMarkHeight)
                << i << " " << strMark << " beside " << k;
        const auto aMarks = marksOf(aTrusses[i].get());
        // Counted first, because the loop below uses the same index in both lists.
        ASSERT_EQ(aMarks.size(), aAloneMarks[i].size()) << i;
        for (size_t k = 0; k < aMarks.size(); ++k)
        {
            for (const auto& [ptTogether, ptAlone] : {std::pair(aMarks[k].first, aAloneMarks[i][k].first),
                                                      std::pair(aMarks[k].second, aAloneMarks[i][k].second)})
            {
                EXPECT_EQ(ptTogether.x, ptAlone.x) << i << " " << strMark << ": the snap points";
                EXPECT_EQ(ptTogether.y, ptAlone.y) << i << " " << strMark << ": the snap points";
            }
        }
    }
}

TEST_F(TrussDrawTest, MarkLeaderOnlyBeyondTheProjectOffset)
{
    m_view.showMode.vSetFlag(10, 1);
    m_truss.m_dMarkHeight = 3.0;
    // Common value 109 is the distance a mark may be moved before it gets a leader. An offset of
    // exactly 500 still has none, 2000 has one.
    m_doc.pGetCommon()->vSetReal(109, 500.0);
    m_truss.m_MarkOffset = CGPoint(0, 500);
    // Only the count is kept, as a base for the passes after it, since the record itself is
    // overwritten.
    const size_t nWithout = Draw(m_truss, 0, 3).aLines.size();
    m_truss.m_MarkOffset = CGPoint(0, 2000);
    EXPECT_EQ(Draw(m_truss, 0, 3).aLines.size(), nWithout + 1) << "one leader line";
    EXPECT_EQ(Draw(m_truss, 8, 3).aLines.size(), nWithout) << "no leader while the mark is dragged";
}

TEST_F(TrussDrawTest, ViewMarkTriangleBySizeValue)
{
    m_view.showMode.vSetFlag(5, 1);
    Record& dc = Draw(m_truss, 0, 5);
    // The triangle comes as three separate lines. Each of its sides also leaves a snap record of
    // type 38.
    ASSERT_EQ(dc.aLines.size(), 3u);
    EXPECT_NEAR(dLength(dc.aLines[0]), 120.0, 1.5) << "size value 0";
    EXPECT_EQ(nSnapsOfType(38), 3);
    EXPECT_EQ(Draw(m_truss, 9, 5).aLines.size(), 0u) << "no view mark in a metafile preview";
    CRTruss ladder;
    ladder.m_Type = CRTrussType(6, 0);
    vPlace(ladder, CGPoint(0, 0), CGPoint(3000, 0));
    // Flag 5 is still on, so it is the ladder's type that keeps the view mark away.
    EXPECT_EQ(Draw(ladder, 0, 5).aLines.size(), 0u) << "a gable ladder draws no view mark";
}

TEST_F(TrussDrawTest, LoadWidthRectangleForLoadAreaMembers)
{
    m_view.showMode.vSetFlag(11, 1);
    m_truss.m_dLoadCC = 600.0;
    Record& dc = Draw(m_truss, 0, 5);
    ASSERT_EQ(dc.aLines.size(), 4u);
    EXPECT_EQ(std::abs(dc.aLines[1].b.y - dc.aLines[1].a.y), 600);
    CRTruss post;
    post.m_Type = CRTrussType(5, 10);
    // The post gets a load width too, so it is the type and not a missing value that leaves the
    // rectangle out.
    post.m_dLoadCC = 600.0;
    vPlace(post, CGPoint(0, 0), CGPoint(100, 0));
    EXPECT_EQ(Draw(post, 0, 5).aLines.size(), 0u) << "a post has no load width";
}

TEST_F(TrussDrawTest, MarkPlacedAlongAndAcrossTheMember)
{
    m_view.showMode.vSetFlag(10, 1);
    m_truss.m_dMarkHeight = 3.0;
    // The text's lower left corner as the mark registers it for snapping.
    auto ptMark = [&](short nAlong, short nAcross) {
        m_truss.m_nMarkAlign = nAlong;
        m_truss.m_nMarkSide = nAcross;
        Draw(m_truss, 0, 3);
        for (int i = 0; i < m_view.pointBuffer.nGetCount(); ++i)
            if (m_view.pointBuffer.pGetRecord(i)->m_nDrawType == 19)
                return m_view.pointBuffer.pGetRecord(i)->m_pnt1;
        // Without a mark the test is reported as failed here, and the origin is returned so that
        // the remaining lines can still run.
        ADD_FAILURE() << "no mark registered";
        return CGPoint();
    };
    // The gap between member and text is 0.3 of the mark height times ten, which is 9 here. The
    // mark beyond the second end therefore starts at 4009.
    const double G = 0.3 * 3.0 * 10.0;
    const CGPoint ptEndBeside = ptMark(2, 1);
    EXPECT_NEAR(ptEndBeside.x, 4000.0 + G, 1e-6) << "beside the second end, a gap further";
    EXPECT_NEAR(ptEndBeside.y, 0.0, 1e-6) << "centred across";
    // The width of the text depends on the font, so it is not written down but measured: a centred
    // text starts half its width before 2000.
    const double dHalfWidth = 2000.0 - ptMark(1, 1).x;
    EXPECT_GT(dHalfWidth, 0.0) << "centred on the middle";
    // Before the first end the text has to end at -9, so it starts a whole text width further
    // left.
    EXPECT_NEAR(ptMark(0, 1).x, -G - 2.0 * dHalfWidth, 1e-6) << "ending a gap before the first end";
    const double yAbove = ptMark(1, 0).y, yBelow = ptMark(1, 2).y;
    // Half the member's width is 22.5, so a mark above must start beyond that.
    EXPECT_GT(yAbove, 22.5);
    EXPECT_NEAR(yAbove, -yBelow, 1e-6) << "above and below the member alike";
}

// The box the mark's text is picked by: a rectangle along the member, as
// wide as the text and as high, from its lower left corner, for a member
// at an angle too.
TEST_F(TrussDrawTest, TheMarksPickBoxIsTheTextsRectangleAlongTheMember)
{
    m_view.showMode.vSetFlag(10, 1);
    m_truss.m_dMarkHeight = 3.0;
    // A sloping member with sides 3000 and 4000, so that a box set square to the axes would fail.
    vPlace(m_truss, CGPoint(0, 0), CGPoint(3000, 4000));
    CRDrawContext context(new CRecordingDC(&m_mem, m_last), &m_view, CRDrawContext::OUTPUT_SCREEN);
    context.vSetClipRect(CGRect(-1e6, 1e6, 1e6, -1e6));
    CGPoint aBox[4];
    ASSERT_TRUE(m_truss.bGetMarkBox(&m_mem, &context, aBox));
    // The corners go round the box. From 0 to 1 leads along the text, from 3 to 0 leads up it.
    const CGPoint along = aBox[1] - aBox[0], up = aBox[0] - aBox[3];
    EXPECT_GT(along.dLength2D(), 0.0);
    EXPECT_GT(up.dLength2D(), 0.0);
    // This cross product with the member's direction is zero only when the two are parallel. The
    // dot product on the next line is zero only at a right angle.
    EXPECT_NEAR(along.x * 4000.0 - along.y * 3000.0, 0.0, 1e-6) << "along the member";
    EXPECT_NEAR(along.x * up.x + along.y * up.y, 0.0, 1e-6) << "square";
    // Corner 2 must complete the rectangle made by the other three.
    EXPECT_NEAR(aBox[2].x, aBox[1].x - up.x, 1e-9);
    EXPECT_NEAR(aBox[2].y, aBox[1].y - up.y, 1e-9);
}

// A mark leaves the device in the font it found, whether it is written or
// only measured for its pick box: the fonts it takes are the pass's, and
// die with it.
TEST_F(TrussDrawTest, AMarkLeavesTheDeviceInTheFontItFound)
{
    m_view.showMode.vSetFlag(10, 1);
    m_truss.m_dMarkHeight = 3.0;
    LOGFONT lf {};
    lf.lfHeight = -20;
    strcpy(lf.lfFaceName, "Arial");
    CFont own;
    ASSERT_TRUE(own.CreateFontIndirect(&lf));
    // A font with its own handle is selected, so the checks can recognise it. The font found
    // before is kept for the end.
    CFont* pBefore = m_mem.SelectObject(&own);
    ASSERT_EQ(Draw(m_truss, 0, 3).aTexts.size(), 1u);
    // Handles are compared and not CFont pointers, because MFC may wrap the same font in a
    // different object.
    EXPECT_EQ(m_mem.GetCurrentFont()->GetSafeHandle(), own.GetSafeHandle()) << "written";
    {
        // The context lives only in this block. The check after it therefore sees the device when
        // the fonts taken for the pass are already gone.
        CRDrawContext context(new CRecordingDC(&m_mem, m_last), &m_view, CRDrawContext::OUTPUT_SCREEN);
        context.vSetClipRect(CGRect(-1e6, 1e6, 1e6, -1e6));
        CGPoint aBox[4];
        ASSERT_TRUE(m_truss.bGetMarkBox(&m_mem, &context, aBox));
    }
    EXPECT_EQ(m_mem.GetCurrentFont()->GetSafeHandle(), own.GetSafeHandle()) << "measured";
    // A font must not be deleted while a device has it selected, so the old one goes back before
    // "own" is destroyed.
    m_mem.SelectObject(pBefore);
}

TEST_F(TrussDrawTest, GableRestraintsUnderTheirFlagWithBracketsFirst)
{
    // Calls the restraint drawing directly, so nothing else of the member gets into the counts.
    const auto Restraints = [this]() -> Record& {
        m_last = Record();
        CRDrawContext context(new CRecordingDC(&m_mem, m_last), &m_view, CRDrawContext::OUTPUT_SCREEN);
        context.vSetClipRect(CGRect(-1e6, 1e6, 1e6, -1e6));
        m_truss.vDrawGableRestraints(&m_mem, &context);
        return m_last;
    };
    m_truss.m_nRefLine = 1;
    m_truss.m_dMarkHeight = 100.0;
    // Each list makes one kind of restraint: these stations give the line fixing, the next the
    // strap, the points the point fixing. The blocking stations added further down give the
    // brackets.
    m_truss.m_aNoggingStations.Add(2000.0);
    m_truss.m_aStrapStations.Add(2500.0);
    m_truss.m_aBracePnts.Add(CGPoint(3000, 500, 0));
    // The wall point gives the direction of the restraint, here +y. All but the brackets depend on
    // it.
    m_truss.m_bHasWallPnt = 1;
    m_truss.m_WallPnt = CGPoint(0, 1, 0);
    // Without brackets nothing else is drawn either.
    m_view.showMode.vSetFlag(76, 1);
    EXPECT_EQ(Restraints().nCount(), 0u);

    m_truss.m_aBlockingStations.Add(1000.0);
    const Record& r = Restraints();
    // Bracket, line fixing, the strap's two legs and the point fixing.
    ASSERT_EQ(r.aPolygons.size(), 5u);
    const auto extent = [](const std::vector<POINT>& a, bool bX) {
        LONG lo = bX ? a[0].x : a[0].y, hi = lo;
        for (const POINT& p : a)
        {
            lo = std::min(lo, bX ? p.x : p.y);
            hi = std::max(hi, bX ? p.x : p.y);
        }
        return hi - lo;
    };
    // The bracket: 120 along the member, the member's thickness across.
    EXPECT_NEAR(extent(r.aPolygons[0], true), 120, 1);
    EXPECT_NEAR(extent(r.aPolygons[0], false), 45, 1);
    // The line fixing runs 100 against the restraint direction, 30 wide.
    EXPECT_NEAR(extent(r.aPolygons[1], false), 100, 1);
    EXPECT_NEAR(extent(r.aPolygons[1], true), 30, 1);
    // The point fixing runs 1500 along the restraint direction.
    EXPECT_NEAR(extent(r.aPolygons[4], false), 1500, 1);
    // One text for each restraint, so four for five polygons, as the two legs of the strap share
    // one.
    ASSERT_EQ(r.aTexts.size(), 4u);
    EXPECT_EQ(r.aTexts[0].second, "GRB");

    // Without a restraint direction only the brackets.
    m_truss.m_bHasWallPnt = 0;
    // The three other lists are still filled, but without a direction only the bracket is drawn.
    EXPECT_EQ(Restraints().aPolygons.size(), 1u);
    m_view.showMode.vSetFlag(76, 0);
    EXPECT_EQ(Restraints().nCount(), 0u);
}

TEST_F(TrussDrawTest, GableRestraintSolidsIn3DEachUnderItsOwnList)
{
    m_truss.m_nRefLine = 1;
    // Common value 2 is the restraint level. The heights below are all counted from this 2400,
    // apart from those of the point fixing.
    m_doc.pGetCommon()->vSetReal(2, 2400.0);
    CRShowMode show;
    for (int n = 0; n < CRShowMode::nFlagCount; ++n)
        show.vSetFlag(n, 0);
    show.vSetFlag(76, 1);
    CRRenderer renderer(nullptr, &show);
    struct Extent
    {
        int nFilled = 0, nLines = 0;
        double zLow = 1e9, zHigh = -1e9, xLow = 1e9, xHigh = -1e9;
    };
    // The four drawing methods have the same parameters, so one member pointer lets all of them be
    // measured in the same way.
    const auto Draw = [&](void (CRTruss::*pfnDraw)(CRRenderer*, bool, bool, int), bool bFaces, bool bEdges,
                          int nMode) {
        CGLRecorder gl;
        // While this scope lives the GL calls go to the recorder, so no real GL context is needed.
        CGLSinkScope scope(&gl);
        (m_truss.*pfnDraw)(&renderer, bFaces, bEdges, nMode);
        Extent e;
        for (const CGLPrimitive& prim : gl.aPrims)
        {
            (prim.nMode == GL_LINES ? e.nLines : e.nFilled) += 1;
            for (const CGPoint& p : prim.aWorld)
            {
                e.zLow = std::min(e.zLow, p.z);
                e.zHigh = std::max(e.zHigh, p.z);
                e.xLow = std::min(e.xLow, p.x);
                e.xHigh = std::max(e.xHigh, p.x);
            }
        }
        // The number 2884 is GL_CULL_FACE. Culling has to go off when faces are drawn, but not for
        // edges alone, not in mode 1 and not when there is nothing to draw.
        EXPECT_EQ(gl.bLogged("Disable 2884"), bFaces && nMode != 1 && !gl.aPrims.empty())
            << "culling off for the faces only";
        return e;
    };
    // Nothing without a list.
    EXPECT_EQ(Draw(&CRTruss::vDrawGableRestraintBrackets3D, true, true, 0).nFilled, 0);
    EXPECT_EQ(Draw(&CRTruss::vDrawLineFixings3D, true, true, 0).nFilled, 0);

    m_truss.m_aBlockingStations.Add(1000.0);
    m_truss.m_aNoggingStations.Add(2000.0);
    m_truss.m_aStrapStations.Add(2500.0);
    m_truss.m_aBracePnts.Add(CGPoint(3000, 500, 300));
    // A bracket: the notched plate (16 corners) and two flanges (10 corners),
    // each prism its two ends and a side face per edge; 120 long, hanging
    // the member's thickness below 50 under the restraint level.
    const Extent bracket = Draw(&CRTruss::vDrawGableRestraintBrackets3D, true, true, 0);
    // A prism has one face for each edge of its outline plus two ends: 16 + 2 = 18 for the plate
    // and 10 + 2 = 12 for each flange, 42 in all.
    EXPECT_EQ(bracket.nFilled, 18 + 2 * 12);
    EXPECT_EQ(bracket.nLines, 18 + 2 * 12);
    EXPECT_NEAR(bracket.xHigh - bracket.xLow, 120.0, 1e-6);
    // The bracket hangs from 2400 - 50 = 2350. Its flanges reach 15 above that and the plate goes
    // 45 below it.
    EXPECT_NEAR(bracket.zHigh, 2350.0 + 15.0, 1e-6);
    EXPECT_NEAR(bracket.zLow, 2350.0 - 45.0, 1e-6);

    struct Case
    {
        const char* pszName;
        void (CRTruss::*pfnDraw)(CRRenderer*, bool, bool, int);
        double zHigh, zLow;
    };
    // The 2448.2 is the level 2400 plus 47 plus the metal's thickness of 1.2. The line fixing
    // hangs 900 from its underside, so its lowest point is at 1547.
    const Case aCases[] = {
        // Flat on the restraint level, 47 and its thickness up; hanging 900.
        {"line fixing", &CRTruss::vDrawLineFixings3D, 2448.2, 2448.2 - 1.2 - 900.0},
        // Its upright leg 50 up and as high as the strap is wide.
        {"ceiling strap", &CRTruss::vDrawCeilingStraps3D, 2448.2 + 50.0 + 30.0, 2448.2 + 50.0 - 1.2},
        // At the point's own level, hanging 100.
        {"point fixing", &CRTruss::vDrawPointFixings3D, 300.0, 300.0 - 1.5 - 100.0},
    };
    for (const Case& c : aCases)
    {
        const Extent e = Draw(c.pfnDraw, true, true, 0);
        // Twelve faces are an outline of ten corners with its two ends.
        EXPECT_EQ(e.nFilled, 12) << c.pszName;
        EXPECT_EQ(e.nLines, 12) << c.pszName;
        EXPECT_NEAR(e.zHigh, c.zHigh, 1e-6) << c.pszName;
        EXPECT_NEAR(e.zLow, c.zLow, 1e-6) << c.pszName;
        // While the camera moves only the edges.
        const Extent quick = Draw(c.pfnDraw, true, false, 1);
        EXPECT_EQ(quick.nFilled, 0) << c.pszName;
        EXPECT_EQ(quick.nLines, 12) << c.pszName;
    }
    show.vSetFlag(76, 0);
    // The renderer holds a pointer to the display flags, so the change counts without building a
    // new one.
    for (const Case& c : aCases)
        EXPECT_EQ(Draw(c.pfnDraw, true, true, 0).nLines, 0) << c.pszName << " with the flag off";
}

namespace
{
// The bounds of a polygon along x or y, in device units.
std::pair<LONG, LONG> Span(const std::vector<POINT>& a, bool bX)
{
    LONG lo = bX ? a[0].x : a[0].y, hi = lo;
    for (const POINT& p : a)
    {
        lo = std::min(lo, bX ? p.x : p.y);
        hi = std::max(hi, bX ? p.x : p.y);
    }
    // Both bounds are inclusive device units, so they can be compared with a pair written into a
    // test.
    return {lo, hi};
}
} // namespace

TEST_F(TrussDrawTest, SupportsInTheirPassOnlyOverTheSceneOrInDxf)
{
    vDesignFile("[Dim]\r\nState=1\r\n");
    // The supports come from the document's load transfer map, where a list of records is filed
    // under the mark. The drawing must find them there by the truss's name.
    auto* pList = new CPtrArray;
    for (const char* psz : {"1,1000,0,90,2", "1,3000,0,120,2"})
    {
        auto* pRecord = new CRSupportRecord;
        ASSERT_TRUE(pRecord->bParse(psz, -1));
        pList->Add(pRecord);
    }
    m_doc.pGetLoadTransferMap()->SetAt("T12", pList);
    m_view.showMode.vSetFlag(28, 1);
    // The flag is on and the records are there, so it is the missing scene that keeps the supports
    // away.
    EXPECT_EQ(Draw(m_truss, 0, 4).nCount(), 0u) << "a direct redraw leaves the supports out";
    m_view.bSceneScreen = 1;
    Record& r = Draw(m_truss, 0, 4);
    // Each support takes six lines: 0 to 3 are its sides, starting with a short one, and 4 and 5
    // its diagonals. The second support follows from 6 on.
    ASSERT_EQ(r.aLines.size(), 12u) << "four sides and two diagonals per support";
    EXPECT_TRUE(r.aPolygons.empty()) << "pass 4 draws nothing but the supports";
    EXPECT_NEAR(dLength(r.aLines[0]), 45.0, 1.0) << "a short side spans the member";
    EXPECT_NEAR(dLength(r.aLines[1]), 90.0, 1.0) << "a long side is the support's width";
    EXPECT_NEAR(dLength(r.aLines[4]), std::hypot(90.0, 45.0), 1.0) << "then the diagonals";
    // Two short sides for each of the two supports.
    EXPECT_EQ(nSnapsOfType(34), 4) << "the short sides snap";
    EXPECT_EQ(Draw(m_truss, 0, 0).aLines.size(), 12u) << "pass 0 draws them too";
    m_view.bSceneScreen = 0;
    // Mode 4 is the DXF output. The scene mark has just been cleared, so the supports here do not
    // depend on it.
    EXPECT_EQ(Draw(m_truss, 4, 4).aLines.size(), 12u) << "DXF output always";
    m_view.showMode.vSetFlag(28, 0);
    EXPECT_EQ(Draw(m_truss, 4, 4).nCount(), 0u) << "not without their display flag";
}

TEST_F(TrussDrawTest, JointsOfTheMarksDesignFileInsideTheMemberPerPly)
{
    vPlace(m_truss, CGPoint(0, 0), CGPoint(4000, 0), 45.0, 2);
    // Joint 1 is of the top kind at 1000, joint 2 of the bottom kind at 2000. Joint 3 lies at
    // 9000, beyond the member's 4000, and must not be shown whatever the flags.
    vDesignFile("[Dim]\r\nState=1\r\n[Geo_Zol]\r\nJnt_No=3\r\nJnt_1=1,1000,0,1,1000,0,0\r\n"
                "Jnt_2=1,2000,0,2,2000,0,0\r\nJnt_3=1,9000,0,1,9000,0,0\r\n");
    // A design name of its own without joints of its own: the mark's file tells.
    m_truss.m_strDesignName = "T12A";
    Draw(m_truss, 0, 2);
    EXPECT_EQ(nSnapsOfType(22), 0) << "no joint kind switched on";
    m_view.showMode.vSetFlag(33, 1);
    Draw(m_truss, 0, 2);
    // Flag 33 shows the top joints and flag 34 the bottom ones. One joint in two plies gives 2
    // records, both kinds together 4.
    EXPECT_EQ(nSnapsOfType(22), 2) << "the top joint inside the member, once per ply";
    m_view.showMode.vSetFlag(34, 1);
    Draw(m_truss, 0, 2);
    EXPECT_EQ(nSnapsOfType(22), 4) << "and the bottom one";
    Draw(m_truss, 9, 2);
    EXPECT_EQ(nSnapsOfType(22), 0) << "the metafile preview shows none";
    m_truss.m_strDesignName = "T12";
    Draw(m_truss, 0, 2);
    EXPECT_EQ(nSnapsOfType(22), 0) << "the design name's own table is empty";
}

TEST_F(TrussDrawTest, GableLadderRafterAndNogginsInTheBay)
{
    CRTruss ladder;
    vPlaceGableLadder(ladder);
    // The outer rafter at the far side of the ladder; seven noggins 600
    // apart from 177.5, reaching from the member to the rafter.
    Record& r = Draw(ladder, 0, 1);
    // One rafter and seven noggins make eight timbers, drawn once filled and once as outline.
    // Polygons 0 to 7 are the first sweep: the rafter and then the noggins in order.
    ASSERT_EQ(r.aPolygons.size(), 16u) << "rafter and seven noggins in both fill sweeps";
    // The ladder is 600 wide and its timber 45, so the rafter takes the outer part from 555 to 600
    // and the noggins fill 0 to 555.
    EXPECT_EQ(Span(r.aPolygons[0], false), std::make_pair(LONG(555), LONG(600))) << "reaching out at + 90 degrees";
    EXPECT_EQ(Span(r.aPolygons[0], true), std::make_pair(LONG(0), LONG(4000)));
    EXPECT_EQ(Span(r.aPolygons[1], false), std::make_pair(LONG(0), LONG(555)));
    // The first noggin is centred on 177.5 and 45 wide, so it runs from 155 to 200. The seventh is
    // 6 * 600 further on, from 3755 to 3800.
    EXPECT_EQ(Span(r.aPolygons[1], true), std::make_pair(LONG(155), LONG(200)));
    EXPECT_EQ(Span(r.aPolygons[7], true), std::make_pair(LONG(3755), LONG(3800)));

    struct Case
    {
        const char* pszName;
        short nRafters;
        bool bLineMode;
        size_t nPolygons, nLines;
    };
    // Two rafters and seven noggins in two sweeps make 18. In line mode each timber gives one line
    // instead of one polygon, so the number stays the same.
    const Case aCases[] = {
        {"two rafters: the inner one along the member", 2, false, 2 * (2 + 7), 0},
        {"line mode: the rafters' centre lines and the noggins as lines", 2, true, 0, 2 * (2 + 7)},
    };
    for (const Case& c : aCases)
    {
        ladder.m_nLadderRafters = c.nRafters;
        m_view.showMode.vSetFlag(8, c.bLineMode ? 1 : 0);
        Record& rc = Draw(ladder, 0, 1);
        EXPECT_EQ(rc.aPolygons.size(), c.nPolygons) << c.pszName;
        EXPECT_EQ(rc.aLines.size(), c.nLines) << c.pszName;
    }
    m_view.showMode.vSetFlag(8, 0);
    ladder.m_nLadderRafters = 1;
    ladder.m_bCreateNogging = 0;
    // Two polygons, as the single rafter goes through both sweeps.
    EXPECT_EQ(Draw(ladder, 0, 1).aPolygons.size(), 2u) << "the rafter without its noggins";
    EXPECT_EQ(Draw(ladder, 0, 2).nCount(), 0u) << "nothing in the centre-line pass";
    // Flag 37 at 1 is the ceiling level, at which a gable ladder has nothing to show.
    m_view.showMode.vSetFlag(37, 1);
    EXPECT_EQ(Draw(ladder, 0, 1).nCount(), 0u) << "nothing at the ceiling level";
}

// Line-drawing projects draw the ladder's timber as four sides at small
// scales, but not while the view sends a text's stand-in rendition.
TEST_F(TrussDrawTest, GableLadderTimberAsFourLinesOnlyAtSmallScaleOutsideATextRendition)
{
    CRTruss ladder;
    vPlaceGableLadder(ladder);
    // Without noggins only the rafter is left, which keeps the counts easy to read.
    ladder.m_bCreateNogging = 0;
    // The setting outlives this test, so its old value is kept and put back at the end.
    const int nKept = nGetSetting(3, 39);
    struct Case
    {
        const char* pszName;
        int nSetting;
        double dScale;
        BYTE bTextRendition;
        bool bLines;
    } aCases[] = {
        {"setting off", 0, 0.1, 0, false},
        {"setting on at a small scale", 1, 0.1, 0, true},
        {"setting on at scale 0.2", 1, 0.2, 0, true},
        {"setting on at a larger scale", 1, 0.25, 0, false},
        {"setting on while a text's stand-in is sent", 1, 0.1, 1, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vSetSetting(3, 39, c.nSetting);
        m_view.transform.dScaleX = m_view.transform.dScaleY = c.dScale;
        m_view.bCacheTextRendition = c.bTextRendition;
        Record& r = Draw(ladder, 0, 1);
        EXPECT_EQ(r.aPolygons.empty(), c.bLines);
        // A timber must come in one form only, so the lines have to be there exactly when the
        // polygons are not.
        EXPECT_EQ(r.aLines.empty(), !c.bLines);
        if (c.bLines)
            EXPECT_EQ(r.aLines.size() % 4, 0u) << "four sides a timber";
    }
    // The last case leaves this set in the view, so it is cleared along with the setting.
    m_view.bCacheTextRendition = 0;
    vSetSetting(3, 39, nKept);
}

TEST_F(TrussDrawTest, GableLadderIn3DFollowsTheTopChordWithNoggingsBetweenTheRafters)
{
    CRTruss ladder;
    ladder.m_Type = CRTrussType(6, 0);
    ladder.m_strMark = ladder.m_strDesignName = "GL1";
    vPlace(ladder, CGPoint(0, 0), CGPoint(2000, 0));
    ladder.m_dSpacing = 600.0;
    ladder.m_dNoggingCentres = 600.0;
    ladder.m_bLadderMatch = 1;
    // A top chord rising 1000 over 2000, 100 deep: the ladder follows it as
    // the design file gives it.
    WriteHostFile(DrivePath("d/jobs/house/GL1.zqi"),
                  "[Geo_ZOL]\r\nPoly_no=1\r\nPoly_1=45,4,0,0,0,100,2000,1100,2000,1000,0,1\r\n");
    auto* pTop = new CRChord;
    pTop->m_nMemberKind = 1;
    for (const CGPoint& p : {CGPoint(0, 0, 0), CGPoint(0, 0, 100), CGPoint(2000, 0, 1100), CGPoint(2000, 0, 1000)})
    {
        // The chord in memory has the same outline as the polygon in the design file, and both of
        // its outlines are filled.
        pTop->m_SiteCutOutline.m_aPnts.Add(p);
        pTop->m_DesignOutline.m_aPnts.Add(p);
    }
    ladder.m_aChords.Add(pTop);
    CRShowMode show;
    CRRenderer renderer(nullptr, &show);
    struct Case
    {
        const char* pszName;
        short nRafters;
        bool bNoggings;
        // Bodies across the ladder, by the y range of their faces.
        std::vector<std::pair<double, double>> aRanges;
    };
    // Across the ladder the far rafter takes 555 to 600. The noggings reach from the member, or
    // from the inner rafter at 0 to 45 when there is one, to the far rafter. The ranges are listed
    // in the order of drawing.
    const Case aCases[] = {
        {"one rafter at the far side, the noggings from the member to it", 1, true, {{555, 600}, {0, 555}}},
        {"two rafters: the inner one against the member", 2, true, {{0, 45}, {555, 600}, {45, 555}}},
        {"no noggings: the rafter alone", 1, false, {{555, 600}}},
    };
    for (const Case& c : aCases)
    {
        ladder.m_nLadderRafters = c.nRafters;
        ladder.m_bCreateNogging = c.bNoggings ? 1 : 0;
        CGLRecorder gl;
        {
            CGLSinkScope scope(&gl);
            ladder.vDrawLadder3D(&renderer, &m_doc, 0, 0.0, true, false, 0, false);
        }
        std::vector<std::pair<double, double>> aFound;
        for (const CGLPrimitive& prim : gl.aPrims)
        {
            double lo = 1e9, hi = -1e9;
            for (const CGPoint& p : prim.aWorld)
            {
                lo = std::min(lo, p.y);
                hi = std::max(hi, p.y);
            }
            // Faces that lie flat across the ladder have almost no y range and are skipped. A
            // range already found within 0.01 belongs to a body noted before, so one entry for
            // each kind of body remains.
            if (hi - lo > 1.0 && std::find_if(aFound.begin(), aFound.end(), [&](const auto& r) {
                    return std::fabs(r.first - lo) < 0.01 && std::fabs(r.second - hi) < 0.01;
                }) == aFound.end())
                aFound.emplace_back(lo, hi);
        }
        ASSERT_EQ(aFound.size(), c.aRanges.size()) << c.pszName;
        for (size_t i = 0; i < aFound.size(); ++i)
        {
            EXPECT_NEAR(aFound[i].first, c.aRanges[i].first, 0.01) << c.pszName << " body " << i;
            EXPECT_NEAR(aFound[i].second, c.aRanges[i].second, 0.01) << c.pszName << " body " << i;
        }
    }
    // Not at the ceiling level, not for a member without a ladder, and not
    // for a ladder laid out on its own instead of following the truss.
    for (int nCase = 0; nCase < 3; ++nCase)
    {
        CGLRecorder gl;
        CGLSinkScope scope(&gl);
        // The three rounds take one reason each: round 0 asks for level 1, round 1 draws a plain
        // truss and round 2 switches following off. The other conditions stay as in the cases that
        // did draw.
        ladder.m_bLadderFollow = nCase == 2 ? 0 : 1;
        if (nCase == 1)
            m_truss.vDrawLadder3D(&renderer, &m_doc, 0, 0.0, true, true, 0, false);
        else
            ladder.vDrawLadder3D(&renderer, &m_doc, nCase == 0 ? 1 : 0, 0.0, true, true, 0, false);
        EXPECT_TRUE(gl.aPrims.empty()) << nCase;
    }
    // The ladder parts of the scene: a gable ladder draws them, and a truss
    // carrying ladders only while it counts some; nothing in mode 1.
    ladder.m_bLadderFollow = 1;
    struct Parts
    {
        const char* pszName;
        short nFamily;
        BYTE bMultiple;
        int nCount, nMode;
        bool bDrawn;
    };
    // A gable ladder draws by its type alone. Any other member needs both the mark for several
    // ladders and a count above 0; either one alone gives nothing.
    const Parts aParts[] = {
        {"gable ladder", 6, 0, 0, 0, true},
        {"gable ladder in mode 1", 6, 0, 0, 1, false},
        {"truss with two ladders", 0, 1, 2, 0, true},
        {"truss with ladders but no count", 0, 1, 0, 0, false},
        {"plain truss", 0, 0, 2, 0, false},
    };
    for (const Parts& c : aParts)
    {
        ladder.m_Type = CRTrussType(c.nFamily, 0);
        ladder.m_bMultiple = c.bMultiple;
        ladder.m_nMultipleCount = c.nCount;
        CGLRecorder gl;
        {
            CGLSinkScope scope(&gl);
            ladder.vDrawParts3D(&renderer, &m_doc, c.nMode, 0.0, 1, 0, 0, false);
        }
        EXPECT_EQ(!gl.aPrims.empty(), c.bDrawn) << c.pszName;
    }
}

TEST_F(TrussDrawTest, PlatesSitTwoOffTheFacesOfEachPlyOrOnTheirOwnSide)
{
    CRShowMode show;
    CRRenderer renderer(nullptr, &show);
    m_truss.m_dWidth = 45.0;
    struct Case
    {
        const char* pszName;
        const char* pszText;
        short nPlies;
        // Where across the member the faces lie, front ones first.
        std::vector<double> aY;
    };
    // The front face of the member is at y 0 and the back one at -45, so plates 2 off them lie at
    // 2 and -47. A second ply reaches from -45 to -90 and adds -43 and -92. In the text the value
    // before the plate's name chooses the side: 0 both, 1 the back, -1 the front.
    const Case aCases[] = {
        {"both faces of one ply", "1000,600,0,97,0,120,80,1,1,0,M20", 1, {2.0, -47.0}},
        {"both faces of each of two plies", "1000,600,0,97,0,120,80,1,1,0,M20", 2, {2.0, -43.0, -47.0, -92.0}},
        {"the back face only", "1000,600,0,97,0,120,80,1,1,1,M20", 1, {-47.0}},
        {"the front face only", "1000,600,0,97,0,120,80,1,1,-1,M20", 1, {2.0}},
        {"a folded plate on both faces", "1000,600,0,97,0,120,80,1,3,0,M20", 1, {2.0, -47.0}},
    };
    for (const Case& c : aCases)
    {
        CRPlate plate;
        ASSERT_TRUE(plate.bSetTexts(c.pszText, "", 0)) << c.pszName;
        m_truss.m_nPlies = c.nPlies;
        CGLRecorder gl;
        {
            CGLSinkScope scope(&gl);
            plate.vDraw3D(&renderer, &m_truss, true, false, 0);
        }
        std::vector<double> aY;
        double xLow = 1e9, xHigh = -1e9, zLow = 1e9, zHigh = -1e9;
        for (const CGLPrimitive& prim : gl.aPrims)
        {
            if (prim.aWorld.empty())
                continue;
            // Successive primitives at the same y belong to one face and are noted once, so the
            // list follows the order in which the faces are drawn.
            if (aY.empty() || std::fabs(aY.back() - prim.aWorld[0].y) > 1e-6)
                aY.push_back(prim.aWorld[0].y);
            for (const CGPoint& p : prim.aWorld)
            {
                // All corners of a primitive must share one y, otherwise its first corner would
                // not stand for the face.
                EXPECT_NEAR(p.y, prim.aWorld[0].y, 1e-6) << c.pszName << ": flat on the face";
                xLow = std::min(xLow, p.x);
                xHigh = std::max(xHigh, p.x);
                zLow = std::min(zLow, p.z);
                zHigh = std::max(zHigh, p.z);
            }
        }
        ASSERT_EQ(aY.size(), c.aY.size()) << c.pszName;
        for (size_t i = 0; i < aY.size(); ++i)
            EXPECT_NEAR(aY[i], c.aY[i], 1e-6) << c.pszName << " face " << i;
        // The plate is centred on 1000 along and 600 up and measures 120 by 80, so it reaches from
        // 940 to 1060 and from 560 to 640.
        EXPECT_NEAR(xLow, 940.0, 1e-6) << c.pszName;
        EXPECT_NEAR(xHigh, 1060.0, 1e-6) << c.pszName;
        EXPECT_NEAR(zLow, 560.0, 1e-6) << c.pszName;
        EXPECT_NEAR(zHigh, 640.0, 1e-6) << c.pszName;
    }
}

TEST_F(TrussDrawTest, AttachedLadderInItsPassOnTheFreeSideInEqualBays)
{
    m_truss.m_bMultiple = 1;
    // The ladder is split into two bays over the 4000 of the member, so each rafter piece is 2000
    // long.
    m_truss.m_nMultipleCount = 2;
    m_truss.m_dSpacing = 500.0;
    m_truss.m_bCreateNogging = 0;
    m_doc.pGetTrussAr()->Add(&m_truss);
    Record& r = Draw(m_truss, 0, 8);
    ASSERT_EQ(r.aPolygons.size(), 4u) << "two bays in each of two sweeps";
    // The rafter is centred 500 off the line and 45 wide, from 477.5 to 522.5. In whole device
    // units that is 477 to 522, and on the other side the same numbers below zero.
    EXPECT_EQ(Span(r.aPolygons[0], false), std::make_pair(LONG(477), LONG(522)))
        << "the rafter at the ladder's width beside the left face, 22.5 off the line";
    EXPECT_EQ(Span(r.aPolygons[0], true), std::make_pair(LONG(0), LONG(2000)));
    EXPECT_EQ(Draw(m_truss, 0, 9).nCount(), 0u) << "pass 9 is for members showing their centre line";
    m_view.showMode.vSetFlag(8, 1);
    // Two bays again give two pieces, each drawn twice.
    EXPECT_EQ(Draw(m_truss, 0, 9).aLines.size(), 4u) << "the rafters' centre lines";
    m_view.showMode.vSetFlag(8, 0);

    CRTruss neighbour;
    // This neighbour lies on the left, at +600, where the ladder has been so far. It has to move
    // to the other side.
    vPlace(neighbour, CGPoint(0, 600), CGPoint(4000, 600));
    m_doc.pGetTrussAr()->Add(&neighbour);
    Record& right = Draw(m_truss, 0, 8);
    ASSERT_FALSE(right.aPolygons.empty());
    EXPECT_EQ(Span(right.aPolygons[0], false), std::make_pair(LONG(-522), LONG(-477))) << "away from the neighbour";
    for (int nLevel : {1, 4})
    {
        m_view.showMode.vSetFlag(37, nLevel);
        EXPECT_EQ(Draw(m_truss, 0, 8).nCount(), 0u) << "level " << nLevel;
    }
    m_view.showMode.vSetFlag(37, 0);
    m_truss.m_bMultiple = 0;
    // Spacing and count are still set, so the mark for several ladders alone decides here.
    EXPECT_EQ(Draw(m_truss, 0, 8).nCount(), 0u) << "no ladder";
}

TEST_F(TrussDrawTest, StrongbacksOfAMetalWebJoistByTheirState)
{
    CRTruss joist;
    joist.m_Type = CRTrussType(8, 0);
    joist.m_strMark = joist.m_strDesignName = "T12";
    vPlace(joist, CGPoint(0, 0), CGPoint(4000, 0));
    // The file is written under T12, which is also the joist's mark. The joist has to read it for
    // itself, as the helper only updates m_truss.
    vDesignFile("[Dim]\r\nState=1\r\n");
    joist.vReadDesignState(&m_doc);
    // One record for each state, each at a place of its own, so that no two strongbacks fall
    // together. Three of the four are expected to show.
    for (int nState : {1, 2, 3, 0})
    {
        CRStrongbackData record;
        record.m_nState = nState;
        record.m_Pnt = CGPoint(1000.0 * (nState + 1), 0, 0);
        joist.pGetAuxData()->m_aStrongbacks.Add(record);
    }
    Record& r = Draw(joist, 0, 10);
    EXPECT_TRUE(r.aPolygons.empty() && r.aLines.empty()) << "pass 10 draws the strongbacks only";
    // The strongbacks are counted by their snap records of type 30, since this pass sends no lines
    // or polygons.
    EXPECT_EQ(nSnapsOfType(30), 3) << "every record but one found in both places";
    Draw(joist, 0, 1);
    EXPECT_EQ(nSnapsOfType(30), 0) << "not in the fill passes";
    // Only the state in memory is changed. The records are still there, so the missing design
    // alone hides them.
    joist.m_nDesignState = 0;
    Draw(joist, 0, 10);
    EXPECT_EQ(nSnapsOfType(30), 0) << "not before a design";
}

// A column is its plan outline filled dark grey; a beam under the dashed-beam
// flag has solid end sides and long sides broken into dashes, one ply line
// per ply after the first; without the flag it is no dashed beam.
TEST_F(TrussDrawTest, ColumnFilledGreyAndDashedBeamWithSolidEnds)
{
    m_truss.m_Type = CRTrussType(1, 0);
    // A short, wide member, so the column is a plain rectangle of 400 by 200.
    vPlace(m_truss, CGPoint(0, 0), CGPoint(400, 0), 200.0);
    Record& column = Draw(m_truss, 0, 0);
    ASSERT_EQ(column.aPolygons.size(), 1u);
    EXPECT_EQ(column.aPolygonBrushes[0], RGB(0x41, 0x41, 0x41));
    EXPECT_EQ(column.aPolygons[0].size(), 4u);

    m_truss.m_Type = CRTrussType(2, 0);
    // Two plies of 45 make the beam 90 wide and put the line between them at y 0. The sorting
    // below relies on both numbers.
    vPlace(m_truss, CGPoint(0, 0), CGPoint(4000, 0), 45.0, 2);
    m_view.showMode.vSetFlag(45, 1);
    Record& beam = Draw(m_truss, 0, 0);
    size_t nAcross = 0, nLong = 0, nDashes = 0, nPlyLine = 0;
    for (const Record::Line& l : beam.aLines)
    {
        // The lines are sorted by direction and length: 90 across is an end side, more than 3900
        // along would be a solid long side, and less than 250 along is a dash.
        const double d = dLength(l);
        nPlyLine += l.a.y == 0 && l.b.y == 0 ? 1 : 0;
        if (l.a.x == l.b.x && std::fabs(d - 90.0) < 1.5)
            ++nAcross;
        else if (l.a.y == l.b.y && d > 3900.0)
            ++nLong;
        else if (l.a.y == l.b.y && d < 250.0)
            ++nDashes;
    }
    EXPECT_EQ(nAcross, 2u) << "the two end sides, solid";
    EXPECT_EQ(nLong, 0u) << "no long side drawn solid";
    EXPECT_GT(nDashes, 20u) << "the long sides and the ply line in dashes";
    EXPECT_GT(nPlyLine, 0u) << "the line between the two plies";

    m_view.showMode.vSetFlag(45, 0);
    // The same beam without flag 45 must not contain a single short piece along its length.
    Record& plain = Draw(m_truss, 0, 0);
    size_t nPlainDashes = 0;
    for (const Record::Line& l : plain.aLines)
        nPlainDashes += l.a.y == l.b.y && dLength(l) < 250.0 ? 1 : 0;
    EXPECT_EQ(nPlainDashes, 0u);
}

// What an end cut takes away shows beyond the outline, filled, its faces
// solid and its end and cut line in the cut-line style, while the view
// shows overhang cut-offs; switched off, only the cut outline stays.
TEST_F(TrussDrawTest, TheCutOffPieceOfAnEndShowsUnderItsFlag)
{
    m_doc.eDesignCode = 15; // end cuts belong to the codes that know them
    m_truss.m_Type = CRTrussType(0, 0);
    // The piece is drawn only when cutting is allowed, the end has its cut flag and a cut point is
    // set. Index 1 is the second end, so what is cut away runs from 3600 to 4000.
    m_truss.m_bAllowCutOff = 1;
    m_truss.vSetEndCutFlag(1, 1);
    m_truss.pGetAuxData()->m_CutPnt[1] = CGPoint(3600, 0);
    // Placed after the cut has been set, so the plan outline is worked out with the cut in it.
    vPlace(m_truss, CGPoint(0, 0), CGPoint(4000, 0), 300.0);
    for (const bool bShown : {true, false})
    {
        SCOPED_TRACE(bShown ? "shown" : "switched off");
        m_view.showMode.vSetFlag(43, bShown ? 1 : 0);
        Record& dc = Draw(m_truss, 0, 0);
        size_t nFaces = 0, nEndDashes = 0, nCutDashes = 0, nOther = 0;
        for (const Record::Line& l : dc.aLines)
        {
            // The end and the cut line come as dashes, so many short pieces across are expected
            // instead of one line over the 300 of the width.
            const bool bAcross = l.a.x == l.b.x && dLength(l) <= 101.0;
            // The two faces of the piece are solid and run along it for 4000 - 3600 = 400.
            if (l.a.y == l.b.y && std::fabs(dLength(l) - 400.0) < 1.5)
                ++nFaces;
            else if (bAcross && l.a.x == 4000)
                ++nEndDashes;
            else if (bAcross && l.a.x == 3600)
                ++nCutDashes;
            else
                ++nOther;
        }
        // The outline stops at the cut; the piece beyond it is filled too.
        EXPECT_EQ(dc.aPolygons.size(), bShown ? 2u : 1u);
        EXPECT_EQ(nFaces, bShown ? 2u : 0u);
        EXPECT_EQ(nEndDashes >= 2, bShown) << nEndDashes;
        EXPECT_EQ(nCutDashes >= 2, bShown) << nCutDashes;
        // Whatever fits none of the groups would be a line that does not belong to the piece.
        EXPECT_EQ(nOther, 0u);
    }
}

// A plank turned about its axis is shifted by its reference side: across by
// its width (on side 1 only when turned the negative way) and, on side 1,
// down by half the depth of its deepest section, so that it turns about its
// middle.
TEST_F(TrussDrawTest, APlankTurnedAboutItsAxisShiftsByItsReferenceSide)
{
    m_truss.m_Type = CRTrussType(3, 0);
    m_truss.m_dWidth = 45.0;
    m_truss.m_Dimensions.vRemoveAll();
    // Two sections of different depth. The deeper one, 220, decides, so the plank goes down by 110
    // and not by 97.5.
    m_truss.m_Dimensions.vAddEntry(0, 1, 195, "C24", 0, 0, "");
    m_truss.m_Dimensions.vAddEntry(1, 1, 220, "C24", 0, 0, "");
    const struct
    {
        const char* pszName;
        short nRefLine;
        double r;
        CGPoint ptShift;
    } aCases[] = {
        {"side 0", 0, -10.0, CGPoint(0.0, 0.0, 0.0)},
        {"side 1 turned back", 1, -10.0, CGPoint(0.0, 45.0, -110.0)},
        {"side 1 turned forward", 1, 10.0, CGPoint(0.0, 0.0, -110.0)},
        {"side 2", 2, 10.0, CGPoint(0.0, 45.0, 0.0)},
    };
    for (const auto& c : aCases)
    {
        m_truss.m_nRefLine = c.nRefLine;
        // A new recorder for each case, so that the shift of one case is not added to the next.
        CGLRecorder gl;
        CGLSinkScope scope(&gl);
        // The method only changes the GL transform. A vertex sent at the origin afterwards comes
        // out at the shift itself, which is how the shift is read here.
        m_truss.vApplyPlankOffset3D(c.r);
        gl.vBegin(GL_POINTS);
        gl.vVertex(0.0, 0.0, 0.0);
        const CGPoint& p = gl.aPrims.back().aWorld.front();
        EXPECT_NEAR(p.x, c.ptShift.x, 1e-9) << c.pszName;
        EXPECT_NEAR(p.y, c.ptShift.y, 1e-9) << c.pszName;
        EXPECT_NEAR(p.z, c.ptShift.z, 1e-9) << c.pszName;
    }
}

TEST_F(TrussDrawTest, AWallPanelsStudsAreThoseOfTheViewLevelsSide)
{
    // Studs are drawn over the panel, which its own flag shows.
    m_view.showMode.vSetFlag(55, 1);
    CRTruss panel;
    panel.m_Type = CRTrussType(9, 0);
    vPlace(panel, CGPoint(0, 0), CGPoint(3000, 0), 90.0);
    // Adds a stud 45 wide that starts at x. The side code decides at which levels it is seen: 0 at
    // each of those tried here, 1 and 2 at their own level and at level 0.
    auto vStud = [&](int nKind, short nSide, double x) {
        CRChord* p = pChord(nKind, x, x + 45.0);
        p->m_nSideCode = nSide;
        panel.m_aChords.Add(p);
    };
    vStud(5, 0, 100.0);
    vStud(6, 1, 600.0);
    vStud(10, 2, 1200.0);
    vStud(5, 3, 1800.0); // side code 3: never drawn
    panel.m_aChords.Add(pChord(1, 0.0, 3000.0)); // a plate, not a stud
    struct Case
    {
        int nLevel;
        std::vector<int> aStarts;
    };
    // Level 0 shows the studs of both sides. Level 1 drops the one with side code 2, and level 2
    // the one with side code 1.
    for (const Case& c : {Case {0, {100, 600, 1200}}, Case {1, {100, 600}}, Case {2, {100, 1200}}})
    {
        m_view.showMode.vSetFlag(37, c.nLevel);
        m_view.showMode.vSetFlag(56, 0);
        // A copy and not a reference, as the next Draw writes into the same record.
        const Record panelOnly = Draw(panel, 0, 0);
        m_view.showMode.vSetFlag(56, 1);
        Record& dc = Draw(panel, 0, 0);
        // The studs come after the polygons of the panel, so this count is the index of the first
        // stud.
        const size_t nBase = panelOnly.aPolygons.size();
        ASSERT_EQ(dc.aPolygons.size(), nBase + c.aStarts.size()) << "level " << c.nLevel;
        // The outline of a stud comes as four lines on top of its filled polygon.
        EXPECT_EQ(dc.aLines.size(), panelOnly.aLines.size() + 4 * c.aStarts.size())
            << "each stud outlined, level " << c.nLevel;
        for (size_t i = 0; i < c.aStarts.size(); ++i)
        {
            std::vector<LONG> aX;
            for (const POINT& p : dc.aPolygons[nBase + i])
                aX.push_back(p.x);
            EXPECT_EQ(*std::min_element(aX.begin(), aX.end()), c.aStarts[i]) << "level " << c.nLevel;
            EXPECT_EQ(*std::max_element(aX.begin(), aX.end()), c.aStarts[i] + 45) << "level " << c.nLevel;
            EXPECT_NE(dc.aPolygonBrushes[nBase + i], RGB(255, 255, 255)) << "filled in the stud colour";
            EXPECT_EQ(dc.aPolygonBrushes[nBase + i], dc.aPolygonBrushes[nBase]);
        }
    }
    // Marking trusses draws them in the highlight style: white under a dashed outline.
    m_view.showMode.vSetFlag(37, 1);
    m_view.showMode.vSetFlag(56, 0);
    // Taken again in mode 1, because the panel's own part need not be the same there as in mode 0.
    const size_t nMarkedPanel = Draw(panel, 1, 0).aPolygons.size();
    m_view.showMode.vSetFlag(56, 1);
    Record& marking = Draw(panel, 1, 0);
    // Level 1 is shown, which has two of the four studs.
    ASSERT_EQ(marking.aPolygons.size(), nMarkedPanel + 2);
    for (size_t i = nMarkedPanel; i < marking.aPolygons.size(); ++i)
        EXPECT_EQ(marking.aPolygonBrushes[i], RGB(255, 255, 255));
    m_view.showMode.vSetFlag(55, 0);
    m_view.showMode.vSetFlag(56, 0);
    m_view.showMode.vSetFlag(37, 0);
    panel.vDeleteParts();
}

TEST_F(TrussDrawTest, AWallPanelGivesTwoSnapLinesOutsideTheCentrePass)
{
    m_view.showMode.vSetFlag(55, 1);
    CRTruss panel;
    panel.m_Type = CRTrussType(9, 0);
    vPlace(panel, CGPoint(0, 0), CGPoint(3000, 0), 90.0);
    Draw(panel, 0, 0);
    ASSERT_EQ(nSnapsOfType(29), 2);
    CGPoint r0, r1, s0, s1;
    // The expected points are asked from the panel itself, so the test does not depend on where
    // the reference line lies in the panel.
    panel.GetCentreLinePnt(r0, 0);
    panel.GetCentreLinePnt(r1, 1);
    panel.GetSidePnt(s0, -1, 0, 0);
    panel.GetSidePnt(s1, -1, 1, 0);
    // These point into the view's buffer and hold only until the next Draw empties it.
    std::vector<const CRPointRecord*> aSnaps;
    for (int i = 0; i < m_view.pointBuffer.nGetCount(); ++i)
        if (m_view.pointBuffer.pGetRecord(i)->m_nDrawType == 29)
            aSnaps.push_back(m_view.pointBuffer.pGetRecord(i));
    EXPECT_TRUE(aSnaps[0]->m_pnt1.bNear2D(r0) && aSnaps[0]->m_pnt2.bNear2D(r1)) << "between the reference points";
    // The side-0 face, 1 in towards the right of the panel's direction.
    EXPECT_NEAR(aSnaps[1]->m_pnt1.x, s0.x, 1e-9);
    // The panel runs towards +x, so its right is -y and the line lies 1 lower than the side point.
    EXPECT_NEAR(aSnaps[1]->m_pnt1.y, s0.y - 1.0, 1e-9);
    EXPECT_NEAR(aSnaps[1]->m_pnt2.x, s1.x, 1e-9);
    EXPECT_NEAR(aSnaps[1]->m_pnt2.y, s1.y - 1.0, 1e-9);
    Draw(panel, 0, 2);
    EXPECT_EQ(nSnapsOfType(29), 0) << "nothing in pass 2";
    m_view.showMode.vSetFlag(55, 0);
}

TEST_F(TrussDrawTest, ScabsAreTheMembersOffTheTrussOfTheLevelAndShowUnderTheirFlag)
{
    vDesignFile("[Dim]\r\nState=1\r\n");
    m_truss.m_aChords.Add(pChord(1, 0.0, 4000.0));
    m_truss.m_aChords.Add(pChord(1, 500.0, 1500.0, 60.0));  // beyond the near face: a scab
    // The y of each chord places it across the member. A scab has to lie beyond one of the two
    // faces by more than the tolerance of 1.
    m_truss.m_aChords.Add(pChord(2, 2000.0, 2800.0, -80.0)); // beyond the far face: a scab
    m_truss.m_aChords.Add(pChord(1, 0.0, 900.0, -20.0));     // inside the member
    m_truss.m_aChords.Add(pChord(15, 0.0, 900.0, 60.0));     // kind 15 is never a scab
    m_truss.m_aChords.Add(pChord(1, 0.0, 900.0, 0.8));       // within 1 of the face
    CRChord* pTyped = pChord(1, 0.0, 900.0, 60.0);
    pTyped->m_nTypeCode = 7; // nor is type code 7
    m_truss.m_aChords.Add(pTyped);
    m_truss.m_aChords.Add(pChord(4, 3000.0, 3500.0, 60.0)); // a ceiling scab
    struct Case
    {
        int nLevel;
        std::vector<std::pair<double, double>> aRanges;
    };
    // Level 0 gives the scabs of all levels. Level 2 gives those of kinds 1 and 2, level 1 the one
    // of kind 4, and level 3 has none here.
    for (const Case& c : {Case {0, {{500, 1500}, {2000, 2800}, {3000, 3500}}}, Case {2, {{500, 1500}, {2000, 2800}}},
                          Case {1, {{3000, 3500}}}, Case {3, {}}})
    {
        CGCArray<CGPointArray> aScabs;
        m_truss.vGetScabPolygons(&m_doc, c.nLevel, aScabs);
        // The size is checked first, because the loop uses the same index in the expected ranges.
        ASSERT_EQ(aScabs.GetSize(), (INT_PTR)c.aRanges.size()) << "level " << c.nLevel;
        for (INT_PTR i = 0; i < aScabs.GetSize(); ++i)
        {
            double dMin = 1e9, dMax = -1e9;
            for (INT_PTR k = 0; k < aScabs.GetAt(i)->GetSize(); ++k)
            {
                dMin = std::min(dMin, (*aScabs.GetAt(i))[k].x);
                dMax = std::max(dMax, (*aScabs.GetAt(i))[k].x);
            }
            EXPECT_NEAR(dMin, c.aRanges[i].first, 1e-6) << "level " << c.nLevel;
            EXPECT_NEAR(dMax, c.aRanges[i].second, 1e-6) << "level " << c.nLevel;
        }
    }
    // At the rafter level the member rectangles follow the two scabs when
    // the scab flag is set.
    m_view.showMode.vSetFlag(37, 2);
    // Taken with the scab flag still off, so the difference below is due to the scabs alone.
    const size_t nWithout = Draw(m_truss, 0, 0).aPolygons.size();
    m_view.showMode.vSetFlag(47, 1);
    EXPECT_EQ(Draw(m_truss, 0, 0).aPolygons.size(), nWithout + 2);
    EXPECT_EQ(Draw(m_truss, 6, 0).aPolygons.size(), nWithout) << "mode 6 draws no scabs";
    m_view.showMode.vSetFlag(47, 0);
    m_view.showMode.vSetFlag(37, 0);
    m_truss.vDeleteParts();
}

// A wall panel's studs show under their own flag: the studs of the level the
// view shows (a stud of side 0 at every level, none of side 3), within the
// panel's plan length, each a grey rectangle outlined in black; a panel of
// a marked set draws them highlighted instead.
TEST_F(TrussDrawTest, WallPanelStudsOfTheShownLevelWithinThePanel)
{
    m_view.showMode.vSetFlag(6, 0);
    m_view.showMode.vSetFlag(55, 1);
    CRTruss panel;
    panel.m_Type = CRTrussType(9, 0);
    vPlace(panel, CGPoint(0, 0), CGPoint(3000, 0), 90.0);
    // The first four studs lie inside the panel and differ in side code. The fifth has side 0,
    // which shows at each level, but starts at 5000, beyond the panel's 3000, and must never be
    // counted.
    const struct
    {
        int nKind;
        double x;
        short nSide;
    } aStuds[] = {{5, 100.0, 0}, {6, 1000.0, 1}, {10, 2000.0, 2}, {5, 2500.0, 3}, {5, 5000.0, 0}};
    for (const auto& s : aStuds)
    {
        CRChord* p = pChord(s.nKind, s.x, s.x + 45.0);
        p->m_nSideCode = s.nSide;
        panel.m_aChords.Add(p);
    }
    const COLORREF crStud = crGetShadedColor(8, false, -1);
    // Counts polygons with four corners in the stud colour. The record is read at once, so it does
    // not matter that the next Draw overwrites it.
    auto nGreyStuds = [&](int nMode) {
        const Record& r = Draw(panel, nMode, 0);
        size_t n = 0;
        for (size_t i = 0; i < r.aPolygons.size(); ++i)
            n += r.aPolygonBrushes[i] == crStud && r.aPolygons[i].size() == 4 ? 1 : 0;
        return n;
    };
    // Counted with the stud flag off, in case the panel itself has a polygon of this colour. It is
    // taken off each count below.
    const size_t nWithout = nGreyStuds(0);
    m_view.showMode.vSetFlag(56, 1);
    struct Level
    {
        short nLevel;
        // Of the studs at 100, 1000 and 2000, level 0 shows all three, level 1 the first two and
        // level 2 the first and the third.
        size_t nStuds;
    } aLevels[] = {{0, 3}, {1, 2}, {2, 2}};
    for (const Level& l : aLevels)
    {
        SCOPED_TRACE(l.nLevel);
        m_view.showMode.vSetFlag(37, l.nLevel);
        EXPECT_EQ(nGreyStuds(0) - nWithout, l.nStuds);
    }
    m_view.showMode.vSetFlag(37, 0);
    EXPECT_EQ(nGreyStuds(1), 0u) << "a marked set highlights them, unfilled";
    m_view.showMode.vSetFlag(56, 0);
    panel.vDeleteParts();
}

// A scab lies against a face of its member and shows under its flag as a
// rectangle along the member's pieces, as thick as its own timber.
TEST_F(TrussDrawTest, ScabsLieAgainstTheFaceOfTheirMember)
{
    vDesignFile("[Dim]\r\nState=1\r\n");
    CRChord* pScab = pChord(1, 1000.0, 2000.0, 45.0);
    // The scab is thinner than the member's 45, so the width of the polygon tells whose thickness
    // was used.
    pScab->m_dThickness = 35.0;
    m_truss.m_aChords.Add(pScab);
    CGCArray<CGPointArray> aScabs;
    m_truss.vGetScabPolygons(&m_doc, 0, aScabs);
    ASSERT_EQ(aScabs.GetSize(), 1);
    const CGPointArray& poly = *aScabs.GetAt(0);
    // The reach in x and y is measured over all corners, so the test does not depend on which
    // corner comes first.
    ASSERT_EQ(poly.GetSize(), 4);
    double xMin = 1e9, xMax = -1e9, yMin = 1e9, yMax = -1e9;
    for (INT_PTR i = 0; i < poly.GetSize(); ++i)
    {
        xMin = std::min(xMin, poly[i].x);
        xMax = std::max(xMax, poly[i].x);
        yMin = std::min(yMin, poly[i].y);
        yMax = std::max(yMax, poly[i].y);
    }
    EXPECT_NEAR(xMax - xMin, 1000.0, 1e-6) << "along the scab's piece";
    EXPECT_NEAR(yMax - yMin, 35.0, 1e-6) << "as thick as its timber";
    m_view.showMode.vSetFlag(47, 0);
    // Counts all figures and not polygons alone, since only the appearance of the scab matters
    // here, not how it is drawn.
    const size_t nWithout = Draw(m_truss, 0, 0).nCount();
    m_view.showMode.vSetFlag(47, 1);
    EXPECT_GT(Draw(m_truss, 0, 0).nCount(), nWithout) << "the flag shows the scab";
    m_view.showMode.vSetFlag(47, 0);
    m_truss.vDeleteParts();
}

// A wall panel registers two snap segments of its own kind: its centre line
// and its side line moved one unit out of the panel.
TEST_F(TrussDrawTest, AWallPanelSnapsToItsCentreAndJustBesideItsSide)
{
    CRTruss panel;
    panel.m_Type = CRTrussType(9, 0);
    vPlace(panel, CGPoint(0, 0), CGPoint(3000, 0), 90.0);
    CRPointBuffer buffer;
    // Called on a buffer of its own, without a view or a drawing pass, so nothing but these two
    // records can be in it.
    panel.vAddPanelSnapLines(&buffer, 0);
    ASSERT_EQ(buffer.nGetCount(), 2);
    CGPoint c0, c1, s0;
    panel.GetCentreLinePnt(c0, 0);
    panel.GetCentreLinePnt(c1, 1);
    panel.GetSidePnt(s0, -1, 0, 0);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(buffer.pGetRecord(i)->m_nDrawType, 29);
    // Distances cannot be negative, so a sum of 0 means that both ends match.
    EXPECT_NEAR(buffer.pGetRecord(0)->m_pnt1.dDist(c0) + buffer.pGetRecord(0)->m_pnt2.dDist(c1), 0.0, 1e-6);
    // Square to the panel, one unit from the side line.
    const CGPoint& q = buffer.pGetRecord(1)->m_pnt1;
    EXPECT_NEAR(q.dDist(s0), 1.0, 1e-6);
    // The whole distance of 1 has to lie across the panel. With no difference in x, the line is
    // moved square to the panel and not along it.
    EXPECT_NEAR(std::fabs(q.x - s0.x), 0.0, 1e-6) << "the panel runs along x";
}
