// Load lines: their stored form through the format versions, the common
// values of a selection, runs and connected paths, the mark drawn so that
// it reads left to right, and the "Load line" dialog on its real template.
#include "platform/afx/tests/ExpectAfxThrow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "drawing/RUserLineType.h"
#include "core/tests/DocArchiveSupport.h"
#include "loads/RHoistLoadDlg.h"
#include "loads/RHoistLoadLine.h"
#include "loads/RHoistLoadLineAr.h"
#include "loads/RLoadLineCases.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/spread/SS32D25.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "loads/tests/LoadsTestSupport.h"

namespace
{
// The fixture owns the lines through m_aLines, while the document's array holds plain pointers to
// the same objects. Tests reach the document through m_doc and build their lines with pAdd().
class HoistLoadLineTest : public LoadsPageTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the next line already works on m_doc.
        LoadsPageTest::SetUp();
        m_doc->pGetLineTypeAr()->vAddStandardTypes();
        vClearLoadCases();
    }
    void TearDown() override
    {
        // The pointers leave the document's array before m_aLines destroys the lines together with
        // the fixture, so the document is not left with pointers to deleted objects.
        m_doc->pGetHoistLoadLineAr()->RemoveAll();
        vClearLoadCases();
        LoadsPageTest::TearDown();
    }
    // The project's design-code file with cases 1 "Self weight" and 4
    // "Snow"; case 5 has no name and does not count.
    void vWriteCodeFile()
    {
        // codePath() drops the first three characters and puts the rest under drives/c, which is
        // right only for a path on C:. On failure the assertion leaves this helper, not the
        // calling test.
        ASSERT_EQ(m_doc->strGetCodeFile().Left(2).MakeUpper(), "C:");
        WriteHostFile(codePath(),
                      "[LoadCase]\r\nCases=1,4,5\r\nCase_1=Self weight\r\nCase_4=Snow\r\nCase_5=\r\n");
    }
    std::filesystem::path codePath()
    {
        // Maps the Windows path to the test's folder: "C:\a\b.ini" becomes "C:/a/b.ini", Mid(3)
        // leaves "a/b.ini", and the result is m_root/drives/c/a/b.ini.
        CString strFile = m_doc->strGetCodeFile();
        strFile.Replace('\\', '/');
        return m_root / "drives" / "c" / std::string(strFile.Mid(3));
    }
    void vRemoveCodeFile() { std::filesystem::remove(codePath()); }
    // A hidden row is recognised by a height of 0. The height starts at 0, so a call that leaves
    // it untouched also reads as hidden.
    static bool SpreadGetRowShown(HWND h, int nRow)
    {
        double d = 0.0;
        SpreadGetRowHeight(h, nRow, &d);
        return d > 0.0;
    }
    // The returned pointer is borrowed. It stays valid while m_aLines grows, because the vector
    // moves only the smart pointers and not the lines. The document's array gets the lines in the
    // order of the calls.
    CRHoistLoadLine* pAdd(CGPoint a, CGPoint b, const char* pszMark)
    {
        m_aLines.push_back(std::make_unique<CRHoistLoadLine>(m_doc.get(), a, b));
        CRHoistLoadLine* p = m_aLines.back().get();
        p->m_strMark = pszMark;
        m_doc->pGetHoistLoadLineAr()->Add(p);
        return p;
    }
    // Runs the properties dialog for the given lines, which must be at least one because the edit
    // starts from the first. The script is handed over before bEditProperties() is called, so that
    // it is waiting when the dialog opens. The result is TRUE after Ok and FALSE after Cancel.
    int nRunDialog(CArray<CRHoistLoadLine*, CRHoistLoadLine*>& aLines, std::function<void(CKvDialogScript&)> fn)
    {
        CKvTestDriver::AnswerDialog(918, std::move(fn));
        CRSelAr sel;
        for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
            sel.Add(aLines[i]);
        return aLines[0]->bEditProperties(&sel);
    }
    // The window exists only while the dialog is open, so call this inside a dialog script.
    static HWND hGrid(CKvDialogScript& s) { return s.GetDialog()->GetDlgItem(1033)->m_hWnd; }
    // The arguments are column first, then row. Column 1 holds the case names, 2 the From values
    // and 3 the To values; row 1 is the "To same as From" switch and the cases start at row 2.
    static std::string strCell(CKvDialogScript& s, int nCol, int nRow)
    {
        char sz[64] = {};
        SpreadGetData(hGrid(s), nCol, nRow, sz);
        return sz;
    }
    std::vector<std::unique_ptr<CRHoistLoadLine>> m_aLines;
};

