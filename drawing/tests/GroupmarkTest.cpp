// Group marks of trusses: which trusses a run takes, the mark's text and
// count, merging and dropping marks, the links a truss keeps, the stored
// form per file format, the direction dialog and drawing in the plan.
#include "app/KapAppHooks.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <memory>
#include <string>
#include <vector>

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "core/RPointBuffer.h"
#include "core/RSelAr.h"
#include "drawing/RGroupmark.h"
#include "trussdata/RFormats.h"
#include "drawing/RPolygon.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinResource.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"
#include "views/RMoveGroupmark.h"
#include "views/RMoveSnapObject.h"

#include <cmath>

// Tests of group marks run on a live document whose settings SetUp fixes, so the expected texts
// and counts follow from known numbers. A test places trusses with pTruss, lets the document
// rebuild its marks or builds marks by hand, and then reads the links from both sides: the trusses
// a mark holds and the mark a truss records. The view fixture below adds a plan view and a memory
// device for tests that need text or drawing. Trusses belong to the fixture and the marks in the
// document's array to the document, so TearDown has to take the two apart in order.
class GroupmarkTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        // The program's links, as its start-up makes them.
        vInstallProgramHooks();
        // Static, so the library is loaded once for the whole test run and its handle serves later
        // tests too; it is not freed in TearDown.
        static HMODULE s_hLibrary = LoadLibrary("KapViewer_Brel.dll");
        ASSERT_NE(s_hLibrary, nullptr);
        AfxSetResourceHandle(s_hLibrary);
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        m_doc = std::make_unique<CKapDoc>();
        // Set before a truss or mark is made and cleared in TearDown before the document is
        // deleted, so the forced pointer does not outlive it.
        vSetForcedDoc(m_doc.get());
        CRCommon& c = *m_doc->pGetCommon();
        // The tests lean on these values: setting 39 is the reach that joins neighbours when flag
        // 19 is off, 70 switches group marks on, 71 is the least number of trusses in a mark, flag
        // 19 prints the spacing, and 109 is the distance from which a dragged text gets a leader.
        c.vSetReal(39, 600.0);
        c.vSetInt(70, 1);
        c.vSetInt(71, 2);
        c.vSetFlag(19, 1);
        c.vSetReal(109, 500.0);
        c.vSetReal(4, 100.0);
    }
    void TearDown() override
    {
        // Marks go first, while the trusses they point to still exist. Removing the trusses from
        // the array next leaves m_aOwned as the one place that deletes them.
        m_doc->vDeleteGroupmarks();
        // The trusses are the fixture's own; the document deletes what it holds.
        m_doc->pGetTrussAr()->RemoveAll();
        for (CRTruss* p : m_aOwned)
            delete p;
        vSetForcedDoc(nullptr);
        m_doc.reset();
        CKvTestDriver::Uninstall();
        RuntimeDrivesTest::TearDown();
    }

    // A truss upright in the plan at x, in the document's truss array.
    CRTruss* pTruss(double x, const char* pszMark = "T1", double dTurn = 0.0, short nPlies = 1)
    {
        auto* p = new CRTruss(m_doc.get(), 0);
        p->m_strMark = pszMark;
        p->m_dWidth = 45.0;
        p->m_nPlies = nPlies;
        p->m_nRefLine = 1;
        p->m_dMarkHeight = 100.0;
        p->m_Pnt[0] = CGPoint(x, 0.0);
        // dTurn is in degrees from upright. A turn of 0.01 shifts the far end by 8000 * sin(0.01
        // degrees), about 1.4 to the left, which is enough to make a truss no longer parallel.
        const double a = (90.0 + dTurn) * 3.14159265358979323846 / 180.0;
        p->m_Pnt[1] = CGPoint(x + 8000.0 * std::cos(a), 8000.0 * std::sin(a));
        // The pointer is now in two lists. A test that deletes a truss itself must take it out of
        // both, or TearDown deletes it a second time.
        m_aOwned.push_back(p);
        m_doc->pGetTrussAr()->Add(p);
        return p;
    }
    // The cast is unchecked and so is the index: ask nMarks() first.
    CRGroupmark* pMark(INT_PTR i) { return static_cast<CRGroupmark*>(m_doc->pGetGroupmarkAr()->GetAt(i)); }
    // Three trusses 600 apart, the one mark they make and its line's ends;
    // none when they make another number of marks or no line.
    CRGroupmark* pRunOfThree(CGPoint& a, CGPoint& b)
    {
        for (int i = 0; i < 3; ++i)
            pTruss(600.0 * i);
        m_doc->vRebuildGroupmarks(false);
        // The count is tested first, so pMark(0) is not reached when the array is empty. On
        // success a and b hold the ends of the mark's line.
        if (m_doc->pGetGroupmarkAr()->GetSize() != 1 || !pMark(0)->GetMarkLine(nullptr, nullptr, a, b))
            return nullptr;
        return pMark(0);
    }
    INT_PTR nMarks() { return m_doc->pGetGroupmarkAr()->GetSize(); }

    std::unique_ptr<CKapDoc> m_doc;
    std::vector<CRTruss*> m_aOwned;
};

