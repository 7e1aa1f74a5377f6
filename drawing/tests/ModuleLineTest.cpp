// Module lines: which lines count as horizontal, where their marks go, how
// automatic labels run along the building around the reserved ones, the
// stored form by format, the mark drawn beyond the end, and the module line
// dialog with common and differing values.
#include "runtime/tests/DriverTestSupport.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "drawing/RModuleLine.h"
#include "drawing/RModuleLineDlg.h"
#include "drawing/RModuleLineSettings.h"
#include "drawing/RUserLineType.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"

namespace kv_modulelinetest
{
// Gives each test a fresh document, set as the forced one. The lines belong to m_aLines, while the
// document's list holds bare pointers to them.
class ModuleLineTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_doc = std::make_unique<CKapDoc>();
        // Loads the standard line types before any line is made, so that the line type numbers
        // used in the tests have entries to refer to.
        m_doc->pGetLineTypeAr()->vAddStandardTypes();
        vSetForcedDoc(m_doc.get());
    }
    void TearDown() override
    {
        // The list is emptied first, so the document is destroyed without pointers to lines that
        // m_aLines still owns. Clearing the forced document comes before the reset for the same
        // reason: nothing may find it afterwards.
        m_doc->pGetModuleLineAr()->RemoveAll();
        vSetForcedDoc(nullptr);
        m_doc.reset();
        RuntimeDriverTest::TearDown();
    }
    CRModuleLineSettings& settings() { return *m_doc->pGetModuleLineSettings(); }
    // A line of the document's module-line list, made as the command makes it.
    CRModuleLine* pAdd(double x0, double y0, double x1, double y1)
    {
        // Each line has its own allocation, so the pointers returned earlier stay good when the
        // vector grows.
        m_aLines.push_back(std::make_unique<CRModuleLine>(m_doc.get(), CGPoint(x0, y0), CGPoint(x1, y1)));
        m_doc->pGetModuleLineAr()->Add(m_aLines.back().get());
        return m_aLines.back().get();
    }
    // Returns the labels in the order the caller names the lines, so that an expectation can be
    // written in building order whatever the order of adding.
    std::vector<std::string> labels(std::initializer_list<CRModuleLine*> lines)
    {
        std::vector<std::string> a;
        for (CRModuleLine* p : lines)
            a.push_back(std::string(p->strGetLabel()));
        return a;
    }
    std::unique_ptr<CKapDoc> m_doc;
    std::vector<std::unique_ptr<CRModuleLine>> m_aLines;
};

using Labels = std::vector<std::string>;

TEST_F(ModuleLineTest, OrientationIsJudgedWithinFortyFiveDegreesOfTheHorizontalAngle)
{
    const struct
    {
        double dAngle, dHorizontal;
        bool bHorizontal;
    } cases[] = {{0, 0, true}, {44, 0, true}, {46, 0, false}, {180, 0, true}, {-44, 0, true}, {90, 0, false},
                 {270, 0, false}, {75, 30, true}, {120, 30, false}};
    for (const auto& c : cases)
    {
        // The angle between the line and this setting decides, taken without regard to the line's
        // direction: 180 against 0 counts as 0. 75 against 30 is exactly 45 and still horizontal,
        // while 120 against 30 is 90 and vertical.
        settings().m_dHorzAngle = c.dHorizontal;
        const double a = c.dAngle * M_PI / 180.0;
        CRModuleLine line(m_doc.get(), CGPoint(0, 0), CGPoint(1000 * std::cos(a), 1000 * std::sin(a)));
        EXPECT_EQ(line.bIsHorizontal(settings()), c.bHorizontal) << c.dAngle << " against " << c.dHorizontal;
        EXPECT_EQ(line.bIsVertical(settings()), !c.bHorizontal);
    }
}