TEST_F(HoistLoadLineTest, NewLinesTakeTheProjectDefaults)
{
    // A reference to the document's own defaults, so these values must be set before the line is
    // constructed.
    CRHoistLoadDefaults& d = *m_doc->pGetHoistLoadData();
    d.m_nLineType = 3;
    d.m_nMarkHorz = 2;
    d.m_nType = 2;
    d.m_dShareFactor = 0.8;
    d.m_Load = {1200.0, 1300.0, 900.0};
    CRHoistLoadLine line(m_doc.get(), CGPoint(0, 0), CGPoint(1000, 0));
    EXPECT_EQ(line.m_nLineType, 3);
    EXPECT_EQ(line.m_nMarkHorz, 2);
    EXPECT_EQ(line.m_nType, 2);
    EXPECT_EQ(line.m_dShareFactor, 0.8);
    // Both ends are filled from the one default load: m_Load shows its 1200 and m_Load2 its 1300.
    // The third value, 900, is not taken over.
    EXPECT_EQ(line.m_Load.m_dDead, 1200.0);
    EXPECT_EQ(line.m_Load2.m_dLive, 1300.0);
    EXPECT_EQ(line.m_Load.m_dThird, 0.0) << "the default line load is not a moving value";
    EXPECT_EQ(line.m_nLevel, CRHoistLoadLine::LEVEL_CEILING);
    EXPECT_TRUE(line.m_strMark.IsEmpty());
    EXPECT_FALSE(line.bHasCases());
    // The level is chosen at construction, so the switch is tested on a new line and not on the
    // one above.
    m_doc->vSetCommonInt(245, 1);
    EXPECT_EQ(CRHoistLoadLine(m_doc.get(), CGPoint(0, 0), CGPoint(1, 0)).m_nLevel, CRHoistLoadLine::LEVEL_RAFTER)
        << "floor mode loads the rafters";
}