// Texts as a plan view of the document asks for them.
class GroupmarkViewTest : public GroupmarkTest
{
protected:
    void SetUp() override
    {
        GroupmarkTest::SetUp();
        // The fixture owns the document; losing its view must not delete it.
        m_doc->m_bAutoDelete = FALSE;
        // The view is a member of the fixture, not a heap object of the document, so TearDown has
        // to detach it before the base class deletes the document.
        m_doc->AddView(&m_view);
        // One device unit per world unit keeps the expected coordinates plain.
        m_view.transform.dScaleX = 1.0;
        m_view.transform.dScaleY = 1.0;
        ASSERT_TRUE(m_mem.CreateCompatibleDC(nullptr));
    }
    void TearDown() override
    {
        m_doc->RemoveView(&m_view);
        m_mem.DeleteDC();
        GroupmarkTest::TearDown();
    }
    // Asks for the text directly, without drawing. The name is fixed to T1 and the count is the
    // caller's, so the result does not depend on the trusses in the mark for these two; nExtra
    // shows in the text only when bExtra is set.
    CString strText(CRGroupmark& mark, int nMode, int nCount, bool bExtra = false, int nExtra = 0)
    {
        CRDrawContext context(&m_mem, &m_view, CRDrawContext::OUTPUT_SCREEN);
        return mark.strGetText(&context, nMode, "T1", nCount, nExtra, bExtra);
    }
    CKapView m_view;
    CDC m_mem;
};

namespace
{
// Records the texts that reach the device.
class CTextRecorder : public CRDC
{
public:
    // The texts go into the caller's vector, so they can still be read after the context and its
    // recorder are out of use. The vector must outlive the recorder.
    CTextRecorder(CDC* pDC, std::vector<std::string>& aTexts) : CRDC(pDC), m_aTexts(aTexts) {}
    // Records first and then passes the call on, so the drawing code gets the return value it
    // would get from a plain CRDC.
    int TextOut(int x, int y, const CString& str) override
    {
        m_aTexts.push_back(std::string(str));
        return CRDC::TextOut(x, y, str);
    }
    int LineTo(int x, int y) override
    {
        ++m_nLines;
        return CRDC::LineTo(x, y);
    }
    int m_nLines = 0;

private:
    std::vector<std::string>& m_aTexts;
};

// Returns the bytes that Serialize writes for the document's current m_nFormatVersion; set the
// version before the call.
std::vector<BYTE> aStored(CKapDoc& doc, CRGroupmark& mark)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        mark.Serialize(ar);
        // Closing flushes the archive's buffer into the file. Without it the length read below
        // could miss the last bytes.
        ar.Close();
    }
    std::vector<BYTE> aBytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(aBytes.data(), (UINT)aBytes.size());
    return aBytes;
}

// aBytes is taken by value because CMemFile works directly on the buffer it is given. The
// parameter outlives both the file and the archive. After the load the mark holds truss indexes;
// vResolveLinks must follow before it holds trusses.
void vLoad(CKapDoc& doc, CRGroupmark& mark, std::vector<BYTE> aBytes)
{
    CMemFile file(aBytes.data(), (UINT)aBytes.size());
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    mark.Serialize(ar);
}
} // namespace

TEST_F(GroupmarkTest, ARunOfIdenticalParallelTrussesBecomesOneMark)
{
    std::vector<CRTruss*> aRun;
    for (int i = 0; i < 5; ++i)
        aRun.push_back(pTruss(600.0 * i));
    // Three trusses that must stay out: this one stands at 3600, a gap of 1200 from the run's last
    // at 2400; the next is one step away but turned; the third carries another mark. Each is left
    // alone, and with setting 71 at 2 a single truss gets no mark.
    CRTruss* pFar = pTruss(2400.0 + 1200.0);
    CRTruss* pTurned = pTruss(-600.0, "T1", 0.01);
    CRTruss* pOther = pTruss(-1200.0, "T2");

    // The second pass rebuilds over the marks of the first, so the count of 1 also shows that a
    // rebuild does not pile up marks.
    for (bool bSpacing : {true, false})
    {
        SCOPED_TRACE(bSpacing ? "show spacing" : "reach from setting 39");
        m_doc->pGetCommon()->vSetFlag(19, bSpacing);
        m_doc->vRebuildGroupmarks(false);
        ASSERT_EQ(nMarks(), 1);
        CRGroupmark* pRun = pMark(0);
        EXPECT_EQ(pRun->aGetTrusses().GetSize(), 5);
        for (CRTruss* p : aRun)
            EXPECT_EQ(p->pGetGroupmark(nullptr), pRun);
        for (CRTruss* p : {pFar, pTurned, pOther})
            EXPECT_EQ(p->pGetGroupmark(nullptr), nullptr);
        EXPECT_NEAR(pRun->dGetSpacing(), 600.0, 1e-6);
    }
}

TEST_F(GroupmarkViewTest, TheTextFollowsTheSpacingAndExtraSwitches)
{
    // 599.5 apart: the printed spacing rounds half away from zero.
    for (int i = 0; i < 4; ++i)
        pTruss(599.5 * i);
    m_doc->vRebuildGroupmarks(false);
    ASSERT_EQ(nMarks(), 1);
    CRGroupmark& mark = *pMark(0);
    ASSERT_EQ(mark.aGetTrusses().GetSize(), 4);

    struct Case
    {
        bool bSpacing, bExtra;
        const char* pszText;
    };
    // The number in brackets is the value passed in, placed between the name and the spacing. Flag
    // 19 is read when the text is made, so the mark need not be rebuilt between the cases.
    for (const Case& c : {Case{true, false, "4 no.  T1 @ 600 c/c"}, Case{false, false, "4 no.  T1"},
                          Case{false, true, "4 no.  T1 (2750)"}, Case{true, true, "4 no.  T1 (2750) @ 600 c/c"}})
    {
        m_doc->pGetCommon()->vSetFlag(19, c.bSpacing);
        EXPECT_EQ(std::string(strText(mark, 1, 4, c.bExtra, 2750)), c.pszText);
    }
    // The cast picks the constructor that takes a transform, since a bare nullptr would fit more
    // than one. A context without a view yields an empty text rather than a default one.
    CRDrawContext noView(&m_mem, static_cast<const CRViewTransform*>(nullptr), nullptr);
    EXPECT_TRUE(mark.strGetText(&noView, 1, "T1", 4, 0, false).IsEmpty());
}

