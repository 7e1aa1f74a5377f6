/*
 * Checks viewports on a paper sheet: frame geometry, storage in old and new file formats, mapping
 * and drawing, and the sheet records that hold them. Storage tests write with aStoreInDoc and read
 * with bLoadFromDoc at one format number; drawing tests put a CRDrawContext over a memory page and
 * read pixels back. The ViewPorts fixture owns a document, so tests that add a view of their own
 * to it first switch off m_bAutoDelete and remove the view at the end. Applying a viewport's
 * mapping overwrites the view's transform, so loops over it restore the sheet's transform between
 * cases.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include <cmath>
#include <memory>
#include <vector>

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "core/RSelAr.h"
#include "core/tests/DocArchiveSupport.h"
#include "drawing/RMLine.h"
#include "drawing/RMPoint.h"
#include "drawing/RRichText.h"
#include "drawing/RText.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/winrt/Json.h"
#include "project/RCommon.h"
#include "drawing/RLine.h"
#include "views/CassettePaperSpace.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"
#include "views/R3DViewPort.h"
#include "views/RModelViewPort.h"
#include "views/ViewPortMapping.h"
#include "views/tests/PlanViewTestSupport.h"
#include "view3d/tests/DibSurface.h"

namespace
{
struct ViewPorts : public ::testing::Test
{
    ~ViewPorts() override
    {
        // Reading an oversized viewport lists it here, and viewports local to a test body are gone
        // before the fixture is torn down. The list is therefore emptied before the document is
        // deleted.
        m_pDoc->pGetInvalidObjects()->RemoveAll();
        delete m_pDoc;
    }
    CKapDoc* m_pDoc = new CKapDoc;
    CRShowMode m_showMode;
};

// The arguments run left, top, right, bottom with y growing upwards, so top is the larger number.
// The frame is 8000 wide and 4000 high with its centre at (5000, 3000), which many expectations
// below rely on.
CGRect rcFrame() { return CGRect(1000.0, 5000.0, 9000.0, 1000.0); }

::testing::AssertionResult bAt(const CGPoint& p, const CGPoint& q)
{
    if (std::fabs(p.x - q.x) < 1e-9 && std::fabs(p.y - q.y) < 1e-9 && std::fabs(p.z - q.z) < 1e-9)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ", " << p.z << ") is not (" << q.x << ", "
                                         << q.y << ", " << q.z << ")";
}
} // namespace

TEST_F(ViewPorts, FramesAreNormalisedAndTheirLinesRunRoundTheFrame)
{
    // Left and right, and top and bottom, are given the wrong way round; the constructor sorts
    // them.
    CRViewPort viewPort(CGRect(9000.0, 1000.0, 1000.0, 5000.0), &m_showMode);
    EXPECT_EQ(viewPort.m_rcFrame.left, 1000.0);
    EXPECT_EQ(viewPort.m_rcFrame.top, 5000.0);
    // The scale of a viewport that has not been given one.
    EXPECT_EQ(viewPort.dGetScale(), 50.0);
    ASSERT_EQ(viewPort.m_aFrameLines.GetSize(), 4);
    const CRLine* pFirst = viewPort.m_aFrameLines.pGetLine(0);
    EXPECT_TRUE(bAt(pFirst->m_ptStart, CGPoint(1000.0, 1000.0)));
    EXPECT_TRUE(bAt(pFirst->m_ptEnd, CGPoint(1000.0, 5000.0)));
    EXPECT_TRUE(bAt(viewPort.m_aFrameLines.pGetLine(2)->m_ptStart, CGPoint(9000.0, 5000.0)));

    CGPoint ptCentre;
    // The point read and set here is the frame's lower left corner. Moving it from (1000, 1000) to
    // (0, 0) keeps the size, so the right edge goes from 9000 to 8000, and the frame lines must
    // move along.
    viewPort.GetCentrePnt(ptCentre);
    EXPECT_TRUE(bAt(ptCentre, CGPoint(1000.0, 1000.0)));
    viewPort.vSetCentrePnt(CGPoint(0.0, 0.0));
    EXPECT_EQ(viewPort.m_rcFrame.right, 8000.0);
    EXPECT_TRUE(bAt(viewPort.m_aFrameLines.pGetLine(1)->m_ptEnd, CGPoint(8000.0, 4000.0)));
}

TEST_F(ViewPorts, LocationCodesAnchorOnTheFrame)
{
    CRViewPort viewPort(rcFrame(), &m_showMode);
    const struct
    {
        // Codes 0 to 2 go along the top edge from left to right, 3 to 5 along the bottom edge. The
        // numbers just outside, 6 and -1, give the origin.
        int nCode;
        CGPoint pt;
    } aCases[] = {{0, CGPoint(1000, 5000)}, {1, CGPoint(5000, 5000)}, {2, CGPoint(9000, 5000)},
                  {3, CGPoint(1000, 1000)}, {4, CGPoint(5000, 1000)}, {5, CGPoint(9000, 1000)},
                  {6, CGPoint(0, 0)},       {-1, CGPoint(0, 0)}};
    for (const auto& c : aCases)
        EXPECT_TRUE(bAt(viewPort.GetLocationPnt(c.nCode), c.pt)) << c.nCode;
}

TEST_F(ViewPorts, ModelViewPortsKeepEveryFieldAtTheirFormats)
{
    // The values set below differ from those of a new viewport, so a field that a format does not
    // carry shows up as different in the copy.
    CRModelViewPort original(rcFrame(), CGRect(-2000, 2000, 6000, -2000), &m_showMode, 1);
    original.m_dScale = 2.5;
    original.m_nTitleLocation = 4;
    original.m_nScaleLocation = 2;
    original.m_bShowScale = 0;
    original.m_strTitleCopy = "Ground floor";
    original.m_bLocked = 1;
    original.m_ptReference = CGPoint(10, 20);
    original.m_bFitToPanel = 1;
    original.m_dRotation = -90.0;
    original.m_bHorizontalSection = 1;
    original.m_bProfileMode = 1;
    original.m_aMeasurePnts.Add(CGPoint(1, 2));
    original.m_bViewPortFlag = 0;
    original.m_aFrameLines.pGetLine(3)->m_nThickness = 7;
    struct Case
    {
        // The switches tell which groups of fields come back at a format. Neighbouring rows
        // enclose the format where a group begins: the lock returns at 577 but not at 576, the
        // scale label's place at 541 but not at 474.
        short nFormat;
        bool bScaleLabel, bFit, bSections, bProfile, bPoints, bFlag, bLocked;
    } aCases[] = {
        {589, true, true, true, true, true, true, true},  {578, true, true, true, true, true, true, true},
        {577, true, true, true, true, true, true, true},  {576, true, true, true, true, true, true, false},
        {573, true, true, true, true, true, false, false}, {547, true, true, true, true, false, false, false},
        {544, true, true, true, false, false, false, false}, {543, true, true, false, false, false, false, false},
        {541, true, false, false, false, false, false, false}, {474, false, false, false, false, false, false, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nFormat);
        // Writing and reading use the same number, so a field written under one condition and read
        // under another leaves the bytes out of step and the load fails.
        std::vector<BYTE> aBytes = aStoreInDoc(*m_pDoc, c.nFormat, [&](CArchive& ar) { original.Serialize(ar); });
        CRModelViewPort copy;
        ASSERT_TRUE(bLoadFromDoc(*m_pDoc, c.nFormat, aBytes, [&](CArchive& ar) { copy.Serialize(ar); }))
            << "every byte is read";
        // These fields are expected at each format in the table, the oldest included; the ones
        // compared with the case's switches follow after them.
        EXPECT_EQ(copy.m_rcFrame.right, 9000.0);
        EXPECT_EQ(copy.m_dScale, 2.5);
        EXPECT_EQ(copy.m_nTitleLocation, 4);
        EXPECT_EQ(copy.m_strTitleCopy, CString("Ground floor"));
        EXPECT_EQ(copy.m_aFrameLines.pGetLine(3)->m_nThickness, 7);
        EXPECT_EQ(copy.m_rcWorld.right, 6000.0);
        EXPECT_TRUE(bAt(copy.m_ptReference, CGPoint(10, 20)));
        EXPECT_EQ(copy.m_nScaleLocation == 2, c.bScaleLabel);
        EXPECT_EQ(copy.m_bFitToPanel == 1, c.bFit);
        EXPECT_EQ(copy.m_bHorizontalSection == 1, c.bSections);
        EXPECT_EQ(copy.m_bProfileMode == 1, c.bProfile);
        EXPECT_EQ(copy.m_aMeasurePnts.GetSize() == 1, c.bPoints);
        // Checked for 0, because a new viewport has this flag set and only a stored 0 can clear
        // it.
        EXPECT_EQ(copy.m_bViewPortFlag == 0, c.bFlag);
        EXPECT_EQ(copy.m_bLocked == 1, c.bLocked);
    }
}

TEST_F(ViewPorts, ThreeDViewPortsStoreTheirBookmarkAfterTheBaseAndRenderAnewAfterReading)
{
    CR3DViewPort original(rcFrame(), &m_showMode);
    EXPECT_EQ(original.m_nBookmark, -1) << "the default camera";
    EXPECT_EQ(original.m_bPictureValid, 0);
    original.m_nBookmark = 3;
    original.m_strTitleCopy = "Roof";
    original.m_bPictureValid = 1;
    // A plain viewport with the same frame and title gives the length of the base part. A 3D
    // record exactly four bytes longer leaves room for the bookmark and nothing else.
    CRViewPort base(rcFrame(), &m_showMode);
    base.m_strTitleCopy = "Roof";
    const std::vector<BYTE> aBase = aStoreInDoc(*m_pDoc, 589, [&](CArchive& ar) { base.Serialize(ar); });
    std::vector<BYTE> aBytes = aStoreInDoc(*m_pDoc, 589, [&](CArchive& ar) { original.Serialize(ar); });
    ASSERT_EQ(aBytes.size(), aBase.size() + 4) << "the picture is not stored";
    // The bookmark 3 as a 32-bit number, lowest byte first.
    EXPECT_EQ(std::vector<BYTE>(aBytes.end() - 4, aBytes.end()), (std::vector<BYTE> {3, 0, 0, 0}));
    CR3DViewPort copy;
    // Set beforehand, so that the 0 expected after reading must come from the reading itself.
    copy.m_bPictureValid = 1;
    ASSERT_TRUE(bLoadFromDoc(*m_pDoc, 589, aBytes, [&](CArchive& ar) { copy.Serialize(ar); }));
    EXPECT_EQ(copy.m_nBookmark, 3);
    EXPECT_EQ(copy.m_strTitleCopy, CString("Roof"));
    EXPECT_EQ(copy.m_bPictureValid, 0);

    // A copy keeps the bookmark, a reset forgets the picture.
    CRObAr aOld, aNew;
    // The duplicate comes back as a plain pointer for the caller to delete, hence the unique_ptr.
    std::unique_ptr<CRObject> pDuplicate(original.pDuplicate(*m_pDoc, aOld, aNew));
    auto* p3D = dynamic_cast<CR3DViewPort*>(pDuplicate.get());
    ASSERT_NE(p3D, nullptr);
    EXPECT_EQ(p3D->m_nBookmark, 3);
    EXPECT_TRUE(p3D->bIs3D());
    original.vResetView();
    EXPECT_EQ(original.m_bPictureValid, 0);
}

TEST_F(ViewPorts, AThreeDViewportsPanelPictureReachesAPageWithoutScreenOutputOnlyWhenPrinted)
{
    CKapView view;
    // Without this, removing the last view would delete the document, which the fixture's
    // destructor deletes as well.
    m_pDoc->m_bAutoDelete = FALSE;
    m_pDoc->AddView(&view);
    CForcedDocScope forced(m_pDoc);
    // One unit is one pixel here, so the frame's numbers can be used as places on the page.
    view.transform.dScaleX = 1.0;
    view.transform.dScaleY = 1.0;
    view.transform.ptOrigin = CGPoint(0, 0);
    // The frame covers x 10 to 50 and y 5 to 35 of the page.
    const CRShowMode none;
    // The middle row is a pass of the screen kind on a view without screen output: the picture is
    // made but must not appear on the page.
    struct Case
    {
        const char* pszName;
        BYTE bScreenOutput;
        int nKind;
        bool bOnThePage;
    } aCases[] = {{"printed", 0, CRDrawContext::OUTPUT_PRINTER, true},
                  {"measured", 0, CRDrawContext::OUTPUT_SCREEN, false},
                  {"on the screen", 1, CRDrawContext::OUTPUT_SCREEN, true}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CR3DViewPort viewPort(CGRect(10, 35, 50, 5), &none);
        // A bookmark the document no longer has: the default camera.
        viewPort.m_nBookmark = 4;
        // Without the label, ink in the middle of the frame can come from the picture alone.
        viewPort.m_bShowScale = 0;
        CDibSurface page(60, 40, RGB(0, 200, 0));
        view.bScreenOutput = c.bScreenOutput;
        {
            // The context lives in a block of its own and is gone before the pixels are read.
            CRDrawContext context(&page.m_dc, &view, c.nKind);
            viewPort.vRenderForPanel(&page.m_dc, &context, c.nKind);
        }
        // The picture counts as made in all three cases, also where the page stays untouched.
        EXPECT_EQ(viewPort.m_bPictureValid, 1);
        EXPECT_EQ(viewPort.m_nBookmark, -1);
        // (30, 20) is the middle of the frame, while (5, 20) lies left of its edge at x 10.
        EXPECT_EQ(page.m_dc.GetPixel(30, 20) != RGB(0, 200, 0), c.bOnThePage);
        EXPECT_EQ(page.m_dc.GetPixel(5, 20), RGB(0, 200, 0)) << "beside the frame";
    }
    // Puts back what the loop changed on the view before it is taken off the document.
    view.bScreenOutput = 1;
    m_pDoc->RemoveView(&view);
}

namespace
{
// A 3D viewport drawn beside the plan window of the program: its frame runs
// from 30 pixels inside the window's right edge to 30 beyond it.
class ThreeDViewPortBesideThePlan : public PlanViewTest
{
protected:
    void SetUp() override
    {
        PlanViewTest::SetUp();
        // A failed ASSERT in the base ends just the base's SetUp, and control comes back here.
        // Going on could use a view that was never made.
        if (HasFatalFailure())
            return;
        // Done before the client area is measured, since scroll bars take their width from it.
        vWithoutScrollBars();
        // One unit becomes one pixel with no shift or turn, so frame edges can be given as offsets
        // from m_nRight.
        m_pView->transform.dScaleX = 1.0;
        m_pView->transform.dScaleY = 1.0;
        m_pView->transform.ptOrigin = CGPoint(0, 0);
        m_pView->transform.ptOffset = POINT {0, 0};
        m_pView->transform.dAngle = 0.0;
        CRect rcClient;
        m_pView->GetClientRect(&rcClient);
        m_nRight = rcClient.right;
    }
    int m_nRight = 0;
};
} // namespace

// The picture is drawn with the caller's output kind: on the screen it is
// cut at the plan window's edge, a printed page gets it whole; alike when
// it is rendered and when the kept picture is drawn again.
TEST_F(ThreeDViewPortBesideThePlan, TheScreenCutsThePictureAtTheWindowsEdgeAndAPrintedPageGetsItWhole)
{
    ASSERT_EQ(pGetActiveKapView(), m_pView);
    // Leaves room for the part of the frame, and the first probe, that lie to the left of the
    // window's edge.
    ASSERT_GT(m_nRight, 100);
    const CRShowMode none;
    const COLORREF crPage = RGB(0, 200, 0);
    struct Case
    {
        const char* pszName;
        int nKind;
        bool bBeyondTheWindow;
    } aCases[] = {{"on the screen", CRDrawContext::OUTPUT_SCREEN, false},
                  {"printed", CRDrawContext::OUTPUT_PRINTER, true}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CR3DViewPort viewPort(CGRect(m_nRight - 30, 35, m_nRight + 30, 5), &none);
        viewPort.m_bShowScale = 0;
        // The same viewport is drawn twice. The first round renders, because a new viewport has no
        // valid picture, and the second finds the picture kept. Each round gets a new page, so ink
        // from the first cannot pass for ink of the second.
        for (int nDrawing = 0; nDrawing < 2; ++nDrawing)
        {
            SCOPED_TRACE(nDrawing == 0 ? "rendered" : "drawn again");
            CDibSurface page(m_nRight + 60, 40, crPage);
            {
                CRDrawContext context(&page.m_dc, m_pView, c.nKind);
                viewPort.vRender(&page.m_dc, &context, c.nKind);
            }
            ASSERT_EQ(viewPort.m_bPictureValid, 1);
            // Three probes on one row: 10 inside the window's edge, 10 beyond it but still in the
            // frame, and 40 beyond it, past the frame's end at 30. The page is 60 wider than the
            // window, so all three lie on it.
            EXPECT_NE(page.m_dc.GetPixel(m_nRight - 10, 20), crPage) << "inside the window";
            EXPECT_EQ(page.m_dc.GetPixel(m_nRight + 10, 20) != crPage, c.bBeyondTheWindow) << "beyond the window's edge";
            EXPECT_EQ(page.m_dc.GetPixel(m_nRight + 40, 20), crPage) << "beside the frame";
        }
    }
}

// Before rich texts (format 468) a viewport's title was a plain text record.
std::vector<BYTE> aViewPortWithPlainTitle(CKapDoc& doc, CRShowMode& showMode, const char* pszTitle)
{
    // Builds the old record by hand, since its layout is the sequence of writes: frame, scale, a
    // 32-bit number, the title as a string, show mode, title record, four frame lines. Changing
    // the order or a width would put the reader out of step.
    CRViewPort original(rcFrame(), &showMode);
    return aStoreInDoc(doc, 468, [&](CArchive& ar) {
        ar << original.m_rcFrame << original.m_dScale << (int32_t)1 << CString(pszTitle);
        original.m_showMode.Serialize(ar);
        // A CRText stands where later formats keep a rich text; this is the difference the tests
        // below are about.
        CRText title;
        title.strText = pszTitle;
        title.Serialize(ar);
        for (int i = 0; i < 4; ++i)
            original.m_aFrameLines.pGetLine(i)->Serialize(ar);
    });
}

TEST_F(ViewPorts, ATitleOfAnOldFileIsReadAsPlainText)
{
    std::vector<BYTE> aBytes = aViewPortWithPlainTitle(*m_pDoc, m_showMode, "Plan");
    CRViewPort copy;
    ASSERT_TRUE(bLoadFromDoc(*m_pDoc, 468, aBytes, [&](CArchive& ar) { copy.Serialize(ar); }));
    EXPECT_FALSE(copy.m_title.m_strRtf.IsEmpty());
    // Reading turns the plain record into RTF, so the words are looked for inside it.
    EXPECT_NE(copy.m_title.m_strRtf.Find("Plan"), -1);
}

// A title read from an older file, or never drawn since it was read, holds
// only its RTF; saved back into a format without rich texts it must still
// be written with its text.
class ViewPortTitleInAWindow : public PlanViewTest
{
protected:
    CRShowMode m_showMode;
};

TEST_F(ViewPortTitleInAWindow, AnUnreadTitleSavedIntoAnOlderFormatKeepsItsText)
{
    // Checks first that the fixture's plan window is the active view, as the same assertion does
    // in the next test.
    ASSERT_EQ(pGetActiveKapView(), m_pView);
    std::vector<BYTE> aOld = aViewPortWithPlainTitle(*m_pDoc, m_showMode, "First floor");
    CRViewPort read;
    ASSERT_TRUE(bLoadFromDoc(*m_pDoc, 468, aOld, [&](CArchive& ar) { read.Serialize(ar); }));
    // A precondition of the test: with the lines still empty, the RTF is the one place that holds
    // the words. Were the title already laid out, saving it would prove nothing about this case.
    ASSERT_TRUE(read.m_title.m_aLines.empty()) << "the title is read when it is first drawn";
    // Both formats lie before the rich texts, 468 being the last of that kind, so both go through
    // the plain title.
    for (short nFormat : {short(468), short(300)})
    {
        SCOPED_TRACE(nFormat);
        std::vector<BYTE> aSaved = aStoreInDoc(*m_pDoc, nFormat, [&](CArchive& ar) { read.Serialize(ar); });
        CRViewPort again;
        // The saved bytes are read back at the format they were written in, and the text is looked
        // for in the new viewport's RTF.
        ASSERT_TRUE(bLoadFromDoc(*m_pDoc, nFormat, aSaved, [&](CArchive& ar) { again.Serialize(ar); }));
        EXPECT_NE(again.m_title.m_strRtf.Find("First floor"), -1) << "the title's text was written";
    }
}

// The scale label stands at its own place on the frame; where that is the
// title's place too, it goes under the title instead of over it.
TEST_F(ViewPortTitleInAWindow, AScaleLabelAtTheTitlesPlaceStandsUnderTheTitle)
{
    ASSERT_EQ(pGetActiveKapView(), m_pView);
    CRModelViewPort viewPort(CGRect(1000.0, 5000.0, 9000.0, 1000.0), CGRect(-2000, 2000, 6000, -2000), &m_showMode, 1);
    viewPort.m_title.vSetText("Ground floor");
    viewPort.m_bShowScale = 1;
    viewPort.m_nTitleLocation = CRViewPort::LOC_TOP_MIDDLE;
    CClientDC dc(m_pView);
    // The first round puts the label at the title's own place, the second in another corner, where
    // nothing may push it down.
    for (int nScaleLocation : {int(CRViewPort::LOC_TOP_MIDDLE), int(CRViewPort::LOC_BOTTOM_LEFT)})
    {
        SCOPED_TRACE(nScaleLocation);
        viewPort.m_nScaleLocation = nScaleLocation;
        CRDrawContext context(&dc, m_pView, CRDrawContext::OUTPUT_SCREEN);
        viewPort.vDraw(&dc, &context, 0, 0);
        const CGPoint ptPlace = viewPort.GetLocationPnt(nScaleLocation);
        // Measured with the same device context and the view's current transform, after the
        // drawing, so that it can be compared with the place the label was given.
        const CGRect rcTitle = viewPort.m_title.GetTextBoundRect(&dc, *m_pView->pCurTransform);
        // The label keeps the x of its place in both rounds; sharing the place with the title
        // changes y alone.
        EXPECT_NEAR(viewPort.m_scaleLabel.m_ptAnchor.x, ptPlace.x, 1e-9);
        if (nScaleLocation == viewPort.m_nTitleLocation)
        {
            // For a title without height, the place under it and the place over it would be the
            // same, and the next check could not tell them apart.
            ASSERT_GT(std::fabs(rcTitle.top - rcTitle.bottom), 1.0) << "the title has a height";
            EXPECT_NEAR(viewPort.m_scaleLabel.m_ptAnchor.y, rcTitle.bottom, 1e-9) << "under the title";
        }
        else
            EXPECT_NEAR(viewPort.m_scaleLabel.m_ptAnchor.y, ptPlace.y, 1e-9) << "at its own place";
    }
}

// A new viewport in a project takes its text height and its frame lines'
// look from the project's settings; without a project, 250 and plain lines.
TEST_F(ViewPorts, ANewViewportTakesItsTextHeightAndFrameLinesFromTheProject)
{
    CRCommon* pCommon = m_pDoc->pGetCommon();
    // The height comes out as 180, so the fraction is cut off and not rounded, which would give
    // 181.
    pCommon->vSetReal(16, 180.6);
    pCommon->vSetInt(335, 3);
    pCommon->vSetInt(336, 2);
    pCommon->vSetFlag(32, 1);
    // The colour is kept among the real settings as the number of its RGB value, and comes back as
    // the frame lines' print colour because flag 32 is set.
    pCommon->vSetReal(154, double(RGB(10, 20, 30)));
    struct Case
    {
        const char* pszName;
        bool bInProject;
        double dHeight;
        short nLineType, nThickness;
        // Expected line type 3 and thickness 2 are the project's values set above; 1 and 0 are
        // what a line has without a project.
        bool bOwnColour;
    } const cases[] = {{"in a project", true, 180.0, 3, 2, true}, {"without one", false, 250.0, 1, 0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // The document exists in both cases. What differs is whether it is the current one while
        // the constructor runs, so the viewport has to be made inside this scope.
        CForcedDocScope forced(c.bInProject ? m_pDoc : nullptr);
        CRViewPort viewPort(rcFrame(), &m_showMode);
        EXPECT_DOUBLE_EQ(viewPort.m_title.m_dHeight, c.dHeight);
        EXPECT_DOUBLE_EQ(viewPort.m_scaleLabel.m_dHeight, c.dHeight);
        for (int i = 0; i < 4; ++i)
        {
            CRLine* pLine = viewPort.m_aFrameLines.pGetLine(i);
            EXPECT_EQ(pLine->m_nLineType, c.nLineType) << i;
            EXPECT_EQ(pLine->m_nThickness, c.nThickness) << i;
            EXPECT_EQ(pLine->m_PrintColor.bUse, c.bOwnColour) << i;
            // The colour is compared only where it is in use; without a project there is no
            // expectation for it.
            if (c.bOwnColour)
                EXPECT_EQ(pLine->m_PrintColor.crGet(), RGB(10, 20, 30)) << i;
        }
    }
}

TEST_F(ViewPorts, OversizedViewPortsAreListedAsInvalidAfterReading)
{
    // One width well over the limit and one well under it: 20000000 must be listed after reading,
    // 9000 must not.
    for (double dWidth : {20000000.0, 9000.0})
    {
        // The entry of the first round refers to a viewport that no longer exists, and it would
        // spoil the count of the second.
        m_pDoc->pGetInvalidObjects()->RemoveAll();
        CRViewPort original(CGRect(0.0, 1000.0, dWidth, 0.0), &m_showMode);
        std::vector<BYTE> aBytes = aStoreInDoc(*m_pDoc, 589, [&](CArchive& ar) { original.Serialize(ar); });
        // Its frame lines, oversized with it, are the viewport's own: writing
        // lists neither them nor (unlike a line) the viewport.
        EXPECT_EQ(m_pDoc->pGetInvalidObjects()->GetSize(), 0) << "written " << dWidth;
        CRViewPort copy;
        ASSERT_TRUE(bLoadFromDoc(*m_pDoc, 589, aBytes, [&](CArchive& ar) { copy.Serialize(ar); }));
        // One entry and not five: the viewport is listed, its four oversized frame lines are not.
        EXPECT_EQ(m_pDoc->pGetInvalidObjects()->GetSize(), dWidth > 10000000.0 ? 1 : 0) << dWidth;
    }
}

TEST_F(ViewPorts, PropertiesShareLockAndScaleOnlyWhenTheyAgree)
{
    CRViewPort a(rcFrame(), &m_showMode), b(rcFrame(), &m_showMode);
    a.vSetScale(50.0);
    CRSelAr selection;
    selection.Add(&a);
    selection.Add(&b);
    // Against a's 50, the first scale is off by 0.005 and still counts as equal, so the property
    // is offered. The second is off by 0.02, and the property is left out.
    for (double dScale : {50.005, 50.02})
    {
        b.vSetScale(dScale);
        // The result belongs to the caller, so it is held in a unique_ptr.
        std::unique_ptr<JsonObject> pProperties(a.GetProperties(&selection));
        ASSERT_NE(pProperties, nullptr);
        EXPECT_EQ(pProperties->HasKey(L"$VAR_SCALE"), dScale < 50.01) << dScale;
        EXPECT_TRUE(pProperties->HasKey(L"$VAR_LOCKED"));
        EXPECT_TRUE(pProperties->HasKey(L"$VAR_PRINTINFO_SCALE"));
    }
    // Now one viewport is locked and the other is not, so there is no common value to show.
    b.vLock();
    std::unique_ptr<JsonObject> pMixed(a.GetProperties(&selection));
    EXPECT_FALSE(pMixed->HasKey(L"$VAR_LOCKED"));
    selection.RemoveAll();

    JsonObject set;
    // Both properties arrive in one object. The lock is applied although the scale beside it has
    // the wrong type, so one unusable value does not stop the other.
    set.SetNamedValue(L"$VAR_LOCKED", JsonValue::CreateBooleanValue(true));
    set.SetNamedValue(L"$VAR_SCALE", JsonValue::CreateStringValue(L"3"));
    a.vSetProperties(&set);
    EXPECT_TRUE(a.bIsLocked());
    EXPECT_EQ(a.dGetScale(), 50.0) << "a scale given as text is ignored";
    set.SetNamedValue(L"$VAR_SCALE", JsonValue::CreateNumberValue(3.0));
    a.vSetProperties(&set);
    EXPECT_TRUE(a.bIsLocked());
    EXPECT_EQ(a.dGetScale(), 3.0);
}

TEST_F(ViewPorts, ModelViewPortPutsTheWorldCentreAtTheFrameCentre)
{
    CKapView view;
    m_pDoc->m_bAutoDelete = FALSE;
    m_pDoc->AddView(&view);
    view.transform.dScaleX = 0.1;
    view.transform.ptOrigin = CGPoint(0, 0);
    for (double dScale : {1.0, 2.0})
    {
        // The world runs from -2000 to 6000 and from -2000 to 2000, which puts its centre at
        // (2000, 0).
        CRModelViewPort viewPort(rcFrame(), CGRect(-2000, 2000, 6000, -2000), &m_showMode, 1);
        viewPort.vSetScale(dScale);
        CDC mem;
        ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
        CRDrawContext context(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
        // Replaces view.transform with the viewport's own mapping, which multiplies the sheet's
        // scale by the viewport's: 0.1 at scale 1, 0.2 at scale 2.
        viewPort.vApplyMapping(&mem, &context);
        const CRViewTransform& t = view.transform;
        EXPECT_NEAR(t.dScaleX, 0.1 * dScale, 1e-12);
        // The world centre (2000, 0) lands where the frame centre (5000, 3000) was.
        const CRViewTransform sheet = [] {
            // Rebuilds the transform the view had before the mapping, to find where the frame's
            // centre lay on the page.
            CRViewTransform s;
            s.dScaleX = 0.1;
            return s;
        }();
        const POINT ptCentre = t.ptToDevice(CGPoint(2000, 0));
        const POINT ptFrame = sheet.ptToDevice(CGPoint(5000, 3000));
        // Device points are whole pixels, so rounding may put the two one pixel apart.
        EXPECT_NEAR(ptCentre.x, ptFrame.x, 1) << dScale;
        EXPECT_NEAR(ptCentre.y, ptFrame.y, 1) << dScale;
        // The next case must start from the sheet's 0.1 again; otherwise its scale would be
        // multiplied onto the mapping left by this one.
        view.transform = sheet;
    }
    m_pDoc->RemoveView(&view);
}

// Switching a section on shrinks the scale, never grows it, so that the
// world and the sections beside it with 600 to spare on each side fit the
// frame: 8000 x 4000 of world in an 8000 x 4000 frame needs 9200 x 5200.
TEST_F(ViewPorts, ASectionSwitchedOnShrinksTheScaleToFitAndNeverGrowsIt)
{
    // The height decides: 4000 / 5200 is about 0.769, while the width would allow 8000 / 9200,
    // about 0.870. The smaller of the two lets both directions fit.
    const double dFit = 4000.0 / 5200.0;
    struct Case
    {
        // Commands 2368 and 2370 switch the horizontal section, 2367 and 2369 the vertical one.
        // Scales 1 and 2 are above the fit of 0.769 and come down to it; 0.5 and 0.25 are below it
        // and stay.
        UINT nCommand;
        double dScale, dAfter;
        bool bHorizontal, bVertical;
    } aCases[] = {
        {2368, 1.0, dFit, true, false}, {2370, 2.0, dFit, true, false}, {2367, 1.0, dFit, false, true},
        {2369, 0.5, 0.5, false, true},  {2368, 0.25, 0.25, true, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nCommand);
        CRModelViewPort viewPort(rcFrame(), CGRect(-2000, 2000, 6000, -2000), &m_showMode, 1);
        viewPort.vSetScale(c.dScale);
        CRSelAr selection;
        selection.Add(&viewPort);
        vToggleSectionView(c.nCommand, &selection);
        EXPECT_EQ(viewPort.m_bHorizontalSection != 0, c.bHorizontal);
        EXPECT_EQ(viewPort.m_bVerticalSection != 0, c.bVertical);
        EXPECT_NEAR(viewPort.dGetScale(), c.dAfter, 1e-12);
        // Switching it off again leaves the scale as it is.
        viewPort.vSetScale(3.0);
        // The same command serves as the switch-off, because it toggles.
        vToggleSectionView(c.nCommand, &selection);
        EXPECT_FALSE(viewPort.m_bHorizontalSection || viewPort.m_bVerticalSection);
        EXPECT_DOUBLE_EQ(viewPort.dGetScale(), 3.0);
        selection.RemoveAll();
    }
}

// A viewport drawn on a 600 by 400 page of grey at a twentieth.
struct ViewPortsOnAPage : public ViewPorts
{
    ViewPortsOnAPage()
    {
        m_pDoc->m_bAutoDelete = FALSE;
        m_pDoc->AddView(&view);
        // At this scale the frame's width of 8000 takes 400 of the page's 600 pixels, which leaves
        // page on both sides to check for stray ink.
        view.transform.dScaleX = 0.05;
        view.transform.ptOrigin = CGPoint(0, 0);
        mem.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&mem, 600, 400);
        pOld = mem.SelectObject(&bitmap);
    }
    ~ViewPortsOnAPage() override
    {
        // GDI does not delete a bitmap that is still selected into a device context, so the old
        // one goes back before the members are destroyed.
        mem.SelectObject(pOld);
        // The view is a member of this struct and dies before the base's destructor deletes the
        // document, so it has to leave the document here.
        m_pDoc->RemoveView(&view);
    }
    static constexpr COLORREF crPage = RGB(128, 128, 128);
    CKapView view;
    CDC mem;
    CBitmap bitmap;
    CBitmap* pOld = nullptr;
};

// While a viewport is dragged only its frame is drawn: what lies inside
// keeps the page as it was, where a plain screen pass clears it white.
TEST_F(ViewPortsOnAPage, ADraggedViewportDrawsItsFrameAndNothingElse)
{
    CRModelViewPort viewPort(rcFrame(), CGRect(-2000, 2000, 6000, -2000), &m_showMode, 1);
    CRect rcDevice(view.transform.rcToDevice(rcFrame()));
    // Mapping to the device can leave top and bottom swapped, as sheet y grows upwards; Width and
    // Height need them in order.
    rcDevice.NormalizeRect();
    ASSERT_GT(rcDevice.Width(), 20);
    ASSERT_GT(rcDevice.Height(), 20);
    const CPoint ptInside = rcDevice.CenterPoint();
    // Drawn whole on the screen the viewport first whitens its inside; a
    // drag draws only the frame, and a page for the printer or a file gets
    // no white fill over what lies under the viewport.
    struct Case
    {
        int nMode;
        BOOL bScreen;
        bool bInsideKept;
    } aCases[] = {{3, TRUE, true}, {0, TRUE, false}, {0, FALSE, true}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.nMode << (c.bScreen ? " screen" : " page"));
        // Painted anew for each case, since the one before may have left white or frame lines on
        // the page.
        mem.FillSolidRect(0, 0, 600, 400, crPage);
        view.bScreenOutput = c.bScreen;
        CRDrawContext context(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
        viewPort.vDraw(&mem, &context, c.nMode, 0);
        EXPECT_EQ(mem.GetPixel(ptInside.x, ptInside.y) == crPage, c.bInsideKept);
        EXPECT_EQ(mem.GetPixel(5, 5), crPage) << "outside the frame";
        if (c.nMode == 3)
        {
            int nFrameInk = 0;
            // Counts ink along the top row and the two lowest rows, as the bottom line may fall on
            // either of those. A row has Width() + 1 samples, so a count above Width() takes at
            // least a full edge's worth of ink.
            for (int x = rcDevice.left; x <= rcDevice.right; ++x)
                for (int y : {int(rcDevice.top), int(rcDevice.bottom) - 1, int(rcDevice.bottom)})
                    nFrameInk += mem.GetPixel(x, y) != crPage ? 1 : 0;
            EXPECT_GT(nFrameInk, rcDevice.Width()) << "the frame lines are drawn";
        }
    }
}

// A viewport's module lines are drawn through its mapping and cut at its
// frame: a dimension line running far past both sides shows inside only.
TEST_F(ViewPortsOnAPage, ModuleLinesAreDrawnInsideTheFrameOnly)
{
    // Measured far left and far right of the viewport's world.
    CRLine left(CGPoint(-8000, 0), CGPoint(-8000, -300)), right(CGPoint(12000, 0), CGPoint(12000, -300));
    CRModelViewPort viewPort(rcFrame(), CGRect(-2000, 2000, 6000, -2000), &m_showMode, 1);
    viewPort.vSetScale(1.0);
    auto* pModule = new CRMLine;
    pModule->vAddMPoint(new CRMPointEnd(new CRIDLine(1, &left)));
    pModule->vAddMPoint(new CRMPointEnd(new CRIDLine(1, &right)));
    pModule->m_nDirection = MLINE_HORIZONTAL;
    pModule->vSetPnts(CGPoint(2000, 500));
    viewPort.m_aModuleLines.Add(pModule);
    CRect rcDevice(view.transform.rcToDevice(rcFrame()));
    rcDevice.NormalizeRect();
    // The dimension line's row on the page: world y 500 lies 500 above the
    // frame's centre at scale 1.
    const int nRow = view.transform.ptToDevice(CGPoint(5000, 3500)).y;
    // Counts pixels that are neither the page's grey nor the white the viewport fills its inside
    // with. Five rows are searched, so a rounding of the line's position does no harm.
    auto nInkOnRow = [&](int x0, int x1) {
        int n = 0;
        for (int x = x0; x <= x1; ++x)
            for (int y = nRow - 2; y <= nRow + 2; ++y)
                n += mem.GetPixel(x, y) != crPage && mem.GetPixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
        return n;
    };
    // The round without the line comes first and serves as a control: the row is empty then, so
    // ink found in the second round belongs to the module line.
    for (bool bWithModule : {false, true})
    {
        SCOPED_TRACE(bWithModule ? "with the module line" : "without");
        mem.FillSolidRect(0, 0, 600, 400, crPage);
        view.bScreenOutput = 1;
        // RemoveAll takes the pointer out of the list, and the module line itself lives on to be
        // added again for the second round.
        if (!bWithModule)
            viewPort.m_aModuleLines.RemoveAll();
        else if (viewPort.m_aModuleLines.GetSize() == 0)
            viewPort.m_aModuleLines.Add(pModule);
        CRDrawContext context(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
        viewPort.vDraw(&mem, &context, 0, 0);
        // Staying 5 pixels clear of the edges on both sides keeps the frame's own lines out of the
        // counts.
        const int nInside = nInkOnRow(rcDevice.left + 5, rcDevice.right - 5);
        EXPECT_EQ(nInside > 0, bWithModule) << "drawn across the inside";
        EXPECT_EQ(nInkOnRow(5, rcDevice.left - 5) + nInkOnRow(rcDevice.right + 5, 595), 0) << "nothing outside the frame";
    }
}

// Fitted to its panel and turned by -90 degrees, the world centre is drawn
// at the frame's centre and the world's x axis runs down or up the page.
TEST_F(ViewPorts, AFittedTurnedViewportDrawsTheWorldCentreAtTheFrameCentre)
{
    CKapView view;
    m_pDoc->m_bAutoDelete = FALSE;
    m_pDoc->AddView(&view);
    const CRViewTransform sheet = [] {
        CRViewTransform s;
        s.dScaleX = s.dScaleY = 0.1;
        return s;
    }();
    for (double dScale : {1.0, 2.0})
    {
        SCOPED_TRACE(dScale);
        // vApplyMapping changed the view's transform in the round before, so each scale starts
        // from the sheet's again.
        view.transform = sheet;
        CRModelViewPort viewPort(rcFrame(), CGRect(-2000, 2000, 6000, -2000), &m_showMode, 1);
        viewPort.vSetScale(dScale);
        viewPort.m_bFitToPanel = 1;
        viewPort.m_dRotation = -90.0;
        CDC mem;
        ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
        CRDrawContext context(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
        viewPort.vApplyMapping(&mem, &context);
        const CRViewTransform& t = view.transform;
        CRect rcDevice(sheet.rcToDevice(rcFrame()));
        rcDevice.NormalizeRect();
        const POINT ptCentre = t.ptToDevice(CGPoint(2000, 0));
        EXPECT_NEAR(ptCentre.x, rcDevice.CenterPoint().x, 1);
        EXPECT_NEAR(ptCentre.y, rcDevice.CenterPoint().y, 1);
        // A point 1000 east of the centre. At 0.1 times scale 1 that is 100 pixels, at scale 2 it
        // is 200, and with the quarter turn they are found in y while x stays put. The sign is
        // left open by the abs.
        const POINT ptEast = t.ptToDevice(CGPoint(3000, 0));
        EXPECT_NEAR(ptEast.x, ptCentre.x, 1) << "x runs along the page's height";
        EXPECT_NEAR(std::abs(ptEast.y - ptCentre.y), 100.0 * dScale, 1);
        // Whatever the turn, the whole world is kept for drawing.
        const CGRect& rcCull = context.rcGetClip();
        EXPECT_DOUBLE_EQ(std::fabs(rcCull.right - rcCull.left), 8000.0);
        EXPECT_DOUBLE_EQ(std::fabs(rcCull.top - rcCull.bottom), 4000.0);
    }
    view.transform = sheet;
    m_pDoc->RemoveView(&view);
}

TEST_F(ViewPorts, MeasurePointsAreReferencedByIndex)
{
    CRModelViewPort viewPort(rcFrame(), CGRect(-2000, 2000, 6000, -2000), &m_showMode, 1);
    viewPort.m_aMeasurePnts.Add(CGPoint(100, 100));
    viewPort.m_aMeasurePnts.Add(CGPoint(300, 100));
    // The nearest measure point is 400 away, so there is nothing to refer to and the result is
    // null.
    EXPECT_EQ(viewPort.pGetID(CGPoint(700, 100)), nullptr);
    // About 0.36 away from (300, 100), near enough to catch it. The reference then answers with
    // the stored point and not with the one asked for.
    std::unique_ptr<CRID> pId(viewPort.pGetID(CGPoint(300.3, 99.8)));
    ASSERT_NE(pId, nullptr);
    CGPoint pt;
    EXPECT_TRUE(bAt(pId->GetPnt(pt), CGPoint(300, 100)));
    // The reference holds index 1, and with one point left that index is past the end.
    viewPort.m_aMeasurePnts.RemoveAt(1);
    EXPECT_TRUE(bAt(pId->GetPnt(pt), CGPoint(0, 0))) << "an index outside the points gives the origin";
    // The viewport is told to let go of the reference before the unique_ptr deletes it.
    viewPort.vRemoveRef(pId.get());
}

TEST_F(ViewPorts, ProfileRowsGrowByTheirPointsAndStandOneBelowTheOther)
{
    CRModelViewPort viewPort(rcFrame(), CGRect(-2000, 2000, 6000, -2000), &m_showMode, 1);
    // 500 is the distance for a first row, and also the answer when the current row has no
    // measurements to build on.
    EXPECT_EQ(viewPort.dGetRowOffset(), 500.0) << "no row measured yet";
    // Row 0, 300 high when measured; row 1 200 high; drawn rows apart.
    viewPort.m_nCurrentRow = 0;
    // The last argument picks the list: false extends the row in m_aMeasuredRows, true the one in
    // m_aDrawnRows. The row extended is the one in m_nCurrentRow, which must be set first.
    viewPort.vExtendRow(CGPoint(0, 100), false);
    viewPort.vExtendRow(CGPoint(800, 400), false);
    viewPort.m_nCurrentRow = 1;
    viewPort.vExtendRow(CGPoint(50, -100), false);
    viewPort.vExtendRow(CGPoint(60, 100), false);
    viewPort.vExtendRow(CGPoint(-5, 7), true);
    ASSERT_EQ(viewPort.m_aMeasuredRows.size(), 2u);
    // The rectangle spans both points given to row 0, (0, 100) and (800, 400), which makes it 300
    // high.
    const CGRect& rc = viewPort.m_aMeasuredRows[0];
    EXPECT_EQ(rc.left, 0.0);
    EXPECT_EQ(rc.right, 800.0);
    EXPECT_EQ(rc.top, 400.0);
    EXPECT_EQ(rc.bottom, 100.0);
    ASSERT_EQ(viewPort.m_aDrawnRows.size(), 2u) << "the drawn list reaches the current row";
    EXPECT_EQ(viewPort.m_aDrawnRows[1].left, -5.0);
    EXPECT_EQ(viewPort.m_aDrawnRows[1].top, 7.0);
    // Row 1 was the first one drawn, so row 0 was added just to fill the list. An empty row starts
    // from DBL_MAX on the left, so that its first point would replace it.
    EXPECT_EQ(viewPort.m_aDrawnRows[0].left, DBL_MAX) << "a row passed over holds nothing";

    const struct
    {
        int nRow;
        double dOffset;
    } cases[] = {{0, 500.0}, {1, 500.0 + 300.0 + 500.0}, {2, 500.0}, {-1, 500.0}};
    for (const auto& c : cases)
    {
        viewPort.m_nCurrentRow = c.nRow;
        EXPECT_EQ(viewPort.dGetRowOffset(), c.dOffset) << "row " << c.nRow;
    }
}

TEST_F(ViewPorts, LockingIsOfferedByTheSelectionsLockedState)
{
    CRModelViewPort a(rcFrame(), CGRect(0, 100, 100, 0), &m_showMode, 1);
    CRModelViewPort b(rcFrame(), CGRect(0, 100, 100, 0), &m_showMode, 1);
    CRViewPort plain(rcFrame(), &m_showMode);
    CRSelAr selection;
    selection.Add(&a);
    selection.Add(&b);
    // 2490 locks and 2491 unlocks. Locking is offered while none of the selected viewports is
    // locked, unlocking when all of them are; with one of two locked, neither is offered.
    EXPECT_TRUE(bViewPortLockAvailable(2490, &selection));
    EXPECT_FALSE(bViewPortLockAvailable(2491, &selection));
    a.vLock();
    EXPECT_FALSE(bViewPortLockAvailable(2490, &selection)) << "one is locked already";
    EXPECT_FALSE(bViewPortLockAvailable(2491, &selection)) << "not all are locked";
    // The command itself does not ask whether it is offered: it locks b and leaves a, locked
    // before, as it is.
    vLockViewPorts(2490, &selection);
    EXPECT_TRUE(b.bIsLocked());
    EXPECT_TRUE(bViewPortLockAvailable(2491, &selection));
    vLockViewPorts(2491, &selection);
    EXPECT_FALSE(a.bIsLocked());
    EXPECT_FALSE(b.bIsLocked());
    // A viewport that is no model viewport takes the offer away from the whole selection, although
    // the other two are unlocked.
    selection.Add(&plain);
    EXPECT_FALSE(bViewPortLockAvailable(2490, &selection));
    selection.RemoveAll();
    EXPECT_FALSE(bViewPortLockAvailable(2490, &selection));
}

TEST_F(ViewPorts, SnapPointsInsideAViewPortRegisterWhereTheSheetShowsThem)
{
    CKapView view;
    view.transform.dScaleX = 0.1;
    CRViewTransform sheet = view.transform;
    // The viewport's mapping: twice the sheet's scale, world (2000, 0) at
    // the sheet's (5000, 3000).
    view.transform.dScaleX = 0.2;
    // Chosen so that both mappings meet in one device place. The origin is (-500, -1500): in x,
    // (2000 + 500) * 0.2 = 500, just as 5000 * 0.1 = 500; in y, 1500 * 0.2 = 300, just as 3000 *
    // 0.1 = 300.
    view.transform.ptOrigin = CGPoint(2000.0 - 5000.0 / 2.0, 0.0 - 3000.0 / 2.0);
    CRViewPort owner(rcFrame(), &m_showMode);
    view.pFrameOwner = &owner;
    // The sheet's mapping is kept beside the viewport's, so that a point snapped in world
    // coordinates can be registered in those of the sheet.
    view.frameTransform = sheet;
    {
        CRDrawContext context(new CRDC(nullptr), &view, CRDrawContext::OUTPUT_SCREEN);
        context.vSnapPoint(CGPoint(2000.0, 0.0));
    }
    // The pointer refers to a local viewport that is destroyed before the view, so it is cleared
    // first.
    view.pFrameOwner = nullptr;
    ASSERT_EQ(view.pointBuffer.nGetCount(), 1);
    const CGPoint& p = view.pointBuffer.pGetRecord(0)->m_pnt1;
    EXPECT_NEAR(p.x, 5000.0, 1.0);
    EXPECT_NEAR(p.y, 3000.0, 1.0);
}

TEST_F(ViewPorts, AnotherPaperSizeLaysTheSheetOutAgainKeepingOnlyItsLockedViewports)
{
    CForcedDocScope forced(m_pDoc);
    CCassettePaperSpace sheet(nullptr);
    const GUID extra {1, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
    // The new viewports go into the sheet's maps as plain pointers, and the test deletes none of
    // them.
    auto pViewPort = [&](bool bLocked) {
        auto* p = new CRModelViewPort(CGRect(0, 1000, 1000, 0), CGRect(), &m_showMode, 1);
        p->m_bLocked = bLocked ? 1 : 0;
        return p;
    };
    auto* pLockedPlan = pViewPort(true);
    auto* pLockedDecking = pViewPort(true);
    auto* pPlan = pViewPort(false);
    auto* pProfile = pViewPort(false);
    auto* p3D = new CR3DViewPort(CGRect(0, 1000, 1000, 0), &m_showMode);
    sheet.m_mapCassetteViewPorts[GUID {}] = pLockedPlan;
    // The plan map holds a locked and an unlocked viewport, so it has to be thinned out entry by
    // entry and cannot simply be emptied.
    sheet.m_mapCassetteViewPorts[extra] = pPlan;
    sheet.m_mapDeckingViewPorts[GUID {}] = pLockedDecking;
    sheet.m_mapProfileViewPorts[GUID {}] = pProfile;
    sheet.m_map3DViewPorts[GUID {}] = p3D;
    sheet.m_mapTextPanels[GUID {}] = new RichText;
    sheet.m_mapDeckingListCaptions[GUID {}] = new RichText;
    sheet.m_mapDeckingTemplateCaptions[GUID {}] = new RichText;
    // Flags, panel list and panel rectangles are filled beforehand, so that their clearing can be
    // seen.
    for (int t = 0; t < 5; ++t)
        sheet.m_LaidOut.SetFlag(t, true);
    sheet.m_aLaidOutPanels.push_back(extra);
    sheet.m_Settings.m_mapPanelRects[0] = {};
    sheet.m_Settings.m_mapPanelRects[5] = {};
    sheet.m_Settings.m_nPaperSize = 9;
    // A viewport the user has selected leaves the selection before it goes.
    CObArray aChanged;
    m_pDoc->pGetSelection()->vSelectWithParents(pPlan, aChanged);
    ASSERT_EQ(m_pDoc->pGetSelection()->GetSize(), 1);

    // Asking for the size already set returns false and must leave the sheet untouched, as the
    // counts after it show.
    EXPECT_FALSE(sheet.bSetPaperSize(9)) << "the same paper";
    EXPECT_FALSE(sheet.bRebuildPending());
    EXPECT_EQ(sheet.m_mapCassetteViewPorts.size(), 2u);
    EXPECT_EQ(sheet.m_mapTextPanels.size(), 1u);
    EXPECT_EQ(sheet.m_Settings.m_mapPanelRects.size(), 2u);

    EXPECT_TRUE(sheet.bSetPaperSize(8));
    EXPECT_EQ(sheet.m_Settings.m_nPaperSize, 8);
    // The sheet is not laid out at once: the old content goes and a rebuild is marked as pending.
    EXPECT_TRUE(sheet.bRebuildPending());
    // A selection that still held the unlocked plan viewport would point at an object the sheet
    // has discarded.
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0);
    ASSERT_EQ(sheet.m_mapCassetteViewPorts.size(), 1u);
    // Compared by pointer: the locked viewport is the same object as before and not a new one in
    // its place.
    EXPECT_EQ(sheet.m_mapCassetteViewPorts.begin()->second, pLockedPlan);
    ASSERT_EQ(sheet.m_mapDeckingViewPorts.size(), 1u);
    EXPECT_EQ(sheet.m_mapDeckingViewPorts.begin()->second, pLockedDecking);
    EXPECT_TRUE(sheet.m_mapProfileViewPorts.empty());
    EXPECT_TRUE(sheet.m_map3DViewPorts.empty());
    EXPECT_TRUE(sheet.m_mapTextPanels.empty());
    EXPECT_TRUE(sheet.m_mapDeckingListCaptions.empty());
    EXPECT_TRUE(sheet.m_mapDeckingTemplateCaptions.empty());
    for (int t = 0; t < 5; ++t)
        EXPECT_FALSE(sheet.m_LaidOut.IsFlagSet(t)) << t;
    EXPECT_TRUE(sheet.m_aLaidOutPanels.empty());
    EXPECT_TRUE(sheet.m_Settings.m_mapPanelRects.empty());

    // The cassette's own clearing takes the locked viewports too.
    sheet.vClearPanels(false);
    EXPECT_TRUE(sheet.m_mapCassetteViewPorts.empty());
    EXPECT_TRUE(sheet.m_mapDeckingViewPorts.empty());
}

TEST_F(ViewPorts, ASheetPointFindsThePlanViewBeforeTheDeckingViewAndNeverTheProfile)
{
    CCassettePaperSpace sheet(nullptr);
    const GUID extra {1, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
    // Plan view from x 0 to 1000 and decking view from 500 to 1500, at the same height. A point at
    // x 700 lies in both, so the order of the search decides.
    auto* pPlan = new CRModelViewPort(CGRect(0, 1000, 1000, 0), CGRect(), &m_showMode, 1);
    auto* pExtraPlan = new CRModelViewPort(CGRect(2000, 1000, 3000, 0), CGRect(), &m_showMode, 1);
    // The decking view overlaps the plan view's right half.
    auto* pDecking = new CRModelViewPort(CGRect(500, 1000, 1500, 0), CGRect(), &m_showMode, 1);
    auto* pProfile = new CRModelViewPort(CGRect(0, 3000, 3000, 2000), CGRect(), &m_showMode, 1);
    sheet.m_mapCassetteViewPorts[GUID {}] = pPlan;
    sheet.m_mapCassetteViewPorts[extra] = pExtraPlan;
    sheet.m_mapDeckingViewPorts[GUID {}] = pDecking;
    sheet.m_mapProfileViewPorts[GUID {}] = pProfile;
    const struct
    {
        const char* pszName;
        int x, y;
        CRModelViewPort* pExpected;
    } aCases[] = {
        {"inside the plan view only", 100, 500, pPlan},
        {"where plan and decking views overlap", 700, 500, pPlan},
        {"inside the decking view only", 1200, 500, pDecking},
        {"on the plan view's frame", 0, 1000, pPlan},
        {"inside the extra plan view", 2500, 10, pExtraPlan},
        {"inside the profile view", 100, 2500, nullptr},
        {"between the views", 1800, 500, nullptr},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(pFindViewPortAt(sheet, c.x, c.y), c.pExpected) << c.pszName;
}

TEST_F(ViewPorts, ACassettePanelOnTheSheetAnswersTheRecordsTrussMarksAndViewportFlagForItself)
{
    CCassettePaperSpace sheet(nullptr);
    const GUID guidShown {1, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
    const GUID guidNotShown {2, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
    const GUID guidDecking {3, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
    CCassettePaperSpaceSettings& settings = sheet.m_Settings;
    // Three panels are recorded, but of these the sheet holds a viewport for guidShown alone. The
    // test turns on that difference.
    settings.m_aPanels.emplace_back(ePanelCassette, guidShown);
    settings.m_aPanels.emplace_back(ePanelCassette, guidNotShown);
    settings.m_aPanels.emplace_back(ePanelDecking, guidDecking);
    auto* pDefault = new CRModelViewPort(CGRect(0, 1000, 1000, 0), CGRect(), &m_showMode, 1);
    auto* pShown = new CRModelViewPort(CGRect(2000, 1000, 3000, 0), CGRect(), &m_showMode, 1);
    sheet.m_mapCassetteViewPorts[GUID {}] = pDefault;
    sheet.m_mapCassetteViewPorts[guidShown] = pShown;
    // Flag 10 is what the truss marks setting switches. It starts cleared on both viewports, so a
    // change can be told apart.
    for (CRModelViewPort* pViewPort : {pDefault, pShown})
        pViewPort->pGetShowMode()->vSetFlag(10, 0);

    // Setting goes to the viewport and to the panel's own view settings.
    settings.vSetTrussMarks(true, guidShown);
    EXPECT_EQ(pShown->pGetShowMode()->uGetFlag(10), 1u);
    EXPECT_TRUE(dynamic_cast<CCassetteViewSettings*>(settings.pFindPanel(guidShown)->m_pSettings.get())->m_bTrussMarks);
    // The setter reaches the viewport of the panel named and leaves the default panel's alone.
    EXPECT_EQ(pDefault->pGetShowMode()->uGetFlag(10), 0u);
    settings.vSetViewportFlag(false, GUID {});
    EXPECT_EQ(pDefault->m_bViewPortFlag, 0);
    EXPECT_FALSE(settings.m_CassetteView.m_bViewportFlag);

    // Getting reads the viewport even where the view settings say otherwise.
    pDefault->pGetShowMode()->vSetFlag(10, 1);
    pShown->m_bViewPortFlag = 0;
    // There is no viewport for this panel, so the value can be kept in its view settings alone,
    // and the getter has to fall back to them.
    settings.vSetTrussMarks(true, guidNotShown);
    const struct
    {
        const char* pszName;
        GUID guid;
        bool bTrussMarks, bViewportFlag;
    } aCases[] = {
        {"default panel's viewport", GUID {}, true, false},
        {"extra panel's viewport", guidShown, true, false},
        {"extra panel without a viewport: its view settings", guidNotShown, true, true},
        {"a decking panel is no cassette panel", guidDecking, false, false},
        {"no such panel", GUID {9, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}}, false, false},
    };
    for (const auto& c : aCases)
    {
        EXPECT_EQ(settings.bGetTrussMarks(c.guid), c.bTrussMarks) << c.pszName;
        EXPECT_EQ(settings.bGetViewportFlag(c.guid), c.bViewportFlag) << c.pszName;
    }

    // A copy of the record belongs to no sheet: its own fields answer.
    const CCassettePaperSpaceSettings copy(settings);
    // The viewport's mark was switched on directly and never reached the record's own field, so
    // the copy says false where the original says true. The viewport flag of guidShown differs the
    // other way round, for the same reason.
    EXPECT_FALSE(copy.bGetTrussMarks(GUID {}));
    EXPECT_TRUE(copy.bGetViewportFlag(guidShown));
}