TEST_F(ModuleLineTest, MarksGoToTheLeftOrUpperEndAsTheSidesSay)
{
    const struct
    {
        int nHorz, nVert;
        CGPoint a, b;
        bool bStart, bEnd;
    } cases[] = {
        {1, 1, CGPoint(1000, 0), CGPoint(0, 0), false, true},    // right to left: the end is the left end
        {1, 1, CGPoint(0, 0), CGPoint(1000, 0), true, false},    // left to right
        {2, 1, CGPoint(1000, 0), CGPoint(0, 0), true, false},    // right side
        {3, 1, CGPoint(0, 0), CGPoint(1000, 0), true, true},
        {0, 3, CGPoint(0, 0), CGPoint(1000, 0), false, false},
        {3, 1, CGPoint(0, 0), CGPoint(0, 1000), false, true},    // upwards: the end is the upper end
        {3, 2, CGPoint(0, 0), CGPoint(0, 1000), true, false},    // under
        {3, 1, CGPoint(0, 1000), CGPoint(0, 0), true, false},
    };
    for (const auto& c : cases)
    {
        // The sides must be set before the line is made, because its constructor turns them into
        // the two mark flags. It goes by where the ends lie: with side 1, a line from x = 1000 to
        // 0 is marked at its end, and one drawn the other way at its start.
        settings().m_nHorzSides = c.nHorz;
        settings().m_nVertSides = c.nVert;
        CRModuleLine line(m_doc.get(), c.a, c.b);
        EXPECT_EQ(line.m_bMarkStart, c.bStart) << c.nHorz << "/" << c.nVert << " from " << c.a.x << "," << c.a.y;
        EXPECT_EQ(line.m_bMarkEnd, c.bEnd) << c.nHorz << "/" << c.nVert << " from " << c.a.x << "," << c.a.y;
    }
}

TEST_F(ModuleLineTest, AutomaticLabelsRunAlongTheBuildingAroundReservedOnes)
{
    // Added in the order top, bottom, middle, and the vertical ones right before left, so labels
    // given in order of adding would fail the checks below.
    CRModuleLine* h[] = {pAdd(0, 10000, 6000, 10000), pAdd(0, 0, 6000, 0), pAdd(0, 5000, 6000, 5000)};
    CRModuleLine* v[] = {pAdd(6000, 0, 6000, 10000), pAdd(0, 0, 0, 10000)};
    vRenumberModuleLines(m_doc.get());
    EXPECT_EQ(labels({h[1], h[2], h[0]}), (Labels{"A", "B", "C"})) << "from the bottom up";
    EXPECT_EQ(labels({v[1], v[0]}), (Labels{"1", "2"})) << "from left to right";

    // Turns both directions round: the topmost line now gets the first letter and the rightmost
    // the first number. Existing automatic labels are replaced each time, not kept.
    settings().m_bHorzUpwards = false;
    settings().m_bVertLeftToRight = false;
    vRenumberModuleLines(m_doc.get());
    EXPECT_EQ(labels({h[1], h[2], h[0]}), (Labels{"C", "B", "A"}));
    EXPECT_EQ(labels({v[1], v[0]}), (Labels{"2", "1"}));

    settings().m_bHorzUpwards = true;
    settings().m_bVertLeftToRight = true;
    // Exchanges the two series and leaves the directions alone, so the bottom line becomes 1 and
    // the left one A.
    settings().m_bLettersHorizontal = false;
    vRenumberModuleLines(m_doc.get());
    EXPECT_EQ(labels({h[1], h[2], h[0]}), (Labels{"1", "2", "3"}));
    EXPECT_EQ(labels({v[1], v[0]}), (Labels{"A", "B"}));

    // Reserved labels are skipped by the lines of either orientation.
    settings().m_bLettersHorizontal = true;
    // Lies between the lines at y = 0 and y = 5000. With B reserved the automatic ones go A, C, D,
    // and the reserved 2 makes the vertical ones go 1, 3 in the same way.
    CRModuleLine* pManual = pAdd(0, 2000, 6000, 2000);
    pManual->m_bAutoLabel = false;
    pManual->m_strLabel = "B";
    CRModuleLine* pManualVertical = pAdd(3000, 0, 3000, 10000);
    pManualVertical->m_bAutoLabel = false;
    pManualVertical->m_strLabel = "2";
    vRenumberModuleLines(m_doc.get());
    EXPECT_EQ(labels({h[1], h[2], h[0], pManual}), (Labels{"A", "C", "D", "B"}));
    EXPECT_EQ(labels({v[1], v[0], pManualVertical}), (Labels{"1", "3", "2"}));

    // Start texts, and nothing at all while automatic labels are off.
    settings().m_strStartLetters = "C";
    settings().m_strStartNumber = "10";
    vRenumberModuleLines(m_doc.get());
    EXPECT_EQ(labels({h[1], h[2], h[0]}), (Labels{"C", "D", "E"}));
    EXPECT_EQ(labels({v[1], v[0]}), (Labels{"10", "11"}));
    // The new start letter would show if renumbering still ran. The label stays C, so the call
    // returns without clearing or changing labels.
    settings().m_bAutomatic = false;
    settings().m_strStartLetters = "K";
    vRenumberModuleLines(m_doc.get());
    EXPECT_EQ(labels({h[1]}), (Labels{"C"}));
}

