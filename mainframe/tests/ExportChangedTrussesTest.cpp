// File > Export changed trusses: the trusses whose quantity changed since the
// quote information was last taken over get their design files written
// again, and afterwards none counts as changed; the menu item is offered
// only while one does.
#include "app/KapDoc.h"
#include "dialogs/RQuoteTracker.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxFrame.h"
#include "truss/Truss.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_aWritten;

class ExportChangedTrussesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_aWritten.clear();
        vSetForcedDoc(&m_doc);
        vSetLinkedDesignFileWriter([](CKapDoc*, CRTruss* p, int n1, int n2, int) {
            g_aWritten.push_back(std::string(LPCTSTR(p->m_strMark)) + (n2 == 1 ? " listed" : " rewritten") +
                                 (n1 == 1 ? "" : " (other options)"));
        });
    }
    void TearDown() override
    {
        m_doc.pGetTrussAr()->RemoveAll();
        vSetLinkedDesignFileWriter(nullptr);
        vSetForcedDoc(nullptr);
    }
    CRTruss* pAdd(const char* pszMark, int nQuantity, bool bDesigned)
    {
        m_aOwned.push_back(std::make_unique<CRTruss>());
        CRTruss* p = m_aOwned.back().get();
        p->m_strMark = pszMark;
        // The design file is named after the mark, as the design program
        // names it; the list of changed trusses names the design files.
        p->m_strDesignName = pszMark;
        p->m_nQuantity = nQuantity;
        p->m_nDesignState = bDesigned ? 2 : 0;
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    int nOffered()
    {
        struct CCmdUIProbe : public CCmdUI
        {
            void Enable(BOOL bOn) override { nEnabled = bOn ? 1 : 0; }
            int nEnabled = -1;
        } ui;
        ui.m_nID = 33103;
        m_frame.OnCmdMsg(33103, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui.nEnabled;
    }
    void vChoose() { m_frame.OnCmdMsg(33103, CN_COMMAND, nullptr, nullptr); }

    CKapDoc m_doc;
    CMainFrame m_frame;
    std::vector<std::unique_ptr<CRTruss>> m_aOwned;
};

TEST_F(ExportChangedTrussesTest, TheChangedTrussesAreWrittenAgainAndThenNoneCountsAsChanged)
{
    CRTruss* a = pAdd("A", 4, true);
    CRTruss* b = pAdd("B", 2, true);
    CRTruss* c = pAdd("C", 7, false);
    CRQuoteTracker* pTracker = m_doc.pGetQuantityChanges();
    for (CRTruss* p : {a, b, c})
        pTracker->vRecordTruss(p);
    EXPECT_EQ(nOffered(), 0) << "nothing changed since the quantities were taken over";

    b->m_nQuantity = 5;
    c->m_nQuantity = 8; // no design file: not the design program's concern
    EXPECT_EQ(nOffered(), 1);
    EXPECT_TRUE(g_aWritten.empty()) << "offering the command writes nothing";
    vChoose();
    EXPECT_EQ(g_aWritten, (std::vector<std::string>{"B listed", "B rewritten"}));
    CString strQuantity;
    EXPECT_TRUE(pTracker->GetMap().Lookup("B", strQuantity));
    EXPECT_EQ(strQuantity, CString("5"));
    EXPECT_EQ(nOffered(), 0);

    // A mark the record never held counts as new.
    pAdd("D", 1, true);
    EXPECT_EQ(nOffered(), 1);
    g_aWritten.clear();
    vChoose();
    EXPECT_EQ(g_aWritten, (std::vector<std::string>{"D listed", "D rewritten"}));
    EXPECT_EQ(nOffered(), 0);
}

// The list names design files: a truss whose file is named otherwise than
// its mark is still the one written again.
TEST_F(ExportChangedTrussesTest, ATrussWhoseDesignFileIsNamedOtherwiseIsWrittenAgainToo)
{
    CRTruss* p = pAdd("E", 3, true);
    p->m_strDesignName = "House-E";
    EXPECT_EQ(nOffered(), 1);
    vChoose();
    EXPECT_EQ(g_aWritten, (std::vector<std::string>{"E listed", "E rewritten"}));
    EXPECT_EQ(nOffered(), 0);
}

} // namespace