TEST_F(GroupmarkViewTest, ALanguageFileFormatCountsOnlyOnSheetsAndOnlyWhenItFits)
{
    for (int i = 0; i < 3; ++i)
        pTruss(600.0 * i);
    m_doc->pGetCommon()->vSetFlag(19, 0);
    m_doc->vRebuildGroupmarks(false);
    ASSERT_EQ(nMarks(), 1);
    // The language file of the project's print language in the system folder.
    m_doc->pGetProjectData()->m_print.strLanguage = "test";
    const CString strFile = m_doc->strGetLanguageFile();
    // Makes sure the program looks in the folder the test writes to. If the paths differed, the
    // cases that expect the default text would pass without the file ever being read.
    ASSERT_EQ(strFile.Left(10).MakeLower(), CString("c:\\kap\\sys"));
    // Writes the whole file anew, so no format is left over from the case before.
    auto vLanguage = [&](const char* pszFormat) {
        WriteHostFile(DrivePath("c/kap/sys/lang_test.int"), std::string("[Frame]\r\nIFX_FORMAT2=") + pszFormat + "\r\n");
    };
    struct Case
    {
        const char* pszFormat;
        int nMode;
        const char* pszText;
    };
    // The same format is ignored in mode 1 and used in modes 2 and 4, where 3 and T1 give "3 pcs
    // T1". A format with the two fields swapped, or with a further field after them, is passed
    // over for the built-in text.
    for (const Case& c : {Case{"%d pcs %s", 1, "3 no.  T1"}, Case{"%d pcs %s", 2, "3 pcs T1"},
                          Case{"%d pcs %s", 4, "3 pcs T1"}, Case{"%s x %d", 2, "3 no.  T1"},
                          Case{"%d pcs %s %n", 2, "3 no.  T1"}})
    {
        SCOPED_TRACE(c.pszFormat);
        vLanguage(c.pszFormat);
        EXPECT_EQ(std::string(strText(*pMark(0), c.nMode, 3)), c.pszText);
    }
}

TEST_F(GroupmarkTest, TheTextBoxGoesToTheSideAwayFromTheDrawingsCentre)
{
    // The run's own middle lies on its mark line; the drawing around it (the
    // document's measured area) decides the side.
    CGPoint P, Q;
    CRGroupmark* pRun = pRunOfThree(P, Q);
    ASSERT_NE(pRun, nullptr);
    CRGroupmark& mark = *pRun;
    ASSERT_NEAR(P.y, Q.y, 1e-6);
    // The mark line lies at y 4060. The first area runs from -1000 to 40000 with its middle at
    // 19500, above the line, so the box goes below; the second has its middle at -10500, so the
    // box goes above.
    struct
    {
        const char* pszArea;
        CGRect rcArea;
        bool bBelow;
    } const aCases[] = {
        {"the drawing reaches far above", CGRect(-5000.0, 40000.0, 6000.0, -1000.0), true},
        {"the drawing reaches far below", CGRect(-5000.0, 9000.0, 6000.0, -30000.0), false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszArea);
        m_doc->m_rcArea = c.rcArea;
        CGPointArray aCorners;
        mark.vLayoutTextBox(m_doc.get(), P, Q, 500.0, 100.0, 0.0, aCorners);
        // Stops here on a wrong count, since the loop would pass on an empty array.
        ASSERT_EQ(aCorners.GetSize(), 4);
        // All four corners are checked because a box that straddled the line would still have some
        // of them on the right side.
        for (INT_PTR i = 0; i < aCorners.GetSize(); ++i)
            EXPECT_EQ(aCorners[i].y < P.y, c.bBelow) << "corner " << i << " at y " << aCorners[i].y;
    }
}

TEST_F(GroupmarkTest, DraggingTheLineOrTheTextChangesOnlyItsOffset)
{
    CGPoint a, b;
    CRGroupmark* pRun = pRunOfThree(a, b);
    ASSERT_NE(pRun, nullptr);
    CRGroupmark& mark = *pRun;

    // The point picked decides what is dragged: the middle of the line gives the mover for the
    // line, not the one for the text.
    std::unique_ptr<CGMoveObject> pLine(mark.pNewMoveObject(a.GetMid(b)));
    ASSERT_NE(dynamic_cast<CRMoveGroupmarkLine*>(pLine.get()), nullptr);
    EXPECT_EQ(pLine->pGetObject(), &mark);
    // Along the line nothing changes; across it the offset follows.
    pLine->vMove(CGPoint(300.0, 250.0));
    EXPECT_NEAR(mark.m_dLineOffset, 250.0, 1e-6);
    pLine->vRestore();
    EXPECT_EQ(mark.m_dLineOffset, 0.0);

    // A line offset other than zero lets the check below show that moving the text leaves it
    // alone.
    mark.m_dLineOffset = 80.0;
    std::unique_ptr<CGMoveObject> pText(new CRMoveGroupmarkText(&mark));
    pText->vMove(CGPoint(100.0, -50.0));
    EXPECT_NEAR(mark.GetTextOffsetVector().x, 100.0, 1e-6);
    EXPECT_NEAR(mark.GetTextOffsetVector().y, -50.0, 1e-6);
    EXPECT_EQ(mark.m_dLineOffset, 80.0);
    // vReset clears the offset, whereas vRestore further down goes back to the value the mark had
    // when the mover was made. Both give zero here because the text started without an offset.
    pText->vReset();
    EXPECT_EQ(mark.m_TextOffset.dLength2D(), 0.0);
    pText->vMove(CGPoint(10.0, 0.0));
    pText->vRestore();
    EXPECT_EQ(mark.m_TextOffset.dLength2D(), 0.0);
}

