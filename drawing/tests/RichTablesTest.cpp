// Generated tables in rich texts: how they go into the edit control, and the
// metalwork tables with their symbols.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "bracing/BracingTables.h"
#include "drawing/RRichTables.h"
#include "drawing/RRichText.h"
#include "loads/RMetalWork.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/win32/ui/WinCtrl.h"
#include "project/RCommon.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <memory>

namespace
{
class RichTablesTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                                     nullptr));
        ASSERT_TRUE(m_edit.Create(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, CRect(0, 0, 1000, 500), &m_owner,
                                  147147));
    }
    void TearDown() override
    {
        m_edit.DestroyWindow();
        m_owner.DestroyWindow();
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    CHARFORMAT FormatOf(long a, long b)
    {
        m_edit.SetSel(a, b);
        CHARFORMAT cf {};
        m_edit.GetSelectionCharFormat(cf);
        return cf;
    }
    CString strText()
    {
        CString s;
        m_edit.GetWindowText(s);
        return s;
    }
    void vType(const char* psz, const char* pszFace, bool bBold)
    {
        m_edit.ReplaceSel(psz, TRUE);
        const long n = m_edit.GetTextLengthEx(GTL_DEFAULT);
        m_edit.SetSel(0, n);
        CHARFORMAT cf {};
        cf.dwMask = CFM_FACE | CFM_BOLD;
        cf.dwEffects = bBold ? CFE_BOLD : 0;
        strcpy(cf.szFaceName, pszFace);
        m_edit.SetSelectionCharFormat(cf);
        m_edit.SetSel(n, n);
    }

    CWnd m_owner;
    CRichEditCtrl m_edit;
};

// Loads of an always-shown kind, one without and one with a symbol.
void vReadTwoLoads(const CString&, CRMetalWorkAr& aItems)
{
    auto* pPlain = new CRMetalLoad;
    pPlain->m_nId = 2001;
    pPlain->m_nSides = 1;
    pPlain->m_strName = "HGR";
    aItems.Add(pPlain);
    auto* pSymbol = new CRMetalLoad;
    pSymbol->m_nId = 2002;
    pSymbol->m_nSides = 1;
    pSymbol->m_strName = "SYM";
    pSymbol->m_nSymbol = 'A';
    pSymbol->m_crColour = RGB(255, 0, 0);
    aItems.Add(pSymbol);
}
} // namespace

TEST_F(RichTablesTest, ATableAtTheEndTakesTheTableFaceAndLeavesNoEmptyLine)
{
    vType("Title", "Arial", true);
    vInsertTableText("A  1\nB  2", g_pszRichTableFace, false, m_edit);
    EXPECT_EQ(strText(), "TitleA  1\r\nB  2") << "the helper line break is gone again";
    const long n = m_edit.GetTextLengthEx(GTL_DEFAULT);
    m_edit.ReplaceSel("x", TRUE);
    EXPECT_STREQ(FormatOf(n, n + 1).szFaceName, "Arial") << "typing goes on in the face before";
    EXPECT_STREQ(FormatOf(5, 6).szFaceName, "Courier New");
    EXPECT_STREQ(FormatOf(0, 1).szFaceName, "Arial");

    vInsertTableText("T", g_pszRichTableFace, true, m_edit);
    EXPECT_EQ(strText(), "T") << "auto update replaces what the user typed";
}

TEST_F(RichTablesTest, MetalworkRowsShowTheirSymbolInItsOwnColourAndFace)
{
    CKapDoc doc;
    vSetForcedDoc(&doc);
    doc.pGetCommon()->vSetInt(155, 1);
    auto* pTruss = new CRTruss;
    pTruss->m_strDesignName = pTruss->m_strMark = "T1";
    doc.pGetTrussAr()->Add(pTruss);
    doc.pGetProjectData()->m_pMetalWorkTable = new CRZqiData<CRMetalWork>;
    CStringArray asNames;
    asNames.Add("T1");
    doc.pGetProjectData()->m_pMetalWorkTable->vFill(doc, asNames, &vReadTwoLoads);

    vType("old", "Arial", false);
    vBuildMetalwork(true, m_edit);
    EXPECT_EQ(strText(), "1 x HGR ()\r\n1 x A()\r\n");
    const int nSymbol = CString("1 x HGR ()\n1 x ").GetLength();
    const CHARFORMAT sym = FormatOf(nSymbol, nSymbol + 1);
    EXPECT_STREQ(sym.szFaceName, "Wingdings 2");
    EXPECT_EQ(sym.crTextColor, RGB(255, 0, 0));
    EXPECT_STREQ(FormatOf(0, 1).szFaceName, "Courier New");

    RichText text;
    text.m_nTableKind = RICH_TABLE_METALWORK_LEGEND;
    ASSERT_TRUE(text.bRefreshTable(&m_owner, nullptr));
    EXPECT_NE(text.m_strRtf.Find("HGR"), -1);
    EXPECT_NE(text.m_strRtf.Find("Wingdings 2"), -1);
    RichText none;
    EXPECT_FALSE(none.bRefreshTable(&m_owner, nullptr)) << "no table kind";
    vSetForcedDoc(nullptr);
}
