// The steps the roof wizard shares: the offer of intermediate floor joists
// for the dormer trusses it made, and the model update that keeps the
// project's setting 151 as it was.
#include <gtest/gtest.h>

#include <string>

#include "app/KapDoc.h"
#include "construction/RGuideSteps.h"
#include "core/RSelAr.h"
#include "project/RCommon.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "runtime/tests/DriverTestSupport.h"
#include "truss/Truss.h"
#include "trussprops/RTrussPref.h"
#include "trussdata/TrussType.h"

namespace guidestepstest
{
// The fixture keeps one document as the forced one and fills it with three trusses. aMade holds
// the same pointers in the same order, so the tests can name a truss by its index.
class GuideStepsTest : public RuntimeDriverTest
{
protected:
    CKapDoc doc;
    CObArray aMade;

    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        vSetForcedDoc(&doc);
        // Both settings start on, so a test that expects no question has to take away one
        // condition itself.
        doc.vSetCommonInt(147, 1);
        doc.vSetCommonInt(196, 1);
        for (int nDormer : {1, 0, 1})
        {
            // The plain truss stands between the two dormer ones, so a selection that ignored
            // m_nDormer would differ in size and order.
            auto* p = new CRTruss(&doc, nGetFlatTypeIndex(0, 0));
            p->m_nDormer = nDormer;
            doc.pGetTrussAr()->Add(p);
            aMade.Add(p);
        }
    }
    void TearDown() override
    {
        doc.pGetSelection()->RemoveAll();
        // doc is a member and is destroyed only after TearDown, so the forced pointer is cleared
        // here; left set, it would dangle into the next test.
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    void vSetSpacing(double d) { doc.pGetCommon()->vSetReal(9, d); }
};

TEST_F(GuideStepsTest, JoistsAreOfferedOnlyWithTheSettingsOnAndDormerTrusses)
{
    vSetSpacing(600);
    EXPECT_FALSE(bAskIntermediateJoists(&doc, aMade)) << "a spacing below 601 asks nothing";
    // From here on the spacing is large enough, so each further refusal comes from the one
    // condition changed: first setting 196, then the list of trusses.
    vSetSpacing(601);
    doc.vSetCommonInt(196, 0);
    EXPECT_FALSE(bAskIntermediateJoists(&doc, aMade));
    doc.vSetCommonInt(196, 1);
    CObArray aPlain;
    aPlain.Add(aMade[1]);
    EXPECT_FALSE(bAskIntermediateJoists(&doc, aPlain)) << "no dormer trusses";
    // The refusals must come without a question; the two boxes counted at the end are then just
    // the No and the Yes.
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());

    CKvTestDriver::AnswerMessageBox(64936, IDNO);
    EXPECT_FALSE(bAskIntermediateJoists(&doc, aMade));
    EXPECT_EQ(doc.pGetSelection()->GetSize(), 0);

    CKvTestDriver::AnswerMessageBox(64936, IDYES);
    EXPECT_TRUE(bAskIntermediateJoists(&doc, aMade));
    ASSERT_EQ(doc.pGetSelection()->GetSize(), 2) << "the dormer trusses become the selection";
    // With the flags 1, 0, 1 the selection is aMade[0] and aMade[2], so its second entry skips the
    // plain truss.
    EXPECT_EQ(doc.pGetSelection()->GetAt(1), aMade[2]);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 2u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[1].strText, "Would you like to specify intermediate floor joists?");
}

TEST_F(GuideStepsTest, AProjectIsEmptyWithoutWallsPlanesAndTrusses)
{
    EXPECT_FALSE(bIsEmptyProject(&doc)) << "the fixture's trusses";
    CKapDoc empty;
    EXPECT_TRUE(bIsEmptyProject(&empty));
    // One basic truss is enough to make the project count as not empty. The truss is in doc's
    // array too, so it is taken out again before this document goes out of scope.
    empty.pGetBasicTrussAr()->Add(aMade[0]);
    EXPECT_FALSE(bIsEmptyProject(&empty));
    empty.pGetBasicTrussAr()->RemoveAll();
    EXPECT_FALSE(bIsFloorVariant(&empty)) << "setting 58 does not mark the floor variant";
}

TEST_F(GuideStepsTest, TheModelUpdateKeepsSetting151)
{
    doc.vSetCommonInt(151, 3);
    // The setting is read only after the call returns; what it holds while the update runs is not
    // tested.
    vUpdateModelWithout151(&doc, 4);
    EXPECT_EQ(doc.nGetCommonInt(151), 3);
}

TEST_F(GuideStepsTest, TheWizardsTrussSettingsCopyTheProjectsTextsAsTheTextPageOpens)
{
    doc.m_asString.SetAt(0, "roof 1");
    doc.m_asString.SetAt(1, "roof 2");
    doc.pGetCommon()->vSetInt(323, 1);
    CRTrussPref sheet("Settings truss");
    vPrepareWizardTrussSheet(sheet);
    EXPECT_TRUE(sheet.m_bWizard);
    EXPECT_TRUE(sheet.m_bShowSimplified);
    std::string strText1, strText2;
    // The texts are read inside the script because the page's controls exist only while the sheet
    // is open; the strings outlive the modal call and are compared afterwards.
    CKvTestDriver::AnswerDialog(266, [&](CKvDialogScript& s) {
        strText1 = s.GetText(1000);
        strText2 = s.GetText(1001);
        s.Cancel();
    });
    sheet.nDoModalEx(-1);
    *sheet.m_pnStartPage = 0;
    EXPECT_EQ(strText1, "roof 1") << "the project's texts are copied when the page opens";
    EXPECT_EQ(strText2, "roof 2");
}
} // namespace guidestepstest