// A truss keeps one mark per cassette: a run taken by a second mark of the
// same cassette leaves the first, so a mark is always the one its trusses
// record for its cassette, and a drawing of it has no other mark's offset or
// direction to take. The plan's mark of the same trusses is another owner's
// and keeps them.
TEST_F(GroupmarkTest, ATrussRecordsOneMarkPerCassetteAndLeavesTheMarkItHadThere)
{
    CRTruss* a = pTruss(0.0);
    CRTruss* b = pTruss(600.0);
    CRPolygon cassette;
    // Declared after the cassette, so the marks are destroyed before it. They also go before the
    // fixture's trusses, which drop their links as the marks die.
    CRGroupmark older(&cassette), newer(&cassette), plan(nullptr);
    // The plan's mark is built between the two cassette marks, so building the newer one has the
    // chance to disturb it and must not.
    for (CRGroupmark* pMark : {&older, &plan, &newer})
    {
        CRTrussAr aRun;
        aRun.Add(a);
        aRun.Add(b);
        pMark->vBuild(aRun);
        ASSERT_EQ(pMark->aGetTrusses().GetSize(), 2);
    }
    EXPECT_EQ(older.aGetTrusses().GetSize(), 0) << "the run left the cassette's first mark";
    CGPoint p0, p1;
    // A mark that lost its trusses still exists but has no line; callers must check the result
    // before using the points.
    EXPECT_FALSE(older.GetMarkLine(nullptr, nullptr, p0, p1));
    EXPECT_EQ(plan.aGetTrusses().GetSize(), 2);
    for (CRTruss* p : {a, b})
    {
        EXPECT_EQ(p->pGetGroupmark(&cassette), &newer);
        EXPECT_EQ(p->pGetGroupmark(nullptr), &plan);
    }
}

TEST_F(GroupmarkTest, MarksMergeWhenTheirRunsMeetAndOnlyThen)
{
    // Two runs of two with 600 inside each and 600 between them (600 to 1200), so distance does
    // not stand in the way of a merge. The names differ in case alone.
    CRTruss* a0 = pTruss(0.0, "T1");
    CRTruss* a1 = pTruss(600.0, "T1");
    CRTruss* b0 = pTruss(1200.0, "t1");
    CRTruss* b1 = pTruss(1800.0, "t1");
    CRObject cassette;
    struct Case
    {
        const char* pszName;
        CRObject* pOtherCassette;
        bool bMerged;
    };
    for (const Case& c : {Case{"same plan, marks differing in case", nullptr, true},
                          Case{"other cassette", &cassette, false}})
    {
        SCOPED_TRACE(c.pszName);
        CRTrussAr aFirst, aSecond;
        aFirst.Add(a0);
        aFirst.Add(a1);
        aSecond.Add(b0);
        aSecond.Add(b1);
        // Made anew for each case: when these go out of scope the trusses drop their links, and
        // the next case starts with free trusses.
        CRGroupmark first, second(c.pOtherCassette);
        first.vBuild(aFirst);
        second.vBuild(aSecond);
        ASSERT_EQ(first.aGetTrusses().GetSize(), 2);
        ASSERT_EQ(second.aGetTrusses().GetSize(), 2);
        EXPECT_EQ(first.bMerge(&second), c.bMerged);
        EXPECT_EQ(first.aGetTrusses().GetSize(), c.bMerged ? 4 : 2);
        // A merge moves the trusses over and leaves the second mark empty but alive. A refused
        // merge changes neither.
        EXPECT_EQ(second.aGetTrusses().GetSize(), c.bMerged ? 0 : 2);
        EXPECT_EQ(b0->pGetGroupmark(c.pOtherCassette), c.bMerged ? &first : &second);
        // In the unmerged case b1 has a mark for the cassette alone, so asking for the plan's mark
        // gives null.
        EXPECT_EQ(b1->pGetGroupmark(nullptr), c.bMerged ? &first : nullptr);
    }
    // A gap wider than the reach keeps two runs apart.
    CRTruss* c0 = pTruss(5000.0, "T1");
    CRTrussAr aFar, aNear;
    aFar.Add(c0);
    aNear.Add(a0);
    CRGroupmark near, far;
    near.vBuild(aNear);
    far.vBuild(aFar);
    EXPECT_FALSE(near.bMerge(&far));
}

TEST_F(GroupmarkTest, TheDocumentMergesUpdatesAndDropsMarks)
{
    CRTruss* a0 = pTruss(0.0);
    CRTruss* a1 = pTruss(600.0);
    CRTruss* b0 = pTruss(1200.0);
    CRTruss* lone = pTruss(9000.0, "T7");
    // Single marks have no spacing of their own: the reach of setting 39 joins them.
    m_doc->pGetCommon()->vSetFlag(19, 0);
    // Every truss starts with a mark of its own, below the least size. vBuild does not apply that
    // limit, which is why the later update has something to drop.
    for (CRTruss* p : {a0, a1, b0, lone})
    {
        CRTrussAr aOne;
        aOne.Add(p);
        auto* pOne = new CRGroupmark;
        pOne->vBuild(aOne);
        // From here the document owns the mark and deletes it, so the test keeps no pointer.
        pOne->vAdd(m_doc.get());
    }
    ASSERT_EQ(nMarks(), 4);
    m_doc->vMergeGroupmarks();
    // The marks at 0, 600 and 1200 join in a chain, each step within the reach of 600. The one at
    // 9000 has another name and no neighbour and is left as it is, so four marks become two.
    ASSERT_EQ(nMarks(), 2);
    EXPECT_EQ(a0->pGetGroupmark(nullptr), b0->pGetGroupmark(nullptr));
    EXPECT_NE(lone->pGetGroupmark(nullptr), nullptr);

    // Below the least size of setting 71 a mark goes and its truss is free.
    m_doc->vUpdateGroupmarks();
    ASSERT_EQ(nMarks(), 1);
    EXPECT_EQ(pMark(0)->aGetTrusses().GetSize(), 3);
    EXPECT_EQ(lone->pGetGroupmark(nullptr), nullptr);

    // Group marks off and no flag: every mark goes. The flag asks for the
    // cassettes' marks only: with the plan's marks off the plan gets none
    // (the cassette export switches them off to draw a cassette's alone).
    m_doc->pGetCommon()->vSetInt(70, 0);
    m_doc->vRebuildGroupmarks(false);
    EXPECT_EQ(nMarks(), 0);
    EXPECT_EQ(a0->pGetGroupmark(nullptr), nullptr);
    m_doc->vRebuildGroupmarks(true);
    EXPECT_EQ(nMarks(), 0);
    m_doc->pGetCommon()->vSetInt(70, 1);
    m_doc->vRebuildGroupmarks(true);
    // The run of three comes back; the lone T7 is still under the least size.
    EXPECT_EQ(nMarks(), 1);
}

