// The 3D page: its slider tables, OK writing the flags, project settings
// and INI keys that were set, and Cancel leaving every one of them alone.
#include "DialogsTestSupport.h"

#include "app/KapDoc.h"
#include "dialogs/RShow3DPage.h"
#include "drawing/RShowMode.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/AppFlags.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Runs the 3D page in a modal property sheet, works its controls from a script, and compares the
// show-mode record, the document's common settings, the page's members and the INI text before and
// after. The document is installed as the forced one during SetUp, so the page and the tests work
// on the same settings, and it is withdrawn in TearDown before the member is destroyed. Run queues
// the script first and then opens the sheet, because DoModal does not return until the script has
// closed it.
class Show3DPageTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        vUseResourceLibrary();
        CRAppFlags::pInstance()->vLoad();
        m_mode.vSetDefaults();
        m_doc.m_nFormatVersion = 600;
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        DialogsTest::TearDown();
    }
    int Run(CRShow3DPage& page, std::function<void(CKvDialogScript&)> fn)
    {
        CPropertySheet sheet("3D view");
        sheet.AddPage(&page);
        CKvTestDriver::AnswerDialog(345, std::move(fn));
        return (int)sheet.DoModal();
    }
    CKapDoc m_doc;
    CRShowMode m_mode;
};

TEST_F(Show3DPageTest, TheScaleAndPauseSlidersMapBothWays)
{
    EXPECT_EQ(CRShow3DPage::nSliderOfScale(0.5), 8);
    EXPECT_EQ(CRShow3DPage::nSliderOfScale(0.1), 0);
    EXPECT_EQ(CRShow3DPage::nSliderOfScale(1.0 / 7), 3);
    EXPECT_EQ(CRShow3DPage::nSliderOfScale(10.0), 18);
    // Falls back to position 9, the step for factor 1.0, and not to the nearest factor.
    EXPECT_EQ(CRShow3DPage::nSliderOfScale(0.3), 9);  // no step of its own
    // One past the position of 10.0, the slider yields the neutral factor 1.0.
    EXPECT_DOUBLE_EQ(CRShow3DPage::dScaleOfSlider(19), 1.0);
    EXPECT_DOUBLE_EQ(CRShow3DPage::dScaleOfSlider(12), 4.0);
    struct Pause
    {
        // The points checked here and below fit three slopes: 20 per step up to position 25, 10 up
        // to 50 and 5 beyond. Position 20 gives 500 + 5 * 20 = 600, 45 gives 500 - 20 * 10 = 300,
        // and 80 gives 250 - 30 * 5 = 100.
        int nPause, nSlider;
    } pauses[] = {{600, 20}, {300, 45}, {100, 80}};
    for (const Pause& p : pauses)
    {
        EXPECT_EQ(CRShow3DPage::nSliderOfPause(p.nPause), p.nSlider) << p.nPause;
        EXPECT_EQ(CRShow3DPage::nPauseOfSlider(p.nSlider), p.nPause) << p.nSlider;
    }
    EXPECT_EQ(CRShow3DPage::nPauseOfSlider(50), 250);
    EXPECT_EQ(CRShow3DPage::nPauseOfSlider(51), 245);
    EXPECT_EQ(CRShow3DPage::nPauseOfSlider(25), 500);
}

