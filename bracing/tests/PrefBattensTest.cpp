// The battens page: the four covering kinds in their rows, an unset second
// spacing shown empty, and what OK writes back (nothing in floor mode).
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapDoc.h"
#include "bracing/RBattenData.h"
#include "dialogs/RPrefBattens.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/spread/SS32D25.h"
#include "project/RCommon.h"

#include <functional>
#include <memory>

namespace
{

// Runs the battens page in a one-page property sheet, lets a script act as the user, then checks
// the document's batten records. SetUp gives each kind known values, Run shows the sheet and hands
// the script the page's grid, and the tests read the records once the sheet has closed.
class PrefBattensTest : public RuntimeDriverTest
{
protected:
    CKapDoc m_doc;
    std::unique_ptr<CForcedDocScope> m_pForced;

    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_pForced = std::make_unique<CForcedDocScope>(&m_doc);
        for (int nKind = 0; nKind < BATTEN_KINDS; ++nKind)
        {
            CRBattenData* p = m_doc.pGetBattenData(nKind);
            p->dAHeight = p->dBWidth = p->dBHeight = p->dM1 = p->dM3 = 0;
            // Widths 30 to 33 differ by kind, so a row bound to the wrong record shows; only kind
            // 1 gets a second spacing, -1 standing for unset.
            p->dAWidth = 30 + nKind;
            p->dM2 = nKind == 1 ? 340 : -1;
        }
    }
    void TearDown() override
    {
        // The contents go while the document is still the forced one; the scope ends afterwards.
        m_doc.DeleteContents();
        m_pForced.reset();
        RuntimeDriverTest::TearDown();
    }
    int Run(std::function<void(CKvDialogScript&, HWND)> fn)
    {
        CRPrefBattens page(&m_doc);
        CPropertySheet sheet("Settings");
        sheet.AddPage(&page);
        // Registered before DoModal, which blocks until the sheet closes. The grid's handle is
        // read inside the lambda because its window does not exist yet here.
        CKvTestDriver::AnswerDialog(CRPrefBattens::IDD, [&](CKvDialogScript& s) { fn(s, page.m_grid.m_hWnd); });
        return int(sheet.DoModal());
    }
    static CString strCell(HWND hGrid, int nCol, int nRow)
    {
        char sz[256] = {};
        SpreadGetData(hGrid, nCol, nRow, sz);
        return CString(sz);
    }
};

TEST_F(PrefBattensTest, TheRowsShowTheKindsAndAnUnsetSecondSpacingStaysEmpty)
{
    EXPECT_EQ(Run([&](CKvDialogScript& s, HWND hGrid) {
                  EXPECT_EQ(SpreadGetMaxRows(hGrid), 4);
                  EXPECT_EQ(strCell(hGrid, 1, 1), "Unspecified");
                  EXPECT_EQ(strCell(hGrid, 1, 4), "Harvey tiles");
                  // Rows count from 1 and kinds from 0: row 3 is kind 2, width 30 + 2 = 32.
                  EXPECT_EQ(atof(strCell(hGrid, 2, 3)), 32.0);
                  EXPECT_EQ(atof(strCell(hGrid, 7, 2)), 340.0);
                  EXPECT_EQ(strCell(hGrid, 7, 1), "");
                  ASSERT_TRUE(SpreadUserEnterText(hGrid, 3, 1, "48"));
                  ASSERT_TRUE(SpreadUserEnterText(hGrid, 7, 1, "300"));
                  ASSERT_TRUE(SpreadUserEnterText(hGrid, 7, 2, ""));
                  s.Ok();
              }),
              IDOK);
    EXPECT_EQ(m_doc.pGetBattenData(0)->dAHeight, 48.0);
    EXPECT_EQ(m_doc.pGetBattenData(0)->dM2, 300.0);
    EXPECT_EQ(m_doc.pGetBattenData(1)->dM2, -1.0) << "an emptied second spacing is unset again";
    EXPECT_EQ(m_doc.pGetBattenData(3)->dM2, -1.0);
    // Kind 3 was never edited, so OK must leave its 30 + 3.
    EXPECT_EQ(m_doc.pGetBattenData(3)->dAWidth, 33.0);
}

TEST_F(PrefBattensTest, CancelAndFloorModeLeaveTheRecords)
{
    for (bool bFloor : { false, true })
    {
        SCOPED_TRACE(bFloor);
        // The first pass cancels, the second presses OK in floor mode; both must leave 30, not 99.
        m_doc.pGetCommon()->vSetInt(245, bFloor ? 1 : 0);
        EXPECT_EQ(Run([&](CKvDialogScript& s, HWND hGrid) {
                      ASSERT_TRUE(SpreadUserEnterText(hGrid, 2, 1, "99"));
                      bFloor ? s.Ok() : s.Cancel();
                  }),
                  bFloor ? IDOK : IDCANCEL);
        EXPECT_EQ(m_doc.pGetBattenData(0)->dAWidth, 30.0);
    }
}

} // namespace