// The display options' two group-mark switches bring the marks up to date:
// a plan mark the user moved keeps its place, and the cassettes' marks are
// not the plan's to drop.
TEST_F(GroupmarkTest, BringingThePlansMarksUpToDateKeepsAMovedMarkAndTheCassettesMarks)
{
    CGPoint a, b;
    CRGroupmark* pRun = pRunOfThree(a, b);
    ASSERT_NE(pRun, nullptr);
    // Stands for a drag by the user. A rebuild that made a new mark would bring the offset back to
    // its default.
    pRun->m_dLineOffset = 750.0;
    auto pCassette = std::make_unique<CRPolygon>();
    CRTrussAr aMembers;
    for (double x : {20000.0, 20600.0})
    {
        // Made by hand and not with pTruss, so these two are not in the document's truss array and
        // the plan's rebuild does not come across them as members of a run.
        auto* p = new CRTruss(m_doc.get(), 0);
        p->m_strMark = "C1";
        p->m_Pnt[0] = CGPoint(x, 0.0);
        p->m_Pnt[1] = CGPoint(x, 8000.0);
        m_aOwned.push_back(p);
        aMembers.Add(p);
    }
    auto* pCassetteMark = new CRGroupmark(pCassette.get());
    pCassetteMark->vBuild(aMembers);
    m_doc->vAddGroupmark(pCassetteMark);
    ASSERT_EQ(nMarks(), 2);

    m_doc->vRebuildGroupmarks(false);
    ASSERT_EQ(nMarks(), 2);
    // The same object is kept, not an equal one, so pointers to the mark stay valid over the
    // rebuild.
    EXPECT_EQ(pMark(0), pRun);
    EXPECT_DOUBLE_EQ(pRun->m_dLineOffset, 750.0);
    EXPECT_EQ(pMark(1), pCassetteMark);
    EXPECT_EQ(pCassetteMark->aGetTrusses().GetSize(), 2);
    // The marks must go before pCassette does at the end of this test, because the cassette's mark
    // points to it. TearDown then finds the array empty.
    m_doc->vDeleteGroupmarks();
}

TEST_F(GroupmarkTest, TrussesAndMarksForgetEachOtherWhenEitherGoes)
{
    CRTruss* a0 = pTruss(0.0);
    CRTruss* a1 = pTruss(600.0);
    m_doc->vRebuildGroupmarks(false);
    ASSERT_EQ(nMarks(), 1);
    CRGroupmark* pRun = pMark(0);

    const CRTrussGroupmarks copied(a1->m_Groupmarks);
    EXPECT_EQ(copied.m_aLinks.GetSize(), 0) << "a copied truss belongs to no mark";

    // Moving a truss to another mark takes it out of the first.
    CRGroupmark other;
    // Setting the link from the truss's side also updates the mark it had, so the two sides cannot
    // disagree: the run drops from two trusses to one.
    a1->vSetGroupmark(&other, nullptr);
    EXPECT_EQ(pRun->aGetTrusses().GetSize(), 1);
    a1->vClearGroupmark(nullptr);

    // The truss is taken out of the array and out of m_aOwned before it is deleted. a0 was made
    // first, so it is the first entry there.
    m_doc->pGetTrussAr()->RemoveAll();
    m_aOwned.erase(m_aOwned.begin());
    delete a0;
    EXPECT_EQ(pRun->aGetTrusses().GetSize(), 0) << "a deleted truss leaves its mark";

    CRTrussAr aOne;
    aOne.Add(a1);
    auto* pOne = new CRGroupmark;
    pOne->vBuild(aOne);
    EXPECT_EQ(a1->pGetGroupmark(nullptr), pOne);
    // This mark was never handed to the document, so the test deletes it.
    delete pOne;
    EXPECT_EQ(a1->pGetGroupmark(nullptr), nullptr) << "a deleted mark leaves its trusses";
}