TEST_F(HoistLoadLineTest, StoredFormKeepsEveryFieldAndCopiesAgree)
{
    CRHoistLoadLine line(m_doc.get(), CGPoint(10, 20), CGPoint(3010, 20));
    line.m_strMark = "H7";
    line.m_nMarkHorz = 2;
    line.m_nMarkVert = 1;
    line.m_nLevel = 1;
    line.m_nType = 2;
    line.m_dShareFactor = 0.6;
    line.m_dParallelSpacing = 450.0;
    // Only the first of the two flags is set, so that exchanging them in storage or in the copy
    // would show as 0 and 1 instead of 1 and 0.
    line.m_bFullFirst = 1;
    line.m_Load = {2000.0, 3000.0, 55.0};
    // The count comes first, since pGetCase() throws for an index that does not exist yet. Both
    // the case index and the end index start at 0, so the 750 belongs to the To end of the second
    // case.
    line.vSetCaseCount(2);
    line.pGetCase(1)->vSetValue(1, 750.0);
    line.pGetCase(1)->m_strName = "Snow";

    // Storing and loading must name the same format version, because the version decides which
    // fields are in the bytes.
    std::vector<BYTE> aBytes = aStoreInDoc(*m_doc, 600, [&](CArchive& ar) { line.Serialize(ar); });
    CRHoistLoadLine back;
    ASSERT_TRUE(bLoadFromDoc(*m_doc, 600, aBytes, [&](CArchive& ar) { back.Serialize(ar); }));
    CRObAr aOld, aNew;
    // The copy belongs to the caller and is in neither m_aLines nor the document's array, so the
    // smart pointer here is what frees it.
    std::unique_ptr<CRHoistLoadLine> pCopy(static_cast<CRHoistLoadLine*>(line.pDuplicate(*m_doc, aOld, aNew)));
    for (CRHoistLoadLine* p : {&back, pCopy.get()})
    {
        EXPECT_EQ(std::string(p->m_strMark), "H7");
        EXPECT_EQ(p->m_ptEnd.x, 3010.0);
        EXPECT_EQ(p->m_nMarkHorz, 2);
        EXPECT_EQ(p->m_nMarkVert, 1);
        EXPECT_EQ(p->m_nLevel, 1);
        EXPECT_EQ(p->m_nType, 2);
        EXPECT_EQ(p->m_dShareFactor, 0.6);
        EXPECT_EQ(p->m_dParallelSpacing, 450.0);
        EXPECT_EQ(p->m_bFullFirst, 1);
        EXPECT_EQ(p->m_bFullLast, 0);
        EXPECT_EQ(p->m_Load.m_dThird, 55.0);
        // Stops before the second case is read, as pGetCase(1) would throw on a shorter list.
        ASSERT_EQ(p->nGetCaseCount(), 2);
        EXPECT_EQ(std::string(p->pGetCase(1)->m_strName), "Snow");
        EXPECT_EQ(p->pGetCase(1)->dGetValue(1), 750.0);
    }
    // With two cases the valid indexes are 0 and 1, so 2 is the first to throw. A bad end index
    // inside a case is tolerated, as the next check shows.
    EXPECT_AFX_THROW(line.pGetCase(2), CInvalidArgException);
    EXPECT_EQ(line.pGetCase(0)->dGetValue(5), 0.0) << "an index beyond the two ends reads 0";
}

TEST_F(HoistLoadLineTest, OlderFormatsGetTheirMissingFields)
{
    CRHoistLoadLine line(m_doc.get(), CGPoint(0, 0), CGPoint(1000, 0));
    // The third values 120 and 80 are the ones expected back as the From and To values of the
    // single case.
    line.m_Load = {0.5, 0.2, 120.0};
    line.m_Load2 = {0.0, 0.0, 80.0};
    // Type 1, spacing 300 and three cases are set so that they can be seen to be lost: loading
    // format 360 has to give both types, 600 and one case instead.
    line.m_nType = 1;
    line.m_dParallelSpacing = 300.0;
    line.vSetCaseCount(3);

    // 360: no type, spacing or cases; loads under 0.9 make it stationary
    // and moving; the one case carries the third values.
    vWriteCodeFile();
    std::vector<BYTE> aBytes = aStoreInDoc(*m_doc, 360, [&](CArchive& ar) { line.Serialize(ar); });
    CRHoistLoadLine back;
    ASSERT_TRUE(bLoadFromDoc(*m_doc, 360, aBytes, [&](CArchive& ar) { back.Serialize(ar); }));
    EXPECT_EQ(back.m_nType, CRHoistLoadLine::TYPE_BOTH);
    EXPECT_EQ(back.m_dParallelSpacing, 600.0);
    EXPECT_EQ(back.m_bFullFirst, 0) << "stored from 325";
    ASSERT_EQ(back.nGetCaseCount(), 1);
    EXPECT_EQ(std::string(back.pGetCase(0)->m_strName), "Self weight");
    // Name and number both come from the first entry of the code file, which therefore has to
    // exist before the load.
    EXPECT_EQ(back.pGetCase(0)->m_nNumber, 1);
    EXPECT_EQ(back.pGetCase(0)->dGetValue(0), 120.0);
    EXPECT_EQ(back.pGetCase(0)->dGetValue(1), 80.0);

    // 320: both full factors set; a moving load above 0.9 makes it moving;
    // without a design code the case is "Dead load" 1. Before 344 the
    // third values keep their built-in 400.
    vClearLoadCases();
    // Now one moving load is above 0.9, so the derived type changes from both to moving although
    // nothing else in the line was touched.
    line.m_Load.m_dDead = 1500.0;
    aBytes = aStoreInDoc(*m_doc, 320, [&](CArchive& ar) { line.Serialize(ar); });
    CRHoistLoadLine old;
    // The file has to be gone before the load, because the name of the case is looked up while
    // reading.
    vRemoveCodeFile();
    ASSERT_TRUE(bLoadFromDoc(*m_doc, 320, aBytes, [&](CArchive& ar) { old.Serialize(ar); }));
    EXPECT_EQ(old.m_nType, CRHoistLoadLine::TYPE_MOVING);
    // The stored line never had these flags set, so the two ones can come only from reading the
    // old format.
    EXPECT_EQ(old.m_bFullFirst, 1);
    EXPECT_EQ(old.m_bFullLast, 1);
    ASSERT_EQ(old.nGetCaseCount(), 1);
    EXPECT_EQ(std::string(old.pGetCase(0)->m_strName), "Dead load");
    // The line still holds 120 as its third value; getting 400 shows that format 320 did not carry
    // it.
    EXPECT_EQ(old.pGetCase(0)->dGetValue(0), 400.0);
}

