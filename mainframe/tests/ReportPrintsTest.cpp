// The Lists menu's report prints from the main window: what the cutting
// bill leaves in the job's design project file, and the production order
// texts built from the dialog's items.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "runtime/Profile.h"
#include "runtime/tests/DriverTestSupport.h"
#include "truss/Truss.h"

#include <memory>
#include <vector>

class ReportPrintsTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_doc.SetPathName("D:\\jobs\\barn\\barn.kqp", FALSE);
        vSetForcedDoc(&m_doc);
        WriteHostFile(DrivePath("d/jobs/barn/barn.kqp"), "");
    }
    void TearDown() override
    {
        m_doc.pGetTrussAr()->RemoveAll();
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    CString Config() { return strGetProfileString("Printing", "CutbillConfig", "<none>", "D:\\jobs\\barn\\general.zqi"); }
    CKapDoc m_doc;
};

TEST_F(ReportPrintsTest, TheCuttingBillRemembersItsConfigurationInTheJob)
{
    CMainFrame frame;
    struct Case
    {
        const char* pszName;
        bool bUseConfig;
        bool bClose;
        const char* pszConfig;
    };
    const Case aCases[] = {
        {"without a configuration", false, false, "-1"},
        {"with the default configuration", true, false, "0"},
        {"Close prints nothing and keeps the key", false, true, "0"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CKvTestDriver::AnswerDialog(228, [&](CKvDialogScript& s) {
            if (s.GetCheck(1200) != BST_CHECKED)
                s.Click(1200);
            if ((s.GetCheck(2032) == BST_CHECKED) != c.bUseConfig)
                s.Click(2032);
            if (c.bClose) {
                s.Click(1422);
                s.Pump();
            } else {
                s.Ok();
            }
        });
        frame.vPrintCuttingBill(false, 0, 0, 1, 0, -9999, false);
        EXPECT_EQ(Config(), CString(c.pszConfig));
    }
}

TEST_F(ReportPrintsTest, ProductionItemsCarryTheDesignFileNames)
{
    std::vector<std::unique_ptr<CRTruss>> aOwned;
    CObArray aTrusses;
    for (const char* pszMark : {"A", "B"}) {
        aOwned.push_back(std::make_unique<CRTruss>());
        aOwned.back()->m_strMark = pszMark;
        aOwned.back()->m_strDesignName = CString(pszMark) + "_1";
        aTrusses.Add(aOwned.back().get());
    }
    CStringArray aItems;
    aItems.Add("A?B");
    aItems.Add("C");
    aItems.Add("<A_1|B_1>");
    vNamesToDesignNames(aItems, aTrusses);
    EXPECT_EQ(aItems[0], CString("A_1?B_1"));
    EXPECT_EQ(aItems[1], CString("C"));
    EXPECT_EQ(aItems[2], CString("<A_1|B_1>"));
}