TEST_F(GroupmarkTest, StoredFormPerFileFormat)
{
    CRTruss* t0 = pTruss(0.0);
    pTruss(600.0);
    CRTruss* t2 = pTruss(1200.0);
    // Not in the document's truss array, so it has no index there that could be resolved after
    // loading.
    CRTruss outside(m_doc.get(), 0);
    CRObject cassette;
    // The cassette has to be in the document's array for the loaded mark to find it again.
    m_doc->pGetCassetteAr()->Add(&cassette);
    CRCommon& c = *m_doc->pGetCommon();
    // Defaults for what an older file does not hold: 309 gives the direction and 334 the view
    // mask. They differ from the stored 2 and 5, so the result tells which source was used.
    c.vSetInt(309, 1);
    c.vSetInt(334, 3);

    struct Case
    {
        short nFormat;
        size_t nBytes;
        bool bCassette;
        int nDirection, nViewMask;
    };
    // Count and three indexes, the offset point and the line offset always;
    // then direction, view mask and cassette by format.
    const size_t nCommon = 4 + 3 * 4 + 24 + 8;
    // The formats lie on both sides of each change: direction is stored from 175, view mask from
    // 480, cassette from 556. The common part is 48 bytes, so format 556 takes 48 + 2 + 4 + 4 = 58
    // and format 174 just the 48.
    for (const Case& k : {Case{556, nCommon + 2 + 4 + 4, true, 2, 5}, Case{555, nCommon + 2 + 4, false, 2, 5},
                          Case{480, nCommon + 2 + 4, false, 2, 5}, Case{479, nCommon + 2, false, 2, 3},
                          Case{175, nCommon + 2, false, 2, 3}, Case{174, nCommon, false, 1, 3}})
    {
        SCOPED_TRACE(k.nFormat);
        m_doc->m_nFormatVersion = k.nFormat;
        CRGroupmark stored(&cassette);
        // The array is filled directly, not with vBuild, so the trusses record no link to this
        // mark and a truss outside the document can be put in.
        stored.m_aTrusses.Add(t0);
        stored.m_aTrusses.Add(&outside);
        stored.m_aTrusses.Add(t2);
        stored.m_TextOffset = CGPoint(10.0, 20.0, 0.0);
        stored.m_dLineOffset = 33.5;
        stored.m_nDirection = 2;
        stored.m_nViewMask = 5;
        const std::vector<BYTE> aBytes = aStored(*m_doc, stored);
        EXPECT_EQ(aBytes.size(), k.nBytes);
        // Emptied by hand as it was filled by hand, before the loaded mark takes the same trusses.
        stored.m_aTrusses.RemoveAll();

        CRGroupmark loaded;
        vLoad(*m_doc, loaded, aBytes);
        // Turns the loaded indexes into pointers and links the trusses back to the mark; the
        // indexes are then cleared, as the last check of the loop shows.
        loaded.vResolveLinks(m_doc.get());
        EXPECT_EQ(loaded.pGetCassette(), k.bCassette ? &cassette : nullptr);
        // Three trusses were written, which the byte count above includes, but two come back, in
        // their stored order.
        ASSERT_EQ(loaded.aGetTrusses().GetSize(), 2) << "the truss outside the array is skipped";
        EXPECT_EQ(loaded.aGetTrusses().GetAt(0), t0);
        EXPECT_EQ(loaded.aGetTrusses().GetAt(1), t2);
        EXPECT_EQ(t2->pGetGroupmark(loaded.pGetCassette()), &loaded);
        EXPECT_EQ(loaded.m_TextOffset.y, 20.0);
        EXPECT_EQ(loaded.m_dLineOffset, 33.5);
        EXPECT_EQ(loaded.m_nDirection, k.nDirection);
        EXPECT_EQ(loaded.m_nViewMask, k.nViewMask);
        EXPECT_EQ(loaded.m_anTrussIndexes.GetSize(), 0);
    }
    // The cassette lives on the stack, so the document must let go of it before it is destroyed.
    m_doc->pGetCassetteAr()->RemoveAll();
}

TEST_F(GroupmarkTest, AStoredDirectionOutsideTheCodesKeepsTheDefault)
{
    m_doc->m_nFormatVersion = 480;
    // A default of 3 can be told apart from both the stored 7 and a plain zero.
    m_doc->pGetCommon()->vSetInt(309, 3);
    CRGroupmark stored;
    // The codes run from 0 to 3, the four entries of the direction dialog. The 7 is written as it
    // is; loading is where it is turned down.
    stored.m_nDirection = 7;
    CRGroupmark loaded;
    vLoad(*m_doc, loaded, aStored(*m_doc, stored));
    EXPECT_EQ(loaded.m_nDirection, 3);
}

TEST_F(GroupmarkTest, DirectionDialogShowsTheCommonDirectionAndSetsEveryMark)
{
    CRGroupmark a, b;
    a.m_nDirection = 0;
    b.m_nDirection = 3;
    CRSelAr selection;
    selection.Add(&a);
    selection.Add(&b);

    // The answer must be registered before the call that opens the dialog, because that call does
    // not return until the dialog is closed.
    CKvTestDriver::AnswerDialog(420, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Grouped trussmark"));
        ASSERT_EQ(s.GetCount(1356), 4);
        EXPECT_EQ(s.GetItemText(1356, 0), CString("Horizontal"));
        EXPECT_EQ(s.GetItemText(1356, 3), CString("Perpendicular"));
        EXPECT_EQ(s.GetSelection(1356), -1) << "the marks differ";
        // The entry's place in the list is the direction code: Vertical is entry 1, and both marks
        // get 1 although the call was made on the first.
        s.Select(1356, "Vertical");
        s.Ok();
    });
    EXPECT_TRUE(a.bEditProperties(&selection));
    EXPECT_EQ(a.m_nDirection, 1);
    EXPECT_EQ(b.m_nDirection, 1);

    // Now that the marks agree, their direction is preselected. Choosing another entry and
    // cancelling must return false and leave the marks alone.
    CKvTestDriver::AnswerDialog(420, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetSelection(1356), 1);
        s.Select(1356, 2);
        s.Cancel();
    });
    EXPECT_FALSE(a.bEditProperties(&selection));
    EXPECT_EQ(b.m_nDirection, 1);
    selection.RemoveAll();
}

