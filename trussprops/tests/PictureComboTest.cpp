// The pictures beside the truss sheet's picture combos: what the user sees
// beside a combo changes with the entry chosen and comes back with it.
#include <gtest/gtest.h>

#include "platform/afx/ui/AfxTestDriver.h"
#include "trussdata/TrussType.h"
#include "trussprops/RTrussTralvek.h"
#include "trussprops/RTrussWallPanel.h"
#include "trussprops/tests/TrussPagesTestSupport.h"

#include <vector>

namespace
{
using PictureComboTest = TrussPagesTest;

// Takes the pixels as drawn on the screen, so a test compares what the user sees and not a bitmap
// number. The control must exist in the dialog, since its window is used without a check.
std::vector<COLORREF> aShown(CKvDialogScript& s, int nID)
{
    SIZE size {};
    return CKvTestDriver::ScreenPicture(s.GetDialog()->GetDescendantWindow(nID)->m_hWnd, size);
}
} // namespace

TEST_F(PictureComboTest, ThePictureBesideACombosChoiceFollowsTheEntryChosen)
{
    // nFirst and nSecond are entries to select in the combo; they must have different pictures for
    // the comparison to mean anything.
    const struct
    {
        const char* pszName;
        short nFamily;
        int nTab, nCombo, nPicture, nFirst, nSecond;
    } cases[] = {
        {"the joist's left end detail", 8, 9, CRTrussTralvek::IDC_LEFT_END, CRTrussTralvek::IDC_LEFT_PICTURE, 1, 3},
        {"the wall panel's left corner", 9, 9, CRTrussWallPanel::IDC_CORNER_LEFT, CRTrussWallPanel::IDC_PICTURE_LEFT, 1,
         4},
        {"the truss's left heel joint", 0, 7, 1022, 1205, 1, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* p = pPlaced("M1");
        // The family is set before the sheet opens, so that the sheet is built for this kind of
        // truss.
        p->m_Type = CRTrussType(c.nFamily, 0);
        nRunSheet(c.nTab, {p}, [&](CKvDialogScript& s) {
            ASSERT_TRUE(s.IsEnabled(c.nCombo));
            ASSERT_TRUE(s.Select(c.nCombo, c.nFirst));
            const std::vector<COLORREF> aFirst = aShown(s, c.nPicture);
            ASSERT_FALSE(aFirst.empty());
            ASSERT_TRUE(s.Select(c.nCombo, c.nSecond));
            EXPECT_NE(aShown(s, c.nPicture), aFirst) << "another entry, another picture";
            // Going back shows that the picture depends on the entry alone and not on the number
            // of changes made.
            ASSERT_TRUE(s.Select(c.nCombo, c.nFirst));
            EXPECT_EQ(aShown(s, c.nPicture), aFirst) << "the first entry again";
            s.Cancel();
        });
        // Each round places its own "M1", so the list is emptied in between.
        m_doc->pGetTrussAr()->RemoveAll();
    }
}