TEST_F(ModuleLineTest, ANewLineTakesTheNextFreeLabelOfItsOrientation)
{
    pAdd(0, 0, 6000, 0)->m_strLabel = "A";
    pAdd(0, 0, 0, 6000)->m_strLabel = "1";
    pAdd(0, 0, 0, 6000)->m_strLabel = "B";
    // Made on the stack and not added to the document's list, so it is compared with the listed
    // lines but is not one of them.
    CRModuleLine horizontal(m_doc.get(), CGPoint(0, 500), CGPoint(6000, 500));
    horizontal.vAssignLabel(m_doc.get());
    EXPECT_EQ(horizontal.strGetLabel(), "B") << "the vertical line's B does not count";
    CRModuleLine vertical(m_doc.get(), CGPoint(500, 0), CGPoint(500, 6000));
    vertical.vAssignLabel(m_doc.get());
    EXPECT_EQ(vertical.strGetLabel(), "2");
    settings().m_bAutomatic = false;
    // The line is not in the list, so its own 2 does not count as taken and the same label comes
    // out again.
    vertical.vAssignLabel(m_doc.get());
    EXPECT_EQ(vertical.strGetLabel(), "2") << "assigned with automatic labels off too";
    EXPECT_TRUE(vertical.m_bMarkEnd) << "a line made with the settings starts marked";
}

TEST_F(ModuleLineTest, TheAutomaticFlagIsStoredFromFormat307)
{
    CRModuleLine line(m_doc.get(), CGPoint(1, 2), CGPoint(3000, 2));
    line.m_strLabel = "AB";
    line.m_bMarkStart = true;
    line.m_bMarkEnd = false;
    // Set to the opposite of what an older file gives on reading, so the two cases can be told
    // apart below.
    line.m_bAutoLabel = false;
    // 306 is the last format without the flag and 307 the first with it; 600 shows that it stays
    // in later ones.
    for (short nFormat : {306, 307, 600})
    {
        m_doc->m_nFormatVersion = nFormat;
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.m_pDocument = m_doc.get();
            line.Serialize(ar);
            ar.Close();
        }
        const ULONGLONG nLength = file.GetLength();
        // A plain line with the same ends is stored in the same format and its length taken off,
        // which leaves the bytes the module line adds itself: 1 + 2 for the label AB and 4 for
        // each flag, so 11 at 306 and 15 from 307.
        CRLine plain;
        plain.vSetPnts(line.m_ptStart, line.m_ptEnd);
        CMemFile plainFile;
        {
            CArchive ar(&plainFile, CArchive::store);
            ar.m_pDocument = m_doc.get();
            plain.Serialize(ar);
            ar.Close();
        }
        // Label with its length byte, two flags, and the automatic flag from 307.
        EXPECT_EQ(nLength - plainFile.GetLength(), 3u + 8u + (nFormat >= 307 ? 4u : 0u)) << nFormat;

        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = m_doc.get();
        // In format 306 the automatic flag is not in the stream, so the value this new line
        // started with remains.
        CRModuleLine back;
        back.Serialize(ar);
        EXPECT_EQ(back.strGetLabel(), "AB");
        EXPECT_TRUE(back.m_bMarkStart);
        EXPECT_FALSE(back.m_bMarkEnd);
        EXPECT_EQ(back.m_bAutoLabel, nFormat < 307) << "older files keep the line automatic";
        EXPECT_DOUBLE_EQ(back.m_ptEnd.x, 3000.0);
    }
}

TEST_F(ModuleLineTest, CopiesKeepLabelStyleAndFlags)
{
    CRModuleLine line(m_doc.get(), CGPoint(1, 2), CGPoint(3, 4));
    line.m_strLabel = "Q";
    line.m_nLineType = 3;
    line.m_nThickness = 4;
    line.m_bAutoLabel = false;
    line.m_bMarkStart = true;
    CRObAr aOld, aNew;
    // The duplicate belongs to the caller and arrives as the base type. The cast after it checks
    // that the copy is a module line itself and not some plainer object.
    std::unique_ptr<CRObject> pCopy(line.pDuplicate(*m_doc, aOld, aNew));
    auto* p = dynamic_cast<CRModuleLine*>(pCopy.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->strGetLabel(), "Q");
    EXPECT_EQ(p->m_nLineType, 3);
    EXPECT_EQ(p->m_nThickness, 4);
    EXPECT_FALSE(p->m_bAutoLabel);
    EXPECT_TRUE(p->m_bMarkStart);
    EXPECT_DOUBLE_EQ(p->m_ptEnd.y, 4.0);
}