TEST_F(GroupmarkViewTest, DrawingCountsThePliesAndRegistersTheMarkLine)
{
    // The count in the text is of plies, not trusses: 1 + 2 + 1 gives 4 for three trusses.
    pTruss(0.0, "T1", 0.0, 1);
    pTruss(600.0, "T1", 0.0, 2);
    pTruss(1200.0, "T1", 0.0, 1);
    m_doc->pGetCommon()->vSetFlag(19, 0);
    m_doc->vRebuildGroupmarks(false);
    ASSERT_EQ(nMarks(), 1);
    CRGroupmark& mark = *pMark(0);

    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&m_mem, 200, 200));
    // A new memory device holds a bitmap of one pixel, so a larger one is selected for the
    // drawing. The old one is put back before bmp is destroyed, as GDI does not delete a bitmap
    // that is still selected.
    CBitmap* pOld = m_mem.SelectObject(&bmp);
    // At 0.02 the run of 1200 is 24 device units wide.
    m_view.transform.dScaleX = 0.02;
    std::vector<std::string> aTexts;
    auto nLinesDrawn = [&]() {
        auto* pRecorder = new CTextRecorder(&m_mem, aTexts);
        CRDrawContext context(pRecorder, &m_view, CRDrawContext::OUTPUT_SCREEN);
        mark.vDraw(&m_mem, &context, 1, 0);
        // The count is read while the context is still alive, since the recorder was handed to it
        // and is not deleted here.
        return pRecorder->m_nLines;
    };
    // The number of lines without a leader is the base for comparison, so the test does not depend
    // on how many lines the mark itself needs. At exactly 500 nothing is added; at 501 there is
    // one line more.
    const int nPlain = nLinesDrawn();
    // A text dragged farther than setting 109 (500) gets a leader.
    mark.m_TextOffset = CGPoint(500.0, 0.0);
    EXPECT_EQ(nLinesDrawn(), nPlain);
    mark.m_TextOffset = CGPoint(501.0, 0.0);
    EXPECT_EQ(nLinesDrawn(), nPlain + 1);
    // The offset is cleared and the mark drawn once more, so the text box checked below is the one
    // without a drag and the list holds the text of one drawing.
    mark.m_TextOffset = CGPoint();
    aTexts.clear();
    nLinesDrawn();
    m_mem.SelectObject(pOld);
    ASSERT_EQ(aTexts.size(), 1u);
    EXPECT_EQ(aTexts[0], "4 no.  T1");
    ASSERT_EQ(mark.aGetTextBox().GetSize(), 4);

    // The line runs across the run between the outer trusses' centre lines
    // through the shorter end truss's middle, moved along the trusses by a
    // twentieth of its length.
    CGPoint a, b;
    // The trusses are 8000 long, so their middle is at 4000; a twentieth of the 1200 long line
    // adds 60, which puts the line at 4060.
    ASSERT_TRUE(mark.GetMarkLine(nullptr, nullptr, a, b));
    EXPECT_NEAR(a.dDist(b), 1200.0, 1e-6);
    EXPECT_NEAR(a.x, 0.0, 1e-6);
    EXPECT_NEAR(b.x, 1200.0, 1e-6);
    EXPECT_NEAR(a.y, 4000.0 + 60.0, 1e-6);
    // Drawing enters the mark in the view's point buffer under two draw types, 19 for the line and
    // 20 for the text, so that either can be picked.
    bool bLine = false, bText = false;
    for (int i = 0; i < m_view.pointBuffer.nGetCount(); ++i)
    {
        const CRPointRecord* r = m_view.pointBuffer.pGetRecord(i);
        bLine |= r->m_pObject == &mark && r->m_nDrawType == 19;
        bText |= r->m_pObject == &mark && r->m_nDrawType == 20;
    }
    EXPECT_TRUE(bLine);
    EXPECT_TRUE(bText);
    EXPECT_EQ(mark.nHitPart(a.GetMid(b)), 1);
    const CGPointArray& box = mark.aGetTextBox();
    // The box stands off the line on the side away from the drawing's middle.
    for (INT_PTR i = 0; i < box.GetSize(); ++i)
        EXPECT_GT(box[i].y, a.y + 100.0);
    // Corners 0 and 2 lie opposite each other, so their middle is the centre of the box. Part 1 is
    // the line and part 2 the text; the box exists only once the mark has been drawn.
    EXPECT_EQ(mark.nHitPart(box[0].GetMid(box[2])), 2);
    EXPECT_TRUE(mark.bAdjustTo(a.GetMid(b)));
    // The point is level with the line but 500 before its start at x 0, so being on the line's
    // extension is not enough.
    EXPECT_FALSE(mark.bAdjustTo(CGPoint(-500.0, a.y)));
}

TEST_F(GroupmarkViewTest, ThePlanDrawsItsOwnMarksAndNoneOfACassette)
{
    CRTruss* a = pTruss(0.0, "T1", 0.0, 1);
    CRTruss* b = pTruss(600.0, "T1", 0.0, 1);
    m_doc->vRebuildGroupmarks(false);
    ASSERT_EQ(nMarks(), 1);
    CRPolygon cassette;
    CRGroupmark cassetteMark(&cassette);
    CRTrussAr aRun;
    aRun.Add(a);
    aRun.Add(b);
    // The cassette's mark takes the same trusses without removing them from the plan's, so both
    // marks are filled and a missing text cannot come from an empty one.
    cassetteMark.vBuild(aRun);
    ASSERT_EQ(cassetteMark.aGetTrusses().GetSize(), 2);
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&m_mem, 200, 200));
    CBitmap* pOld = m_mem.SelectObject(&bmp);
    m_view.transform.dScaleX = 0.02;
    auto aTextsOf = [&](CRGroupmark& mark) {
        // Declared before the context, so the vector is still there when the context and its
        // recorder go.
        std::vector<std::string> aTexts;
        auto* pRecorder = new CTextRecorder(&m_mem, aTexts);
        CRDrawContext context(pRecorder, &m_view, CRDrawContext::OUTPUT_SCREEN);
        mark.vDraw(&m_mem, &context, 1, 0);
        return aTexts;
    };
    EXPECT_EQ(aTextsOf(*pMark(0)), (std::vector<std::string>{"2 no.  T1 @ 600 c/c"}));
    EXPECT_TRUE(aTextsOf(cassetteMark).empty()) << "the plan shows no cassette";
    m_mem.SelectObject(pOld);
}