TEST_F(Show3DPageTest, OkWritesTheSetFlagsSettingsAndKeysAndCancelLeavesThemAsTheyWere)
{
    for (int nResult : {IDCANCEL, IDOK})
    {
        SCOPED_TRACE(nResult);
        // Both passes start from the same record, settings and INI, so neither depends on what the
        // other left.
        m_mode.vSetDefaults();
        m_mode.vSetFlag(25, 0);  // walls hidden
        m_mode.vSetFlag(6, 0);
        m_mode.vSetFlag(55, 0);  // neither trusses nor wall panels
        CRCommon* pCommon = m_doc.pGetCommon();
        pCommon->vSetReal(140, 0.3);
        pCommon->vSetInt(192, 0);
        pCommon->vSetFlag(1, 0);
        WriteAppIni("");
        // Taken after the flags are set and before the page exists; both outcomes are measured
        // against it.
        const CRShowMode before(m_mode);
        CRShow3DPage page(&m_mode);
        // Level 4 is shown by button 1471, and the page holds it as 3 once opened. That is why the
        // cancelled page ends with 3 and not 4.
        page.m_nLevel = 4;
        page.m_dZTolerance = 12.345;
        page.m_nAnimatePause = 300;
        EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                      // The edit shows two decimals only. The member keeps 12.345 after Cancel, so
                      // the rounding stays in the display.
                      EXPECT_EQ(s.GetText(1315), "12.35");
                      EXPECT_EQ(page.IsDlgButtonChecked(1471), (UINT)BST_CHECKED);
                      EXPECT_EQ(page.m_sliderScale.GetPos(), 9);
                      EXPECT_EQ(page.m_sliderRate.GetPos(), 45);
                      EXPECT_EQ(page.m_sliderSteps.GetPos(), 10);
                      EXPECT_FALSE(s.IsEnabled(1302));
                      EXPECT_FALSE(s.IsEnabled(1357));
                      // The order matters: 1302 and 1357 start disabled, and each becomes usable
                      // only after the click before its check. 1357 can therefore be clicked only
                      // after 1930.
                      s.Click(1308);
                      EXPECT_TRUE(s.IsEnabled(1302));
                      s.Click(1930);
                      EXPECT_TRUE(s.IsEnabled(1357));
                      s.Click(1357);
                      s.Click(1965);
                      s.Click(1529);
                      s.Click(1469);
                      // A decimal comma is accepted and gives 1.5.
                      s.SetText(1315, "1,5");
                      // SetPos does not notify the page, so the 4 found in the INI must have been
                      // read from the slider itself.
                      page.m_sliderSteps.SetPos(4);
                      nResult == IDOK ? s.Ok() : s.Cancel();
                  }),
                  nResult);
        const std::string strIni = AppIniText();
        if (nResult == IDOK)
        {
            // A copy with just two flags altered: the comparison fails if the page touches any
            // other flag, such as 6, which must still be 0.
            CRShowMode expected(before);
            expected.vSetFlag(25, 1);
            expected.vSetFlag(55, 1);
            EXPECT_TRUE(m_mode.bIdentical(expected));
            EXPECT_TRUE(page.m_bChanged);
            EXPECT_EQ(page.m_nLevel, 1);
            EXPECT_DOUBLE_EQ(page.m_dZTolerance, 1.5);
            // The untouched slider returns what it was given: 300 goes to position 45 and back to
            // 300.
            EXPECT_EQ(page.m_nAnimatePause, 300);
            EXPECT_EQ(pCommon->nGetInt(192), 1);
            EXPECT_EQ(pCommon->bGetFlag(1), 1);
            // A factor without a step of its own is written back as the step shown.
            EXPECT_DOUBLE_EQ(pCommon->dGetReal(140), 1.0);
            EXPECT_NE(strIni.find("AnimationSteps=4"), std::string::npos);
            EXPECT_NE(strIni.find("HoverHighlight2=1"), std::string::npos);
            EXPECT_NE(strIni.find("FullAnimation=1"), std::string::npos);
        }
        else
        {
            EXPECT_TRUE(m_mode.bIdentical(before));
            EXPECT_FALSE(page.m_bChanged);
            EXPECT_EQ(page.m_nLevel, 3);
            EXPECT_DOUBLE_EQ(page.m_dZTolerance, 12.345);
            EXPECT_EQ(pCommon->nGetInt(192), 0);
            EXPECT_EQ(pCommon->bGetFlag(1), 0);
            EXPECT_DOUBLE_EQ(pCommon->dGetReal(140), 0.3);
            EXPECT_EQ(strIni, "");
        }
    }
}

TEST_F(Show3DPageTest, UnchangedValuesLeaveTheChangedFlagClear)
{
    // 0.5 has its own step, 8, so OK writes back the same value. With 0.3, OK would store 1.0
    // instead.
    m_doc.pGetCommon()->vSetReal(140, 0.5);
    CRShow3DPage page(&m_mode);
    EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                  EXPECT_EQ(page.m_sliderScale.GetPos(), 8);
                  s.Ok();
              }),
              IDOK);
    EXPECT_FALSE(page.m_bChanged);
    EXPECT_DOUBLE_EQ(m_doc.pGetCommon()->dGetReal(140), 0.5);
}

} // namespace

namespace {

TEST_F(Show3DPageTest, ASiteSettingChangeHasTheTrussPartsRebuilt)
{
    struct Case
    {
        const char* pszName;
        int nClick;  // 0 for none
        bool bPartsKept;
    } cases[] = {{"unchanged", 0, true}, {"site cut-off", 1357, false}, {"camber", 1563, true},
                 {"site additions", 1702, false}, {"chamfer", 1986, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // With flags 6 and 55 both off, 1357 is disabled; flag 6 on lets the scripted click reach
        // it.
        m_mode.vSetFlag(6, 1);
        m_doc.pGetCommon()->vSetReal(140, 1.0);  // a factor the slider has
        CRTruss* pTruss = new CRTruss;
        // Only the size of the array is looked at: 1 means the parts were kept, 0 that they were
        // discarded to be generated anew.
        pTruss->m_aChords.Add(new CRShowMode);  // any generated part
        m_doc.pGetTrussAr()->Add(pTruss);
        CRShow3DPage page(&m_mode);
        EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                      if (c.nClick != 0)
                          s.Click(c.nClick);
                      s.Ok();
                  }),
                  IDOK);
        EXPECT_EQ(pTruss->m_aChords.GetSize(), c.bPartsKept ? 1 : 0);
        // Any of the clicks counts as a change, also camber and chamfer, which keep the parts.
        EXPECT_EQ(page.m_bChanged, c.nClick != 0);
        // The array only drops its pointers, so the truss is taken out first and then deleted; the
        // document never holds a dead one.
        m_doc.pGetTrussAr()->RemoveAll();
        delete pTruss;
    }
}

} // namespace