TEST_F(HoistLoadLineTest, CommonValuesOfASelection)
{
    CArray<CRHoistLoadLine*, CRHoistLoadLine*> aLines;
    EXPECT_TRUE(CRHoistLoadLine::bSameValue(CRHoistLoadLine::SAME_MARK, aLines)) << "nothing selected";
    CRHoistLoadLine* a = pAdd(CGPoint(0, 0), CGPoint(1000, 0), "H1");
    // From X is 0.005 away from that of the first line, inside the tolerance of 0.01, while From Y
    // is 500 away. The mark differs only in case.
    CRHoistLoadLine* b = pAdd(CGPoint(0.005, 500), CGPoint(1000, 0), "h1");
    aLines.Add(a);
    aLines.Add(b);
    EXPECT_TRUE(CRHoistLoadLine::bSameValue(CRHoistLoadLine::SAME_FROM_X, aLines)) << "within 0.01";
    EXPECT_FALSE(CRHoistLoadLine::bSameValue(CRHoistLoadLine::SAME_FROM_Y, aLines));
    EXPECT_FALSE(CRHoistLoadLine::bSameValue(CRHoistLoadLine::SAME_MARK, aLines)) << "texts compare exactly";
    EXPECT_TRUE(CRHoistLoadLine::bSameValue(CRHoistLoadLine::SAME_WIDTH, aLines));
    // Only b is changed, so its 601 stands against the untouched spacing of a, which was equal a
    // moment ago.
    b->m_dParallelSpacing = 601.0;
    EXPECT_FALSE(CRHoistLoadLine::bSameValue(CRHoistLoadLine::SAME_WIDTH, aLines));
}

