// The dimension line dialog: what a selection of lines shows where they
// agree, the type the buttons make, what OK writes and leaves alone, and
// the label history in the application INI file.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "drawing/RLine.h"
#include "drawing/RMLine.h"
#include "drawing/RMLineDlg.h"
#include "drawing/RMPoint.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"

#include <functional>
#include <memory>
#include <vector>

namespace kv_mlinedlgtest
{
class MLineDlgTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_doc = std::make_unique<CKapDoc>();
        vSetForcedDoc(m_doc.get());
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        m_doc.reset();
        m_aObjects.clear();
        RuntimeDriverTest::TearDown();
    }
    // A line over points in a row, one every 600.
    void vFill(CRMLine& line, int nPoints, short nType)
    {
        for (int i = 0; i < nPoints; ++i)
        {
            auto p = std::make_unique<CRLine>();
            p->vSetPnts(CGPoint(600.0 * i, 0.0), CGPoint(600.0 * i, -500.0));
            line.vAddMPoint(new CRMPointEnd(new CRIDLine(1, p.get())));
            m_aObjects.push_back(std::move(p));
        }
        line.m_nType = nType;
        line.m_nDirection = MLINE_HORIZONTAL;
    }
    int nRun(std::vector<CRMLine*> aLines, std::function<void(CKvDialogScript&)> fnScript, bool bAllowAngle = true)
    {
        CRMLineDlg dlg(nullptr, bAllowAngle);
        for (CRMLine* p : aLines)
            dlg.m_aLines.Add(p);
        CKvTestDriver::AnswerDialog(CRMLineDlg::IDD, std::move(fnScript));
        const int nResult = (int)dlg.DoModal();
        EXPECT_EQ(dlg.m_aLines.GetSize(), 0) << "the dialog lets go of its lines";
        return nResult;
    }
    std::unique_ptr<CKapDoc> m_doc;
    std::vector<std::unique_ptr<CRLine>> m_aObjects;
};

TEST_F(MLineDlgTest, DifferentTypesShowNoTypeAndKeepTheirOwn)
{
    CRMLine a, b;
    vFill(a, 3, MLINE_CHAIN);
    vFill(b, 3, MLINE_PROGRESSIVE);
    b.m_dTextHeight = a.m_dTextHeight + 1.0;
    EXPECT_EQ(nRun({&a, &b}, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Dimension line"));
        for (int nID : {1083, 1085, 2151, 1226, 1266})
            EXPECT_EQ(s.GetCheck(nID), UINT(BST_UNCHECKED)) << nID;
        EXPECT_TRUE(s.IsEnabled(CRMLineDlg::IDC_ANGULAR)) << "both lines have three points";
        EXPECT_FALSE(s.IsEnabled(CRMLineDlg::IDC_ZLEVEL));
        EXPECT_FALSE(s.IsEnabled(CRMLineDlg::IDC_VERTICAL)) << "the points share one y";
        EXPECT_EQ(s.GetCheck(CRMLineDlg::IDC_HORIZONTAL), UINT(BST_CHECKED));
        EXPECT_EQ(s.GetText(CRMLineDlg::IDC_TEXT_HEIGHT), CString(""));
        EXPECT_EQ(s.GetText(CRMLineDlg::IDC_SCALE), CString("1:1"));
        EXPECT_EQ(s.GetCount(CRMLineDlg::IDC_POSITION), 10);
        EXPECT_EQ(s.GetItemText(CRMLineDlg::IDC_POSITION, 9), CString("After line"));
        s.Ok();
    }), IDOK);
    EXPECT_EQ(a.m_nType, MLINE_CHAIN);
    EXPECT_EQ(b.m_nType, MLINE_PROGRESSIVE);
    EXPECT_NE(a.m_dTextHeight, b.m_dTextHeight) << "an empty field changes nothing";
}

TEST_F(MLineDlgTest, TheButtonsMakeTheType)
{
    struct Case
    {
        const char* pszCase;
        std::vector<int> aClicks;
        short nExpected;
    };
    const Case aCases[] = {
        {"chain", {1083}, MLINE_CHAIN},
        {"chain, grouped", {1083, 1089}, MLINE_CHAIN_GROUPED},
        {"progressive without a sorting keeps the type", {1085}, MLINE_LEVEL},
        {"progressive, descending", {1085, 1088}, MLINE_PROGRESSIVE_DESC},
        {"chain and progressive, ascending", {2151, 1087}, MLINE_BOTH},
        {"chain and progressive, grouped, descending", {2151, 1089, 1088}, MLINE_BOTH_GROUPED_DESC},
        {"grouping does not reach a progressive line", {1083, 1089, 1085, 1087}, MLINE_PROGRESSIVE},
        {"angular", {1226}, MLINE_ANGULAR},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        CRMLine line;
        // Three points, but typed as a level mark so that no button starts on.
        vFill(line, 3, MLINE_LEVEL);
        line.m_nType = 99;
        nRun({&line}, [&](CKvDialogScript& s) {
            for (int nID : c.aClicks)
                s.Click(nID);
            s.Ok();
        });
        EXPECT_EQ(line.m_nType, c.nExpected == MLINE_LEVEL ? 99 : c.nExpected);
    }
}