// Records the circles and texts that reach the device.
class CMarkRecorder : public CRDC
{
public:
    explicit CMarkRecorder(CDC* pDC) : CRDC(pDC) {}
    // Records the box and then passes the call on, so drawing runs on as it would without the
    // recorder.
    int Ellipse(int nLeft, int nTop, int nRight, int nBottom) override
    {
        m_aCircles.push_back({nLeft, nTop, nRight, nBottom});
        return CRDC::Ellipse(nLeft, nTop, nRight, nBottom);
    }
    int TextOut(int x, int y, const CString& str) override
    {
        m_aTexts.push_back(std::string(str));
        return CRDC::TextOut(x, y, str);
    }
    std::vector<RECT> m_aCircles;
    std::vector<std::string> m_aTexts;
};

TEST_F(ModuleLineTest, TheMarkCircleLiesBeyondTheEndAndGrowsForAWideLabel)
{
    CKapView view;
    // The document belongs to the fixture. With automatic deletion on, a document deletes itself
    // when its last view is removed, and the fixture would then delete it a second time.
    m_doc->m_bAutoDelete = FALSE;
    m_doc->AddView(&view);
    // At a scale of 1 a length on the device equals the length in world units, so radii read from
    // the device can be compared directly with H.
    view.transform.dScaleX = 1.0;
    view.transform.dScaleY = 1.0;
    view.bScreenOutput = 1;
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    // The text is cut at the device's clip box: the device is large enough.
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(1400, 400, 1, 32, nullptr));
    CBitmap* pOldBitmap = mem.SelectObject(&bitmap);
    // Mark height 1.5 x 2.5 mm on paper, at one device unit per world unit.
    const double H = 2.5 * 1.5 * 10.0;

    std::vector<double> aRadius;
    for (const char* pszLabel : {"A", "WWWWWW"})
    {
        CRModuleLine line(m_doc.get(), CGPoint(0, 200), CGPoint(1000, 200));
        line.m_strLabel = pszLabel;
        line.m_bMarkStart = false;
        line.m_bMarkEnd = true;
        // The context is given this recorder to draw through, and all that was recorded is read
        // inside the block, while the context still exists.
        auto* pRecorder = new CMarkRecorder(&mem);
        {
            CRDrawContext context(pRecorder, &view, CRDrawContext::OUTPUT_SCREEN);
            line.vDraw(&mem, &context, 0, 0);
            ASSERT_EQ(pRecorder->m_aCircles.size(), 1u) << pszLabel;
            EXPECT_EQ(pRecorder->m_aTexts, std::vector<std::string>{pszLabel});
            const RECT& rc = pRecorder->m_aCircles[0];
            // The device gets the circle as a bounding box: half its width is the radius, and its
            // middle, turned back into world units, is the centre.
            const double r = (rc.right - rc.left) / 2.0;
            const CGPoint ptCentre = view.transform.ptToWorld((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
            // The centre lies one radius past the end at x = 1000, so the circle touches the line
            // and does not cover it. The tolerance of 1.5 allows for rounding to whole pixels.
            EXPECT_NEAR(ptCentre.x, 1000.0 + r, 1.5) << "beyond the end, along the line";
            EXPECT_NEAR(ptCentre.y, 200.0, 1.5);
            aRadius.push_back(r);
        }
    }
    EXPECT_NEAR(aRadius[0], 0.75 * H, 1.0) << "a short label keeps the smallest circle";
    // The wide label must push the radius above about 33.1, clearly more than rounding could
    // explain.
    EXPECT_GT(aRadius[1], 0.75 * H + 5.0) << "a wide label widens the circle";
    // The old bitmap goes back in first, because a bitmap cannot be deleted while it is selected
    // into a device context and this one is a local.
    mem.SelectObject(pOldBitmap);
    mem.DeleteDC();
    // The view is a local and the document lives on until the fixture is torn down, so the
    // document must let go of it here.
    m_doc->RemoveView(&view);
}

TEST_F(ModuleLineTest, TheDialogShowsCommonValuesAndWritesOnlyWhatWasSet)
{
    CRModuleLine* a = pAdd(0, 0, 6000, 0);
    // Starts 0.005 to the right of the first line, near enough for the dialog to treat both values
    // as one, while the y values differ plainly.
    CRModuleLine* b = pAdd(0.005, 3000, 6000, 3000);
    a->m_strLabel = "A";
    b->m_strLabel = "B";
    b->m_bMarkEnd = true;
    b->m_nLineType = 2;
    CRSelAr sel;
    sel.Add(a);
    sel.Add(b);

    // The script is registered first and runs when the dialog opens inside bEditProperties, so it
    // must be in place before that call. A field whose values differ shows a neutral state: empty
    // text, an indeterminate box or no selection.
    CKvTestDriver::AnswerDialog(CRModuleLineDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(CRModuleLineDlg::IDC_MARK), "") << "the labels differ";
        EXPECT_EQ(s.GetCheck(CRModuleLineDlg::IDC_AUTOMATIC), UINT(BST_CHECKED));
        EXPECT_EQ(s.GetCheck(CRModuleLineDlg::IDC_TO_MARK), UINT(BST_INDETERMINATE));
        EXPECT_EQ(s.GetSelection(CRModuleLineDlg::IDC_LINE_TYPE), -1);
        EXPECT_NE(s.GetText(CRModuleLineDlg::IDC_FROM_X), "") << "0.005 apart counts as equal";
        EXPECT_EQ(s.GetText(CRModuleLineDlg::IDC_FROM_Y), "");
        EXPECT_FALSE(s.IsEnabled(CRModuleLineDlg::IDC_MARK)) << "automatic labels are not typed";
        s.Ok();
    });
    // Nothing was edited, yet OK writes each field that shows a value to all selected lines. That
    // moves the second start from 0.005 to 0, while the fields in a neutral state change nothing.
    EXPECT_TRUE(a->bEditProperties(&sel));
    EXPECT_TRUE(b->m_bMarkEnd);
    EXPECT_DOUBLE_EQ(b->m_ptStart.y, 3000.0) << "an empty field keeps each line's value";
    EXPECT_DOUBLE_EQ(b->m_ptStart.x, 0.0) << "the shown value was the first line's";
    EXPECT_EQ(b->m_nLineType, 2);
    EXPECT_EQ(labels({a, b}), (Labels{"A", "B"})) << "renumbered after OK, from the bottom";

    CKvTestDriver::AnswerDialog(CRModuleLineDlg::IDD, [](CKvDialogScript& s) {
        // The box was checked for both lines, so one click takes them off automatic labels and
        // opens the mark field for typing.
        s.Click(CRModuleLineDlg::IDC_AUTOMATIC);
        EXPECT_TRUE(s.IsEnabled(CRModuleLineDlg::IDC_MARK));
        CWnd* pMark = s.GetDialog()->GetDlgItem(CRModuleLineDlg::IDC_MARK);
        EXPECT_EQ(pMark->SendMessage(EM_GETLIMITTEXT), 6) << "at most six characters";
        s.SetText(CRModuleLineDlg::IDC_MARK, "GRIDLI");
        s.Click(CRModuleLineDlg::IDC_TO_MARK);
        s.Select(CRModuleLineDlg::IDC_LINE_TYPE, 1);
        // The decimal comma is accepted: the text is read as 7000.5.
        s.SetText(CRModuleLineDlg::IDC_TO_X, "7000,5");
        s.Ok();
    });
    // Called on the second line this time, but the whole selection is edited. Both lines take the
    // same typed label, so equal marks are allowed, and renumbering leaves them alone because they
    // are no longer automatic.
    EXPECT_TRUE(b->bEditProperties(&sel));
    EXPECT_EQ(labels({a, b}), (Labels{"GRIDLI", "GRIDLI"}));
    EXPECT_FALSE(a->m_bAutoLabel);
    EXPECT_EQ(a->m_nLineType, 1);
    EXPECT_DOUBLE_EQ(a->m_ptEnd.x, 7000.5);
    EXPECT_DOUBLE_EQ(b->m_ptEnd.x, 7000.5);
    EXPECT_DOUBLE_EQ(b->m_ptEnd.y, 3000.0);

    CKvTestDriver::AnswerDialog(CRModuleLineDlg::IDD, [](CKvDialogScript& s) {
        s.SetText(CRModuleLineDlg::IDC_MARK, "X");
        s.Cancel();
    });
    // Without a selection the line edits just itself. Cancel returns false and the typed X is
    // dropped.
    EXPECT_FALSE(a->bEditProperties(nullptr));
    EXPECT_EQ(a->strGetLabel(), "GRIDLI");

    // With automatic labels off for the document the box has nothing to switch, so it is disabled,
    // while the mark can be typed.
    settings().m_bAutomatic = false;
    CKvTestDriver::AnswerDialog(CRModuleLineDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsEnabled(CRModuleLineDlg::IDC_AUTOMATIC));
        EXPECT_TRUE(s.IsEnabled(CRModuleLineDlg::IDC_MARK));
        s.Cancel();
    });
    EXPECT_FALSE(a->bEditProperties(nullptr));
}
} // namespace kv_modulelinetest