TEST_F(HoistLoadLineTest, RunsGroupByMarkAndPathsFollowTheEnds)
{
    // A-B-C end to end with B drawn backwards, and a separate D of the run.
    CRHoistLoadLine* A = pAdd(CGPoint(0, 0), CGPoint(1000, 0), "h1");
    CRHoistLoadLine* X = pAdd(CGPoint(0, 5000), CGPoint(1000, 5000), "H2");
    CRHoistLoadLine* C = pAdd(CGPoint(2000, 0.3), CGPoint(3000, 0), "h1");
    CRHoistLoadLine* B = pAdd(CGPoint(2000, 0), CGPoint(1000.2, 0), "H1");
    CRHoistLoadLine* D = pAdd(CGPoint(0, 9000), CGPoint(1000, 9000), "H1");

    CArray<CRHoistLoadLineAr*, CRHoistLoadLineAr*> aRuns;
    // Each run is a new array that the caller deletes. The runs come in the order in which their
    // marks first appear, so h1 is run 0 and H2 is run 1.
    vGroupByMark(*m_doc->pGetHoistLoadLineAr(), aRuns);
    ASSERT_EQ(aRuns.GetSize(), 2);
    EXPECT_EQ(aRuns[0]->GetSize(), 4) << "h1 and H1 are one run";
    // nFind() returns the position, so 0 means that X was found as the first line of its run.
    EXPECT_EQ(aRuns[1]->nFind(X), 0);

    CArray<CRChainPath*, CRChainPath*> aPaths;
    // The four lines give two paths: A, B and C joined, and D alone because no end lies near it.
    // The paths are new objects too and are deleted below.
    vSortIntoPaths(*aRuns[0], aPaths);
    ASSERT_EQ(aPaths.GetSize(), 2);
    ASSERT_EQ(aPaths[0]->GetSize(), 3);
    EXPECT_EQ((*aPaths[0])[0].pLine, A);
    EXPECT_FALSE((*aPaths[0])[0].bReversed);
    EXPECT_EQ((*aPaths[0])[1].pLine, B);
    // B runs from 2000 to 1000.2, so its To end meets the To end of A, and following the path
    // means passing B backwards.
    EXPECT_TRUE((*aPaths[0])[1].bReversed);
    EXPECT_EQ((*aPaths[0])[2].pLine, C);
    EXPECT_FALSE((*aPaths[0])[2].bReversed);
    EXPECT_EQ((*aPaths[1])[0].pLine, D);

    // Starting in the middle the walk goes back from From as well.
    CRHoistLoadLineAr aRun;
    // C comes first and sets the direction of the path. Its From end at 2000 meets the From end of
    // B, so B and then A go in front of it.
    aRun.Add(C);
    aRun.Add(A);
    aRun.Add(B);
    CArray<CRChainPath*, CRChainPath*> aFromMiddle;
    vSortIntoPaths(aRun, aFromMiddle);
    ASSERT_EQ(aFromMiddle.GetSize(), 1);
    ASSERT_EQ(aFromMiddle[0]->GetSize(), 3);
    EXPECT_EQ((*aFromMiddle[0])[0].pLine, A);
    EXPECT_EQ((*aFromMiddle[0])[1].pLine, B);
    EXPECT_TRUE((*aFromMiddle[0])[1].bReversed);
    EXPECT_EQ((*aFromMiddle[0])[2].pLine, C);

    CRHoistLoadLineAr aList;
    // Only pointers are copied. Taking A, B and C out of the four leaves D, and the lines
    // themselves stay alive.
    aList.Append(*aRuns[0]);
    vRemoveLines(aList, aRun);
    EXPECT_EQ(aList.GetSize(), 1);
    // Deletes the arrays only; the lines in them still belong to m_aLines.
    for (INT_PTR i = 0; i < aRuns.GetSize(); ++i)
        delete aRuns[i];
    for (INT_PTR i = 0; i < aPaths.GetSize(); ++i)
        delete aPaths[i];
    delete aFromMiddle[0];
}