TEST_F(GroupmarkViewTest, AMemberTypeHiddenInTheCatalogueHidesItsMarks)
{
    pTruss(0.0, "T1", 0.0, 1);
    pTruss(600.0, "T1", 0.0, 1);
    m_doc->vRebuildGroupmarks(false);
    ASSERT_EQ(nMarks(), 1);
    CRGroupmark& mark = *pMark(0);
    // A new context for each question, so the answer reflects the flags as they are at that
    // moment.
    auto bShown = [&]() {
        CRDrawContext context(&m_mem, &m_view, CRDrawContext::OUTPUT_SCREEN);
        return mark.bIsShown(&context);
    };
    EXPECT_TRUE(bShown());
    m_doc->pGetFormats()->vSetShowFlag(0, 0, false);
    EXPECT_FALSE(bShown());
    // Show flag 46 shows the marks of every type.
    m_view.showMode.vSetFlag(46, 1);
    EXPECT_TRUE(bShown());
    m_view.showMode.vSetFlag(46, 0);
}

TEST(MoveSnapObject, ThePlainDragMovesTheObjectItselfAndRestoresItsStart)
{
    CRPolygon polygon;
    polygon.m_aPnts.Add(CGPoint(0, 0));
    polygon.m_aPnts.Add(CGPoint(100, 0));
    polygon.m_aPnts.Add(CGPoint(100, 100));
    // The qualified call takes the base class's version even if CRPolygon has its own, which makes
    // this a test of the plain drag.
    std::unique_ptr<CGMoveObject> pDrag(polygon.CRObject::pNewMoveObject(CGPoint(50, 50)));
    EXPECT_EQ(pDrag->pGetObject(), &polygon);
    // Without a plan view nothing is drawn, but every picture moves the object.
    for (const CGPoint& v : {CGPoint(10, 0), CGPoint(30, 20), CGPoint(-5, 5)})
        pDrag->vDraw(v);
    EXPECT_EQ(polygon.m_aPnts[0].x, -5.0);
    EXPECT_EQ(polygon.m_aPnts[0].y, 5.0);
    pDrag->vMove(CGPoint(-5, 5));
    EXPECT_EQ(polygon.m_aPnts[0].x, -5.0);
    pDrag->vRestore();
    EXPECT_EQ(polygon.m_aPnts[0].x, 0.0);
    EXPECT_EQ(polygon.m_aPnts[2].y, 100.0);
}

TEST_F(GroupmarkTest, AMarkThatFollowsItsMembersShowsAtTheirCommonLevel)
{
    CRTruss* a = pTruss(0.0);
    CRTruss* b = pTruss(600.0);
    CRGroupmark mark;
    // Filled directly, so the trusses do not record this mark; it is emptied again at the end for
    // the same reason.
    mark.m_aTrusses.Add(a);
    mark.m_aTrusses.Add(b);
    struct Case
    {
        int nFirst, nSecond;
        short nLevel;
        bool bVisible;
    };
    // Members that differ leave the mark its own mask 8, which shows at no level.
    for (const Case& c : {Case{4, 4, LEVEL_COLLAR, true}, Case{4, 4, LEVEL_CEILING, false},
                          Case{1, 2, LEVEL_CEILING, false}, Case{2, 2, LEVEL_CEILING, true}})
    {
        a->m_nViewMask = c.nFirst;
        b->m_nViewMask = c.nSecond;
        EXPECT_EQ(mark.bVisibleForMask(c.nLevel, 0, VIEWMASK_FOLLOW_MEMBERS), c.bVisible)
            << c.nFirst << " " << c.nSecond << " at " << c.nLevel;
    }
    mark.m_aTrusses.RemoveAll();
}

TEST_F(GroupmarkViewTest, ShowLengthsAddsTheFirstTrussSpanWhereTheCatalogueShowsTheTypesLength)
{
    for (double x : {0.0, 600.0, 1200.0})
    {
        CRTruss* p = pTruss(x);
        // The supports are 7300.9 - 100 = 7200.9 apart and the text says 7200: the span is cut to
        // a whole number, not rounded.
        p->m_OuterSupportPnt[0] = CGPoint(x, 100.0);
        p->m_OuterSupportPnt[1] = CGPoint(x, 7300.9);
    }
    m_doc->pGetCommon()->vSetFlag(19, 0);
    m_doc->vRebuildGroupmarks(false);
    ASSERT_EQ(nMarks(), 1);
    CRGroupmark& mark = *pMark(0);
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&m_mem, 200, 200));
    CBitmap* pOld = m_mem.SelectObject(&bmp);
    m_view.transform.dScaleX = 0.02;
    struct Case
    {
        BYTE bShowLengths;
        bool bTypeShowsLength;
        BYTE bShowSpacing;
        const char* pszText;
    };
    // The length needs both flag 37 and the catalogue's switch for the type; either one off leaves
    // it out. The last case shows that the spacing follows the length.
    const Case aCases[] = {
        {1, true, 0, "3 no.  T1 (7200)"},
        {1, false, 0, "3 no.  T1"},
        {0, true, 0, "3 no.  T1"},
        {1, true, 1, "3 no.  T1 (7200) @ 600 c/c"},
    };
    for (const Case& c : aCases)
    {
        m_doc->pGetCommon()->vSetFlag(37, c.bShowLengths);
        m_doc->pGetCommon()->vSetFlag(19, c.bShowSpacing);
        m_doc->pGetFormats()->vSetShowLength(0, 0, c.bTypeShowsLength);
        std::vector<std::string> aTexts;
        auto* pRecorder = new CTextRecorder(&m_mem, aTexts);
        CRDrawContext context(pRecorder, &m_view, CRDrawContext::OUTPUT_SCREEN);
        mark.vDraw(&m_mem, &context, 1, 0);
        ASSERT_EQ(aTexts.size(), 1u) << c.pszText;
        EXPECT_EQ(aTexts[0], c.pszText);
    }
    m_mem.SelectObject(pOld);
}