TEST_F(MLineDlgTest, ALevelMarkKeepsItsTypeAndOnlyItsTexts)
{
    CRMLine level;
    vFill(level, 1, MLINE_LEVEL);
    nRun({&level}, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCheck(CRMLineDlg::IDC_ZLEVEL), UINT(BST_CHECKED));
        EXPECT_TRUE(s.IsEnabled(CRMLineDlg::IDC_ZLEVEL));
        for (int nID : {1226, 1089, 1083, 1085, 2151, 1087, 1088, 1079, 1080, 1081, 1701, 1095, 1143})
            EXPECT_FALSE(s.IsEnabled(nID)) << nID;
        for (int nID : {1091, 1145, 1180})
            EXPECT_TRUE(s.IsEnabled(nID)) << nID;
        s.SetText(CRMLineDlg::IDC_TEXT_HEIGHT, "3,5");
        s.Ok();
    });
    EXPECT_EQ(level.m_nType, MLINE_LEVEL);
    EXPECT_EQ(level.m_dTextHeight, 3.5) << "a decimal comma reads as a point";
}

TEST_F(MLineDlgTest, OkWritesSizesScaleAndPositionIntoEveryLine)
{
    CRMLine a, b;
    vFill(a, 2, MLINE_CHAIN);
    vFill(b, 2, MLINE_CHAIN);
    nRun({&a, &b}, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCheck(CRMLineDlg::IDC_CHAIN), UINT(BST_CHECKED));
        EXPECT_FALSE(s.IsEnabled(CRMLineDlg::IDC_ASCENDING));
        s.SetText(CRMLineDlg::IDC_STRUT_LENGTH, "6");
        s.SetText(CRMLineDlg::IDC_SCALE, "50");
        s.Select(CRMLineDlg::IDC_POSITION, 3);
        s.Ok();
    });
    for (CRMLine* p : {&a, &b})
    {
        EXPECT_EQ(p->m_dStrutLength, 6.0);
        EXPECT_EQ(p->m_Scaling, CRScaleRatio(1, 50));
        EXPECT_EQ(p->m_nTextPos, MLINE_LABEL_CENTRE);
    }
    EXPECT_EQ(m_doc->pGetCommon()->dGetReal(6), 6.0) << "the strut length becomes the project's";
    nRun({&a}, [](CKvDialogScript& s) {
        s.SetText(CRMLineDlg::IDC_SCALE, "2:3");
        s.Cancel();
    });
    EXPECT_EQ(a.m_Scaling, CRScaleRatio(1, 50)) << "Cancel changes nothing";
}

TEST_F(MLineDlgTest, LabelsComeFromTheProjectAndTheHistory)
{
    auto* pDocLine = new CRMLine;
    pDocLine->m_strText = "Span #";
    m_doc->pGetMLineAr()->Add(pDocLine);
    WriteHostFile(AppIni(), "[DimTexts]\r\nText_No=2\r\nText_1=Span #\r\nText_2=Old\r\n");
    CRMLine line;
    vFill(line, 2, MLINE_CHAIN);
    nRun({&line}, [](CKvDialogScript& s) {
        ASSERT_EQ(s.GetCount(CRMLineDlg::IDC_LABEL), 3);
        EXPECT_EQ(s.GetItemText(CRMLineDlg::IDC_LABEL, 0), CString("Span #"));
        EXPECT_EQ(s.GetItemText(CRMLineDlg::IDC_LABEL, 1), CString("-----"));
        EXPECT_EQ(s.GetItemText(CRMLineDlg::IDC_LABEL, 2), CString("Old"));
        s.SetText(CRMLineDlg::IDC_LABEL, "  Old  ");
        s.Ok();
    });
    EXPECT_EQ(line.m_strText, CString("Old"));
    EXPECT_EQ(AppIniValue("DimTexts", "Text_1"), CString("Old")) << "a known label moves to the front";
    EXPECT_EQ(AppIniValue("DimTexts", "Text_2"), CString("Span #"));

    CRIniList history("DimTexts", "Text");
    history.vRead();
    for (int i = 0; i < 25; ++i)
    {
        CString str;
        str.Format("L%d", i);
        history.vAddEntry(str);
    }
    ASSERT_EQ(history.GetSize(), 20);
    EXPECT_EQ(history.GetAt(0), CString("L24"));
    EXPECT_EQ(history.GetAt(19), CString("L5"));
}

TEST_F(MLineDlgTest, SpecifyAngleWithoutPermissionKeepsTheFirstLinesChoice)
{
    CRMLine a, b;
    vFill(a, 2, MLINE_CHAIN);
    vFill(b, 2, MLINE_CHAIN);
    a.m_bAutoParallel = 1;
    nRun({&a, &b}, [](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsEnabled(CRMLineDlg::IDC_SPECIFY_ANGLE));
        EXPECT_EQ(s.GetCheck(CRMLineDlg::IDC_SPECIFY_ANGLE), UINT(BST_UNCHECKED));
        s.Ok();
    }, false);
    EXPECT_EQ(a.m_bAutoParallel, 1);
    EXPECT_EQ(b.m_bAutoParallel, 1) << "the state shown, from the first line, goes to all";
}

TEST_F(MLineDlgTest, EditingFromThePropertiesGivesParallelLinesAlignPoints)
{
    CRMLine line;
    vFill(line, 3, MLINE_CHAIN);
    line.m_nDirection = MLINE_HORIZONTAL;
    CKvTestDriver::AnswerDialog(CRMLineDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsEnabled(CRMLineDlg::IDC_SPECIFY_ANGLE));
        s.Click(CRMLineDlg::IDC_PARALLEL);
        s.Ok();
    });
    EXPECT_EQ(line.bEditProperties(nullptr), 1);
    EXPECT_EQ(line.m_nDirection, MLINE_PARALLEL);
    ASSERT_NE(line.m_pAlignPoint1, nullptr);
    ASSERT_NE(line.m_pAlignPoint2, nullptr);
    EXPECT_TRUE(line.bUpdateMPoints(true));
    CKvTestDriver::AnswerDialog(CRMLineDlg::IDD, [](CKvDialogScript& s) { s.Cancel(); });
    EXPECT_EQ(line.bEditProperties(nullptr), 0);
}
} // namespace kv_mlinedlgtest