TEST_F(HoistLoadLineTest, TheMarkReadsLeftToRightAndIsPickable)
{
    CKapView view;
    // Without this, removing the last view at the end of the test could make the document delete
    // itself while m_doc still owns it.
    m_doc->m_bAutoDelete = FALSE;
    m_doc->AddView(&view);
    // At a scale of 1 the bounds in the table below can be written in the lines' own coordinates.
    view.transform.dScaleX = 1.0;
    view.transform.dScaleY = 1.0;
    view.bScreenOutput = 1;
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    // A new memory device context holds only a one-pixel bitmap, so a larger one is selected to
    // give the drawing a surface. The previous bitmap is kept to be put back later.
    ASSERT_TRUE(bitmap.CreateBitmap(1400, 400, 1, 32, nullptr));
    CBitmap* pOldBitmap = mem.SelectObject(&bitmap);

    // dLow and dHigh bound the x at which the mark's text starts. A right-hand mark therefore
    // starts before 1000, between 850 and 1000, and a centred one starts left of the middle at
    // 500.
    struct Case
    {
        CGPoint a, b;
        short nHorz;
        double dLow, dHigh;
    } cases[] = {
        {CGPoint(0, 200), CGPoint(1000, 200), CRHoistLoadLine::MARK_LEFT, 0.0, 100.0},
        // Drawn leftwards the line is read from To: its left end.
        {CGPoint(1000, 200), CGPoint(0, 200), CRHoistLoadLine::MARK_LEFT, 0.0, 100.0},
        {CGPoint(1000, 200), CGPoint(0, 200), CRHoistLoadLine::MARK_RIGHT, 850.0, 1000.0},
        {CGPoint(0, 200), CGPoint(1000, 200), CRHoistLoadLine::MARK_CENTRE, 400.0, 500.0},
    };
    for (const Case& c : cases)
    {
        CRHoistLoadLine line(m_doc.get(), c.a, c.b);
        line.m_strMark = "H12";
        line.m_nMarkHorz = c.nHorz;
        // The buffer collects records from each drawing, so it is emptied to leave only those of
        // this line.
        view.pointBuffer.vReset();
        {
            // The context lives just for the drawing and is gone before the records are read.
            CRDrawContext context(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
            line.vDraw(&mem, &context, 0, 0);
        }
        const CRPointRecord* pText = nullptr;
        // Records of draw type 7 are the mark's text. The last one found is used, and the pointer
        // stays null when no mark was drawn.
        for (int i = 0; i < view.pointBuffer.nGetCount(); ++i)
            if (view.pointBuffer.pGetRecord(i)->m_nDrawType == 7)
                pText = view.pointBuffer.pGetRecord(i);
        ASSERT_NE(pText, nullptr) << c.nHorz;
        EXPECT_GT(pText->m_pnt1.x, c.dLow) << c.nHorz << " from " << c.a.x;
        EXPECT_LT(pText->m_pnt1.x, c.dHigh) << c.nHorz << " from " << c.a.x;
        EXPECT_LT(pText->m_pnt1.x, pText->m_pnt2.x) << "the baseline runs left to right";
        // In drawing coordinates y grows upwards, so above the line means more than 200.
        EXPECT_GT(pText->m_pnt1.y, 200.0) << "above the line";
    }
    // The height belongs to the document and not to the line, so this comes after the cases that
    // need a visible mark.
    m_doc->pGetHoistLoadData()->m_dTextHeight = 0.0;
    CRHoistLoadLine line(m_doc.get(), CGPoint(0, 200), CGPoint(1000, 200));
    line.m_strMark = "H1";
    view.pointBuffer.vReset();
    {
        CRDrawContext context(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
        line.vDraw(&mem, &context, 0, 0);
    }
    for (int i = 0; i < view.pointBuffer.nGetCount(); ++i)
        EXPECT_NE(view.pointBuffer.pGetRecord(i)->m_nDrawType, 7) << "no mark without a text height";
    // A bitmap must not be destroyed while it is selected, so the old one goes back before the
    // local objects end.
    mem.SelectObject(pOldBitmap);
    mem.DeleteDC();
    // The view is local to the test and the document lives on, so the document must not keep a
    // pointer to it.
    m_doc->RemoveView(&view);
}

TEST_F(HoistLoadLineTest, DialogShowsCommonValuesAndWritesRunsOnOk)
{
    vWriteCodeFile();
    CRHoistLoadLine* a = pAdd(CGPoint(0, 0), CGPoint(1000, 0), "H1");
    CRHoistLoadLine* b = pAdd(CGPoint(0, 500), CGPoint(1000, 500), "H2");
    // Not selected, but its mark equals that of a apart from case, so it belongs to the same run.
    // The next line has a mark of its own and serves as the control.
    CRHoistLoadLine* run = pAdd(CGPoint(1000, 0), CGPoint(2000, 0), "h1");
    CRHoistLoadLine* other = pAdd(CGPoint(0, 900), CGPoint(1000, 900), "H3");
    a->m_nType = b->m_nType = CRHoistLoadLine::TYPE_BOTH;
    // The case gets a name but no number, so its values can reach the "Snow" row only by name. Its
    // 2500 must show as 2.5, since the dialog displays thousandths of the stored value.
    a->vSetCaseCount(1);
    a->pGetCase(0)->m_strName = "Snow";
    a->pGetCase(0)->vSetValue(0, 2500.0);
    CArray<CRHoistLoadLine*, CRHoistLoadLine*> aLines;
    aLines.Add(a);
    aLines.Add(b);

    const int nResult = nRunDialog(aLines, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1126), "") << "the marks differ";
        EXPECT_EQ(s.GetText(1128), "0");
        EXPECT_EQ(s.GetText(1129), "") << "From Y differs";
        EXPECT_EQ(s.GetText(1000), "1.0");
        EXPECT_EQ(s.GetText(1274), "&Dead (kN):");
        EXPECT_EQ(s.GetText(1852), "0.4");
        EXPECT_FALSE(s.IsEnabled(1036)) << "a sharing factor of 1";
        EXPECT_EQ(strCell(s, 1, 1), "To same as From->");
        EXPECT_EQ(strCell(s, 1, 2), "Self weight");
        EXPECT_EQ(strCell(s, 1, 3), "Snow");
        EXPECT_EQ(strCell(s, 2, 3), "2.5") << "the first line's values by case name, in kN/m";
        // One row for the switch and two for the named cases; the unnamed case 5 gets no row.
        EXPECT_EQ(SpreadGetMaxRows(hGrid(s)), 3);

        s.SetText(1000, "0.8");
        EXPECT_TRUE(s.IsEnabled(1036));
        // "To same as From" starts on: a From value reaches To.
        ASSERT_TRUE(SpreadUserEnterText(hGrid(s), 2, 2, "1.5"));
        // The value typed in column 2 was copied to column 3 by the switch.
        EXPECT_EQ(strCell(s, 3, 2), "1.5");
        // Hiding inactive rows keeps the active ones.
        s.Click(1040);
        EXPECT_TRUE(SpreadGetRowShown(hGrid(s), 2));
        EXPECT_TRUE(SpreadGetRowShown(hGrid(s), 3));
        ASSERT_TRUE(SpreadUserEnterText(hGrid(s), 2, 3, "0.05"));
        // Hiding is on at this point. Switching it off and on again applies it anew to the value
        // just typed, which the switch has also copied to To.
        s.Click(1040);
        s.Click(1040);
        EXPECT_FALSE(SpreadGetRowShown(hGrid(s), 3)) << "0.05 at both ends is inactive";

        s.Select(1456, 1);
        s.Ok();
    });
    EXPECT_EQ(nResult, TRUE);
    EXPECT_EQ(std::string(a->m_strMark), "H1") << "an empty mark field keeps each mark";
    EXPECT_EQ(std::string(b->m_strMark), "H2");
    EXPECT_EQ(a->m_ptStart.y, 0.0);
    // From Y was empty because the values differ, and like the empty mark it leaves each line's
    // own value in place.
    EXPECT_EQ(b->m_ptStart.y, 500.0);
    for (CRHoistLoadLine* p : {a, b, run})
    {
        EXPECT_EQ(p->m_nLevel, CRHoistLoadLine::LEVEL_RAFTER) << "the run's lines take the level";
        EXPECT_EQ(p->m_dShareFactor, 0.8);
    }
    EXPECT_EQ(other->m_nLevel, CRHoistLoadLine::LEVEL_CEILING);
    EXPECT_EQ(other->m_dShareFactor, 1.0);
    // b had no cases before. It gets both rows, including "Snow", whose row was hidden when the
    // dialog closed.
    ASSERT_EQ(b->nGetCaseCount(), 2);
    EXPECT_EQ(b->pGetCase(0)->dGetValue(0), 1500.0);
    EXPECT_EQ(b->pGetCase(0)->dGetValue(1), 1500.0);
    // The number comes from the code file, where "Snow" is case 4, and not from its position in
    // the grid.
    EXPECT_EQ(b->pGetCase(1)->m_nNumber, 4);
    EXPECT_FALSE(run->bHasCases()) << "cases go to the selected lines only";
}

