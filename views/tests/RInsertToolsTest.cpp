// The instruction registers of the print forms and the insert button of
// the editors.
#include <gtest/gtest.h>

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "views/RInsertTools.h"

namespace {

TEST(InstructionRegisters, GrowOnWriteAndRefuseWhatIsPastTheEnd)
{
    vFreeInstr();
    CRInstr* pInstr = pGetInstr();
    ASSERT_NE(pInstr, nullptr);
    EXPECT_EQ(pGetInstr(), pInstr);
    int n = -1;
    EXPECT_FALSE(pInstr->bGetInstr(0, n));
    pInstr->vSetInstr(10, 7);
    EXPECT_EQ(pInstr->nGetCount(), 11);
    ASSERT_TRUE(pInstr->bGetInstr(10, n));
    EXPECT_EQ(n, 7);
    ASSERT_TRUE(pInstr->bGetInstr(3, n));
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(pInstr->bGetInstr(11, n));
    EXPECT_FALSE(pInstr->bGetInstr(-1, n));
    pInstr->vSetInstr(-2, 9);
    EXPECT_EQ(pInstr->nGetCount(), 11);
    pInstr->vSetInstr(4, 5);
    ASSERT_TRUE(pInstr->bGetInstr(4, n));
    EXPECT_EQ(n, 5);
    EXPECT_EQ(pInstr->nGetCount(), 11);
    vFreeInstr();
    EXPECT_FALSE(pGetInstr()->bGetInstr(10, n));
    vFreeInstr();
}

class InsertButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "insert", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 200)));
        ASSERT_TRUE(m_target.Create(WS_VISIBLE, CRect(0, 0, 100, 20), m_pFrame, 101));
        ASSERT_TRUE(m_other.Create(WS_VISIBLE, CRect(0, 30, 100, 50), m_pFrame, 102));
        ASSERT_TRUE(m_button.Create("Ins", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 60, 100, 80), m_pFrame, 103));
        m_button.vAddTargets({m_target.GetSafeHwnd()});
        m_button.vSetText("<Date>");
        m_target.SetWindowText("Made ");
        m_other.SetWindowText("Other ");
    }
    void TearDown() override
    {
        if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
    }
    static CString strText(const CWnd& w)
    {
        CString str;
        w.GetWindowText(str);
        return str;
    }
    CFrameWnd* m_pFrame = nullptr;
    CEdit m_target;
    CEdit m_other;
    CRInsButton m_button;
};

TEST_F(InsertButtonTest, TheTextGoesOnlyIntoARegisteredFieldThatHadTheFocus)
{
    m_button.hPrevFocus = m_target.GetSafeHwnd();
    m_button.vInsert();
    EXPECT_STREQ(strText(m_target), "Made <Date>");

    m_button.hPrevFocus = m_other.GetSafeHwnd();
    m_button.vInsert();
    EXPECT_STREQ(strText(m_other), "Other ");
    EXPECT_STREQ(strText(m_target), "Made <Date>");

    m_button.hPrevFocus = nullptr;
    m_button.vInsert();
    EXPECT_STREQ(strText(m_target), "Made <Date>");
}

} // namespace