TEST_F(HoistLoadLineTest, MovingLinesStoreNoLineLoadAndCancelChangesNothing)
{
    vWriteCodeFile();
    CRHoistLoadLine* a = pAdd(CGPoint(0, 0), CGPoint(1000, 0), "H1");
    // Two cases, with a value of 900 at From of the first, give the second dialog something to
    // clear.
    a->vSetCaseCount(2);
    a->pGetCase(0)->m_strName = "Self weight";
    a->pGetCase(0)->vSetValue(0, 900.0);
    CArray<CRHoistLoadLine*, CRHoistLoadLine*> aLines;
    aLines.Add(a);
    EXPECT_EQ(nRunDialog(aLines, [&](CKvDialogScript& s) {
                  s.SetText(1126, "K9");
                  s.Cancel();
              }),
              FALSE);
    EXPECT_EQ(std::string(a->m_strMark), "H1");

    // The same line is edited again, and it must start from its unchanged state after the
    // cancelled dialog.
    nRunDialog(aLines, [&](CKvDialogScript& s) {
        EXPECT_TRUE(s.IsEnabled(1033));
        EXPECT_FALSE(s.IsEnabled(1852)) << "a stationary line has no moving load";
        s.Select(1924, CRHoistLoadLine::TYPE_MOVING);
        EXPECT_FALSE(s.IsEnabled(1033));
        EXPECT_TRUE(s.IsEnabled(1852));
        s.SetText(1852, "2.5");
        s.Ok();
    });
    EXPECT_EQ(a->m_nType, CRHoistLoadLine::TYPE_MOVING);
    // The 2.5 typed in the dialog is stored as 2500 in the same member that holds a line's first
    // moving load.
    EXPECT_EQ(a->m_Load.m_dDead, 2500.0);
    // The cases remain as entries, but their values are 0: the 900 is dropped because the type no
    // longer has a line load.
    ASSERT_EQ(a->nGetCaseCount(), 2);
    EXPECT_EQ(a->pGetCase(0)->dGetValue(0), 0.0);
    EXPECT_EQ(a->pGetCase(0)->dGetValue(1), 0.0);
}
} // namespace

// The load cases' grid shows its three columns whole beside the row
// numbers: the case, From and To, each wide enough for a load such as
// "12.500" (kN/m), with nothing cut behind a scroll bar.
TEST_F(HoistLoadLineTest, TheGridShowsTheCaseAndBothEndsWholeBesideTheRowNumbers)
{
    vWriteCodeFile();
    CRHoistLoadLine* a = pAdd(CGPoint(0, 0), CGPoint(1000, 0), "H1");
    CArray<CRHoistLoadLine*, CRHoistLoadLine*> aLines;
    aLines.Add(a);
    nRunDialog(aLines, [&](CKvDialogScript& s) {
        const HWND h = hGrid(s);
        RECT rc {};
        ASSERT_TRUE(SpreadGetClientRect(h, &rc));
        double dClient = 0.0;
        // The client width is converted to the unit of the column widths, as the two could not be
        // compared otherwise.
        SpreadLogUnitsToColWidth(h, short(rc.right - rc.left), &dClient);
        double dWidth = 0.0, dColumn = 0.0;
        // Column 0 with the row numbers takes part in the width, so the sum starts with it and the
        // loop adds columns 1 to 3.
        SpreadGetColWidth(h, 0, &dWidth);
        for (int col = 1; col <= 3; ++col)
        {
            SpreadGetColWidth(h, col, &dColumn);
            dWidth += dColumn;
            if (col > 1)
                EXPECT_GE(dColumn, 6.0) << "column " << col << " holds six characters";
        }
        // The small allowance absorbs rounding in the conversion. Together with the next check the
        // sum must lie between 98% and just over 100% of the client width.
        EXPECT_LE(dWidth, dClient + 0.01) << "the To column is not cut";
        EXPECT_GE(dWidth, 0.98 * dClient) << "and the columns fill the width";
        s.Cancel();
    });
}
